/*
 * Builds the five packets of a fund's standing facts: basic information, overview, first issue,
 * manager and custodian. Each public function lists named values in the order its columns are to
 * have and hands them to fundRecordPacket, which picks the column types from the values. The facts
 * come from the fund's profile and from tables of firms the profile points into, with small
 * helpers turning numbers and names into display text. The issue packet also needs the net values
 * and the market history, and the two firm packets go through all the securities of the market to
 * count funds.
 */
#include "DataServer/fundinfo/FundPages.h"

#include "DataServer/fundinfo/FundNames.h"
#include "DataServer/fundinfo/FundNetValues.h"
#include "DataServer/fundinfo/FundPackets.h"
#include "DataServer/fundinfo/FundStatements.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/MarketType.h"

#include <cmath>

namespace dataserver {
namespace {

// A QString rather than the view, so that the texts below can be joined to it with +. It is built
// from a constexpr view and so does not depend on the order in which other files' statics are set
// up.
const QString fundSimulated = fundSimulatedMark.toString();

const FundFirm& fundManagerOf(const FundContext& fund)
{
    // The argument is the profile and not the fund, which sends the call to the overload for
    // profiles instead of back into this one.
    return fundManagerOf(fund.profile);
}

const FundFirm& fundCustodianOf(const FundContext& fund)
{
    // The profile holds the custodian as an index into this table. It is not checked here, so it
    // must lie within the table.
    return fundCustodians()[std::size_t(fund.profile.custodian)];
}

QString fundFeeText(int hundredthsOfPercent)
{
    // Divides as a double to keep the fraction: 25 becomes 0.25 and is written "0.25%", and 150 is
    // written "1.50%".
    return QString::number(double(hundredthsOfPercent) / 100, 'f', 2) + u'%';
}

QString fundIndexName(const Security& security)
{
    // A copy, because remove() changes the string in place. Every "ETF" in the name goes; a name
    // without one just gets the suffix.
    QString name = security.name;
    return name.remove(QStringLiteral("ETF")) + QStringLiteral("指数");
}

QString fundBenchmarkOf(const FundContext& fund)
{
    // Only an exchange-traded fund is measured against an index named after itself; the other
    // kinds get a fixed mix of shares and bonds whose weights add up to 100 %.
    switch (fund.profile.kind) {
    case FundKind::ExchangeTraded: return fundSimulated + fundIndexName(fund.security) + QStringLiteral("收益率");
    case FundKind::ListedOpenEnd: return fundSimulated + QStringLiteral("沪深300指数收益率×60%+中债综合指数收益率×40%");
    case FundKind::ClosedEnd: return fundSimulated + QStringLiteral("沪深300指数收益率×80%+中债综合指数收益率×20%");
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so
    // compilers can warn when a new kind is not handled.
    return {};
}

FundRecord fundInvestmentTexts(const FundContext& fund)
{
    // One flag chooses both the objective and the strategy, so the two texts cannot contradict
    // each other.
    const bool tracksIndex = fund.profile.kind == FundKind::ExchangeTraded;
    const QString objective = tracksIndex
                                  ? QStringLiteral("紧密跟踪%1，追求跟踪偏离度和跟踪误差的最小化。").arg(fundIndexName(fund.security))
                                  : QStringLiteral("在控制风险的前提下，通过积极的资产配置，追求基金资产的长期稳健增值。");
    const QString strategy = tracksIndex ? QStringLiteral("主要采用完全复制法，按照标的指数成份股的构成及其权重构建投资组合。")
                                         : QStringLiteral("自上而下进行大类资产配置，自下而上精选个股，兼顾债券投资的流动性与收益。");
    return {
        {QStringLiteral("投资目标"), fundSimulated + objective},
        {QStringLiteral("投资范围"), fundSimulated + QStringLiteral("具有良好流动性的金融工具，包括国内依法发行上市的股票、债券、"
                                                              "货币市场工具以及法律法规允许基金投资的其他金融工具。")},
        {QStringLiteral("投资策略"), fundSimulated + strategy},
        {QStringLiteral("风险收益特征"), fundSimulated + QStringLiteral("本基金属于%1基金，其预期风险和预期收益高于货币市场基金和债券型基金。")
                                                        .arg(fundInvestmentStyle(fund.profile.kind))},
    };
}

FundRecord& operator<<(FundRecord& record, const FundRecord& more)
{
    // Appends in place and returns the left record, so the result can be passed straight on. The
    // two records must be different objects, as a vector must not be given a range of its own to
    // insert.
    record.insert(record.end(), more.begin(), more.end());
    return record;
}

// The funds of the market that name a firm of a table in their profiles.
int fundsNamingFirm(const FundContext& fund, int firm, int FundProfile::*role)
{
    // The pointer to member lets one loop count by manager or by custodian. The fund asked about
    // is counted too when the universe contains it.
    int count = 0;
    for (const Security& security : fund.market.universe().securities()) {
        // The market type is tested first, so that fundProfile is called for funds only and not
        // for every share of the market.
        if ((security.marketType == market_type::shanghaiFund || security.marketType == market_type::shenzhenFund)
            && fundProfile(fund.market, security).*role == firm)
            ++count;
    }
    return count;
}

QString firmTelephoneOf(const FundFirm& firm)
{
    // The last four digits of the firm's key, padded with zeros to keep the length fixed: a key of
    // 120045 leaves 45, written 0045.
    return QStringLiteral("400-000-%1").arg(fundFirmKey(firm) % 10'000, 4, 10, QLatin1Char('0'));
}

QString firmWebsiteOf(const FundFirm& firm)
{
    const QString english = QString::fromUtf16(firm.english);
    // Takes the first word of the English name, drops apostrophes and lowers the case, so "North's
    // Fund" gives "norths". A name without a space stays whole, since left() returns the full
    // string for the -1 of indexOf.
    const QString word = english.left(english.indexOf(u' ')).remove(u'\'').toLower();
    // The top-level domain "example" is reserved for documentation, so the name can belong to no
    // real site.
    return QStringLiteral("www.%1.example").arg(word);
}

// The open of the listing day, once the fund has listed.
QVariant fundListingOpen(const FundContext& fund)
{
    // The empty value keeps the field in the packet with nothing in it, instead of a price from a
    // day still to come.
    if (fund.profile.listed > fund.lastDay)
        return {};
    // The listing day is given as the day the history runs to, and its last entry is read as that
    // day. back() needs the history to have at least one day.
    const DayHistory history = DayHistory::make(fund.security, fund.profile.listed, fund.market.seed(),
                                                fund.market.calendar());
    // The open is in ticks, whose number to the yuan depends on the security. The cast comes
    // before the division so that the fraction is kept.
    return double(history.days().back().open) / ticksPerYuan(fund.security);
}

}  // namespace

QByteArray fundBasicInfoPacket(const FundContext& fund)
{
    const FundProfile& profile = fund.profile;
    // The dates go in as QDate and not as text, which is what gives them DateTime columns.
    return fundRecordPacket({
        {QStringLiteral("证券代码"), fund.security.code},
        {QStringLiteral("证券简称"), fund.security.name},
        {QStringLiteral("基金全称"), profile.fullName},
        {QStringLiteral("基金类型"), fundKindName(profile.kind)},
        {QStringLiteral("投资类型"), fundInvestmentStyle(profile.kind)},
        {QStringLiteral("上市地点"), fundExchangeName(fund.security)},
        {QStringLiteral("上市日期"), profile.listed},
        {QStringLiteral("成立日期"), profile.founded},
        {QStringLiteral("基金管理人"), QString::fromUtf16(fundManagerOf(fund).name)},
        {QStringLiteral("基金托管人"), QString::fromUtf16(fundCustodianOf(fund).name)},
        {QStringLiteral("基金经理"), profile.fundManagerName},
        // The pages read a fund's packet as a share's: no fund is a financial company.
        {QStringLiteral("IsJRG"), QStringLiteral("0")},
    });
}

QByteArray fundOverviewPacket(const FundContext& fund)
{
    const FundProfile& profile = fund.profile;
    // The fees are texts with their percent sign and so become String columns. The record is a
    // named variable because the << below needs something it can change.
    FundRecord record{
        {QStringLiteral("基金名称"), profile.fullName},
        {QStringLiteral("基金简称"), fund.security.name},
        {QStringLiteral("基金代码"), fund.security.code},
        {QStringLiteral("基金类型"), fundKindName(profile.kind)},
        {QStringLiteral("投资类型"), fundInvestmentStyle(profile.kind)},
        {QStringLiteral("基金管理人"), QString::fromUtf16(fundManagerOf(fund).name)},
        {QStringLiteral("基金托管人"), QString::fromUtf16(fundCustodianOf(fund).name)},
        {QStringLiteral("基金经理"), profile.fundManagerName},
        {QStringLiteral("成立日期"), profile.founded},
        {QStringLiteral("上市日期"), profile.listed},
        {QStringLiteral("存续期限"),
         profile.kind == FundKind::ClosedEnd ? QStringLiteral("15年") : QStringLiteral("不定期")},
        {QStringLiteral("管理费率"), fundFeeText(profile.managementFee)},
        {QStringLiteral("托管费率"), fundFeeText(profile.custodyFee)},
        {QStringLiteral("销售服务费率"), fundFeeText(profile.salesServiceFee)},
        {QStringLiteral("业绩比较基准"), fundBenchmarkOf(fund)},
    };
    // The investment texts are appended, so their four fields come after all the others.
    return fundRecordPacket(record << fundInvestmentTexts(fund));
}

QByteArray fundIssuePacket(const FundContext& fund)
{
    const FundProfile& profile = fund.profile;
    // The issue price is not in the profile but worked out from the fund's net values, which are
    // built here for this one figure.
    const double issuePrice = yuanOfUnitValue(fundIssuePrice(FundNetValues::of(fund)));
    // Units in hundred millions, the measure of the column: 250,000,000 units give 2.5.
    const double hundredMillions = double(profile.issuedUnits) / 100'000'000;
    // The money raised is rounded to four decimals, which is ten thousand yuan: 1.2345 hundred
    // million units at 1.0001 yuan make 1.23462345, shown as 1.2346.
    return fundRecordPacket({
        {QStringLiteral("发行起始日"), profile.issueStart},
        {QStringLiteral("发行截止日"), profile.issueEnd},
        {QStringLiteral("发行方式"), profile.kind == FundKind::ExchangeTraded
                                         ? QStringLiteral("网上现金认购、网下现金认购和网下股票认购")
                                         : QStringLiteral("场内与场外同时发售")},
        {QStringLiteral("发行价格(元)"), issuePrice},
        {QStringLiteral("发行份额(亿份)"), hundredMillions},
        {QStringLiteral("募集资金(亿元)"), std::round(hundredMillions * issuePrice * 10'000) / 10'000},
        {QStringLiteral("有效认购户数(户)"), qint64(profile.subscribers)},
        {QStringLiteral("成立日期"), profile.founded},
        {QStringLiteral("上市日期"), profile.listed},
        {QStringLiteral("上市首日开盘价(元)"), fundListingOpen(fund)},
        {QStringLiteral("上市推荐人"), QString::fromUtf16(fundBrokers()[std::size_t(profile.listingSponsor)].name)},
        {QStringLiteral("基金管理人"), QString::fromUtf16(fundManagerOf(fund).name)},
        {QStringLiteral("基金托管人"), QString::fromUtf16(fundCustodianOf(fund).name)},
    });
}

QByteArray fundManagerPacket(const FundContext& fund)
{
    const FundFirm& firm = fundManagerOf(fund);
    const quint64 seed = fund.market.seed();
    // The number and the member pointer must be of the same role. A mix would compare manager
    // numbers with custodian numbers and still return a count.
    const int funds = fundsNamingFirm(fund, fund.profile.manager, &FundProfile::manager);
    const QString address = QString::fromUtf16(firm.city) + QString::fromUtf16(firm.road);
    // In the introduction the first arg() fills %1 and %2 together; each later one fills the
    // lowest place still open, so the capital must come before the count to land in %3 and %4.
    return fundRecordPacket({
        {QStringLiteral("公司名称"), QString::fromUtf16(firm.name)},
        {QStringLiteral("英文名称"), QString::fromUtf16(firm.english)},
        {QStringLiteral("注册资本(万元)"), double(firm.capitalTenThousands)},
        {QStringLiteral("法定代表人"), firmPerson(seed, firm, FirmRole::Representative)},
        {QStringLiteral("总经理"), firmPerson(seed, firm, FirmRole::GeneralManager)},
        {QStringLiteral("注册地址"), address},
        {QStringLiteral("办公地址"), address},
        {QStringLiteral("客服电话"), firmTelephoneOf(firm)},
        {QStringLiteral("公司网址"), firmWebsiteOf(firm)},
        {QStringLiteral("管理上市基金数(只)"), qint64(funds)},
        {QStringLiteral("公司简介"),
         fundSimulated + QStringLiteral("%1是演示行情系统中的一家虚拟基金管理公司，注册于%2，注册资本%3万元，"
                                    "旗下在沪深两市管理%4只上市基金。")
                         .arg(QString::fromUtf16(firm.name), QString::fromUtf16(firm.city))
                         .arg(firm.capitalTenThousands)
                         .arg(funds)},
    });
}

QByteArray fundCustodianPacket(const FundContext& fund)
{
    const FundFirm& firm = fundCustodianOf(fund);
    const quint64 seed = fund.market.seed();
    // Counts by the custodian member, to match the custodian's number. The same count goes into
    // its own field and into the introduction.
    const int funds = fundsNamingFirm(fund, fund.profile.custodian, &FundProfile::custodian);
    const QString address = QString::fromUtf16(firm.city) + QString::fromUtf16(firm.road);
    return fundRecordPacket({
        {QStringLiteral("托管人名称"), QString::fromUtf16(firm.name)},
        {QStringLiteral("英文名称"), QString::fromUtf16(firm.english)},
        {QStringLiteral("注册资本(万元)"), double(firm.capitalTenThousands)},
        {QStringLiteral("法定代表人"), firmPerson(seed, firm, FirmRole::Representative)},
        {QStringLiteral("托管部门负责人"), firmPerson(seed, firm, FirmRole::CustodyHead)},
        {QStringLiteral("注册地址"), address},
        {QStringLiteral("办公地址"), address},
        {QStringLiteral("客服电话"), firmTelephoneOf(firm)},
        {QStringLiteral("托管上市基金数(只)"), qint64(funds)},
        {QStringLiteral("托管人简介"),
         fundSimulated + QStringLiteral("%1是演示行情系统中的一家虚拟商业银行，具有证券投资基金托管资格，"
                                    "托管沪深两市%2只上市基金。")
                         .arg(QString::fromUtf16(firm.name))
                         .arg(funds)},
    });
}

}  // namespace dataserver
