// The dividend page's packets FHSP\FH, FHSP\ZF and FHSP\PG: the dividends and
// rights issues the market's prices went ex by, and the additional issues.
#include "DataServer/stockfinance/StockFinanceKinds.h"

#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/stockfinance/Dividends.h"
#include "DataServer/stockfinance/FinanceDraws.h"
#include "DataServer/stockfinance/FinancePackets.h"
#include "DataServer/stockfinance/ReportPeriods.h"

#include <algorithm>

namespace dataserver {
// Names of this file alone: the library compiles its files in batches.
namespace dividend_files {
namespace {

using namespace finance_packets;

// Counted back from the registration day, not from the ex day.
constexpr int announcedTradingDaysBefore = 10;
// Counted from the announcement of an additional issue; the listing days below are counted on from
// the registration, so listing comes 25 trading days after the announcement.
constexpr int issueRegisteredTradingDaysAfter = 20;
constexpr int issueListedTradingDaysAfter = 5;

QString dayText(const std::optional<QDate>& day)
{
    // A day outside the calendar becomes an empty text, so the row keeps its column.
    return day ? dateItemText(*day) : QString();
}

QString yuanText(const Security& security, qint64 ticks)
{
    return QString::number(classlib::currencyToDouble(currencyOfTicks(security, ticks)), 'f', 2);
}

// "10送3股转增5股派2.50元(含税)"
QString dividendPlan(const Security& security, const ExRightsEvent& event)
{
    // The caller passes events with at least one of the three parts; without any, the plan would
    // read just 10.
    QString plan = QStringLiteral("10");
    if (event.bonusPer10 > 0)
        plan += QStringLiteral("送%1股").arg(event.bonusPer10);
    if (event.transferPer10 > 0)
        plan += QStringLiteral("转增%1股").arg(event.transferPer10);
    if (event.cashPerShare > 0)
        plan += QStringLiteral("派%1元(含税)").arg(yuanText(security, event.cashPerShare * 10));
    return plan;
}

// FHSP\FH\<code>: each dividend, newest first, for the year before the one
// it went ex in.
QByteArray dividendPacket(const Market& market, const Security& company, QDate tradingDay)
{
    const TradingCalendar& calendar = market.calendar();
    std::vector<QVariantList> rows;
    for (const ExRightsEvent& event : exRightsBetween(market, company, calendar.firstCovered(), tradingDay)) {
        const bool newShares = event.bonusPer10 > 0 || event.transferPer10 > 0;
        // An event that is a rights issue alone has no dividend to show; rightsIssuePacket lists
        // it.
        if (!newShares && event.cashPerShare == 0)
            continue;
        const std::optional<QDate> registered = calendar.previousTradingDay(event.date);
        // The announcement hangs on the registration day, so without one both columns stay empty
        // while the row is still shown.
        const std::optional<QDate> announced =
            registered ? calendar.tradingDayBefore(*registered, announcedTradingDaysBefore) : std::nullopt;
        const QString exDay = dateItemText(event.date);
        // The values stand in the order of the fields declared below and must be changed together
        // with them. A dividend that went ex in 2020 is shown for 2019-12-31; the listing day is
        // filled only when there are new shares, the payment day only when there is cash.
        rows.push_back({dateItemText(QDate(event.date.year() - 1, 12, 31)), dividendPlan(company, event),
                        dayText(announced), dayText(registered), exDay, newShares ? exDay : QString(),
                        event.cashPerShare > 0 ? exDay : QString()});
    }
    std::reverse(rows.begin(), rows.end());
    return packet({textField(u"分红年度"), textField(u"分红方案"), textField(u"公告日期"), textField(u"股权登记日"),
                   textField(u"除权除息日"), textField(u"新增股份上市日"), textField(u"派息日")},
                  std::move(rows));
}

// FHSP\PG\<code>: each rights issue, newest first, of the shares the
// company had at the report before it.
QByteArray rightsIssuePacket(const Market& market, const Security& company, QDate tradingDay)
{
    const TradingCalendar& calendar = market.calendar();
    std::vector<QVariantList> rows;
    for (const ExRightsEvent& event : exRightsBetween(market, company, calendar.firstCovered(), tradingDay)) {
        if (event.rightsPer10 == 0)
            continue;
        // The size of the issue rests on the share count of these accounts, so an issue without
        // them is left out.
        const std::optional<CompanyAccounts> before = companyAccounts(market, company, event.date);
        if (!before)
            continue;
        // The stream is keyed by the ex day, so how much of an issue is taken up does not depend
        // on the other issues or on the trading day asked for.
        SeededDraws draws =
            financeDraws(market.seed(), FinanceStream::RightsIssues, company, event.date.toJulianDay());
        // 200 million shares at 3 for 10 are 60 million new ones, shown as 6000 in units of ten
        // thousand. A draw of 950 then makes 5700 of them taken up.
        const double planned = double(before->totalShares) * event.rightsPer10 / 10 / sharesPerTenThousand;
        const double taken = planned * double(draws.within(900, 1000)) / 1000;
        const double price = classlib::currencyToDouble(currencyOfTicks(company, event.rightsPrice));
        rows.push_back({QString::number(event.date.year()), QStringLiteral("10配%1").arg(event.rightsPer10),
                        hundredths(planned), hundredths(taken), yuanText(company, event.rightsPrice),
                        dayText(calendar.previousTradingDay(event.date)), dateItemText(event.date),
                        dayText(rightsListingDay(calendar, event)),
                        hundredths(planned * price), hundredths(taken * price)});
    }
    std::reverse(rows.begin(), rows.end());
    return packet({textField(u"配股年度"), textField(u"配股比例"), floatField(u"计划配股数量(万股)"),
                   floatField(u"实际认配数量(万股)"), textField(u"配股价格"), textField(u"股权登记日"),
                   textField(u"除权日"), textField(u"配股上市日"), floatField(u"预计募集资金(万元)"),
                   floatField(u"实际募集资金(万元)")},
                  std::move(rows));
}

// An additional issue: announced on a trading day, priced below the close
// before, listed some trading days later.
struct AdditionalIssue {
    QDate announced;
    bool placement = true;  // to chosen investors, else to the public
    qint64 shares = 0;
    // Taken off the last close before the announcement.
    qint64 discountPercent = 0;
    qint64 feePerMille = 0;
};

// Drawn for every year the calendar covers, whatever the trading day, so
// that an issue stays as it was; about one company year in twelve has one.
std::vector<AdditionalIssue> additionalIssues(const Market& market, const Security& company)
{
    const TradingCalendar& calendar = market.calendar();
    // One stream serves all the years in turn, so a change to the draws of one year shifts every
    // later year's issue.
    SeededDraws draws = financeDraws(market.seed(), FinanceStream::AdditionalIssues, company);
    std::vector<AdditionalIssue> issues;
    for (int year = calendar.firstCovered().year(); year <= calendar.lastCovered().year(); ++year) {
        if (!draws.chance(8))
            continue;
        AdditionalIssue issue;
        // At most 300 days after 1 January, which is late October, so an issue moved on to the
        // next trading day stays in its year.
        const qint64 dayOfYear = draws.within(0, 300);
        issue.placement = draws.chance(80);
        issue.shares = company.circulatingShares * draws.within(3, 20) / 100;
        issue.discountPercent = draws.within(5, 20);
        issue.feePerMille = draws.within(10, 30);
        const QDate drawn = QDate(year, 1, 1).addDays(dayOfYear);
        const std::optional<QDate> tradingDay = calendar.isTradingDay(drawn) ? drawn : calendar.nextTradingDay(drawn);
        // Checked only after all the year's draws are made, so an issue dropped here leaves the
        // later years as they are.
        if (tradingDay && calendar.covers(*tradingDay)) {
            issue.announced = *tradingDay;
            issues.push_back(issue);
        }
    }
    return issues;
}

// FHSP\ZF\<code>: the additional issues listed by the trading day, newest
// first; field 0, the announcement day, names each.
QByteArray additionalIssuePacket(const Market& market, const Security& company, QDate tradingDay)
{
    const TradingCalendar& calendar = market.calendar();
    const std::vector<AdditionalIssue> issues = additionalIssues(market, company);
    // The price history is made only for a company that has issues; without any, the loop is
    // skipped and the packet has its fields but no rows.
    const DayHistory history =
        issues.empty() ? DayHistory() : DayHistory::make(company, tradingDay, market.seed(), calendar);
    std::vector<QVariantList> rows;
    for (const AdditionalIssue& issue : issues) {
        const std::optional<QDate> registered =
            calendar.tradingDayAfter(issue.announced, issueRegisteredTradingDaysAfter);
        const std::optional<QDate> listed =
            registered ? calendar.tradingDayAfter(*registered, issueListedTradingDaysAfter) : std::nullopt;
        // Searched from the newest day back, so the first bar before the announcement is the last
        // close the market had seen by then.
        const auto closeBefore = std::find_if(history.days().rbegin(), history.days().rend(),
                                              [&](const DayBar& bar) { return bar.date < issue.announced; });
        // This test also guards the uses of listed, registered and closeBefore below: a listing
        // day implies a registration day, and the bar is read only when one was found.
        if (!listed || *listed > tradingDay || closeBefore == history.days().rend())
            continue;
        // Whole-number division cuts off part ticks: a close of 1234 at a discount of 10 gives
        // 1110.
        const qint64 priceTicks = closeBefore->close * (100 - issue.discountPercent) / 100;
        const double price = classlib::currencyToDouble(currencyOfTicks(company, priceTicks));
        const double shares = double(issue.shares) / sharesPerTenThousand;
        // The total and the fees are rounded before the net is taken, so the three columns agree:
        // 12345.67 at 20 per mille has fees of 246.91 and a net of 12098.76.
        const double raised = hundredths(shares * price);
        const double fees = hundredths(raised * double(issue.feePerMille) / 1000);
        rows.push_back({dateItemText(issue.announced),
                        issue.placement ? QStringLiteral("定向增发") : QStringLiteral("公开增发"), hundredths(shares),
                        hundredths(price), raised, fees, hundredths(raised - fees), dateItemText(*registered),
                        dateItemText(*listed),
                        issue.placement ? QStringLiteral("不超过35名特定投资者") : QStringLiteral("社会公众投资者")});
    }
    // There is at most one issue a year and they were drawn year by year, so reversing the rows
    // puts the newest first.
    std::reverse(rows.begin(), rows.end());
    return packet({textField(u"增发公告日"), textField(u"增发类型"), floatField(u"增发数量(万股)"),
                   floatField(u"发行价格(元)"), floatField(u"募集资金总额(万元)"), floatField(u"发行费用(万元)"),
                   floatField(u"募集资金净额(万元)"), textField(u"股权登记日"), textField(u"新增股份上市日"),
                   textField(u"发行对象")},
                  std::move(rows));
}

// FHSP\<FH, ZF or PG>\<code>
std::optional<QByteArray> dividendsAndPlacements(const Market& market, const InfoRequest& request)
{
    // The count is tested before the second item is read. Another number of items, or a code for
    // which infoCompany finds no company, gets no packet.
    const Security* company = request.items.size() == 2 ? infoCompany(market, request.items[1]) : nullptr;
    if (!company)
        return std::nullopt;
    const QString& part = request.items[0];
    if (part.compare(QLatin1StringView("FH"), Qt::CaseInsensitive) == 0)
        return dividendPacket(market, *company, request.tradingDay);
    if (part.compare(QLatin1StringView("PG"), Qt::CaseInsensitive) == 0)
        return rightsIssuePacket(market, *company, request.tradingDay);
    if (part.compare(QLatin1StringView("ZF"), Qt::CaseInsensitive) == 0)
        return additionalIssuePacket(market, *company, request.tradingDay);
    return std::nullopt;
}

}  // namespace
}  // namespace dividend_files

void addDividendKinds(InfoKinds& kinds)
{
    using namespace dividend_files;
    // The handler is registered under the first part of the name, and the request's items are the
    // two parts after it.
    kinds.add(QStringLiteral("FHSP"), dividendsAndPlacements);
}

}  // namespace dataserver
