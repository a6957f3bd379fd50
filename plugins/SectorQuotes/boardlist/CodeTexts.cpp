/*
 * Builds the fixed-width code texts and list lines by arithmetic on the code number.
 */
#include "SectorQuotes/boardlist/CodeTexts.h"

namespace SectorQuotes {

namespace {

constexpr int CodeTextsMarketSpan = 1000000;

}  // namespace

QString PickCodeText(int codeNum)
{
    // 1000001 gives "000001", 3000700 gives "HK00700".
    if (!IsHongKongCodeNum(codeNum))
        return QString::number(codeNum % CodeTextsMarketSpan).rightJustified(6, u'0');
    return QStringLiteral("HK") + QString::number(codeNum % HongKongCodeBase).rightJustified(5, u'0');
}

QString OneStockItemList(const QString& codeText, const QString& name, int blanks)
{
    // Six digits and five blanks, or seven characters and four, both put the name at column 11.
    const int spaces = codeText.startsWith(u"HK") ? blanks - 1 : blanks;
    return codeText + QString(spaces, u' ') + name;
}

}  // namespace SectorQuotes
