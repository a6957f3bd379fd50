/*
 * Turns a relation file into records and merges them into CodeListFromList by comparing two
 * in-memory copies of the table. InRegisterStockRelaFile parses the whole file before
 * MergeStockRela asks for a database session, so a file that cannot be parsed never starts a
 * transaction. Inside the transaction the table is loaded, copied, changed in the copy and saved
 * as the difference between the two. The set of A codes not yet met starts with every stored code,
 * shrinks as the file's rows are matched, and finally names the rows to delete. Exceptions from
 * parsing or merging end as a log line and false.
 */
#include "ZorPlugInterface/database/StockRelaMerge.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/database/TableRows.h"

#include "classlib/DataPacket.h"
#include "classlib/RegularFile.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <vector>

namespace ZorPlugInterface {
namespace {

const QString MergeContext = QStringLiteral("TZorDataCode.InRegisterStockRelaFile");
// Must stay below MergeContext: namespace-scope objects of one file are initialized in the order
// of their definitions, and this one reads the other.
const QString MergeErrContext = QStringLiteral("Err ") + MergeContext;
// Far above any real relation file; a larger one is not ours.
constexpr qint64 LargestRelaFile = 64LL * 1024 * 1024;

void LogError(const QString& context, const QString& text)
{
    if (const auto debug = DebugServers.get())
        debug->WriteErrorInfo(context, text);
}

// The table's columns, in the order of TStockRela.
constexpr std::array<QString TStockRela::*, 7> RelaMembers{
    &TStockRela::ACodeNum,   &TStockRela::BCodeNum,    &TStockRela::KzzCodeNum, &TStockRela::QyzCodeNum,
    &TStockRela::HCodeNum,   &TStockRela::RGouCodeNum, &TStockRela::RGuCodeNum,
};
// Index i must mean the same column here and in RelaMembers, because RelaRows names the fields
// from this array while RowOf and UpdatedRow take the values through the other.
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

// The six digits of a code number's text; empty when it is no number.
QString SixDigits(const QString& codeNum)
{
    bool ok = false;
    const int number = codeNum.trimmed().toInt(&ok);
    // The remainder keeps the last six digits and the padding fills up shorter numbers: 1600000
    // gives "600000" and 700 gives "000700". Without abs a minus sign would take one of the six
    // places.
    return ok ? QStringLiteral("%1").arg(std::abs(number % 1000000), 6, 10, QLatin1Char('0')) : QString();
}

// A Hong Kong code's digits and letters as "3" and six digits; empty when they make no number.
QString HongKongCodeNum(const QString& text)
{
    QString kept;
    // Spaces and punctuation go, letters stay. "00700" becomes "000700" and then "3000700", while
    // "00700HK" does not parse as a number and gives empty text.
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](QChar c) { return c.isLetterOrNumber(); });
    const QString code = SixDigits(kept);
    return code.isEmpty() ? QString() : u'3' + code;
}

QString WarrantCodeNums(const QString& commaText, const TCodeNumOfCode& codeNumOf)
{
    QStringList codeNums;
    for (const QString& item : commaText.split(u',')) {
        // Blank items are dropped before codeNumOf sees them, so "580001, ,580002" gives two code
        // numbers and no empty entry between the commas.
        if (const QString code = item.trimmed(); !code.isEmpty())
            codeNums.append(codeNumOf(code));
    }
    return codeNums.join(u',');
}

// The table's rows by A code number, the key first, then CLFXH and the related codes.
TTableRows RelaRows()
{
    // CLFXH sits between the key and the related codes, so the column with index i in RelaMembers
    // is at i + 1 in a row; the Hong Kong code moves from 4 to 5. RowOf and UpdatedRow depend on
    // this shift.
    QList<classlib::FieldDef> fields{{QStringLiteral("ACODENUM"), classlib::FieldType::String},
                                     {QStringLiteral("CLFXH"), classlib::FieldType::Integer}};
    for (std::size_t i = 1; i < RelaColumns.size(); ++i)
        fields.append({RelaColumns[i].toUpper(), classlib::FieldType::String});
    return TTableRows(QStringLiteral("CODELISTFROMLIST"), fields, 1);
}
constexpr int RowNumberColumn = 1;

QVariant TextOrNull(const QString& value)
{
    // The invalid QVariant stands for null, which the row comparison of TTableRows treats as
    // different from empty text.
    return value.isEmpty() ? QVariant() : QVariant(value);
}

QVariantList RowOf(const TStockRela& relation, int rowNumber)
{
    QVariantList row{relation.ACodeNum, rowNumber};
    for (std::size_t i = 1; i < RelaMembers.size(); ++i)
        row.append(TextOrNull(relation.*RelaMembers[i]));
    return row;
}

// The row with the columns whose value changed; an empty Hong Kong code keeps the stored one.
QVariantList UpdatedRow(QVariantList row, const TStockRela& relation, const TStockRelaRules& rules)
{
    for (std::size_t i = 1; i < RelaMembers.size(); ++i) {
        const QString& value = relation.*RelaMembers[i];
        if (i == HCodeColumn && (value.isEmpty() || !rules.updateHCode))
            continue;
        QVariant& stored = row[qsizetype(i) + 1];
        // A stored null reads as empty text here, so an empty value from the file leaves it as it
        // is and the row does not show up as modified.
        if (stored.toString() != value)
            stored = TextOrNull(value);
    }
    return row;
}

// The highest row number among the rows; 0 for none.
int HighestRowNumber(const TTableRows& rows)
{
    int highest = 0;
    rows.ForEach([&](const QVariantList& row) { highest = std::max(highest, row[RowNumberColumn].toInt()); });
    return highest;
}

// Adds or updates the row of each relation.
void MergeRelations(TTableRows& rows, const std::vector<TStockRela>& relations, const TStockRelaRules& rules,
                    QSet<QString>& notSeen)
{
    // Taken before any row is removed, so a number freed by this merge is not given out again in
    // it: with 3, 7 and 9 stored, the first new row gets 10 even if row 9 is deleted later.
    int highestRow = HighestRowNumber(rows);
    for (const TStockRela& relation : relations) {
        if (const QVariantList* row = rows.Find({relation.ACodeNum})) {
            // UpdatedRow works on its own copy, so Put can replace the entry that row points to. A
            // second relation with the same A code also comes here and updates the row the first
            // one added.
            rows.Put(UpdatedRow(*row, relation, rules));
            notSeen.remove(relation.ACodeNum);
        } else {
            rows.Put(RowOf(relation, ++highestRow));
        }
    }
}

// Clears the codes of the stored rows of A shares the file lists without any related code.
void ClearBareRows(TTableRows& rows, const QStringList& codeNums, const TStockRelaRules& rules,
                   QSet<QString>& notSeen)
{
    for (const QString& codeNum : codeNums) {
        if (const QVariantList* row = rows.Find({codeNum})) {
            // The relation holds only the key, so UpdatedRow empties five codes and leaves the
            // Hong Kong code alone. As this runs after MergeRelations, an A share listed both with
            // and without related codes ends up cleared.
            rows.Put(UpdatedRow(*row, TStockRela{codeNum, {}, {}, {}, {}, {}, {}}, rules));
            notSeen.remove(codeNum);
        }
    }
}

QSet<QString> ACodeNumsOf(const TTableRows& rows)
{
    QSet<QString> codes;
    rows.ForEach([&](const QVariantList& row) { codes.insert(row[0].toString()); });
    return codes;
}

// Applies the changes that make stored into wanted; true too when there are none.
bool SaveStockRealToDB(IDatabaseStatements& db, const TTableRows& wanted, const TTableRows& stored)
{
    const classlib::DataSetDelta changes = wanted.ChangesFrom(stored);
    if (changes.changes.empty())
        return true;
    int errorCount = 0;
    // Refused rows come back as a count, not as an exception. SaveChanges would throw here and so
    // bring about a rollback of the whole merge; this way the caller still reaches its commit.
    db.InSaveSQLData(QStringLiteral("Select CodeListFromList.* from CodeListFromList"), changes, errorCount);
    if (errorCount != 0) {
        LogError(QStringLiteral("TZorDataCode.SaveStockRealToDB Save"),
                 QStringLiteral("%1 rows not saved").arg(errorCount));
        return false;
    }
    return true;
}

// Reads the table, merges the file and saves the changes in one transaction;
// the changes that were accepted are committed.
bool MergeInTransaction(IDatabaseStatements& db, const TStockRelaFile& file, const TStockRelaRules& rules)
{
    TTableRows stored = RelaRows();
    stored.Load(db);
    // Only the copy is changed from here on; stored must stay as loaded, since the changes to save
    // are worked out against it.
    TTableRows wanted = stored;
    QSet<QString> notSeen = ACodeNumsOf(stored);
    MergeRelations(wanted, file.relations, rules, notSeen);
    ClearBareRows(wanted, file.bareCodeNums, rules, notSeen);
    // Has to follow both merge steps, which take the codes they match out of notSeen. With
    // updateBareRows off, bareCodeNums is empty, so stored rows of such A shares are deleted here
    // as well.
    if (rules.deleteMissing) {
        for (const QString& codeNum : std::as_const(notSeen))
            wanted.Remove({codeNum});
    }
    return SaveStockRealToDB(db, wanted, stored);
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
    // value(i) gives empty text past the end of the list, so a short row reads as one with blank
    // trailing columns.
    for (int i = 0; i < int(RelaMembers.size()); ++i)
        trimmed.append(values.value(i).trimmed());
    const auto isEmpty = [](const QString& value) { return value.isEmpty(); };
    // The test looks at the file's text, not at the converted codes: a row whose only related
    // entry is a Hong Kong code that makes no number still counts as a relation.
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

TStockRelaFile ReadStockRela(QByteArrayView bytes, const TCodeNumOfCode& codeNumOf,
                                      const TStockRelaRules& rules)
{
    const classlib::DataPacket packet = classlib::readDataPacket(bytes);
    std::vector<int> columns;
    for (const QString& name : StockRelaFileColumns()) {
        // Columns are found by exact name, so their order in the file and extra columns do not
        // matter. The indexes are collected in the order of StockRelaFileColumns, which
        // StockRelaOfRow needs.
        const auto field = std::find_if(packet.fields.begin(), packet.fields.end(),
                                        [&](const classlib::FieldDef& def) { return def.name == name; });
        if (field == packet.fields.end())
            throw std::runtime_error("no column " + name.toStdString());
        columns.push_back(static_cast<int>(field - packet.fields.begin()));
    }
    if (packet.rows.empty() && rules.refuseEmpty)
        throw EStockRelaEmpty();
    TStockRelaFile file;
    for (const QVariantList& row : packet.rows) {
        QStringList values;
        for (int column : columns)
            values.append(row.value(column).toString());
        if (std::optional<TStockRela> relation = StockRelaOfRow(values, codeNumOf))
            file.relations.push_back(std::move(*relation));
        else if (const QString code = values.value(0).trimmed(); rules.updateBareRows && !code.isEmpty())
            file.bareCodeNums.append(codeNumOf(code));
    }
    return file;
}

void LogStockRelaError(const QString& text)
{
    LogError(MergeErrContext, text);
}

bool MergeStockRela(const TStockRelaFile& file, const TStockRelaRules& rules)
{
    const auto database = UserDataServices.get();
    const auto session = database ? database->GetFreeDataProc() : nullptr;
    if (!session) {
        LogError(MergeErrContext, QStringLiteral("no connection to the user database"));
        return false;
    }
    try {
        session->StartTran();
        const bool saved = MergeInTransaction(*session, file, rules);
        session->CommitTran();
        return saved;
    } catch (const std::exception& error) {
        session->RollbackTran();
        LogError(MergeErrContext, QString::fromUtf8(error.what()));
        return false;
    }
}

bool InRegisterStockRelaFile(const QString& fileName, const TCodeNumOfCode& codeNumOf, const TStockRelaRules& rules)
{
    QFile file(fileName);
    if (!classlib::openRegularFile(file)) {
        LogError(MergeErrContext, QStringLiteral("NoFileExists: ") + fileName);
        return false;
    }
    TStockRelaFile relations;
    try {
        // One byte past the limit: a file that grew after it was opened is refused too.
        const QByteArray bytes = file.read(LargestRelaFile + 1);
        if (bytes.size() > LargestRelaFile)
            throw std::length_error("file too large");
        // EStockRelaEmpty derives from std::length_error, so a refused empty file is caught below
        // like a damaged one, before the database is touched.
        relations = ReadStockRela(bytes, codeNumOf, rules);
    } catch (const std::exception& error) {
        LogError(MergeErrContext, QString::fromUtf8(error.what()) + QStringLiteral(": ") + fileName);
        return false;
    }
    return MergeStockRela(relations, rules);
}

}  // namespace ZorPlugInterface
