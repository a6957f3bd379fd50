#pragma once

#include "DataServer/market/Market.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/Universe.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

namespace dataserver {

struct FundFirm;

enum class FundKind { ExchangeTraded, ListedOpenEnd, ClosedEnd };

// The fund's standing facts: what kind of fund it is, who runs and keeps it,
// how it was issued and listed. Dates are trading days of the calendar: the
// market's prices start with its first day, so every fund was issued and
// listed within its first year or so.
struct FundProfile {
    FundKind kind = FundKind::ExchangeTraded;
    QString fullName;
    int manager = 0;    // index into fundManagers()
    int custodian = 0;  // index into fundCustodians()
    int listingSponsor = 0;  // index into fundBrokers()
    QString fundManagerName;
    QDate issueStart;
    QDate issueEnd;
    QDate founded;
    QDate listed;
    qint64 issuedUnits = 0;
    int subscribers = 0;
    // Yearly fees in hundredths of a percent of the net assets.
    int managementFee = 0;
    int custodyFee = 0;
    int salesServiceFee = 0;
    // The market price's premium over the net value the fund trades around,
    // in hundredths of a percent, and how far a day strays from it.
    int premiumLevel = 0;
    int premiumSpread = 0;
};

// What a fund's files are made from: the fund, the day on show and the last
// trading day before it, the latest whose net value is published.
struct FundContext {
    const Market& market;
    const Security& security;
    QDate tradingDay;
    QDate lastDay;
    FundProfile profile;
};

// The streams a fund's figures are drawn from: one per topic, keyed further by
// the fund and whatever the topic needs (a period, a day).
enum class FundTopic : quint64 {
    Profile = 1,
    Premium = 2,
    Dividends = 3,
    Units = 4,
    Allocation = 5,
    Holdings = 6,
    Holders = 7,
    Income = 8,
    Articles = 9,
    Sponsors = 10,
    Balance = 11,
};

template <typename... Keys>
quint64 fundDrawSeed(const FundContext& fund, FundTopic topic, Keys... keys)
{
    return drawSeed(fund.market.seed(), DrawPurpose::Funds, fund.security.codeNumber(), quint64(topic), keys...);
}

// The fund of either exchange with this code on the trading day; nothing for
// another code or a day the calendar does not cover.
std::optional<FundContext> fundContext(const Market& market, QStringView code, QDate tradingDay);

FundKind fundKindOf(const Security& security);
FundProfile fundProfile(const Market& market, const Security& security);

// The company that manages the fund, the same in the fund's files and in the
// files of the companies whose shares it holds.
const FundFirm& fundManagerOf(const FundProfile& profile);
QString fundManagerCompany(const Market& market, const Security& fund);

// How the fund's kind is called, and the kind of its investments.
QString fundKindName(FundKind kind);
QString fundInvestmentStyle(FundKind kind);
// "上海证券交易所" or "深圳证券交易所".
QString fundExchangeName(const Security& security);

}  // namespace dataserver
