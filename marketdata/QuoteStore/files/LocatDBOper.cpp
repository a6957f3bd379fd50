/*
 * Stores and loads the current quotes, minute rows and price history of securities in the user
 * database. The loading, saving and checking operations run inside locatDBOperGuarded, each with
 * its routine name and a fallback result, while the helpers report failure by throwing. Current
 * quotes go through column tables that serve both the insert and the load, so names and fields
 * stay in step. Minute rows and history rows are gathered in a ClientDataSet whose field order
 * must match the order of the values appended to it. Where old rows have to make way for new ones
 * in one step, ReplaceRows does both in a transaction.
 */
#include "QuoteStore/files/LocatDBOper.h"

#include "QuoteStore/files/detail/LocatDBOperGuard.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include "ZorShare100/TimeUtil.h"

#include "classlib/DelphiFormat.h"

#include <QStringList>

#include <stdexcept>

namespace QuoteStore {

ZorPlugInterface::ServiceVariable<TLocatDBOper> FLocatDB;

namespace {

using classlib::ClientDataSet;
using classlib::FieldDef;
using classlib::FieldType;
using ZorPlugInterface::UserDataServices;

// The history tables keep the rows of the store under this file type.
constexpr int HisFileType = 5;

// Throws instead of returning null, so callers can use the result directly. The returned pointer
// keeps the service alive until the end of the caller's expression.
std::shared_ptr<ZorPlugInterface::IZORDatabaseProc> database()
{
    auto proc = UserDataServices.get();
    if (!proc)
        throw std::runtime_error("the user database is not open");
    return proc;
}

// Prices and ratios are stored with four decimals.
double fourDecimals(double value)
{
    // Going through text removes the noise of widening a float: 10.1f becomes 10.1000003... as a
    // double, is formatted as 10.1000 and read back as 10.1.
    return classlib::formatFloat(u"0.0000", value).toDouble();
}

// Volumes and amounts are stored as text.
QString quantityText(double value)
{
    // At most four decimals and no trailing zeros: 1500 becomes "1500" and 12.5 becomes "12.5".
    return classlib::formatFloat(u"0.####", value);
}

// An empty packet means that the query failed, not that it found no rows. A query without matches
// must be recognised by eof() on the returned dataset.
ClientDataSet select(const QString& sql, const QVariantList& params)
{
    const QByteArray packet = database()->GetFreeDataProc()->GetSQLData(sql, params);
    if (packet.isEmpty())
        throw std::runtime_error(("the query gave no result: " + sql).toStdString());
    ClientDataSet rows;
    rows.loadFromPacket(packet);
    return rows;
}

void execute(const QString& sql, const QVariantList& params)
{
    // Any result but 1 becomes an exception, so later statements of the same operation are not
    // run; replaceNowRow, for one, does not insert after a failed delete.
    if (database()->ExecSQL(sql, params) != 1)
        throw std::runtime_error(("the statement failed: " + sql).toStdString());
}

// Applies the dataset's rows to the table; true when none was refused.
bool saveRows(const QString& selectSql, const ClientDataSet& rows)
{
    // SaveSQLData reports refused rows through this counter. They lead to a false result here, not
    // to an exception.
    int errorCount = 0;
    database()->SaveSQLData(selectSql, rows.delta(), errorCount);
    return errorCount == 0;
}

// A column of a now record: its field and how it is stored.
template <typename Record>
struct TNowColumn {
    const char* name;
    // A pointer to member, so one loop can read or write the fields of either record type through
    // now.*field.
    float Record::*field;
    bool quantity;  // stored as text
};

template <typename Record>
using TNowColumns = std::vector<TNowColumn<Record>>;

// Both InsertStockNowData and LoadNowStockMinute walk this list, so a new entry is written and
// read without further code. Its name must be a column of STOCKNOWDATALIST, because the insert
// statement is built from these names.
const TNowColumns<TLocadStockNowData>& stockNowColumns()
{
    using R = TLocadStockNowData;
    // Prices, ratios and percentages are marked false and stored as numbers with four decimals;
    // volumes and amounts are marked true and stored as text. Changing a flag changes how the
    // column is written, while reading uses asFloat() for both kinds.
    static const TNowColumns<R> columns{
        {"NOWPRICE", &R::NowPrice, false},        {"PREVCLOSE", &R::PrevClose, false},
        {"TODAYOPEN", &R::TodayOpen, false},      {"TODAYHIGH", &R::TodayHigh, false},
        {"TODAYLOW", &R::TodayLow, false},        {"VOLUME", &R::Volume, true},
        {"AMOUNT", &R::Amount, true},             {"DELTAVOL", &R::DeltaVol, true},
        {"AVEPRICE", &R::AvePrice, false},        {"DELTAPRICE", &R::DeltaPrice, false},
        {"DELTAPERCENT", &R::DeltaPercent, false}, {"SWING", &R::Swing, false},
        {"BUYPRICE1", &R::BuyPrice1, false},      {"BUYVOL1", &R::BuyVol1, true},
        {"BUYPRICE2", &R::BuyPrice2, false},      {"BUYVOL2", &R::BuyVol2, true},
        {"BUYPRICE3", &R::BuyPrice3, false},      {"BUYVOL3", &R::BuyVol3, true},
        {"BUYPRICE4", &R::BuyPrice4, false},      {"BUYVOL4", &R::BuyVol4, true},
        {"BUYPRICE5", &R::BuyPrice5, false},      {"BUYVOL5", &R::BuyVol5, true},
        {"SELLPRICE1", &R::SellPrice1, false},    {"SELLVOL1", &R::SellVol1, true},
        {"SELLPRICE2", &R::SellPrice2, false},    {"SELLVOL2", &R::SellVol2, true},
        {"SELLPRICE3", &R::SellPrice3, false},    {"SELLVOL3", &R::SellVol3, true},
        {"SELLPRICE4", &R::SellPrice4, false},    {"SELLVOL4", &R::SellVol4, true},
        {"SELLPRICE5", &R::SellPrice5, false},    {"SELLVOL5", &R::SellVol5, true},
        {"BUYVOL", &R::BuyVol, true},             {"SELLVOL", &R::SellVol, true},
        {"TOTALBUYVOL", &R::TotalBuyVol, true},   {"TOTALSELLVOL", &R::TotalSellVol, true},
        {"WEIBI", &R::Weibi, false},              {"WEICHA", &R::Weicha, false},
        {"LIANGBI", &R::Liangbi, false},          {"CHANGERATE", &R::ChangeRate, false},
    };
    return columns;
}

// The counterpart for INDEXNOWDATALIST. The three counts are missing here because the list takes
// float members and they are 16-bit integers; IndexCounts holds them.
const TNowColumns<TLocadIndexNowData>& indexNowColumns()
{
    using R = TLocadIndexNowData;
    static const TNowColumns<R> columns{
        {"NOWPRICE", &R::NowPrice, false},         {"PREVCLOSE", &R::PrevClose, false},
        {"TODAYOPEN", &R::TodayOpen, false},       {"TODAYHIGH", &R::TodayHigh, false},
        {"TODAYLOW", &R::TodayLow, false},         {"TODAYCLOSE", &R::ToDayClose, false},
        {"DELTAPRICE", &R::DeltaPrice, false},     {"DELTAPERCENT", &R::DeltaPercent, false},
        {"VOLUME", &R::Volume, true},              {"AMOUNT", &R::Amount, true},
        {"TOTALBUYVOL", &R::TotalBuyVol, true},    {"TOTALSELLVOL", &R::TotalSellVol, true},
    };
    return columns;
}

// The index counts, stored as integers after the other columns.
struct TIndexCount {
    const char* name;
    std::uint16_t TLocadIndexNowData::*field;
};
// InsertIndexNowData and LoadNowIndexMinute both loop over this array, each after handling the
// float columns.
constexpr TIndexCount IndexCounts[] = {{"UPNUM", &TLocadIndexNowData::UpNum},
                                       {"DOWNNUM", &TLocadIndexNowData::DownNum},
                                       {"SAMENUM", &TLocadIndexNowData::SameNum}};

template <typename Record>
void appendNowValues(const TNowColumns<Record>& columns, const Record& now, QStringList& names, QVariantList& values)
{
    // Names and values grow together, so the value at a position belongs to the name at the same
    // position. The insert statement relies on this, as its parameters have no names.
    for (const auto& column : columns) {
        names << QLatin1String(column.name);
        const double value = now.*column.field;
        values << (column.quantity ? QVariant(quantityText(value)) : QVariant(fourDecimals(value)));
    }
}

template <typename Record>
void readNowValues(const TNowColumns<Record>& columns, const ClientDataSet& row, Record& now)
{
    for (const auto& column : columns)
        now.*column.field = static_cast<float>(row.fieldByName(QLatin1String(column.name)).asFloat());
}

// Replaces the day's now row of the table.
void replaceNowRow(const QString& table, const QString& code, int date, const QStringList& names,
                   QVariantList values)
{
    const QString dateText = QString::number(date);
    // Deleting first keeps the table at one row for each security and day, so selectNowRow need
    // not choose between several.
    execute(QStringLiteral("delete from %1 where CODENUM = ? and CDATE = ?").arg(table), {code, dateText});
    // The date is prepended before the code, so the code ends up in front: the order is then code,
    // date, values, as in the column list of the statement below.
    values.prepend(dateText);
    values.prepend(code);
    // Two more marks than names, for CODENUM and CDATE. With two names the statement gets four
    // marks.
    const QStringList marks(names.size() + 2, QStringLiteral("?"));
    execute(QStringLiteral("insert into %1 (CODENUM, CDATE, %2) values (%3)")
                .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
}

// Whether the table has rows of the security's day.
bool hasRowsOfDay(QLatin1String table, const QString& code, const QString& date)
{
    return database()->GetSQLIntegerValue(
               QStringLiteral("select count(*) from %1 where CODENUM = ? and CDATE = ?").arg(table), {code, date})
           > 0;
}

// The day's single now row, or nothing.
bool selectNowRow(const QString& table, const QString& code, int date, ClientDataSet& row)
{
    row = select(QStringLiteral("select * from %1 where CODENUM = ? and CDATE = ?").arg(table),
                 {code, QString::number(date)});
    // The dataset is placed on its first row, from which the caller then reads the fields; being
    // at the end right away means that the day has no row.
    row.first();
    return !row.eof();
}

void setFields(ClientDataSet& dataSet, const QList<FieldDef>& fields)
{
    // A dataset that already has fields keeps them, so a caller may pass one that is set up; the
    // fields are then not checked against the wanted ones.
    if (dataSet.fieldCount() == 0)
        dataSet.setFieldDefs(fields);
}

FieldDef text(const char* name, int size)
{
    return FieldDef{QLatin1String(name), FieldType::String, size};
}

FieldDef integer(const char* name)
{
    return FieldDef{QLatin1String(name), FieldType::Integer};
}

FieldDef real(const char* name)
{
    return FieldDef{QLatin1String(name), FieldType::Float};
}

// The history table of a period, by TLocatDBOper's table order: day, week, month, minute.
const char* hisTableName(int table)
{
    static const char* const names[] = {"HISTORYDATALIST", "WEEKHISTORYDATALIST", "MONTHHISTORYDATALIST",
                                        "HISTORYMINDATALIST"};
    // The index is not checked against the array. THisTable's values must stay 0 to 3 in the order
    // of these names, because callers cast the enumerator straight to int.
    return names[table];
}

const char* minuteTableOf(bool isIndex)
{
    return isIndex ? "INDEXMINUTELIST" : "STOCKMINUTELIST";
}

// The history rows of one item: FLAG holds the no-older-data mark, CDATE the date.
QVariantList hisRow(const QString& code, const QString& marketType, const THisDataItem& item)
{
    // The values are appended by position, so their order must be that of the fields in
    // CreateHisDayDataCDSField. The date is split: the remainder by NoOlderDataMark goes to CDATE
    // and the quotient to FLAG, and LoadHisTable joins the two again for day, week and month rows.
    return {code,
            QString::number(item.Date % NoOlderDataMark),
            static_cast<int>(item.Date / NoOlderDataMark),
            marketType,
            HisFileType,
            static_cast<double>(item.Open),
            static_cast<double>(item.High),
            static_cast<double>(item.Low),
            static_cast<double>(item.Close),
            quantityText(item.Amount),
            quantityText(item.Volume)};
}

// The date is passed in because the caller has already joined it with its flag or removed the
// mark; the row's own column is not read here.
THisDataItem hisItem(const ClientDataSet& row, std::uint32_t date)
{
    const auto value = [&row](const char* name) {
        return static_cast<float>(row.fieldByName(QLatin1String(name)).asFloat());
    };
    // The names follow the field order of THisDataItem: open, high, low, close, amount, volume.
    // The initialiser goes by position, so swapping two names would swap their figures silently.
    return {date, value("TOPEN"), value("HIGH"), value("LOW"), value("TCLOSE"), value("AMOUNT"), value("VOLUME")};
}

void addMinuteRow(ClientDataSet& rows, const QString& code, const QString& date, int moment,
                  const TStockMinuteDataItem& item)
{
    // The order must be that of CreateStockMinCDSField.
    rows.appendRecord({code, date, moment, fourDecimals(item.Price), fourDecimals(item.AvePrice),
                       quantityText(item.Volume)});
}

void addMinuteRow(ClientDataSet& rows, const QString& code, const QString& date, int moment,
                  const TIndexMinuteDataItem& item)
{
    // The order must be that of CreateIndexMinCDSField. The counts go in as real numbers here,
    // while the index's now row stores its counts as integers.
    rows.appendRecord({code, date, moment, fourDecimals(item.Price), fourDecimals(item.NPrice),
                       quantityText(item.Volume), quantityText(item.Amount), static_cast<double>(item.UpCount),
                       static_cast<double>(item.DownCount)});
}

void readMinute(const ClientDataSet& row, TStockMinuteDataItem& item)
{
    item.Price = static_cast<float>(row.fieldByName(QStringLiteral("PRICE")).asFloat());
    item.AvePrice = static_cast<float>(row.fieldByName(QStringLiteral("AVEPRICE")).asFloat());
    item.Volume = static_cast<float>(row.fieldByName(QStringLiteral("VOLUME")).asFloat());
}

void readMinute(const ClientDataSet& row, TIndexMinuteDataItem& item)
{
    const auto value = [&row](const char* name) {
        return static_cast<float>(row.fieldByName(QLatin1String(name)).asFloat());
    };
    // This assigns the whole item by position, so the names must stay in the order of the struct's
    // fields.
    item = {value("PRICE"), value("NPRICE"), value("VOLUME"), value("AMOUNT"), value("UPCOUNT"), value("DOWNCOUNT")};
}

// The pointer is there to choose the overload by item type. It is never read, and InsertMinute
// passes null.
void createMinuteFields(ClientDataSet& rows, const TStockMinuteDataItem*)
{
    TLocatDBOper::CreateStockMinCDSField(rows);
}

void createMinuteFields(ClientDataSet& rows, const TIndexMinuteDataItem*)
{
    TLocatDBOper::CreateIndexMinCDSField(rows);
}

template <typename Item>
bool loadMinute(const QString& code, int date, bool isIndex, std::span<Item> items)
{
    // Sorting by MOMENT matters, because the rows are placed into items by their position and the
    // moment itself is not looked at.
    ClientDataSet rows = select(QStringLiteral("select * from %1 where CODENUM = ? and CDATE = ? order by MOMENT")
                                    .arg(QLatin1String(minuteTableOf(isIndex))),
                                {code, QString::number(date)});
    // With three rows and five items, the first three items are filled and the last two keep what
    // they held; rows beyond the span are ignored. The result is true even when the day has no
    // rows, so a caller who needs to know must prepare the items beforehand.
    std::size_t i = 0;
    for (rows.first(); !rows.eof() && i < items.size(); rows.next())
        readMinute(rows, items[i++]);
    return true;
}

}  // namespace

bool TLocatDBOper::ReplaceRows(const QString& deleteSql, const QVariantList& deleteParams, const QString& selectSql,
                               const ClientDataSet& rows)
{
    // All the steps must go through this one session, because the transaction is started on it. A
    // second GetFreeDataProc() call could hand out another session, outside the transaction.
    const auto session = database()->GetFreeDataProc();
    session->StartTran();
    int errorCount = 0;
    try {
        // An empty statement means that there is nothing to delete, and the rows are just added.
        if (!deleteSql.isEmpty())
            session->InExecSQL(deleteSql, deleteParams);
        session->InSaveSQLData(selectSql, rows.delta(), errorCount);
        session->CommitTran();
    } catch (...) {
        // Rolling back brings the deleted rows back. The exception is then passed on, so that the
        // guard around the caller's work still learns of the failure.
        session->RollbackTran();
        throw;
    }
    return errorCount == 0;
}

bool TLocatDBOper::DoQuery(const QString& sql, const QVariantList& params, ClientDataSet& dataSet)
{
    // Cleared before the query, so that after a failure the caller does not take the rows of an
    // earlier query for the new result.
    dataSet = ClientDataSet();
    return locatDBOperGuarded(
        QStringLiteral("DoQuery"),
        [&] {
                       dataSet = select(sql, params);
                       return true;
        },
        false);
}

QString TLocatDBOper::GetLastData(const QString& code, const QString& marketType, THistoryPeriod period)
{
    return locatDBOperGuarded(
        QStringLiteral("GetLastData"),
        [&] {
                       // Minute is the starting value, so every period other than day, week and
                       // month is looked up in the minute table.
                       THisTable table = THisTable::Minute;
                       if (period == THistoryPeriod::Day)
                           table = THisTable::Day;
                       else if (period == THistoryPeriod::Week)
                           table = THisTable::Week;
                       else if (period == THistoryPeriod::Month)
                           table = THisTable::Month;
                       // CDATE is text, so max() compares characters. For dates of eight digits
                       // that is the same as comparing them by time. The flag sits in its own
                       // column and does not disturb the comparison.
                       ClientDataSet rows = select(
                           QStringLiteral("select max(CDATE) as DATA from %1 where CODENUM = ? and MARKETTYPE = ?")
                               .arg(QLatin1String(hisTableName(static_cast<int>(table)))),
                           {code, marketType});
                       rows.first();
                       // An aggregate query returns a row even when nothing matches, with a null
                       // in DATA, so reaching the end here is not the usual sign of missing
                       // history.
                       return rows.eof() ? QString() : rows.fieldByName(QStringLiteral("DATA")).asString();
        },
        QString());
}

int TLocatDBOper::GetMaxMoment(const QString& code, int date, bool isIndex)
{
    return locatDBOperGuarded(
        QStringLiteral("GetMaxMoment"),
        [&] {
                       // The query looks for the latest moment among rows not filled yet, not for
                       // the latest moment of the day. A stock row counts as unfilled while its
                       // price is 0, an index row while both its counts are 0.
                       const QString unfilled = isIndex ? QStringLiteral("UPCOUNT = 0 and DOWNCOUNT = 0")
                                                        : QStringLiteral("PRICE = 0");
                       return database()->GetSQLIntegerValue(
                           QStringLiteral("select max(MOMENT) from %1 where CODENUM = ? and CDATE = ? and %2")
                               .arg(QLatin1String(minuteTableOf(isIndex)), unfilled),
                           {code, QString::number(date)});
        },
        -1);
}

bool TLocatDBOper::CheckSameData(const QString& code, const QString& date, bool isIndex)
{
    return locatDBOperGuarded(
        QStringLiteral("CheckSameData"),
        [&] {
                       return hasRowsOfDay(QLatin1String(minuteTableOf(isIndex)), code, date);
        },
        false);
}

// Compares the latest stored moment of the day with the given one, after moving a moment outside
// trading hours back to the end of its session.
bool TLocatDBOper::CheckSameMoment(const QString& code, const QString& date, int& moment, bool isIndex)
{
    // Moments are written as hour and minute digits. 1215 falls into the midday break and becomes
    // 1130, 1523 becomes 1500, and 1300 stays. The parameter is a reference, so the caller sees
    // the adjusted value, even if the query then fails.
    if (moment > 1130 && moment < 1300)
        moment = 1130;
    else if (moment > 1500)
        moment = 1500;
    return locatDBOperGuarded(
        QStringLiteral("CheckSameMoment"),
        [&] {
                       return database()->GetSQLIntegerValue(
                                  QStringLiteral("select max(MOMENT) as MOMENT from %1 where CODENUM = ? and CDATE = ?")
                                      .arg(QLatin1String(minuteTableOf(isIndex))),
                                  {code, date})
                              == moment;
        },
        false);
}

bool TLocatDBOper::CheckHistSameData(const QString& code, const QString& date, bool dayFlag)
{
    return locatDBOperGuarded(
        QStringLiteral("CheckHistSameData"),
        [&] {
                       // The choice is between the day and the minute table; the week and month
                       // tables are not consulted.
                       return hasRowsOfDay(QLatin1String(dayFlag ? "HISTORYDATALIST" : "HISTORYMINDATALIST"), code, date);
        },
        false);
}

bool TLocatDBOper::InsertStockNowData(const QString& code, int date, const TLocadStockNowData& now)
{
    return locatDBOperGuarded(
        QStringLiteral("InsertStockNowData"),
        [&] {
                       // The lists start empty and receive the quote columns alone; replaceNowRow
                       // adds the code and the date itself.
                       QStringList names;
                       QVariantList values;
                       appendNowValues(stockNowColumns(), now, names, values);
                       replaceNowRow(QStringLiteral("STOCKNOWDATALIST"), code, date, names, values);
                       return true;
        },
        false);
}

bool TLocatDBOper::InsertIndexNowData(const QString& code, int date, const TLocadIndexNowData& now)
{
    return locatDBOperGuarded(
        QStringLiteral("InsertIndexNowData"),
        [&] {
                       QStringList names;
                       QVariantList values;
                       appendNowValues(indexNowColumns(), now, names, values);
                       // The counts are added to both lists after the float columns, so names and
                       // values still match by position.
                       for (const TIndexCount& count : IndexCounts) {
                           names << QLatin1String(count.name);
                           values << static_cast<int>(now.*count.field);
                       }
                       replaceNowRow(QStringLiteral("INDEXNOWDATALIST"), code, date, names, values);
                       return true;
        },
        false);
}

// Replaces all minute rows of one day. The item type selects the field layout and the row format
// through overloads, and the caller must pass the table that belongs to that type.
template <typename Item>
bool TLocatDBOper::InsertMinute(const QString& routine, const QString& table, const QString& code, int date,
                                std::span<const Item> items)
{
    return locatDBOperGuarded(
        routine,
        [&] {
                       const QString dateText = QString::number(date);
                       ClientDataSet rows;
                       // The fields have to exist before the first appendRecord, which fills them
                       // by position.
                       createMinuteFields(rows, static_cast<const Item*>(nullptr));
                       // An item carries no time of its own: its index in the span is turned into
                       // the moment. The span must therefore start at the day's first minute and
                       // have no gaps, or all later items are stored under the wrong moment.
                       for (std::size_t i = 0; i < items.size(); ++i)
                           addMinuteRow(rows, code, dateText, ZorShare100::TTimeUtil::OffsetToMoment(static_cast<int>(i)),
                                        items[i]);
                       // The delete runs for an empty span too, so passing no items clears the
                       // day.
                       return ReplaceRows(QStringLiteral("delete from %1 where CODENUM = ? and CDATE = ?").arg(table),
                                          {code, dateText}, QStringLiteral("select * from %1").arg(table), rows);
        },
        false);
}

bool TLocatDBOper::InsertStockMinute(const QString& code, int date, std::span<const TStockMinuteDataItem> items)
{
    return InsertMinute(QStringLiteral("InsertStockMinute"), QStringLiteral("STOCKMINUTELIST"), code, date, items);
}

bool TLocatDBOper::InsertIndexMinute(const QString& code, int date, std::span<const TIndexMinuteDataItem> items)
{
    return InsertMinute(QStringLiteral("InsertIndexMinute"), QStringLiteral("INDEXMINUTELIST"), code, date, items);
}

bool TLocatDBOper::LoadStockMinute(const QString& code, int date, std::span<TStockMinuteDataItem> items)
{
    // The flag picks the table and the item type picks the columns, so the two must agree:
    // AVEPRICE belongs to the stock rows, NPRICE to the index rows.
    return locatDBOperGuarded(QStringLiteral("LoadStockMinute"), [&] { return loadMinute(code, date, false, items); }, false);
}

bool TLocatDBOper::LoadIndexMinute(const QString& code, int date, std::span<TIndexMinuteDataItem> items)
{
    return locatDBOperGuarded(QStringLiteral("LoadIndexMinute"), [&] { return loadMinute(code, date, true, items); }, false);
}

bool TLocatDBOper::LoadNowStockMinute(const QString& code, int date, TLocadStockNowData& now)
{
    return locatDBOperGuarded(
        QStringLiteral("LoadNowStockMinute"),
        [&] {
                       ClientDataSet row;
                       // A day without a row gives false and leaves the caller's record unchanged.
                       if (!selectNowRow(QStringLiteral("STOCKNOWDATALIST"), code, date, row))
                           return false;
                       readNowValues(stockNowColumns(), row, now);
                       return true;
        },
        false);
}

bool TLocatDBOper::LoadNowIndexMinute(const QString& code, int date, TLocadIndexNowData& now)
{
    return locatDBOperGuarded(
        QStringLiteral("LoadNowIndexMinute"),
        [&] {
                       ClientDataSet row;
                       // As for a stock, the record is not touched unless the day has a row.
                       if (!selectNowRow(QStringLiteral("INDEXNOWDATALIST"), code, date, row))
                           return false;
                       readNowValues(indexNowColumns(), row, now);
                       for (const TIndexCount& count : IndexCounts)
                           now.*count.field = static_cast<std::uint16_t>(row.fieldByName(QLatin1String(count.name)).asInteger());
                       return true;
        },
        false);
}

bool TLocatDBOper::UpdateStockMinute(const QString& code, int date, int moment, float price, float avePrice,
                                     float volume)
{
    return locatDBOperGuarded(
        QStringLiteral("UpdateStockMinute"),
        [&] {
                       // The values are rounded and formatted as in addMinuteRow, so an updated
                       // row looks like an inserted one. The parameters go by position: first the
                       // new values, then the key of code, date and moment.
                       execute(QStringLiteral("update STOCKMINUTELIST set PRICE = ?, AVEPRICE = ?, VOLUME = ? "
                                              "where CODENUM = ? and CDATE = ? and MOMENT = ?"),
                               {fourDecimals(price), fourDecimals(avePrice), quantityText(volume), code, QString::number(date),
                                moment});
                       return true;
        },
        false);
}

bool TLocatDBOper::UpdateIndexMinute(const QString& code, int date, int moment, float price, float volume,
                                     float amount, int upCount, int downCount)
{
    return locatDBOperGuarded(
        QStringLiteral("UpdateIndexMinute"),
        [&] {
                       // NPRICE is not in the list of columns to set, so it keeps the value the
                       // row was inserted with.
                       execute(QStringLiteral("update INDEXMINUTELIST set PRICE = ?, VOLUME = ?, AMOUNT = ?, UPCOUNT = ?, "
                                              "DOWNCOUNT = ? where CODENUM = ? and CDATE = ? and MOMENT = ?"),
                               {fourDecimals(price), quantityText(volume), quantityText(amount), upCount, downCount, code,
                                QString::number(date), moment});
                       return true;
        },
        false);
}

bool TLocatDBOper::LoadHisTable(THisTable table, const QString& code, const QString& marketType, THisData& items)
{
    const bool minute = table == THisTable::Minute;
    return locatDBOperGuarded(
        minute ? QStringLiteral("LoadMinHisData") : QStringLiteral("LoadHisData"),
        [&] {
                       // Minute rows are sorted by ID, the position they had in the saved series,
                       // since many of them can share a date. The other tables put the flag in
                       // front of the date digits: flag 1 and date 20240105 give 120240105, and
                       // flag 0 gives 020240105, which reads as the plain date.
                       const QString sql =
                           minute ? QStringLiteral("select CODENUM, CDATE as CDATEB, MARKETTYPE, FILETYPE, TOPEN, HIGH, LOW, "
                                                   "TCLOSE, AMOUNT, VOLUME from %1 where CODENUM = ? and MARKETTYPE = ? "
                                                   "and FILETYPE = ? order by ID")
                                  : QStringLiteral("select CODENUM, FLAG || CDATE as CDATEB, MARKETTYPE, FILETYPE, TOPEN, HIGH, "
                                                   "LOW, TCLOSE, AMOUNT, VOLUME from %1 where CODENUM = ? and MARKETTYPE = ? "
                                                   "and FILETYPE = ? order by CDATE");
                       ClientDataSet rows = select(sql.arg(QLatin1String(hisTableName(static_cast<int>(table)))),
                                                   {code, marketType, HisFileType});
                       // Rows are collected in a separate vector, so a failure halfway leaves the
                       // caller's items as they were.
                       THisData loaded;
                       for (rows.first(); !rows.eof(); rows.next()) {
                           auto date = static_cast<std::uint32_t>(rows.fieldByName(QStringLiteral("CDATEB")).asInt64());
                           // Only the first item may carry the no-older-data mark.
                           if (!loaded.empty())
                               date %= NoOlderDataMark;
                           loaded.push_back(hisItem(rows, date));
                       }
                       // A security without rows yields an empty series and still true.
                       items = std::move(loaded);
                       return true;
        },
        false);
}

bool TLocatDBOper::SaveHisTable(THisTable table, const QString& code, const QString& marketType,
                                const THisData& items)
{
    const bool minute = table == THisTable::Minute;
    return locatDBOperGuarded(
        minute ? QStringLiteral("SaveMinHisData") : QStringLiteral("SaveHisData"),
        [&] {
                       const QLatin1String name(hisTableName(static_cast<int>(table)));
                       ClientDataSet rows;
                       // The layout must be chosen to match the rows built below: minute rows have
                       // one value more than the others.
                       if (minute)
                           CreateHistMinuteDataCDSField(rows);
                       else
                           CreateHisDayDataCDSField(rows);
                       for (std::size_t i = 0; i < items.size(); ++i) {
                           QVariantList row = hisRow(code, marketType, items[i]);
                           // The position goes in right after the code, where
                           // CreateHistMinuteDataCDSField has its ID field. Loading sorts by it,
                           // which restores the order of the series.
                           if (minute)
                               row.insert(1, static_cast<int>(i));
                           else if (items[i].Date == 0)
                               continue;
                           rows.appendRecord(row);
                       }
                       const QString selectSql = QStringLiteral("select * from %1").arg(name);
                       // Day, week and month rows are handed over without deleting stored ones
                       // first; this path runs no delete statement.
                       if (!minute)
                           return saveRows(selectSql, rows);
                       // The old minute rows go only together with the new ones coming in.
                       return ReplaceRows(
                           QStringLiteral("delete from %1 where CODENUM = ? and MARKETTYPE = ? and FILETYPE = ?").arg(name),
                           {code, marketType, HisFileType}, selectSql, rows);
        },
        false);
}

// This and the load and save methods that follow differ in the table they name; the work is done
// in LoadHisTable and SaveHisTable.
bool TLocatDBOper::LoadHisData(const QString& code, const QString& marketType, THisData& items)
{
    return LoadHisTable(THisTable::Day, code, marketType, items);
}

bool TLocatDBOper::LoadHisWeekData(const QString& code, const QString& marketType, THisData& items)
{
    return LoadHisTable(THisTable::Week, code, marketType, items);
}

bool TLocatDBOper::LoadHisMonthData(const QString& code, const QString& marketType, THisData& items)
{
    return LoadHisTable(THisTable::Month, code, marketType, items);
}

bool TLocatDBOper::LoadMinHisData(const QString& code, const QString& marketType, THisData& items)
{
    return LoadHisTable(THisTable::Minute, code, marketType, items);
}

bool TLocatDBOper::SaveHisData(const QString& code, const QString& marketType, const THisData& items)
{
    return SaveHisTable(THisTable::Day, code, marketType, items);
}

bool TLocatDBOper::SaveWeekHisData(const QString& code, const QString& marketType, const THisData& items)
{
    return SaveHisTable(THisTable::Week, code, marketType, items);
}

bool TLocatDBOper::SaveMonthHisData(const QString& code, const QString& marketType, const THisData& items)
{
    return SaveHisTable(THisTable::Month, code, marketType, items);
}

// Unlike the other saves, this one replaces the security's stored minute series, so items must
// hold the complete series and not just its new part.
bool TLocatDBOper::SaveMinHisData(const QString& code, const QString& marketType, const THisData& items)
{
    return SaveHisTable(THisTable::Minute, code, marketType, items);
}

// The field order is the value order of addMinuteRow for stock items; change both together.
void TLocatDBOper::CreateStockMinCDSField(ClientDataSet& dataSet)
{
    setFields(dataSet, {text("CODENUM", 20), text("CDATE", 9), integer("MOMENT"), real("PRICE"), real("AVEPRICE"),
                        text("VOLUME", 30)});
}

// The field order is the value order of addMinuteRow for index items. VOLUME and AMOUNT are text
// fields because quantityText supplies them.
void TLocatDBOper::CreateIndexMinCDSField(ClientDataSet& dataSet)
{
    setFields(dataSet, {text("CODENUM", 20), text("CDATE", 9), integer("MOMENT"), real("PRICE"), real("NPRICE"),
                        text("VOLUME", 30), text("AMOUNT", 30), real("UPCOUNT"), real("DOWNCOUNT")});
}

// Serves the day, week and month tables alike. The order is the one hisRow builds its values in,
// with the date and its flag in separate fields.
void TLocatDBOper::CreateHisDayDataCDSField(ClientDataSet& dataSet)
{
    setFields(dataSet, {text("CODENUM", 20), text("CDATE", 9), integer("FLAG"), text("MARKETTYPE", 2),
                        integer("FILETYPE"), real("TOPEN"), real("HIGH"), real("LOW"), real("TCLOSE"),
                        text("AMOUNT", 30), text("VOLUME", 30)});
}

// The same fields as for a day row, with ID as the second one, where SaveHisTable inserts the
// position.
void TLocatDBOper::CreateHistMinuteDataCDSField(ClientDataSet& dataSet)
{
    setFields(dataSet, {text("CODENUM", 20), integer("ID"), text("CDATE", 9), integer("FLAG"), text("MARKETTYPE", 2),
                        integer("FILETYPE"), real("TOPEN"), real("HIGH"), real("LOW"), real("TCLOSE"),
                        text("AMOUNT", 30), text("VOLUME", 30)});
}

}  // namespace QuoteStore
