#pragma once

#include "DataServer/market/SeededDraws.h"

#include <QString>

#include <span>

namespace dataserver {

// The invented firms and people of the simulated fund industry: none of them
// exists. A firm is told by its index in its table.
struct FundFirm {
    const char16_t* brand;    // the short name funds carry: "泓岸"
    const char16_t* name;     // the registered name
    const char16_t* english;  // the English name
    const char16_t* city;     // where it is registered, with its district
    const char16_t* road;     // its street address in that city
    int capitalTenThousands;  // registered capital, ten thousands of yuan
};

std::span<const FundFirm> fundManagers();
std::span<const FundFirm> fundCustodians();
// Securities firms: sponsors, listing sponsors and holders of fund units.
std::span<const FundFirm> fundBrokers();

// A person's name drawn from invented given names on common surnames.
QString drawnPersonName(SeededDraws& draws);

// A number that tells a firm from the others: its brand's two characters.
quint64 fundFirmKey(const FundFirm& firm);

enum class FirmRole : quint64 { Representative = 1, GeneralManager = 2, CustodyHead = 3 };
// Who fills a role at a firm: the same person whichever fund names the firm.
QString firmPerson(quint64 seed, const FundFirm& firm, FirmRole role);

// The name of the index-th of the institutions that may hold a fund's units;
// index below fundHolderNameCount.
inline constexpr int fundHolderNameCount = 40;
QString fundHolderName(int index);

}  // namespace dataserver
