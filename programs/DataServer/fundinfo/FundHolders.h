#pragma once

#include "DataServer/fundinfo/FundProfile.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace dataserver {

// One of the ten largest holders of the fund's units.
struct FundTopHolder {
    int rank = 0;    // from 1
    int holder = 0;  // fundHolderName's index
    qint64 units = 0;
};

// Who holds the fund's units at the end of a half year: institutions and
// individuals share the units, and the ten largest holders, all of them
// institutions, hold part of the institutions' units.
struct FundHolders {
    QDate period;
    qint64 units = 0;
    qint64 households = 0;
    qint64 institutional = 0;
    qint64 individual = 0;
    std::vector<FundTopHolder> topTen;  // by rank

    qint64 topTenUnits() const;
    // The holder's entry among the ten; null when it is not one of them.
    const FundTopHolder* find(int holder) const;
};

FundHolders fundHolders(const FundContext& fund, QDate period);

}  // namespace dataserver
