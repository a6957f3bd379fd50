#include "SectorQuotes/boardlist/CodeTexts.h"

namespace SectorQuotes {

namespace {

constexpr int CodeTextsHongKongBase = 3000000;
constexpr int CodeTextsMarketSpan = 1000000;

}  // namespace

QString PickCodeText(int codeNum)
{
    if (codeNum <= CodeTextsHongKongBase)
        return QStringLiteral("%1").arg(codeNum % CodeTextsMarketSpan, 6, 10, QLatin1Char('0'));
    return QStringLiteral("HK%1").arg(codeNum % CodeTextsHongKongBase, 5, 10, QLatin1Char('0'));
}

QString OneStockItemList(int codeNum, const QString& name)
{
    const QString code = PickCodeText(codeNum);
    const int spaces = code.startsWith(u"HK") ? 4 : 5;
    return code + QString(spaces, u' ') + name;
}

}  // namespace SectorQuotes
