#pragma once

#include "dataserver_export.h"

#include <QtGlobal>

namespace dataserver {

struct CompanyAccounts;
struct Security;

// Who holds one company's circulating shares at the end of the quarter its
// accounts report, and how that changed from the quarter before. Changes are
// percents of the quarter before's figure, rounded to hundredths.
struct DATASERVER_EXPORT Shareholders {
    qint64 totalShares = 0;
    qint64 circulatingShares = 0;
    qint64 holders = 0;
    double holdersChange = 0;
    double sharesPerHolder = 0;  // circulating shares, rounded to hundredths
    double sharesPerHolderChange = 0;
    double topTenPercent = 0;  // of the circulating shares, held by the ten largest holders
    double topTenPercentChange = 0;

    bool operator==(const Shareholders&) const = default;
};

// Drawn for each quarter from the market's seed, the security and the
// quarter's end, so the figures of a quarter never change.
DATASERVER_EXPORT Shareholders shareholders(quint64 seed, const Security& security, const CompanyAccounts& accounts);

// How much now differs from before, in percent of before, rounded to
// hundredths; 0 when before is 0.
DATASERVER_EXPORT double percentChange(double now, double before);

}  // namespace dataserver
