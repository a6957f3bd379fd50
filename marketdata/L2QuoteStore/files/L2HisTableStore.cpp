/*
 * Keeps level-2 histories in database tables, one row per record, and turns rows into packed
 * records and back. One column list per kind, each column with its byte offset, drives the query,
 * the dataset's fields and the copying of values, so the same code serves every record type.
 * Loading sorts the rows in memory and puts the flag digit back on the oldest record. Saving
 * splits each stored date into date and digit and hands the rows over together with a delete
 * statement for those they replace.
 */
#include "L2QuoteStore/files/L2HisTableStore.h"

#include "L2QuoteStore/files/detail/L2Routines.h"

#include "QuoteStore/history/HisData2.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/ChinaClock.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace L2QuoteStore {

namespace {

using classlib::ClientDataSet;
using classlib::FieldDef;
using classlib::FieldType;

// A stored date is flag * FlagUnit + date.
constexpr auto FlagUnit = static_cast<std::int32_t>(QuoteStore::NoOlderDataMark);

// A value column and the offset of its single in the kind's record.
struct TL2Column {
    const char* name;
    qsizetype offset;
};

// The order of a list matters: CreateTableFields and SaveRecords both walk it, and rows are
// appended by position, so a column and its value meet only because both follow this order. The
// lists are built once, and the references returned stay valid.
const std::vector<TL2Column>& valueColumns(TL2HisKind kind)
{
    static const std::vector<TL2Column> para{
        {"BUYMINORDER", offsetof(TL2ParaItem, BuyMinOrder)},     {"SELMINORDER", offsetof(TL2ParaItem, SelMinOrder)},
        {"BUYMIDORDER", offsetof(TL2ParaItem, BuyMidOrder)},     {"SELMIDORDER", offsetof(TL2ParaItem, SelMidOrder)},
        {"BUYBIGORDER", offsetof(TL2ParaItem, BuyBigOrder)},     {"SELBIGORDER", offsetof(TL2ParaItem, SelBigOrder)},
        {"BUYLARGEORDER", offsetof(TL2ParaItem, BuyLargeOrder)}, {"SELLARGEORDER", offsetof(TL2ParaItem, SelLargeOrder)},
        {"DEALCOUNT", offsetof(TL2ParaItem, DealCount)}};
    static const std::vector<TL2Column> dde{
        {"BUYMINORDER", offsetof(TL2DDEItem, BuyMinOrder)},     {"SELMINORDER", offsetof(TL2DDEItem, SelMinOrder)},
        {"BUYMIDORDER", offsetof(TL2DDEItem, BuyMidOrder)},     {"SELMIDORDER", offsetof(TL2DDEItem, SelMidOrder)},
        {"BUYBIGORDER", offsetof(TL2DDEItem, BuyBigOrder)},     {"SELBIGORDER", offsetof(TL2DDEItem, SelBigOrder)},
        {"BUYLARGEORDER", offsetof(TL2DDEItem, BuyLargeOrder)}, {"SELLARGEORDER", offsetof(TL2DDEItem, SelLargeOrder)},
        {"BUYCOUNT", offsetof(TL2DDEItem, BuyCount)},           {"SELLCOUNT", offsetof(TL2DDEItem, SellCount)}};
    static const std::vector<TL2Column> mainHold{{"MAINHOLD", offsetof(TStockMainHoldItem, HoldValue)}};
    static const std::vector<TL2Column> dispHold{{"DISPHOLD", offsetof(TStockMainHoldItem, HoldValue)}};
    static const std::vector<TL2Column> dayInc{{"DAYOFINC", offsetof(TBigOrderEnergyItem, DayOfInc)}};
    switch (kind) {
    case TL2HisKind::Para:
        return para;
    case TL2HisKind::MainHold:
        return mainHold;
    case TL2HisKind::DispHold:
        return dispHold;
    case TL2HisKind::DDE:
        return dde;
    // Leaves the switch for the return below it, so that the function returns on every path.
    case TL2HisKind::DayInc:
        break;
    }
    return dayInc;
}

// The names are indexed by the kind's number and must keep the order of TL2HisKind. DDE, for
// example, is number 3 and gives "L2DDEDATALIST" for days and "L2MINDDEDATALIST" for minutes.
QString tableName(TL2HisKind kind, TL2HisPeriod period)
{
    static const char* const names[] = {"HISTORYDATALIST", "MAINHOLDLIST", "DISPHOLDLIST", "DDEDATALIST",
                                        "DAYINCLIST"};
    return QLatin1String(period == TL2HisPeriod::Minute ? "L2MIN" : "L2") + QLatin1String(names[int(kind)]);
}

// The names are the literals of valueColumns and not input, so they go into the statement text;
// only values are bound.
QString columnList(TL2HisKind kind)
{
    QStringList names;
    for (const TL2Column& column : valueColumns(kind))
        names << QLatin1String(column.name);
    return names.join(QStringLiteral(", "));
}

// A row as read: its date without the flag digit, the digit and the record's values.
struct TLoadedRow {
    std::int32_t date;
    std::int32_t flag;
    QByteArray record;
};

// Day dates sort as numbers. Minute stamps (mmddhhnn) carry no year, so the
// day of each is found from the trading date: across New Year, December's
// minutes come before January's.
std::int64_t timeOrderOf(std::int32_t date, TL2HisPeriod period, std::int32_t today)
{
    if (period == TL2HisPeriod::Day)
        return date;
    // With a trading date of 20240105, stamp 12291030 gives the day 20241229, which is later than
    // today and so becomes 20231229; the key is 202312291030. Stamp 1050931 gives 202401050931 and
    // sorts after it. Such keys exceed 32 bits, hence the wider type.
    return std::int64_t{L2MinuteStampDay(date, today)} * 10000 + date % 10000;
}

// The code service's date is preferred; without the service, or while it has no positive date,
// China's calendar day stands in, so minute stamps can still be given a year.
std::int32_t tradingDate()
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    if (codes && codes->GetRecDate() > 0)
        return codes->GetRecDate();
    return classlib::chinaToday().toString(QStringLiteral("yyyyMMdd")).toInt();
}

// The records oldest first; only the first keeps its flag digit, in front of its date.
QByteArray recordsInTimeOrder(std::vector<TLoadedRow> rows, TL2HisPeriod period, qsizetype dateOffset)
{
    const std::int32_t today = tradingDate();
    // Rows with equal times keep the order in which they were read.
    std::ranges::stable_sort(rows, {}, [&](const TLoadedRow& row) { return timeOrderOf(row.date, period, today); });
    QByteArray records;
    for (TLoadedRow& row : rows) {
        // The byte array is empty only before the first row is appended, so this picks out the
        // oldest record. The flag digits of the later rows are dropped.
        const std::int32_t date = records.isEmpty() ? row.flag * FlagUnit + row.date : row.date;
        // Copied bytewise, since the date's place is known only as an offset into untyped bytes.
        std::memcpy(row.record.data() + dateOffset, &date, sizeof date);
        records.append(row.record);
    }
    return records;
}

float singleAt(QByteArrayView record, qsizetype offset)
{
    float value = 0;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

}  // namespace

TL2HisTableStore::TL2HisTableStore(QuoteStore::TLocatDBOper& store) : FStore(store) {}

void TL2HisTableStore::CreateTableFields(TL2HisKind kind, ClientDataSet& dataSet)
{
    // A dataset that already has fields is left as it is.
    if (dataSet.fieldCount() != 0)
        return;
    // SaveRecords appends its rows in this order: code, date, flag, then the values.
    QList<FieldDef> fields{FieldDef{QStringLiteral("CODENUM"), FieldType::String, 20},
                           FieldDef{QStringLiteral("CDATE"), FieldType::String, 9},
                           FieldDef{QStringLiteral("FLAG"), FieldType::Integer}};
    for (const TL2Column& column : valueColumns(kind))
        fields << FieldDef{QLatin1String(column.name), FieldType::Float};
    dataSet.setFieldDefs(fields);
}

std::optional<QByteArray> TL2HisTableStore::LoadRecords(TL2HisKind kind, TL2HisPeriod period, const QString& code,
                                                        qsizetype recordSize, qsizetype dateOffset)
{
    const auto load = [&]() -> std::optional<QByteArray> {
        ClientDataSet rows;
        // The statement asks for no order, because minute stamps do not sort by value across New
        // Year; recordsInTimeOrder sorts instead.
        const QString sql = QStringLiteral("select CDATE, FLAG, %1 from %2 where CODENUM = ?")
                                .arg(columnList(kind), tableName(kind, period));
        // A failed query and a security without rows give the same answer, and Load then leaves
        // the caller's items untouched.
        if (!FStore.DoQuery(sql, {code}, rows) || rows.recordCount() == 0)
            return std::nullopt;
        std::vector<TLoadedRow> loaded;
        loaded.reserve(static_cast<std::size_t>(rows.recordCount()));
        for (rows.first(); !rows.eof(); rows.next()) {
            // The record starts as zeros, so any field without a column reads as 0. Its date is
            // filled in later, once the order is known.
            TLoadedRow row{static_cast<std::int32_t>(rows.fieldByName(QStringLiteral("CDATE")).asInt64()),
                           static_cast<std::int32_t>(rows.fieldByName(QStringLiteral("FLAG")).asInt64()),
                           QByteArray(recordSize, '\0')};
            for (const TL2Column& column : valueColumns(kind)) {
                const auto value = static_cast<float>(rows.fieldByName(QLatin1String(column.name)).asFloat());
                std::memcpy(row.record.data() + column.offset, &value, sizeof value);
            }
            loaded.push_back(std::move(row));
        }
        return recordsInTimeOrder(std::move(loaded), period, dateOffset);
    };
    // The fallback's type also fixes the result type of L2Guarded, so an exception comes back as
    // nullopt.
    return L2Guarded(L2RoutineName("Load", kind, period, "Data"), load, std::optional<QByteArray>());
}

bool TL2HisTableStore::SaveRecords(TL2HisKind kind, TL2HisPeriod period, const QString& code, QByteArrayView records,
                                   qsizetype recordSize, qsizetype dateOffset)
{
    const auto save = [&] {
        ClientDataSet rows;
        CreateTableFields(kind, rows);
        QStringList dates;
        // The bound stops at the last whole record, so a shorter tail is not read.
        for (qsizetype at = 0; at + recordSize <= records.size(); at += recordSize) {
            const QByteArrayView record = records.sliced(at, recordSize);
            std::int32_t date = 0;
            std::memcpy(&date, record.data() + dateOffset, sizeof date);
            // A record dated 0 gives neither a row nor an end of the span to delete.
            if (date == 0)
                continue;
            // The remainder is the plain date and the quotient is the flag digit, undoing what
            // recordsInTimeOrder puts together.
            dates << QString::number(date % FlagUnit);
            QVariantList row{code, dates.back(), date / FlagUnit};
            for (const TL2Column& column : valueColumns(kind))
                row << static_cast<double>(singleAt(record, column.offset));
            rows.appendRecord(row);
        }
        const QString table = tableName(kind, period);
        // A minute table keeps only the rows written now; a day table loses
        // only its rows within the span of the dates written.
        QString deleteSql = QStringLiteral("delete from %1 where CODENUM = ?").arg(table);
        QVariantList deleteParams{code};
        // With nothing to write, a day table has no span to clear, so no delete statement is
        // passed. A minute table's rows are deleted even then.
        if (period == TL2HisPeriod::Day && dates.isEmpty()) {
            deleteSql.clear();
        } else if (period == TL2HisPeriod::Day) {
            // The dates are text, as CDATE is; yyyymmdd dates have equal length, so the smallest
            // and largest text are also the earliest and latest day. Writing 20240102 and 20240105
            // replaces the security's rows from the 2nd to the 5th, including the days between.
            const auto [first, last] = std::ranges::minmax(dates);
            deleteSql += QStringLiteral(" and CDATE between ? and ?");
            deleteParams << first << last;
        }
        return QuoteStore::TLocatDBOper::ReplaceRows(deleteSql, deleteParams,
                                                     QStringLiteral("select * from %1").arg(table), rows);
    };
    return L2Guarded(L2RoutineName("Save", kind, period, "Data"), save);
}

}  // namespace L2QuoteStore
