/*
 * Works out a fund's standing facts from its security and the market's seed, keeping none of them:
 * fundProfile builds the profile afresh at each call. The kind follows from the code's prefix and
 * picks the fee and premium ranges; the remaining facts are mostly drawn from one seeded stream,
 * so the order of the draws is part of the result. fundContext checks the code and the day and
 * joins the profile with both.
 */
#include "DataServer/fundinfo/FundProfile.h"

#include "DataServer/fundinfo/FundNames.h"
#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"

namespace dataserver {
namespace {

// Trading days from the calendar's first to the listing, and from the issue's
// start to the listing.
constexpr qint64 fundEarliestListing = 70;
constexpr qint64 fundLatestListing = 320;

// Bounds for the draws of one kind, in hundredths of a percent like the profile's fields. The
// spread is copied to the profile as it stands, not drawn.
struct FundFeeRange {
    int managementLow, managementHigh;
    int custodyLow, custodyHigh;
    int salesHigh;
    int premiumLow, premiumHigh, premiumSpread;
};

// A negative premium is a discount: a closed-end fund's -1500 to -300 puts its price 15% to 3%
// below the net value. A value outside the enum gets zeros throughout.
FundFeeRange fundFeeRange(FundKind kind)
{
    switch (kind) {
    case FundKind::ExchangeTraded: return {15, 50, 5, 10, 0, -15, 15, 10};
    case FundKind::ListedOpenEnd: return {80, 150, 15, 25, 40, -120, 120, 40};
    case FundKind::ClosedEnd: return {100, 150, 20, 25, 0, -1500, -300, 80};
    }
    return {};
}

QString fundFullNameOf(const Security& security, FundKind kind, const FundFirm& manager)
{
    QString name = QString::fromUtf16(manager.brand) + security.name;
    // The suffix below spells the kind out, so the short mark must not stay in the name as well.
    name.remove(QStringLiteral("ETF"));
    switch (kind) {
    case FundKind::ExchangeTraded: return name + QStringLiteral("交易型开放式指数证券投资基金");
    case FundKind::ListedOpenEnd: return name + QStringLiteral("证券投资基金(LOF)");
    case FundKind::ClosedEnd: return name + QStringLiteral("证券投资基金");
    }
    return name;
}

// Works in indices into the calendar's trading days and turns them into dates at the end. The
// earliest listing, 70, less the longest lead, 60, leaves index 10, so no index is negative.
// Founding comes at most 15 + 8 days after the issue's start and listing at least 35, which keeps
// the four dates in order. The calendar must hold at least 321 trading days for the latest
// listing, index 320.
void drawFundDates(FundProfile& profile, SeededDraws& draws, const TradingCalendar& calendar)
{
    const std::span<const QDate> days = *calendar.tradingDays(calendar.firstCovered(), calendar.lastCovered());
    const qint64 listed = draws.within(fundEarliestListing, fundLatestListing);
    const qint64 issueStart = listed - draws.within(35, 60);
    const qint64 issueEnd = issueStart + draws.within(5, 15);
    const qint64 founded = issueEnd + draws.within(3, 8);
    profile.issueStart = days[std::size_t(issueStart)];
    profile.issueEnd = days[std::size_t(issueEnd)];
    profile.founded = days[std::size_t(founded)];
    profile.listed = days[std::size_t(listed)];
}

}  // namespace

// The longer prefix 519 is taken out of 51: 510050 is exchange-traded, while 519001 falls through
// to the last line. That line takes every code not matched before, so the caller has to pass a
// fund.
FundKind fundKindOf(const Security& security)
{
    const QString& code = security.code;
    if (code.startsWith(u"159") || code.startsWith(u"588") || code.startsWith(u"56")
        || (code.startsWith(u"51") && !code.startsWith(u"519")))
        return FundKind::ExchangeTraded;
    if (code.startsWith(u"500") || code.startsWith(u"184"))
        return FundKind::ClosedEnd;
    return FundKind::ListedOpenEnd;
}

FundProfile fundProfile(const Market& market, const Security& security)
{
    // One stream serves the whole profile. Adding, removing or moving a draw changes the values
    // drawn after it, for every fund.
    SeededDraws draws(drawSeed(market.seed(), DrawPurpose::Funds, security.codeNumber(), quint64(FundTopic::Profile)));
    FundProfile profile;
    profile.kind = fundKindOf(security);
    profile.manager = int(draws.below(fundManagers().size()));
    profile.custodian = int(draws.below(fundCustodians().size()));
    profile.listingSponsor = int(draws.below(fundBrokers().size()));
    // Needs the kind and the manager set above, since the full name starts with the manager's
    // brand.
    profile.fullName = fundFullNameOf(security, profile.kind, fundManagerOf(profile));
    profile.fundManagerName = drawnPersonName(draws);
    drawFundDates(profile, draws, market.calendar());
    // Dividing first keeps the result a whole multiple of 10,000 units: 123,456,789 shares at 70
    // percent give 12,345, then 8,641, then 86,410,000. Fewer than 10,000 shares give 0.
    profile.issuedUnits = security.circulatingShares / 10'000 * draws.within(40, 100) / 100 * 10'000;
    profile.subscribers = int(draws.within(2'000, 200'000));
    const FundFeeRange fees = fundFeeRange(profile.kind);
    profile.managementFee = int(draws.within(fees.managementLow, fees.managementHigh));
    profile.custodyFee = int(draws.within(fees.custodyLow, fees.custodyHigh));
    profile.salesServiceFee = int(draws.within(0, fees.salesHigh));
    profile.premiumLevel = int(draws.within(fees.premiumLow, fees.premiumHigh));
    profile.premiumSpread = fees.premiumSpread;
    return profile;
}

// The index is not checked here, so it has to be one that fundProfile drew; a default profile's 0
// means the first firm.
const FundFirm& fundManagerOf(const FundProfile& profile)
{
    return fundManagers()[std::size_t(profile.manager)];
}

QString fundManagerCompany(const Market& market, const Security& fund)
{
    return QString::fromUtf16(fundManagerOf(fundProfile(market, fund)).name);
}

// The context refers to the market and the security instead of copying them, so both must outlive
// it.
std::optional<FundContext> fundContext(const Market& market, QStringView code, QDate tradingDay)
{
    const Security* fund = infoFund(market, code);
    if (!fund || !market.calendar().covers(tradingDay))
        return std::nullopt;
    // The calendar's first day has no earlier day to publish a net value, so it gives no context
    // although it is covered.
    const std::optional<QDate> lastDay = market.calendar().previousTradingDay(tradingDay);
    if (!lastDay || !market.calendar().covers(*lastDay))
        return std::nullopt;
    return FundContext{market, *fund, tradingDay, *lastDay, fundProfile(market, *fund)};
}

QString fundKindName(FundKind kind)
{
    switch (kind) {
    case FundKind::ExchangeTraded: return QStringLiteral("交易型开放式指数基金(ETF)");
    case FundKind::ListedOpenEnd: return QStringLiteral("上市型开放式基金(LOF)");
    case FundKind::ClosedEnd: return QStringLiteral("封闭式基金");
    }
    return {};
}

QString fundInvestmentStyle(FundKind kind)
{
    switch (kind) {
    case FundKind::ExchangeTraded: return QStringLiteral("指数型");
    case FundKind::ListedOpenEnd: return QStringLiteral("混合型");
    case FundKind::ClosedEnd: return QStringLiteral("股票型");
    }
    return {};
}

QString fundExchangeName(const Security& security)
{
    return market_type::isShanghai(security.marketType) ? QStringLiteral("上海证券交易所")
                                                        : QStringLiteral("深圳证券交易所");
}

}  // namespace dataserver
