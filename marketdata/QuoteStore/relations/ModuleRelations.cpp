// The data module's questions about related securities: answered from the
// in-memory copy of CodeListFromList, or from the table itself.

#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/module/detail/CodeNumText.h"
#include "QuoteStore/module/detail/LocalQueries.h"
#include "QuoteStore/relations/detail/CodeRelaDM.h"
#include "QuoteStore/relations/detail/StockRelaFeed.h"

namespace QuoteStore {
namespace {

// A code of at most five characters is a short six-digit code.
QString FullCode(const QString& code)
{
    // Only codes of up to five characters are filled up; one of six or more is passed on as it
    // came.
    return code.size() <= 5 ? IntCodeNumToStr(code) : code;
}

}  // namespace

QString TQuoteStore::GetHCodeFromACode(const QString& codeNum)
{
    return codeRelaDM_->GetHCodeFromACode(codeNum);
}

QString TQuoteStore::GetHCodeFromACode(int codeNum)
{
    // The number overloads turn the number into text and call the text overload, so both forms
    // follow one path.
    return GetHCodeFromACode(CodeNumText(codeNum));
}

QString TQuoteStore::GetACodeFromHCode(const QString& codeNum)
{
    return codeRelaDM_->GetACodeFromHCode(codeNum);
}

QString TQuoteStore::GetACodeFromHCode(int codeNum)
{
    return GetACodeFromHCode(CodeNumText(codeNum));
}

QString TQuoteStore::GetWarrantFromACode(const QString& codeNum)
{
    return codeRelaDM_->GetWarrantFromACode(codeNum);
}

QString TQuoteStore::GetWarrantFromACode(int codeNum)
{
    return GetWarrantFromACode(CodeNumText(codeNum));
}

QString TQuoteStore::GetACodeFromWarrant(const QString& codeNum)
{
    if (codeNum.isEmpty())
        return {};
    // Asked of the database: a warrant column can hold several codes in one comma text, which the
    // in-memory look-up by a whole key value would not find from a single warrant.
    return SelectText(QStringLiteral("Select * From GETACODEFROMWCODENUM(?)"), {FullCode(codeNum)});
}

QString TQuoteStore::GetACodeFromWarrant(int codeNum)
{
    return GetACodeFromWarrant(CodeNumText(codeNum));
}

bool TQuoteStore::IsAH(const QString& codeNum)
{
    return codeRelaDM_->IsAH(codeNum);
}

bool TQuoteStore::IsAH(int codeNum)
{
    return IsAH(CodeNumText(codeNum));
}

QByteArray TQuoteStore::GetCodeNumFromList(const QString& code)
{
    // A short code is filled up and then changed into a code number; a longer one is taken to be a
    // code number already.
    const QString codeNum = code.size() <= 5 ? ChangeCodeCNumToCodeNum(IntCodeNumToStr(code)) : code;
    // The market type decides which column is searched, so that 30, 31 and 33 look in HCodeNum and
    // 0 and 10 in ACodeNum.
    switch (GetMarketType(codeNum)) {
    case 0:
    case 10:
        return SelectData(QStringLiteral("Select * From CodeListFromList where ACodeNum = ?"), {codeNum});
    case 1:
    case 11:
        return SelectData(QStringLiteral("Select * From CodeListFromList where BCodeNum = ?"), {codeNum});
    case 4:
    case 5:
    case 7:
    case 14:
    case 15:
    case 17:
        // A bond may stand in either column, so the same number is bound to both placeholders.
        return SelectData(QStringLiteral("Select * From CodeListFromList where KzzCodeNum = ? or QyzCodeNum = ?"),
                          {codeNum, codeNum});
    case 8:
    case 18: {
        // The warrant columns are comma texts, so the number is searched for inside them:
        // "%580002%" finds a row holding "580001,580002".
        const QString pattern = u'%' + codeNum + u'%';
        return SelectData(
            QStringLiteral("Select * From CodeListFromList where RGuCodeNum like ? or RGouCodeNum like ?"),
            {pattern, pattern});
    }
    case 30:
    case 31:
    case 33:
        return SelectData(QStringLiteral("Select * From CodeListFromList where HCodeNum = ?"), {codeNum});
    default:
        // Rows 0 selects no row but keeps the table's columns, so the result has the same layout
        // as in the other cases.
        return SelectData(QStringLiteral("Select * From CodeListFromList Rows 0"));
    }
}

QByteArray TQuoteStore::GetCodeNumFromList(int code)
{
    return GetCodeNumFromList(CodeNumText(code));
}

QByteArray TQuoteStore::GetAllCodeNumFromList()
{
    // Reads the table itself, so merged rows show here even before the in-memory copy is loaded
    // again.
    return SelectData(QStringLiteral("Select * From CodeListFromList"));
}

void TQuoteStore::InputStockRelaData()
{
    // A merge of the relation file writes the table and not the in-memory copy; its changes reach
    // GetHCodeFromACode, IsAH and the like after this has run again.
    codeRelaDM_->InputStockRelaData();
}

void TQuoteStore::GetStockRelaFile()
{
    stockRelaFeed_->GetStockRelaFile();
}

bool TQuoteStore::InRegisterStockRelaFile(const QString& fileName)
{
    return stockRelaFeed_->InRegisterStockRelaFile(fileName);
}

}  // namespace QuoteStore
