/*
 * Writes the code list, the previous closes and the date record of a registration to the local
 * database. The three table saves share one path: load the stored rows, edit a copy of them, then
 * hand both to SaveOver. The full saves replace the rows of the listed markets and leave the other
 * markets' rows alone, while the change save touches only the securities it names. An empty reply
 * never clears a table.
 */
#include "QuoteStore/handshake/detail/CodeRegistration.h"

#include "ZorPlugInterface/database/TableRows.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QSet>

namespace QuoteStore {

namespace {

using ZorPlugInterface::TTableRows;

using classlib::FieldType;

// The markets a full list covers: the mainland's and the A+H pairs'.
bool IsListedMarket(int marketType)
{
    // 30 and 33 count as listed, 31 and 32 do not, so a full list never removes rows of those two
    // markets.
    return marketType <= 30 || marketType == 33;
}

// RemoveUnlisted reads the code number from column 0 and the market from column 1, so these two
// must stay first. Remove is given the code number alone.
TTableRows SecurityRows()
{
    return TTableRows(QStringLiteral("SECURITIESCODETABLE"),
                      {{QStringLiteral("CODENUM"), FieldType::Integer},
                       {QStringLiteral("MARKETTYPE"), FieldType::Integer},
                       {QStringLiteral("CODECNUM"), FieldType::String},
                       {QStringLiteral("CODENAME"), FieldType::String},
                       {QStringLiteral("CODEPINYIN"), FieldType::String},
                       {QStringLiteral("CODETYPE"), FieldType::Integer}},
                      1);
}

// The values must follow the column order of SecurityRows.
QVariantList SecurityRow(const TCodelistData& code)
{
    return {code.CodeNum, code.MarketType, code.CodeCNum, code.CodeName, code.CodePinYin, code.CodeType};
}

// Starts with the same two columns as SecurityRows, so that RemoveUnlisted serves both tables.
TTableRows PrevCloseRows()
{
    return TTableRows(QStringLiteral("SECURITIESDATATABLE"),
                      {{QStringLiteral("CODENUM"), FieldType::Integer},
                       {QStringLiteral("MARKETTYPE"), FieldType::Integer},
                       {QStringLiteral("LAST5AV"), FieldType::Float},
                       {QStringLiteral("PREVCLOSE"), FieldType::Float},
                       {QStringLiteral("CIRCULATION"), FieldType::Float}},
                      1);
}

// Drops the rows of the listed markets whose code number is not in keep.
void RemoveUnlisted(TTableRows& rows, const QSet<int>& keep)
{
    // The numbers are collected first and removed afterwards, so the rows do not change while
    // ForEach walks them.
    QVariantList gone;
    rows.ForEach([&](const QVariantList& row) {
        const int codeNum = row[0].toInt();
        // With keep = {5}, rows 5 and 7 of market 1 and row 9 of market 40 leave 5 and 9: only 7
        // is both listed and missing.
        if (IsListedMarket(row[1].toInt()) && !keep.contains(codeNum))
            gone.append(codeNum);
    });
    for (const QVariant& codeNum : gone)
        rows.Remove({codeNum});
}

}  // namespace

bool RegisterAllCodeList(ZorPlugInterface::IDatabaseStatements& db, const std::vector<TCodelistData>& codes)
{
    // Going on with an empty list would leave nothing to keep and remove every row of the listed
    // markets.
    if (codes.empty()) {
        ZorPlugInterface::WriteDebug(QStringLiteral("证券代码表全表为空,本地代码表不变"));
        return false;
    }
    TTableRows stored = SecurityRows();
    stored.Load(db);
    TTableRows wanted = stored;
    QSet<int> listed;
    listed.reserve(static_cast<qsizetype>(codes.size()));
    for (const TCodelistData& code : codes) {
        wanted.Put(SecurityRow(code));
        listed.insert(code.CodeNum);
    }
    RemoveUnlisted(wanted, listed);
    wanted.SaveOver(db, stored);
    return true;
}

bool InRegisterCodeList(ZorPlugInterface::IDatabaseStatements& db, const std::vector<TCodelistData>& codes)
{
    // No changes leave the table as it is: it need not be read.
    if (codes.empty())
        return true;
    TTableRows stored = SecurityRows();
    stored.Load(db);
    TTableRows wanted = stored;
    for (const TCodelistData& code : codes) {
        // Changes apply in reply order, so an add followed by a delete of the same number ends
        // with no row. An UpType outside the three cases changes nothing.
        switch (static_cast<TUpType>(code.UpType)) {
        case TUpType::Add:
        case TUpType::Change:
            wanted.Put(SecurityRow(code));
            break;
        case TUpType::Delete:
            wanted.Remove({code.CodeNum});
            break;
        }
    }
    wanted.SaveOver(db, stored);
    return true;
}

bool SaveCodeUpateTable(ZorPlugInterface::IDatabaseStatements& db, const std::vector<TPrevCloseRow>& rows)
{
    if (rows.empty()) {
        // Nothing to replace the stored closes with: they stay, and the day's tables count as saved.
        ZorPlugInterface::WriteDebug(QStringLiteral("证券昨收数据为空,本地数据不变"));
        return true;
    }
    TTableRows stored = PrevCloseRows();
    stored.Load(db);
    TTableRows wanted = stored;
    // With nothing to keep, all listed rows go, so no old close outlives a security missing from
    // the reply. This must come before the Put loop, or it would drop the new rows too.
    RemoveUnlisted(wanted, {});
    for (const TPrevCloseRow& row : rows)
        wanted.Put({row.CodeNum, row.MarketType, row.Last5AV, row.PrevClose, row.Circulation});
    wanted.SaveOver(db, stored);
    return true;
}

void RegisterDateInfo(ZorPlugInterface::IDatabaseStatements& db, int recDate, int recTime, int lastRecDate)
{
    // The statement has no condition and inserts nothing: it sets each row the table holds, and an
    // empty table stays empty. THandshake::LastInitDate reads RECDATE back as the start date of
    // the next table requests.
    db.InExecSQL(QStringLiteral("update CODEINFOTABLE set RECDATE = ?, RECTIME = ?, LASTRECDATE = ?"),
                 {recDate, recTime, lastRecDate});
    ZorPlugInterface::WriteDebug(QStringLiteral("RegisterDateInfo") + QString::number(recDate));
}

}  // namespace QuoteStore
