#include "ZorPlugInterface/database/StockRelaMerge.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/DatabaseProc.h"

#include "classlib/ClientDataSet.h"
#include "classlib/DataPacket.h"
#include "classlib/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <vector>

namespace ZorPlugInterface {
namespace {

const QString MergeContext = QStringLiteral("TZorDataCode.InRegisterStockRelaFile");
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
    return ok ? QStringLiteral("%1").arg(std::abs(number % 1000000), 6, 10, QLatin1Char('0')) : QString();
}

// A Hong Kong code's digits and letters as "3" and six digits; empty when they make no number.
QString HongKongCodeNum(const QString& text)
{
    QString kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](QChar c) { return c.isLetterOrNumber(); });
    const QString code = SixDigits(kept);
    return code.isEmpty() ? QString() : u'3' + code;
}

QString WarrantCodeNums(const QString& commaText, const TCodeNumOfCode& codeNumOf)
{
    QStringList codeNums;
    for (const QString& item : commaText.split(u',')) {
        if (const QString code = item.trimmed(); !code.isEmpty())
            codeNums.append(codeNumOf(code));
    }
    return codeNums.join(u',');
}

void SetText(classlib::ClientDataSet& rows, const QString& column, const QString& value)
{
    classlib::Field field = rows.fieldByName(column);
    if (value.isEmpty())
        field.clear();
    else
        field.setAsString(value);
}

// Writes the columns whose value changed; an empty Hong Kong code keeps the stored one.
void UpdateRow(classlib::ClientDataSet& rows, const TStockRela& relation, const TStockRelaRules& rules)
{
    rows.edit();
    for (std::size_t i = 1; i < RelaMembers.size(); ++i) {
        const QString& value = relation.*RelaMembers[i];
        if (i == HCodeColumn && (value.isEmpty() || !rules.updateHCode))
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
    int highest = 0;
    for (rows.first(); !rows.eof(); rows.next())
        highest = std::max(highest, rows.fieldByName(QStringLiteral("CLFXH")).asInteger());
    return highest;
}

// Adds or updates the row of each relation; a row that fails is logged and skipped.
void MergeRelations(classlib::ClientDataSet& rows, const std::vector<TStockRela>& relations,
                    const TStockRelaRules& rules, QSet<QString>& notSeen)
{
    int highestRow = HighestRowNumber(rows);
    rows.setIndexFieldNames(QStringLiteral("ACodeNum"));
    for (const TStockRela& relation : relations) {
        try {
            if (rows.findKey({relation.ACodeNum})) {
                UpdateRow(rows, relation, rules);
                notSeen.remove(relation.ACodeNum);
            } else {
                InsertRow(rows, relation, highestRow + 1);
                ++highestRow;
            }
        } catch (const std::exception& error) {
            if (rows.state() != classlib::ClientDataSet::State::Browse)
                rows.cancel();
            LogError(MergeContext,
                     u'[' + relation.ACodeNum + QStringLiteral("] Err: ") + QString::fromUtf8(error.what()));
        }
    }
}

// Clears the codes of the stored rows of A shares the file lists without any related code.
void ClearBareRows(classlib::ClientDataSet& rows, const QStringList& codeNums, const TStockRelaRules& rules,
                   QSet<QString>& notSeen)
{
    for (const QString& codeNum : codeNums) {
        if (rows.findKey({codeNum})) {
            UpdateRow(rows, TStockRela{codeNum, {}, {}, {}, {}, {}, {}}, rules);
            notSeen.remove(codeNum);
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
    for (int i = 0; i < int(RelaMembers.size()); ++i)
        trimmed.append(values.value(i).trimmed());
    const auto isEmpty = [](const QString& value) { return value.isEmpty(); };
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
    const QByteArray table =
        database ? database->GetSQLData(QStringLiteral("Select * From CodeListFromList")) : QByteArray();
    if (table.isEmpty()) {
        LogError(MergeErrContext, QStringLiteral("CodeListFromList cannot be read"));
        return false;
    }
    classlib::ClientDataSet rows;
    rows.loadFromPacket(table);
    QSet<QString> notSeen = ACodeNumsOf(rows);
    MergeRelations(rows, file.relations, rules, notSeen);
    ClearBareRows(rows, file.bareCodeNums, rules, notSeen);
    if (!rules.deleteMissing)
        notSeen.clear();
    return DelNoUserStockRelaCDS(rows, notSeen) && SaveStockRealToDB(rows);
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
        if (file.size() > LargestRelaFile)
            throw std::length_error("file too large");
        relations = ReadStockRela(file.readAll(), codeNumOf, rules);
    } catch (const std::exception& error) {
        LogError(MergeErrContext, QString::fromUtf8(error.what()) + QStringLiteral(": ") + fileName);
        return false;
    }
    return MergeStockRela(relations, rules);
}

bool DelNoUserStockRelaCDS(classlib::ClientDataSet& rows, const QSet<QString>& aCodeNums)
{
    try {
        rows.setIndexFieldNames(QStringLiteral("ACodeNum"));
        for (const QString& code : aCodeNums) {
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
    if (rows.changeCount() == 0)
        return true;
    const auto database = UserDataServices.get();
    if (!database) {
        LogError(QStringLiteral("TZorDataCode.SaveStockRealToDB"), QStringLiteral("no user database"));
        return false;
    }
    int errorCount = 0;
    database->SaveSQLData(QStringLiteral("Select CodeListFromList.* from CodeListFromList"), rows.delta(), errorCount);
    if (errorCount != 0) {
        LogError(QStringLiteral("TZorDataCode.SaveStockRealToDB Save"),
                 QStringLiteral("%1 rows not saved").arg(errorCount));
        return false;
    }
    rows.mergeChangeLog();
    return true;
}

}  // namespace ZorPlugInterface
