/*
 * Builds the relative name of a security's level-2 history file: kind and period choose the
 * folder, and the naming shared with QuoteStore completes it for the code and market, or gives no
 * name.
 */
#include "L2QuoteStore/files/detail/L2HisFileNames.h"

#include "QuoteStore/files/HisFileNames.h"

namespace L2QuoteStore {

namespace {

QString kindFolder(TL2HisKind kind, TL2HisPeriod period)
{
    // Indexed by the numeric value of TL2HisKind, so both tables must keep the enum's order and
    // length.
    static const char* const dayFolders[] = {"Para", "MainHold", "DispHold", "DDE", "DayInc"};
    static const char* const minuteFolders[] = {"MinHis", "MinMainHold", "MinDispHold", "MinDDE", "MinDayInc"};
    const auto& folders = period == TL2HisPeriod::Day ? dayFolders : minuteFolders;
    return QStringLiteral("SecuData\\Old\\L2\\") + QLatin1String(folders[static_cast<int>(kind)]) + u'\\';
}

}  // namespace

std::optional<QString> L2HisFileRelativeName(TL2HisKind kind, TL2HisPeriod period, int codeNum, int marketType)
{
    return QuoteStore::SecurityFileRelativeName(kindFolder(kind, period), QuoteStore::TMarketFolders::StocksOnly,
                                                codeNum, marketType);
}

}  // namespace L2QuoteStore
