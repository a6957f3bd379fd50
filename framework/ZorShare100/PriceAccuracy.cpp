/*
 * Keeps one table of price decimal settings and answers three questions from it: the defaults, the
 * values in an ini file, and which setting a security follows. A row's position in the table is
 * its TPcAccuracyKind, and the settings arrays use the same index.
 */
#include "ZorShare100/PriceAccuracy.h"

#include "classlib/IniFile.h"
#include "classlib/Paths.h"

#include <QFileInfo>

#include <algorithm>

namespace ZorShare100 {

namespace {

constexpr int ShenzhenShares = 0;
constexpr int ForeignExchangeMarket = 40;

bool inRange(int codeNum, int first, int last) { return codeNum >= first && codeNum <= last; }

}  // namespace

// The rows must stay in the order of TPcAccuracyKind, because PcAccuracyKindOf turns a row's
// position into the enum value. Rows with an empty market list are reached only through the
// explicit cases there.
const std::array<TPcAccuracyEntry, PcAccuracyKindCount>& PcAccuracyEntries()
{
    static const std::array<TPcAccuracyEntry, PcAccuracyKindCount> entries{{
        {QStringLiteral("SH"), QStringLiteral("AStock"), 2, {10}},
        {QStringLiteral("SH"), QStringLiteral("BStock"), 3, {11}},
        {QStringLiteral("SH"), QStringLiteral("Fund"), 3, {12}},
        {QStringLiteral("SH"), QStringLiteral("Warrant"), 3, {18}},
        {QStringLiteral("SH"), QStringLiteral("Bond"), 2, {13, 14, 15}},
        {QStringLiteral("SH"), QStringLiteral("BondBuyback"), 3, {16}},
        {QStringLiteral("SH"), QStringLiteral("Other"), 2, {17}},
        {QStringLiteral("SZ"), QStringLiteral("AStock"), 2, {}},
        {QStringLiteral("SZ"), QStringLiteral("ETF"), 2, {}},
        {QStringLiteral("SZ"), QStringLiteral("GEM"), 2, {}},
        {QStringLiteral("SZ"), QStringLiteral("BStock"), 2, {1}},
        {QStringLiteral("SZ"), QStringLiteral("Fund"), 3, {2}},
        {QStringLiteral("SZ"), QStringLiteral("Warrant"), 3, {8}},
        {QStringLiteral("SZ"), QStringLiteral("Bond"), 2, {3, 4, 5}},
        {QStringLiteral("SZ"), QStringLiteral("BondBuyback"), 3, {6}},
        {QStringLiteral("SZ"), QStringLiteral("Other"), 2, {7}},
        {QStringLiteral("Other"), QStringLiteral("ForiegnExchange"), 4, {}},
    }};
    return entries;
}

TPcAccuracySettings DefaultPcAccuracy()
{
    TPcAccuracySettings settings{};
    std::ranges::transform(PcAccuracyEntries(), settings.begin(), &TPcAccuracyEntry::Default);
    return settings;
}

std::optional<TPcAccuracySettings> ReadPcAccuracyFile(const QString& path)
{
    // Lets the caller tell a missing file from one that merely lacks keys, which would give the
    // defaults.
    if (!QFileInfo(classlib::localPath(path)).isFile())
        return std::nullopt;
    const classlib::IniFile ini(path);
    TPcAccuracySettings settings{};
    std::ranges::transform(PcAccuracyEntries(), settings.begin(), [&ini](const TPcAccuracyEntry& entry) {
        const int decimals = ini.readInteger(entry.Section, entry.Key, entry.Default);
        // A value out of range is replaced, not clamped: 7 for the Shanghai BStock gives its
        // default 3, not 6.
        return decimals >= 0 && decimals <= MostPriceDecimals ? decimals : entry.Default;
    });
    return settings;
}

std::optional<TPcAccuracyKind> PcAccuracyKindOf(int marketType, int codeNum)
{
    // Three settings share this market type, so the code decides: 1002500 is an ETF, 1300001 is
    // GEM and 1600000 falls to the A shares.
    if (marketType == ShenzhenShares) {
        if (inRange(codeNum, 1002000, 1002999))
            return pakSzETF;
        if (inRange(codeNum, 1300000, 1309999))
            return pakSzGEM;
        return pakSzAStock;
    }
    if (marketType == ForeignExchangeMarket)
        return pakForiegnExchange;
    const auto& entries = PcAccuracyEntries();
    // No market type stands in two rows, so the first match is the only one. Type 14 is found in
    // the row at position 4, pakShBond; type 9 is in none and gives nothing.
    const auto listing = std::ranges::find_if(
        entries, [marketType](const TPcAccuracyEntry& entry) { return std::ranges::count(entry.MarketTypes, marketType) > 0; });
    if (listing == entries.end())
        return std::nullopt;
    return TPcAccuracyKind(listing - entries.begin());
}

}  // namespace ZorShare100
