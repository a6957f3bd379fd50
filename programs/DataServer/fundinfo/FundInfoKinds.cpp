/*
 * Connects the names of the fund packets to the functions that make them. A request passes through
 * a handler that checks the number of items, looks up the fund as of the request's trading day and
 * passes the remaining items to the packet function. A request that fails a check gets no packet,
 * shown by an empty optional. The small helpers adapt packet functions of different signatures to
 * one common form; articles have a handler of their own, because their fund is found from the
 * article's ID.
 */
#include "DataServer/fundinfo/FundInfoKinds.h"

#include "DataServer/fundinfo/FundArticles.h"
#include "DataServer/fundinfo/FundBooks.h"
#include "DataServer/fundinfo/FundPackets.h"
#include "DataServer/fundinfo/FundPages.h"
#include "DataServer/infofiles/InfoFiles.h"

#include <algorithm>

namespace dataserver {
namespace {

using FundItemsMaker = std::function<std::optional<QByteArray>(const FundContext& fund, const QStringList& items)>;
using FundPeriodList = std::vector<QDate> (*)(const FundContext&);

// A kind asked for with the fund's code and a number of further items.
void addFundKind(InfoKinds& kinds, const QString& kind, qsizetype furtherItems, FundItemsMaker make)
{
    // Holds its own copy of the count and the maker, since it runs long after this call has
    // returned.
    kinds.add(kind, [furtherItems, make = std::move(make)](const Market& market,
                                                           const InfoRequest& request) -> std::optional<QByteArray> {
        // The count must match exactly: a kind with 1 further item needs 2 in all. The makers rely
        // on this check when they take their items without testing for them.
        if (request.items.size() != 1 + furtherItems)
            return std::nullopt;
        const std::optional<FundContext> fund = fundContext(market, request.items.front(), request.tradingDay);
        if (!fund)
            return std::nullopt;
        // The fund's code is cut off, so a maker finds its first further item at index 0.
        return make(*fund, request.items.mid(1));
    });
}

void addFundCodeKind(InfoKinds& kinds, const QString& kind, QByteArray (*make)(const FundContext&))
{
    // These functions return a plain packet, so once the fund is found the request is always
    // answered.
    addFundKind(kinds, kind, 0, [make](const FundContext& fund, const QStringList&) { return make(fund); });
}

void addFundItemKind(InfoKinds& kinds, const QString& kind,
                     std::optional<QByteArray> (*make)(const FundContext&, QStringView))
{
    // Unlike the kinds by code alone, the packet function may refuse here, for an item it cannot
    // use.
    addFundKind(kinds, kind, 1, [make](const FundContext& fund, const QStringList& items) {
        return make(fund, items.front());
    });
}

// A period of the list, written YYYY-MM-DD.
std::optional<QDate> fundListedPeriod(const FundContext& fund, FundPeriodList periods, const QString& item)
{
    // Fails for text that is not a date, before the list of periods is worked out.
    const std::optional<QDate> period = dateOfItem(item);
    if (!period)
        return std::nullopt;
    const std::vector<QDate> listed = periods(fund);
    // A well-formed date is not enough: 2024-02-15 is refused when the fund's list lacks it. The
    // packet functions thus receive only periods that the list packet offers.
    return std::find(listed.begin(), listed.end(), *period) != listed.end() ? period : std::nullopt;
}

void addFundPeriodListKind(InfoKinds& kinds, const QString& kind, FundPeriodList periods)
{
    addFundKind(kinds, kind, 0, [periods](const FundContext& fund, const QStringList&) {
        QStringList dates;
        // The dates keep the order the period function gives. They come back as items of later
        // requests, so dateItemText must write what dateOfItem can read.
        for (const QDate period : periods(fund))
            dates << dateItemText(period);
        return fundListPacket(QStringLiteral("报告期"), dates);
    });
}

void addFundPeriodDataKind(InfoKinds& kinds, const QString& kind, FundPeriodList periods,
                           QByteArray (*make)(const FundContext&, QDate))
{
    addFundKind(kinds, kind, 1, [periods, make](const FundContext& fund, const QStringList& items) {
        const std::optional<QDate> period = fundListedPeriod(fund, periods, items.front());
        // The packet is wrapped in an optional so that both branches have a common type.
        return period ? std::optional(make(fund, *period)) : std::nullopt;
    });
}

// The list of report periods and the data of one.
void addFundPeriodKinds(InfoKinds& kinds, const QString& listKind, const QString& dataKind, FundPeriodList periods,
                        QByteArray (*make)(const FundContext&, QDate))
{
    // Both kinds get the same period function, so each date in the list can be asked for and no
    // other. Giving them different ones would offer dates that are then refused.
    addFundPeriodListKind(kinds, listKind, periods);
    addFundPeriodDataKind(kinds, dataKind, periods, make);
}

// An article, asked for by its ID alone, which starts with the fund's code.
void addFundArticleKind(InfoKinds& kinds, const QString& kind,
                        std::optional<QByteArray> (*make)(const FundContext&, QStringView))
{
    // Does not go through addFundKind, which expects a fund code as the first item; here the
    // single item is the article's ID.
    kinds.add(kind, [make](const Market& market, const InfoRequest& request) -> std::optional<QByteArray> {
        if (request.items.size() != 1)
            return std::nullopt;
        const QString& id = request.items.front();
        // The code is cut from the ID, so an ID that leads to no known fund is refused here,
        // before the article is looked for.
        const std::optional<FundContext> fund = fundContext(market, fundCodeOfArticleId(id), request.tradingDay);
        if (!fund)
            return std::nullopt;
        // The whole ID is passed on, because the packet function still has to tell which of the
        // fund's articles is meant.
        return make(*fund, id);
    });
}

}  // namespace

void addFundInfoKinds(InfoKinds& kinds)
{
    // Kinds that need the fund's code and nothing else.
    addFundCodeKind(kinds, QStringLiteral("基金基本信息"), fundBasicInfoPacket);
    addFundCodeKind(kinds, QStringLiteral("基金概况"), fundOverviewPacket);
    addFundCodeKind(kinds, QStringLiteral("基金首次发行"), fundIssuePacket);
    addFundCodeKind(kinds, QStringLiteral("基金管理公司概况"), fundManagerPacket);
    addFundCodeKind(kinds, QStringLiteral("基金托管人"), fundCustodianPacket);
    addFundCodeKind(kinds, QStringLiteral("基金分红"), fundDividendsPacket);
    addFundCodeKind(kinds, QStringLiteral("基金份额结构"), fundUnitStructurePacket);

    // Kinds in pairs, the list of periods first and then the data of one period. Statements and
    // holdings go by quarter ends, sponsors and holders by half-year ends.
    addFundPeriodKinds(kinds, QStringLiteral("基金的财务指标报告期"), QStringLiteral("基金财务指标"), fundQuarterEnds,
                       fundIndicatorsPacket);
    addFundPeriodKinds(kinds, QStringLiteral("基金的资产负债表报告期"), QStringLiteral("基金资产负债表"), fundQuarterEnds,
                       fundBalanceSheetPacket);
    addFundPeriodKinds(kinds, QStringLiteral("基金的利润表报告期"), QStringLiteral("基金利润表"), fundQuarterEnds,
                       fundProfitPacket);
    addFundPeriodKinds(kinds, QStringLiteral("基金的发起人报告期"), QStringLiteral("基金发起人"), fundHalfYearEnds,
                       fundSponsorsPacket);
    addFundPeriodKinds(kinds, QStringLiteral("基金持仓调整报告期"), QStringLiteral("基金持仓调整"), fundQuarterEnds,
                       fundHoldingChangesPacket);
    addFundPeriodKinds(kinds, QStringLiteral("基金的持仓报告期"), QStringLiteral("基金的持仓"), fundQuarterEnds,
                       fundHoldingsPacket);
    // The further item is not checked here; the packet function decides whether it can answer.
    addFundItemKind(kinds, QStringLiteral("基金的持仓该股的数量"), fundStockQuantitiesPacket);
    addFundPeriodKinds(kinds, QStringLiteral("资产的配置与调整报告期"), QStringLiteral("资产配置与调整"), fundQuarterEnds,
                       fundAllocationPacket);
    addFundPeriodKinds(kinds, QStringLiteral("基金的十大持有人报告期"), QStringLiteral("基金十大持有人"), fundHalfYearEnds,
                       fundTopHoldersPacket);
    // Has no list kind of its own. It uses the same half-year ends as the pair above, so the dates
    // of that list are valid here too.
    addFundPeriodDataKind(kinds, QStringLiteral("基金的十大持有人Other"), fundHalfYearEnds, fundTopHoldersSummaryPacket);
    // The only kind with two further items, three with the code. The period is checked against the
    // list here, while the second item goes unchecked to the packet function, which may refuse it.
    addFundKind(kinds, QStringLiteral("基金的十大持有人明细"), 2, [](const FundContext& fund, const QStringList& items) {
        const std::optional<QDate> period = fundListedPeriod(fund, fundHalfYearEnds, items[0]);
        return period ? fundTopHolderHistoryPacket(fund, *period, items[1]) : std::nullopt;
    });

    // Articles also come in pairs: a list asked for by the fund's code, then one article by its
    // ID.
    addFundCodeKind(kinds, QStringLiteral("基金公告"), fundAnnouncementsPacket);
    addFundArticleKind(kinds, QStringLiteral("基金公告明细"), fundAnnouncementPacket);
    addFundCodeKind(kinds, QStringLiteral("基金业绩预报"), fundReportsPacket);
    addFundArticleKind(kinds, QStringLiteral("基金业绩预报明细"), fundReportPacket);
    addFundCodeKind(kinds, QStringLiteral("资讯与评论"), fundNewsPacket);
    addFundArticleKind(kinds, QStringLiteral("资讯与评论明细"), fundNewsItemPacket);

    // The same packet of years serves the net values here and the premiums below, under two kind
    // names.
    addFundCodeKind(kinds, QStringLiteral("基金净值报告期"), fundValueYearsPacket);
    addFundItemKind(kinds, QStringLiteral("基金净值"), fundNetValuePacket);
    addFundCodeKind(kinds, QStringLiteral("基金周净值"), fundWeeklyValuePacket);
    addFundCodeKind(kinds, QStringLiteral("基金月净值"), fundMonthlyValuePacket);
    addFundCodeKind(kinds, QStringLiteral("基金升贴水报告年度"), fundValueYearsPacket);
    addFundItemKind(kinds, QStringLiteral("基金升贴水"), fundPremiumPacket);
    addFundCodeKind(kinds, QStringLiteral("升贴水周净值"), fundWeeklyPremiumPacket);
    addFundCodeKind(kinds, QStringLiteral("升贴水月净值"), fundMonthlyPremiumPacket);
}

}  // namespace dataserver
