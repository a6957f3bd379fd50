#pragma once

#include "ZorShare100_export.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The price decimals the user sets per kind of security in "Config\PcAccuracy.ini"
// of the work data folder. The chart window and the quote tables read the same
// file and map market types to its settings alike; each turns a setting into
// decimals its own way.
namespace ZorShare100 {

// The settings in the file's order.
enum TPcAccuracyKind : int {
    pakShAStock,
    pakShBStock,
    pakShFund,
    pakShWarrant,
    pakShBond,
    pakShBondBuyback,
    pakShOther,
    pakSzAStock,
    pakSzETF,
    pakSzGEM,
    pakSzBStock,
    pakSzFund,
    pakSzWarrant,
    pakSzBond,
    pakSzBondBuyback,
    pakSzOther,
    pakForiegnExchange,
};
inline constexpr int PcAccuracyKindCount = pakForiegnExchange + 1;

// Where a setting stands in the file, its decimals when the key is missing, and
// the market types it applies to alone (Shenzhen shares of market type 0 are
// told apart by code range, foreign exchange is market type 40).
struct TPcAccuracyEntry {
    QString Section;
    QString Key;
    int Default = 0;
    std::vector<int> MarketTypes;
};

// Decimals per setting, indexed by TPcAccuracyKind.
using TPcAccuracySettings = std::array<int, PcAccuracyKindCount>;

// The file's place inside the work data folder.
inline constexpr char16_t PcAccuracyFile[] = u"Config\\PcAccuracy.ini";

ZORSHARE100_EXPORT const std::array<TPcAccuracyEntry, PcAccuracyKindCount>& PcAccuracyEntries();

// Every setting at its default.
ZORSHARE100_EXPORT TPcAccuracySettings DefaultPcAccuracy();

// More decimals than a price can carry.
inline constexpr int MostPriceDecimals = 6;

// The settings of the ini file at path (Windows-style paths allowed), each at its
// default where the file lacks the key or holds no number of decimals from 0 to
// MostPriceDecimals; nothing when there is no such file.
ZORSHARE100_EXPORT std::optional<TPcAccuracySettings> ReadPcAccuracyFile(const QString& path);

// The setting a code of a market type follows: by code range for Shenzhen shares
// of market type 0 (1002000 to 1002999 ETF, 1300000 to 1309999 GEM, else A
// shares), the foreign-exchange setting for 40, else the setting listing the type.
ZORSHARE100_EXPORT std::optional<TPcAccuracyKind> PcAccuracyKindOf(int marketType, int codeNum);

}  // namespace ZorShare100
