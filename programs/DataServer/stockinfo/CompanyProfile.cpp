/*
 * Builds the one-record files that describe a company: the basic information and the three profile
 * pages. Each request makes a CompanyProfile from a seeded stream, joins it with the accounts and
 * share capital of the trading day and writes the captions and values through a FactsRecord.
 * Nothing is kept between requests; the same seed and company repeat the same invented details.
 * That rests on companyProfile taking its draws in a fixed order.
 */
#include "DataServer/stockinfo/CompanyProfile.h"

#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/files/DateFieldValue.h"
#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/Boards.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"
#include "DataServer/stockinfo/CapitalChanges.h"
#include "DataServer/stockinfo/CompanyTimeline.h"
#include "DataServer/stockinfo/FigureTexts.h"

#include "classlib/DataPacket.h"

#include <iterator>

namespace dataserver {
namespace {

using classlib::FieldType;

// Picks the profile's stream among the company's streams of its purpose.
constexpr qint64 profileKey = -3;

// A region board's place: its capital city, the city's postcodes and telephone area.
struct RegionPlace {
    // Compared with the region board's name in placeOf, so it must match exactly.
    const char16_t* region;
    const char16_t* province;  // empty for a city under the state
    const char16_t* city;
    // Four digits; companyProfile draws the last two.
    const char16_t* postcodePrefix;
    const char16_t* areaCode;
};
// Shenzhen must stay first and Shanghai second, because the exchange fallbacks below take them by
// index.
constexpr RegionPlace regionPlaces[] = {
    {u"广东", u"广东省", u"深圳市", u"5180", u"0755"}, {u"上海", u"", u"上海市", u"2000", u"021"},
    {u"北京", u"", u"北京市", u"1000", u"010"},        {u"浙江", u"浙江省", u"杭州市", u"3100", u"0571"},
    {u"江苏", u"江苏省", u"南京市", u"2100", u"025"},  {u"福建", u"福建省", u"福州市", u"3500", u"0591"},
    {u"山东", u"山东省", u"济南市", u"2500", u"0531"}, {u"四川", u"四川省", u"成都市", u"6100", u"028"},
};
// Shares outside the region boards are placed at their exchange.
constexpr const RegionPlace& shenzhenPlace = regionPlaces[0];
constexpr const RegionPlace& shanghaiPlace = regionPlaces[1];

// A word is picked by its index below the array's length, so adding or moving entries in this or
// the following word lists changes what existing companies show.
constexpr const char16_t* roads[] = {u"滨江大道", u"新华路", u"中山路", u"人民路", u"科技路", u"创业大道", u"建设路", u"金融街"};
constexpr const char16_t* surnames[] = {u"王", u"李", u"张", u"刘", u"陈", u"杨", u"黄", u"赵",
                                        u"吴", u"周", u"徐", u"孙", u"马", u"朱", u"胡", u"郭"};
constexpr const char16_t* givenNames[] = {u"建国", u"志强", u"海涛", u"明华", u"文杰", u"晓东", u"国平", u"立新",
                                          u"永红", u"少华", u"春燕", u"建平", u"德明", u"雪梅", u"振宇", u"丽娟"};
// Invented houses: none of them exists.
constexpr const char16_t* underwriters[] = {u"汀岚证券", u"澄溪证券", u"栖石证券", u"砚湖证券", u"北汀证券", u"南屿证券"};

// What the companies of an industry board do.
struct IndustryBusiness {
    const char16_t* industry;
    const char16_t* business;
};
// The business texts are set into sentences after 公司主要从事 and before a full stop, so they carry no
// closing punctuation.
constexpr IndustryBusiness industryBusinesses[] = {
    {u"货币金融服务", u"吸收公众存款，发放短期、中期和长期贷款，办理国内外结算和票据承兑与贴现等商业银行业务"},
    {u"资本市场服务", u"证券经纪、证券投资咨询、证券承销与保荐、证券自营和资产管理等证券业务"},
    {u"保险业", u"人身保险、财产保险、再保险及保险资金运用等保险业务"},
    {u"酒、饮料和精制茶制造业", u"白酒及相关饮品的研发、生产和销售"},
    {u"医药制造业", u"化学药品、生物制品和中成药的研发、生产和销售"},
    {u"电力、热力生产和供应业", u"电力、热力的生产和供应，以及发电项目的开发、建设和运营"},
    {u"汽车制造业", u"整车及汽车零部件的研发、生产和销售"},
    {u"电气机械和器材制造业", u"电气机械、新能源发电设备及储能产品的研发、生产和销售"},
    {u"计算机、通信和其他电子设备制造业", u"电子元器件、集成电路及通信设备的研发、生产和销售"},
    {u"软件和信息技术服务业", u"软件产品开发、信息系统集成和信息技术服务"},
    {u"土木工程建筑业", u"房屋建筑和基础设施工程的施工、勘察设计及投资运营"},
    {u"交通运输、仓储和邮政业", u"交通运输、港口物流、仓储及相关服务"},
    {u"采矿业", u"矿产资源的勘探、开采、选矿和销售"},
    {u"房地产业", u"房地产开发、销售、物业管理及商业地产运营"},
    {u"食品制造业", u"食品、乳制品及调味品的研发、生产和销售"},
    {u"农、林、牧、渔业", u"畜禽养殖、饲料生产及农产品加工和销售"},
    {u"电信、广播电视和卫星传输服务", u"基础电信业务、移动通信及互联网接入服务"},
    {u"专用设备制造业", u"工程机械、专用设备及智能装备的研发、生产和销售"},
    {u"化学原料和化学制品制造业", u"基础化工原料、精细化学品及新材料的研发、生产和销售"},
    {u"商务服务业", u"广告传媒、免税零售及商务咨询服务"},
};
constexpr const char16_t* otherBusiness = u"实业投资，以及相关产品的研发、生产和销售";

// The array's length is deduced, which keeps the index in range; each call takes one draw.
template <std::size_t N>
QString drawnWord(SeededDraws& draws, const char16_t* const (&words)[N])
{
    return QString::fromUtf16(words[draws.below(N)]);
}

// Needs the industry's full name; an unknown or empty one gets the general text.
QString businessOf(const QString& industry)
{
    for (const IndustryBusiness& entry : industryBusinesses) {
        if (industry == QStringView(entry.industry))
            return QString::fromUtf16(entry.business);
    }
    return QString::fromUtf16(otherBusiness);
}

// Returns a reference into the constant table, so it stays valid after the call.
const RegionPlace& placeOf(const Market& market, const Security& company)
{
    // Takes the first region board that has an entry in the table. A company without one falls
    // through to the city of its exchange.
    if (const auto boards = market.boards().boardsOf(company.codeNumber()))
        for (const Board* board : *boards)
            if (board->kind == BoardKind::Region)
                for (const RegionPlace& place : regionPlaces)
                    if (board->name == QStringView(place.region))
                        return place;
    return market_type::isShanghai(company.marketType) ? shanghaiPlace : shenzhenPlace;
}

// The company behind a share's short name, without its risk warning and its B share mark.
QString companyFullName(const Security& company)
{
    QString stem = company.name;
    // Neither loop stops at a match, so a name can lose a prefix and a suffix: *ST甲乙B becomes
    // 甲乙股份有限公司.
    for (QStringView prefix : {QStringView(u"*ST"), QStringView(u"ST")}) {
        if (stem.startsWith(prefix))
            stem.remove(0, prefix.size());
    }
    for (QStringView suffix : {QStringView(u"B股"), QStringView(u"B")}) {
        if (stem.endsWith(suffix))
            stem.chop(suffix.size());
    }
    return stem + QStringLiteral("股份有限公司");
}

qint64 yuanOfTicks(qint64 ticks, const Security& security)
{
    // Multiplies before dividing to keep the fraction: 1234 ticks at 100 to the yuan make 12.34
    // times currencyUnit.
    return ticks * currencyUnit / ticksPerYuan(security);
}

QString shareKind(const Security& company)
{
    return market_type::isBShare(company.marketType) ? QStringLiteral("B股") : QStringLiteral("A股");
}

// A packet of one record whose fields are named by their captions.
class FactsRecord {
public:
    void text(const QString& caption, const QString& value) { add(caption, FieldType::String, value); }
    void longText(const QString& caption, const QString& value) { add(caption, FieldType::Memo, value); }
    void day(const QString& caption, QDate value) { add(caption, FieldType::DateTime, dateFieldValue(value)); }
    void currency(const QString& caption, std::optional<qint64> value)
    {
        // An absent value stays in the record as an empty field, so the fields after it keep their
        // positions.
        add(caption, FieldType::Currency, value ? QVariant(*value) : QVariant());
    }
    void integer(const QString& caption, int value) { add(caption, FieldType::Integer, value); }

    // The fields stand in the order of the calls that added them.
    QByteArray packet() const { return classlib::writeDataPacket({fields_, {}, {values_}}); }

private:
    // Grows both lists together; packet() relies on the value at each index belonging to the field
    // at that index.
    void add(const QString& caption, FieldType type, const QVariant& value)
    {
        fields_.append({caption, type});
        values_.append(value);
    }

    QList<classlib::FieldDef> fields_;
    QVariantList values_;
};

// What the profile files show of one company on a trading day.
class ProfileFacts {
public:
    // The company must have accounts on the trading day and at least one capital change by then,
    // as both results are used directly. The last change is the capital in force, because the
    // changes come oldest first.
    ProfileFacts(const Market& market, const Security& company, QDate tradingDay)
        : market_(market),
          company_(company),
          profile_(companyProfile(market, company)),
          accounts_(*companyAccounts(market, company, tradingDay)),
          capital_(capitalChanges(market, company, tradingDay).back().capital),
          listed_(listingDay(market.calendar()))
    {
    }

    QByteArray companyFacts() const
    {
        FactsRecord record;
        record.text(QStringLiteral("公司名称"), profile_.fullName);
        addSecurity(record);
        record.day(QStringLiteral("成立日期"), profile_.founded);
        // The number of shares serves as the capital in yuan, at the face value of one yuan a
        // share. A Currency field counts ten-thousandths, so the plain number already reads in 万:
        // 500,000,000 shares show as 50,000.
        record.currency(QStringLiteral("注册资本(万元)"), accounts_.totalShares);
        record.text(QStringLiteral("法定代表人"), profile_.chairman);
        record.text(QStringLiteral("董事会秘书"), profile_.secretary);
        record.text(QStringLiteral("注册地址"), profile_.address);
        record.text(QStringLiteral("办公地址"), profile_.address);
        record.text(QStringLiteral("邮政编码"), profile_.postcode);
        record.text(QStringLiteral("联系电话"), profile_.phone);
        record.text(QStringLiteral("公司网址"), profile_.website);
        record.text(QStringLiteral("电子信箱"), profile_.email);
        record.integer(QStringLiteral("员工人数"), profile_.employees);
        addDescriptions(record);
        return record.packet();
    }

    QByteArray securityOverview() const
    {
        FactsRecord record;
        addSecurity(record);
        // Share counts go in unscaled here too, for the same reason as the registered capital.
        record.currency(QStringLiteral("总股本(万股)"), capital_.total);
        record.currency(QStringLiteral("流通A股(万股)"), capital_.aShares);
        record.currency(QStringLiteral("流通B股(万股)"), capital_.bShares);
        record.currency(QStringLiteral("H股(万股)"), capital_.hShares);
        record.currency(QStringLiteral("限售股份(万股)"), capital_.restrictedShares());
        record.day(QStringLiteral("最新报告期"), accounts_.reportEnd);
        record.currency(QStringLiteral("每股收益(元)"), accounts_.eps);
        record.currency(QStringLiteral("每股净资产(元)"), accounts_.netAssetPerShare);
        record.currency(QStringLiteral("每股资本公积金(元)"), accounts_.accumulationFundPerShare);
        record.currency(QStringLiteral("每股未分配利润(元)"), accounts_.undividedProfitPerShare);
        record.currency(QStringLiteral("净资产收益率(%)"), accounts_.returnOnEquity);
        addDescriptions(record);
        return record.packet();
    }

    QByteArray initialOffering() const
    {
        // The offering is described by the accounts of the listing day, so its figures do not move
        // with the trading day asked for.
        const CompanyAccounts atListing = *companyAccounts(market_, company_, listed_);
        const qint64 yearEps = annualisedEps(atListing);
        // The price carries currencyUnit and the share count does not, so the product is yuan
        // times currencyUnit.
        const qint64 raised = profile_.issuePrice * profile_.issuedShares;
        FactsRecord record;
        record.text(QStringLiteral("证券代码"), company_.code);
        record.text(QStringLiteral("证券简称"), company_.name);
        record.day(QStringLiteral("上市日期"), listed_);
        record.text(QStringLiteral("发行方式"), QStringLiteral("网下向询价对象配售与网上资金申购定价发行相结合"));
        record.currency(QStringLiteral("每股面值(元)"), currencyUnit);
        record.currency(QStringLiteral("发行价格(元)"), profile_.issuePrice);
        record.currency(QStringLiteral("发行数量(万股)"), profile_.issuedShares);
        // The extra currencyUnit restores the scale that dividing two scaled numbers removes: a
        // price of 12.00 over yearly earnings of 0.60 gives 20.00. Without positive earnings the
        // ratio is left empty, which also keeps zero out of the divisor.
        record.currency(QStringLiteral("发行市盈率"), yearEps > 0 ? std::optional(profile_.issuePrice * currencyUnit / yearEps)
                                                                  : std::nullopt);
        // Dividing once leaves whole yuan, which the field shows in 万元: 10.00 yuan for 50,000,000
        // shares is 500,000,000 yuan and reads 50,000. The issue cost below is scaled alike.
        record.currency(QStringLiteral("募集资金总额(万元)"), raised / currencyUnit);
        record.currency(QStringLiteral("发行费用(万元)"), profile_.issueCost / currencyUnit);
        record.currency(QStringLiteral("网上发行中签率(%)"), profile_.lotteryRate);
        record.text(QStringLiteral("主承销商"), profile_.underwriter);
        record.text(QStringLiteral("上市推荐人"), profile_.underwriter);
        record.currency(QStringLiteral("发行前每股净资产(元)"), atListing.netAssetPerShare);
        record.currency(QStringLiteral("上市首日开盘价(元)"), profile_.firstOpen);
        record.currency(QStringLiteral("上市首日收盘价(元)"), profile_.firstClose);
        addDescriptions(record);
        return record.packet();
    }

private:
    // Shared by the company facts and the overview; the offering page writes a shorter set of its
    // own.
    void addSecurity(FactsRecord& record) const
    {
        record.text(QStringLiteral("证券代码"), company_.code);
        record.text(QStringLiteral("证券简称"), company_.name);
        record.text(QStringLiteral("证券类别"), shareKind(company_));
        record.text(QStringLiteral("上市地点"), listingExchange(company_));
        record.day(QStringLiteral("上市日期"), listed_);
        record.text(QStringLiteral("所属行业"), accounts_.industry);
        record.text(QStringLiteral("所属地区"), profile_.region);
    }

    // Called last by all three pages, so the two long texts close each record.
    void addDescriptions(FactsRecord& record) const
    {
        record.longText(QStringLiteral("主营业务"),
                        QStringLiteral("[模拟]公司主要从事%1。报告期内公司主营业务未发生重大变化，营业收入主要来源于上述业务，"
                                       "产品和服务面向国内外市场。")
                            .arg(profile_.business));
        // Each arg call fills the lowest-numbered markers still left: the first takes %1 to %9,
        // the second %10 and %11, the last %12. A new marker must fit that sequence.
        record.longText(
            QStringLiteral("公司简介"),
            QStringLiteral("[模拟]%1成立于%2，注册地位于%3，于%4在%5上市，证券简称“%6”，证券代码%7。公司主要从事%8。"
                           "截至%9，公司总股本%10万股，总资产%11万元，员工%12人。公司坚持规范运作，持续完善法人治理结构。"
                           "（本简介由演示行情系统生成，内容为模拟。）")
                .arg(profile_.fullName, dayText(profile_.founded), profile_.address, dayText(listed_),
                     listingExchange(company_), company_.name, company_.code, profile_.business, dayText(accounts_.reportEnd))
                .arg(currencyText(accounts_.totalShares), tenThousandYuanText(accounts_.totalAssets))
                .arg(profile_.employees));
    }

    // The market and the company are referenced, not copied, so both must outlive this object;
    // profileFile keeps it within one request.
    const Market& market_;
    const Security& company_;
    // Does not depend on the trading day, unlike the accounts and the capital below.
    CompanyProfile profile_;
    CompanyAccounts accounts_;
    ShareCapital capital_;
    QDate listed_;
};

// What every page asks first: the short name, the listing and whether the
// company is a bank, broker or insurer ("IsJRG" "1"), by its industry.
std::optional<QByteArray> basicInformation(const Market& market, const InfoRequest& request)
{
    const Security* company = request.items.size() == 1 ? infoCompany(market, request.items[0]) : nullptr;
    if (!company)
        return std::nullopt;
    const CompanyAccounts accounts = *companyAccounts(market, *company, request.tradingDay);
    FactsRecord record;
    record.text(QStringLiteral("证券代码"), company->code);
    record.text(QStringLiteral("证券简称"), company->name);
    // Made from the short name alone, which spares this file the drawing of a whole profile.
    record.text(QStringLiteral("公司名称"), companyFullName(*company));
    record.day(QStringLiteral("上市日期"), listingDay(market.calendar()));
    record.text(QStringLiteral("IsJRG"), isFinancialIndustry(accounts.industry) ? QStringLiteral("1") : QStringLiteral("0"));
    return record.packet();
}

std::optional<QByteArray> profileFile(const Market& market, const InfoRequest& request)
{
    // The request names the page first and the company second.
    const Security* company = request.items.size() == 2 ? infoCompany(market, request.items[1]) : nullptr;
    if (!company)
        return std::nullopt;
    const ProfileFacts facts(market, *company, request.tradingDay);
    const QString& file = request.items[0];
    if (file == u"jbxx")
        return facts.companyFacts();
    if (file == u"zqgk")
        return facts.securityOverview();
    if (file == u"sfgk")
        return facts.initialOffering();
    // An unknown page name gets no answer, as an unknown company does.
    return std::nullopt;
}

}  // namespace

QString listingExchange(const Security& company)
{
    return market_type::isShanghai(company.marketType) ? QStringLiteral("上海证券交易所")
                                                       : QStringLiteral("深圳证券交易所");
}

// All draws come from one stream, so adding, removing or moving one changes every detail drawn
// after it for every company. Draws are taken in separate statements because C++ leaves the order
// of evaluating function arguments open.
CompanyProfile companyProfile(const Market& market, const Security& company)
{
    SeededDraws draws(drawSeed(market.seed(), DrawPurpose::CompanyProfile, company.codeNumber(), profileKey));
    const RegionPlace& place = placeOf(market, company);
    CompanyProfile profile;
    profile.fullName = companyFullName(company);
    const int foundedYear = int(draws.within(1985, 2014));
    const int foundedMonth = int(draws.within(1, 12));
    // Stops at 28 so that the date is valid in every month, February included.
    const int foundedDay = int(draws.within(1, 28));
    profile.founded = QDate(foundedYear, foundedMonth, foundedDay);
    profile.chairman = drawnWord(draws, surnames);
    // A statement of its own, so that the surname is surely drawn before the given name.
    profile.chairman += drawnWord(draws, givenNames);
    profile.secretary = drawnWord(draws, surnames);
    profile.secretary += drawnWord(draws, givenNames);
    profile.region = QString::fromUtf16(place.region);
    const QString road = drawnWord(draws, roads);
    const qint64 houseNumber = draws.within(1, 999);
    profile.address = QString::fromUtf16(place.province) + QString::fromUtf16(place.city) + road
                      + QString::number(houseNumber) + u'号';
    const qint64 postcode = draws.within(0, 99);
    // Padded to two digits: a draw of 7 in Shanghai gives 200007.
    profile.postcode = QString::fromUtf16(place.postcodePrefix) + QStringLiteral("%1").arg(postcode, 2, 10, QLatin1Char('0'));
    const qint64 phone = draws.within(50'000'000, 89'999'999);
    profile.phone = QString::fromUtf16(place.areaCode) + u'-' + QString::number(phone);
    profile.website = QStringLiteral("http://www.sim%1.example").arg(company.code);
    profile.email = QStringLiteral("ir@sim%1.example").arg(company.code);
    profile.employees = int(draws.within(300, 60'000));
    // Read on the listing day, so the business stays the same whatever trading day is asked for.
    // Without accounts the industry is empty and businessOf gives its general text.
    const std::optional<CompanyAccounts> accounts = companyAccounts(market, company, listingDay(market.calendar()));
    profile.business = businessOf(accounts ? accounts->industry : QString());

    const DayHistory history = DayHistory::make(company, listingDay(market.calendar()), market.seed(), market.calendar());
    // Without any day of history the first prices stay as constructed, and the issue price below
    // comes from that value.
    if (!history.days().empty()) {
        profile.firstOpen = yuanOfTicks(history.days().front().open, company);
        profile.firstClose = yuanOfTicks(history.days().front().close, company);
    }
    // The first opening price as a percentage of the issue price, so dividing by it leads back
    // from the market's price to the offering's.
    const qint64 premiumPercent = draws.within(120, 144);
    const qint64 centsPerCurrency = currencyUnit / 100;
    // Works in whole cents, rounding down: an opening of 13.57 at 130 percent is 1357 * 100 / 130
    // = 1043 cents, or 10.43. The lower bound keeps the price at one cent or more.
    profile.issuePrice = std::max<qint64>(1, profile.firstOpen / centsPerCurrency * 100 / premiumPercent) * centsPerCurrency;
    const qint64 issuedPercent = draws.within(15, 40);
    // Takes the percentage, then rounds down to a multiple of 100 shares: 15 percent of 12,345,678
    // is 1,851,851, which becomes 1,851,800.
    profile.issuedShares = company.circulatingShares * issuedPercent / 100 / 100 * 100;
    const qint64 costPercent = draws.within(3, 8);
    // Three to eight percent of the money raised, still multiplied by currencyUnit as the price
    // is; initialOffering divides that out.
    profile.issueCost = profile.issuePrice * profile.issuedShares * costPercent / 100;
    // Drawn in hundredths of a percent: 25 stands for 0.25, and the range runs from 0.20 to 3.00.
    profile.lotteryRate = draws.within(20, 300) * currencyUnit / 100;
    profile.underwriter = drawnWord(draws, underwriters);
    return profile;
}

void addCompanyProfileKinds(InfoKinds& kinds)
{
    kinds.add(QStringLiteral("股票基本信息"), basicInformation);
    // One kind covers the three pages, which profileFile tells apart by the first item of the
    // request.
    kinds.add(QStringLiteral("GSGK"), profileFile);
}

}  // namespace dataserver
