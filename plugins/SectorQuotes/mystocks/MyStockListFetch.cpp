/*
 * Requests the server's my-stock list whenever a my-stock board is newly opened, until the list's
 * notice arrives.
 */
#include "SectorQuotes/mystocks/MyStockListFetch.h"

#include "SectorQuotes/mystocks/MyStockServices.h"

#include <QStringList>

namespace SectorQuotes {

TMyStockListFetch::TMyStockListFetch(TMyStockServices& services) : services_(services) {}

bool TMyStockListFetch::AfterSetData(bool isMyStock, bool justOpened)
{
    if (!isMyStock || !justOpened)
        return false;
    // The result ignores listening, because the caller needs the board's information either way.
    if (listening_)
        services_.SendMystockList(
            QStringList{services_.LoginUserName(), QStringLiteral("1"), QStringLiteral("15"), QStringLiteral("16")}.join(
                u','));
    return true;
}

}  // namespace SectorQuotes
