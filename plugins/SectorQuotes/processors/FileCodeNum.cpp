/*
 * Builds a table row's key as text, a market prefix followed by the unchanged code: market 90 with
 * "000001" gives "1000001".
 */
#include "SectorQuotes/processors/FileCodeNum.h"

namespace SectorQuotes {

namespace {

QString FileCodeNumPrefix(int secuMarket)
{
    if ((secuMarket >= 0 && secuMarket <= 9) || secuMarket == 90)
        return QStringLiteral("1");
    if (secuMarket >= 30 && secuMarket <= 33)
        return QStringLiteral("3");
    if (secuMarket == 40)
        return QStringLiteral("4");
    if (secuMarket >= 50 && secuMarket <= 54)
        return QStringLiteral("5");
    if (secuMarket >= 60 && secuMarket <= 62)
        return QStringLiteral("6");
    // Market 83 lands here, so "600000" stays as it is.
    return {};
}

}  // namespace

QString FileCodeNum(int secuMarket, const QString& code)
{
    return FileCodeNumPrefix(secuMarket) + code;
}

}  // namespace SectorQuotes
