/*
 * Answers which securities belong to the same company from rows of CodeListFromList held in
 * memory. A load reads the table into a fresh data set, gives it an index for each kind of code
 * and swaps it in under the lock. Each look-up takes the same lock, switches to the index of its
 * key column and reads the row found. A table that changes later shows here only after the next
 * load.
 */
#include "QuoteStore/relations/detail/CodeRelaDM.h"

#include "QuoteStore/module/detail/LocalQueries.h"

#include "ZorPlugInterface/contract/Guard.h"

#include <QStringList>

namespace QuoteStore {
namespace {

// Look-ups select an index by these names, so RelationIndexes has to define them under the same
// ones.
const QString ByHCode = QStringLiteral("CodeListFromListHCodeNum");
const QString ByACode = QStringLiteral("CodeListFromListACodeNum");

// The table's look-up orders; the first is the default one.
const QList<classlib::IndexDef>& RelationIndexes()
{
    static const QList<classlib::IndexDef> indexes{
        {ByHCode, {QStringLiteral("HCodeNum")}},
        {ByACode, {QStringLiteral("ACodeNum")}},
        {QStringLiteral("CodeListFromListBCodeNum"), {QStringLiteral("BCodeNum")}},
        {QStringLiteral("CodeListFromListKZZCodeNum"), {QStringLiteral("KZZCodeNum")}},
        {QStringLiteral("CodeListFromListQyZCodeNum"), {QStringLiteral("QyZCodeNum")}},
        {QStringLiteral("CodeListFromListRGouCodeNum"), {QStringLiteral("RGouCodeNum")}},
        {QStringLiteral("CodeListFromListRGUCodeNum"), {QStringLiteral("RGUCodeNum")}},
    };
    return indexes;
}

// The table with its look-up orders; nothing when it cannot be read.
std::optional<classlib::ClientDataSet> ReadRelations()
{
    const QByteArray packet = SelectData(QStringLiteral("Select * from CodeListFromList"));
    if (packet.isEmpty())
        return std::nullopt;
    classlib::ClientDataSet rows;
    rows.loadFromPacket(packet);
    for (const classlib::IndexDef& index : RelationIndexes())
        rows.addIndex(index);
    // Comes after the indexes are added, as it picks one of them by name.
    rows.setIndexName(ByHCode);
    return rows;
}

}  // namespace

void TCodeRelaDM::InputStockRelaData()
{
    ZorPlugInterface::RunGuarded(QStringLiteral("QuoteStore"), QStringLiteral("CodeRelaDMForm"),
                                 QStringLiteral("InputStockRelaData"), [this] {
                                     // The slow part runs before the lock is taken, so look-ups go
                                     // on with the old copy meanwhile. If reading fails or throws,
                                     // the assignment is not reached and that copy stays.
                                     std::optional<classlib::ClientDataSet> rows = ReadRelations();
                                     if (!rows)
                                         return;
                                     std::lock_guard lock(lock_);
                                     codeListFromListCDS_ = std::move(rows);
                                 });
}

QString TCodeRelaDM::ValueOf(const QString& indexName, const QString& key, const QString& column) const
{
    // value(0) of the empty list ValuesOf gives for no row is an empty string, so no separate
    // check is needed.
    return ValuesOf(indexName, key, {column}).value(0);
}

QStringList TCodeRelaDM::ValuesOf(const QString& indexName, const QString& key, const QStringList& columns) const
{
    std::lock_guard lock(lock_);
    // An empty key is turned away here, so it cannot find a row whose key column is blank.
    if (!codeListFromListCDS_ || key.isEmpty())
        return {};
    classlib::ClientDataSet& rows = *codeListFromListCDS_;
    // The index stays as the last look-up left it; it is switched only when the key column
    // differs.
    if (rows.indexName() != indexName)
        rows.setIndexName(indexName);
    if (!rows.findKey({key}))
        return {};
    QStringList values;
    for (const QString& column : columns)
        values.append(rows.fieldByName(column).asString());
    return values;
}

QString TCodeRelaDM::GetHCodeFromACode(const QString& aCodeNum) const
{
    return ValueOf(ByACode, aCodeNum, QStringLiteral("HCodeNum"));
}

QString TCodeRelaDM::GetACodeFromHCode(const QString& hCodeNum) const
{
    return ValueOf(ByHCode, hCodeNum, QStringLiteral("ACodeNum"));
}

QString TCodeRelaDM::GetWarrantFromACode(const QString& aCodeNum) const
{
    const QStringList putsAndCalls =
        ValuesOf(ByACode, aCodeNum, {QStringLiteral("RGuCodeNum"), QStringLiteral("RGouCodeNum")});
    // Joining and splitting again drops the empty parts: no puts and the calls "580001,580002"
    // first give ",580001,580002", then "580001,580002".
    return putsAndCalls.join(u',').split(u',', Qt::SkipEmptyParts).join(u',');
}

bool TCodeRelaDM::IsAH(const QString& aCodeNum) const
{
    return !GetHCodeFromACode(aCodeNum).isEmpty();
}

}  // namespace QuoteStore
