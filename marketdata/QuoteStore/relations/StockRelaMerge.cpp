/*
 * Turns the relation file into changes of the table CodeListFromList. The file's rows become
 * relations with code numbers in place of plain codes; the table is loaded into a data set, where
 * relations update or add rows by their A code and rows the file no longer names are deleted. Only
 * then is the difference saved to the user database. Until that last step all changes are in
 * memory, so a failure before it leaves the table untouched.
 */
#include "QuoteStore/relations/detail/StockRelaMerge.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/module/detail/LocalQueries.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/DatabaseProc.h"

#include "classlib/ClientDataSet.h"
#include "classlib/DataPacket.h"
#include "classlib/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>
#include <vector>

namespace QuoteStore {
namespace {

const QString MergeContext = QStringLiteral("TZorDataCode.InRegisterStockRelaFile");
// Built from MergeContext, so it has to stay below it: constants of one file are initialized in
// the order they are written.
const QString MergeErrContext = QStringLiteral("Err ") + MergeContext;
// Far above any real relation file; a larger one is not ours.
constexpr qint64 LargestRelaFile = 64LL * 1024 * 1024;

void LogError(const QString& context, const QString& text)
{
    // Without a debug service the text is dropped, and the merge goes on regardless.
    if (const auto debug = ZorPlugInterface::DebugServers.get())
        debug->WriteErrorInfo(context, text);
}

// The table's columns, in the order of TStockRela.
constexpr std::array<QString TStockRela::*, 7> RelaMembers{
    &TStockRela::ACodeNum,   &TStockRela::BCodeNum,    &TStockRela::KzzCodeNum, &TStockRela::QyzCodeNum,
    &TStockRela::HCodeNum,   &TStockRela::RGouCodeNum, &TStockRela::RGuCodeNum,
};
// One index runs over both arrays and over StockRelaFileColumns, so a column added or moved in one
// must be added or moved in all three, and HCodeColumn with it.
const std::array<QString, 7> RelaColumns{
    QStringLiteral("ACodeNum"),   QStringLiteral("BCodeNum"),    QStringLiteral("KzzCodeNum"),
    QStringLiteral("QyzCodeNum"), QStringLiteral("HCodeNum"),    QStringLiteral("RGouCodeNum"),
    QStringLiteral("RGuCodeNum"),
};
constexpr int HCodeColumn = 4;

QString CodeNumOrEmpty(const QString& code, const TCodeNumOfCode& codeNumOf)
{
    return code.isEmpty() ? QString() : codeNumOf(code);
}

// A Hong Kong code's digits and letters as "3" and six digits; empty when they make no number.
QString HongKongCodeNum(const QString& text)
{
    // "(00700)" keeps "00700", which is filled up to "000700" and becomes "3000700".
    QString kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](QChar c) { return c.isLetterOrNumber(); });
    const QString code = IntCodeNumToStr(kept);
    return code.isEmpty() ? QString() : u'3' + code;
}

QString WarrantCodeNums(const QString& commaText, const TCodeNumOfCode& codeNumOf)
{
    QStringList codeNums;
    // Empty items are dropped and the order is kept: "580001, ,580002" yields two code numbers
    // with one comma between them.
    for (const QString& item : commaText.split(u',')) {
        if (const QString code = item.trimmed(); !code.isEmpty())
            codeNums.append(codeNumOf(code));
    }
    return codeNums.join(u',');
}

void SetText(classlib::ClientDataSet& rows, const QString& column, const QString& value)
{
    classlib::Field field = rows.fieldByName(column);
    // A blank value clears the field instead of storing an empty text.
    if (value.isEmpty())
        field.clear();
    else
        field.setAsString(value);
}

// Writes the columns whose value changed; an empty Hong Kong code keeps the stored one.
void UpdateRow(classlib::ClientDataSet& rows, const TStockRela& relation)
{
    rows.edit();
    // Starts at 1 because column 0 is ACodeNum, the key by which the row was found.
    for (std::size_t i = 1; i < RelaMembers.size(); ++i) {
        const QString& value = relation.*RelaMembers[i];
        // With "3000700" stored and a blank in the file, the Hong Kong code stays, whereas a blank
        // B share code would clear the stored one.
        if (i == HCodeColumn && value.isEmpty())
            continue;
        if (rows.fieldByName(RelaColumns[i]).asString() != value)
            SetText(rows, RelaColumns[i], value);
    }
    rows.post();
}

void InsertRow(classlib::ClientDataSet& rows, const TStockRela& relation, int rowNumber)
{
    rows.append();
    rows.fieldByName(QStringLiteral("CLFXH")).setAsInteger(rowNumber);
    for (std::size_t i = 0; i < RelaMembers.size(); ++i)
        SetText(rows, RelaColumns[i], relation.*RelaMembers[i]);
    rows.post();
}

// The highest row number among the loaded rows; 0 for none.
int HighestRowNumber(classlib::ClientDataSet& rows)
{
    // Starting at 0 gives the first row of an empty table the number 1.
    int highest = 0;
    for (rows.first(); !rows.eof(); rows.next())
        highest = std::max(highest, rows.fieldByName(QStringLiteral("CLFXH")).asInteger());
    return highest;
}

// Adds or updates the row of each relation; a row that fails is logged and skipped.
void MergeRelations(classlib::ClientDataSet& rows, const std::vector<TStockRela>& relations, QSet<QString>& notSeen)
{
    // Counted once, ahead of the loop, since the scan moves the cursor through all rows.
    int highestRow = HighestRowNumber(rows);
    // findKey searches by the current index fields, so this must come before the loop. An A code
    // that occurs twice in the file is inserted the first time and found and updated the second.
    rows.setIndexFieldNames(QStringLiteral("ACodeNum"));
    for (const TStockRela& relation : relations) {
        try {
            if (rows.findKey({relation.ACodeNum})) {
                UpdateRow(rows, relation);
                // Taken out of the set, the code's row is spared by DelNoUserStockRelaCDS.
                notSeen.remove(relation.ACodeNum);
            } else {
                InsertRow(rows, relation, highestRow + 1);
                // Raised only after the insert went through: with 41 as the highest, a failed
                // insert leaves 42 free for the next relation.
                ++highestRow;
            }
        } catch (const std::exception& error) {
            // An exception between edit or append and post leaves the row open; cancelling it
            // brings the data set back to browsing before the next look-up.
            if (rows.state() != classlib::ClientDataSet::State::Browse)
                rows.cancel();
            LogError(MergeContext,
                     u'[' + relation.ACodeNum + QStringLiteral("] Err: ") + QString::fromUtf8(error.what()));
        }
    }
}

QSet<QString> ACodeNumsOf(classlib::ClientDataSet& rows)
{
    QSet<QString> codes;
    for (rows.first(); !rows.eof(); rows.next())
        codes.insert(rows.fieldByName(QStringLiteral("ACodeNum")).asString());
    return codes;
}

}  // namespace

const QStringList& StockRelaFileColumns()
{
    static const QStringList columns{QStringLiteral("股票代码"), QStringLiteral("B股代码"),
                                     QStringLiteral("可转债"),   QStringLiteral("企业债"),
                                     QStringLiteral("港股代码"), QStringLiteral("认购权证代码"),
                                     QStringLiteral("认沽权证代码")};
    return columns;
}

std::optional<TStockRela> StockRelaOfRow(const QStringList& values, const TCodeNumOfCode& codeNumOf)
{
    QStringList trimmed;
    // value(i) gives an empty text past the end, so a row with too few values reads as one with
    // blanks.
    for (int i = 0; i < int(RelaMembers.size()); ++i)
        trimmed.append(values.value(i).trimmed());
    const auto isEmpty = [](const QString& value) { return value.isEmpty(); };
    // An A code alone relates to nothing and makes no relation, so a row the table still has for
    // it counts as not seen and is deleted by the merge.
    if (trimmed[0].isEmpty() || std::all_of(trimmed.begin() + 1, trimmed.end(), isEmpty))
        return std::nullopt;
    TStockRela relation;
    relation.ACodeNum = codeNumOf(trimmed[0]);
    relation.BCodeNum = CodeNumOrEmpty(trimmed[1], codeNumOf);
    relation.KzzCodeNum = CodeNumOrEmpty(trimmed[2], codeNumOf);
    relation.QyzCodeNum = CodeNumOrEmpty(trimmed[3], codeNumOf);
    relation.HCodeNum = HongKongCodeNum(trimmed[4]);
    relation.RGouCodeNum = WarrantCodeNums(trimmed[5], codeNumOf);
    relation.RGuCodeNum = WarrantCodeNums(trimmed[6], codeNumOf);
    return relation;
}

std::vector<TStockRela> ReadStockRela(QByteArrayView bytes, const TCodeNumOfCode& codeNumOf)
{
    const classlib::DataPacket packet = classlib::readDataPacket(bytes);
    // Holds where each expected column stands in the file, so the file may order its columns
    // freely or carry more: if the A share's column is the third field, columns[0] is 2.
    std::vector<int> columns;
    for (const QString& name : StockRelaFileColumns()) {
        const auto field = std::find_if(packet.fields.begin(), packet.fields.end(),
                                        [&](const classlib::FieldDef& def) { return def.name == name; });
        // A missing column must not pass as blank values, because UpdateRow would then clear what
        // the table holds in it.
        if (field == packet.fields.end())
            throw std::runtime_error("no column " + name.toStdString());
        columns.push_back(static_cast<int>(field - packet.fields.begin()));
    }
    // An empty list would leave all A codes of the table unseen and have their rows deleted. The
    // exception has its own type so that the feed can tell this case from an unreadable file.
    if (packet.rows.empty())
        throw EStockRelaEmpty();
    std::vector<TStockRela> relations;
    for (const QVariantList& row : packet.rows) {
        QStringList values;
        for (int column : columns)
            values.append(row.value(column).toString());
        if (std::optional<TStockRela> relation = StockRelaOfRow(values, codeNumOf))
            relations.push_back(std::move(*relation));
    }
    return relations;
}

void LogStockRelaError(const QString& text)
{
    LogError(MergeErrContext, text);
}

bool MergeStockRela(const std::vector<TStockRela>& relations)
{
    const QByteArray table = SelectData(QStringLiteral("Select * From CodeListFromList"));
    if (table.isEmpty()) {
        LogError(MergeErrContext, QStringLiteral("CodeListFromList cannot be read"));
        return false;
    }
    classlib::ClientDataSet rows;
    rows.loadFromPacket(table);
    // Has to be collected before the merge, as inserted codes would otherwise count as unseen and
    // be deleted again. With X and Y in the table and Y and Z in the file, Y is updated, Z is
    // added and only X remains to be deleted.
    QSet<QString> notSeen = ACodeNumsOf(rows);
    MergeRelations(rows, relations, notSeen);
    // A failed deletion skips the save, and the changes are lost together with the local data set.
    return DelNoUserStockRelaCDS(rows, notSeen) && SaveStockRealToDB(rows);
}

bool InRegisterStockRelaFile(const QString& fileName, const TCodeNumOfCode& codeNumOf)
{
    QFile file(fileName);
    if (!classlib::openRegularFile(file)) {
        LogError(MergeErrContext, QStringLiteral("NoFileExists: ") + fileName);
        return false;
    }
    std::vector<TStockRela> relations;
    try {
        // Checked before readAll, so an oversized file is not loaded into memory; the exception is
        // logged below like a parse error.
        if (file.size() > LargestRelaFile)
            throw std::length_error("file too large");
        relations = ReadStockRela(file.readAll(), codeNumOf);
    } catch (const std::exception& error) {
        LogError(MergeErrContext, QString::fromUtf8(error.what()) + QStringLiteral(": ") + fileName);
        return false;
    }
    return MergeStockRela(relations);
}

bool DelNoUserStockRelaCDS(classlib::ClientDataSet& rows, const QSet<QString>& aCodeNums)
{
    try {
        rows.setIndexFieldNames(QStringLiteral("ACodeNum"));
        for (const QString& code : aCodeNums) {
            // Repeats until the key is no longer found, since several rows may hold the same A
            // code.
            while (rows.findKey({code}))
                rows.deleteRecord();
        }
        return true;
    } catch (const std::exception& error) {
        LogError(QStringLiteral("TZorDataCode.DelNoUserStockRelaCDS"), QString::fromUtf8(error.what()));
        return false;
    }
}

bool SaveStockRealToDB(classlib::ClientDataSet& rows)
{
    // Nothing to write counts as success, even when there is no user database.
    if (rows.changeCount() == 0)
        return true;
    const auto database = ZorPlugInterface::UserDataServices.get();
    if (!database) {
        LogError(QStringLiteral("TZorDataCode.SaveStockRealToDB"), QStringLiteral("no user database"));
        return false;
    }
    int errorCount = 0;
    // Only the changes are handed over, not the whole table; the failures are counted in
    // errorCount.
    database->SaveSQLData(QStringLiteral("Select CodeListFromList.* from CodeListFromList"), rows.delta(), errorCount);
    if (errorCount != 0) {
        LogError(QStringLiteral("TZorDataCode.SaveStockRealToDB Save"),
                 QStringLiteral("%1 rows not saved").arg(errorCount));
        return false;
    }
    // Makes the saved state the new base, so that a second save of the same data set would not
    // send these changes again. After a failed save they stay in the log.
    rows.mergeChangeLog();
    return true;
}

}  // namespace QuoteStore
