/*
 * Lists the securities of the markets outside Shanghai and Shenzhen and does the minute arithmetic
 * of their trading hours. Constant tables are turned into OtherSecurity objects once, when
 * OtherMarkets::shipped() is first called, and the lookups by file name or short code return
 * pointers into that unchanging list. Each security points to the TradingHours it shares with
 * others of its market, which turn slot numbers into China-time moments and back into counts of
 * slots begun.
 */
#include "DataServer/market/OtherMarkets.h"

#include "DataServer/market/MarketType.h"

#include "classlib/ChinaClock.h"

#include <algorithm>
#include <ranges>

namespace dataserver {
namespace {

constexpr int minutesPerDay = 24 * 60;

int minuteOfDay(QTime time)
{
    return time.hour() * 60 + time.minute();
}

// Minutes forward from one time of day to another, round the clock.
int forward(QTime from, QTime to)
{
    // Adding a day before the remainder keeps the result from going negative past midnight: 21:30
    // to 04:00 is 240 - 1290 + 1440 = 390 minutes. Equal times give 0, not a whole day.
    return (minuteOfDay(to) - minuteOfDay(from) + minutesPerDay) % minutesPerDay;
}

const TradingHours futuresHours{QTime(9, 0), QTime(11, 30), QTime(13, 30), QTime(15, 0)};
// Hours without a break repeat the closing time in the last three fields.
// TradingHours::continuous() recognises them by the morning end being equal to the afternoon
// start.
const TradingHours foreignExchangeHours{QTime(0, 0), QTime(23, 59), QTime(23, 59), QTime(23, 59)};
const TradingHours newYorkHours{QTime(21, 30), QTime(4, 0), QTime(4, 0), QTime(4, 0)};
const TradingHours europeHours{QTime(15, 0), QTime(23, 30), QTime(23, 30), QTime(23, 30)};
// Two sessions, of 121 and 151 slots, make 272 in a day.
const TradingHours tokyoHours{QTime(8, 0), QTime(10, 0), QTime(11, 30), QTime(14, 0)};
const TradingHours taipeiHours{QTime(9, 0), QTime(13, 30), QTime(13, 30), QTime(13, 30)};

// A row of the constant tables. Its text stays as UTF-16 literals until make() copies it into
// strings.
struct Listed {
    int marketType;
    const char16_t* code;
    const char16_t* shortCode;
    const char16_t* name;
    double basePrice;
};

// The Hong Kong shares of the A+H pairs, then other well-known Hong Kong names.
constexpr Listed hongKongStocks[] = {
    {31, u"001988", u"HK01988", u"民生银行", 2.9},     {31, u"000386", u"HK00386", u"中国石油化工股份", 4.9},
    {31, u"001055", u"HK01055", u"中国南方航空股份", 3.0}, {31, u"006030", u"HK06030", u"中信证券", 14.0},
    {31, u"003968", u"HK03968", u"招商银行", 36.0},    {31, u"000914", u"HK00914", u"海螺水泥", 17.0},
    {31, u"000941", u"HK00941", u"中国移动", 73.0},    {31, u"001088", u"HK01088", u"中国神华", 35.0},
    {31, u"000753", u"HK00753", u"中国国航", 3.8},     {31, u"001186", u"HK01186", u"中国铁建", 4.3},
    {31, u"001288", u"HK01288", u"农业银行", 3.6},     {31, u"002318", u"HK02318", u"中国平安", 36.0},
    {31, u"003328", u"HK03328", u"交通银行", 5.9},     {31, u"000390", u"HK00390", u"中国中铁", 4.0},
    {31, u"001398", u"HK01398", u"工商银行", 4.5},     {31, u"002601", u"HK02601", u"中国太保", 20.0},
    {31, u"002628", u"HK02628", u"中国人寿", 11.0},    {31, u"000728", u"HK00728", u"中国电信", 4.6},
    {31, u"001766", u"HK01766", u"中国中车", 4.5},     {31, u"001800", u"HK01800", u"中国交通建设", 4.8},
    {31, u"000857", u"HK00857", u"中国石油股份", 7.5}, {31, u"002899", u"HK02899", u"紫金矿业", 17.0},
    {31, u"001919", u"HK01919", u"中远海控", 12.0},    {31, u"000939", u"HK00939", u"建设银行", 5.8},
    {31, u"003988", u"HK03988", u"中国银行", 3.8},     {31, u"000981", u"HK00981", u"中芯国际", 17.0},
    {31, u"000763", u"HK00763", u"中兴通讯", 18.0},    {31, u"002338", u"HK02338", u"潍柴动力", 16.0},
    {31, u"001211", u"HK01211", u"比亚迪股份", 230.0}, {31, u"000700", u"HK00700", u"腾讯控股", 380.0},
    {31, u"000005", u"HK00005", u"汇丰控股", 65.0},    {31, u"001299", u"HK01299", u"友邦保险", 56.0},
    {31, u"000388", u"HK00388", u"香港交易所", 240.0}, {31, u"009988", u"HK09988", u"阿里巴巴-SW", 75.0},
    {31, u"003690", u"HK03690", u"美团-W", 115.0},     {31, u"001810", u"HK01810", u"小米集团-W", 17.0},
    {31, u"000001", u"HK00001", u"长和", 40.0},
    {31, u"000883", u"HK00883", u"中国海洋石油", 13.0}, {31, u"000688", u"HK00688", u"中国海外发展", 14.0},
    {31, u"000291", u"HK00291", u"华润啤酒", 28.0},
};

constexpr Listed hongKongIndexes[] = {
    {32, u"800000", u"HSI", u"恒生指数", 18000.0},
    {32, u"800100", u"HSCEI", u"恒生中国企业指数", 6400.0},
    {32, u"800200", u"HSCCI", u"恒生香港中资企业指数", 3600.0},
    {32, u"800300", u"HKGEM", u"标普香港创业板指数", 60.0},
};

constexpr Listed foreignExchange[] = {
    {40, u"000001", u"USDCNY", u"美元人民币", 7.10}, {40, u"000002", u"EURCNY", u"欧元人民币", 7.75},
    {40, u"000003", u"HKDCNY", u"港币人民币", 0.91}, {40, u"000004", u"GBPCNY", u"英镑人民币", 9.00},
    {40, u"000005", u"EURUSD", u"欧元美元", 1.08},   {40, u"000006", u"USDJPY", u"美元日元", 150.0},
};

// 50 Shanghai futures, 51 financial futures, 52 Dalian, 53 Zhengzhou; the
// code numbers of all futures share one range, so their codes differ.
constexpr Listed futures[] = {
    {51, u"000001", u"IF2412", u"沪深300指数期货2412", 3500.0}, {51, u"000002", u"IH2412", u"上证50指数期货2412", 2400.0},
    {51, u"000003", u"IC2412", u"中证500指数期货2412", 5400.0}, {51, u"000004", u"T2412", u"10年期国债期货2412", 104.0},
    {50, u"000011", u"cu2412", u"沪铜2412", 75000.0},           {50, u"000012", u"au2412", u"沪金2412", 560.0},
    {52, u"000021", u"m2501", u"豆粕2501", 3100.0},             {52, u"000022", u"i2501", u"铁矿石2501", 800.0},
    {53, u"000031", u"SR501", u"白糖501", 6000.0},              {53, u"000032", u"CF501", u"棉花501", 14000.0},
};

// 60 the Americas, 61 Europe, 62 Asia; the codes are those the terminal picks
// each index's trading hours by.
struct ListedIndex {
    // The hours are held by pointer, so they must be objects that live as long as the program, as
    // the constants above do.
    Listed listed;
    const TradingHours* hours;
    int members;
};
const ListedIndex internationalIndexes[] = {
    {{60, u"001001", u"DJI", u"道琼斯工业平均指数", 39000.0}, &newYorkHours, 30},
    {{60, u"001002", u"IXIC", u"纳斯达克综合指数", 17000.0}, &newYorkHours, 0},
    {{60, u"001006", u"SPX", u"标准普尔500指数", 5300.0}, &newYorkHours, 500},
    {{61, u"001003", u"FTSE", u"英国富时100指数", 8200.0}, &europeHours, 100},
    {{61, u"001004", u"FCHI", u"法国CAC40指数", 7900.0}, &europeHours, 40},
    {{61, u"001005", u"GDAXI", u"德国DAX指数", 18500.0}, &europeHours, 40},
    {{62, u"002003", u"N225", u"日经225指数", 38000.0}, &tokyoHours, 225},
    {{62, u"002002", u"TWII", u"台湾加权指数", 21000.0}, &taipeiHours, 0},
};

// Stores the address of the hours, not a copy, so a caller must never pass a temporary.
OtherSecurity make(const Listed& listed, const TradingHours& hours, int ticksPerUnit, qint64 minuteVolume,
                   int dailySwingPerMille, int members = 0)
{
    return {listed.marketType, QString::fromUtf16(listed.code), QString::fromUtf16(listed.shortCode),
            QString::fromUtf16(listed.name), listed.basePrice, ticksPerUnit, minuteVolume, members,
            dailySwingPerMille, &hours};
}

std::vector<OtherSecurity> shippedSecurities()
{
    std::vector<OtherSecurity> securities;
    for (const Listed& stock : hongKongStocks)
        securities.push_back(make(stock, hongKongHours(), 1000, 200'000, 12));
    // Matched to hongKongIndexes by position. A row added or moved there needs the same change
    // here, or the loop reads the wrong count or runs past the end.
    const int hongKongIndexMembers[] = {82, 50, 25, 300};
    for (std::size_t i = 0; i < std::size(hongKongIndexes); ++i)
        securities.push_back(make(hongKongIndexes[i], hongKongHours(), 100, 5'000'000, 8, hongKongIndexMembers[i]));
    // With 10000 steps per unit a rate has four decimals, so 7.10 is 71,000 steps. The minute
    // volume of 0 marks a market that shows no volume.
    for (const Listed& pair : foreignExchange)
        securities.push_back(make(pair, foreignExchangeHours, 10000, 0, 2));
    for (const Listed& contract : futures)
        securities.push_back(make(contract, futuresHours, 100, 800, 10));
    for (const ListedIndex& index : internationalIndexes)
        securities.push_back(make(index.listed, *index.hours, 100, 1'000'000, 8, index.members));
    return securities;
}

}  // namespace

int TradingHours::morningSlots() const
{
    // One more than the minutes between, as both ends are slots: 09:30 to 12:00 is 150 minutes and
    // 151 slots.
    return forward(morningStart, morningEnd) + 1;
}

int TradingHours::slotCount() const
{
    // Adding two sessions would count the shared minute twice: New York's 390 minutes would give
    // 392 slots instead of 391.
    if (continuous())
        return forward(morningStart, afternoonEnd) + 1;
    return morningSlots() + forward(afternoonStart, afternoonEnd) + 1;
}

QDateTime TradingHours::slotMoment(QDate tradingDay, int slot) const
{
    // Afternoon slots jump over the break. In Hong Kong slot 151 is the first after the 151
    // morning slots and lies 240 minutes after 09:30, at 13:30.
    const int fromStart =
        continuous() || slot < morningSlots() ? slot : forward(morningStart, afternoonStart) + slot - morningSlots();
    const int minute = minuteOfDay(morningStart) + fromStart;
    // Minutes beyond 1439 carry over to the next date. New York's slot 390 is minute 1290 + 390 =
    // 1680, one day and 240 minutes, so 04:00 on the date after the trading day.
    return QDateTime(tradingDay.addDays(minute / minutesPerDay),
                     QTime(minute % minutesPerDay / 60, minute % 60), classlib::chinaZone());
}

QTime TradingHours::slotTime(int slot) const
{
    // Any valid date would do, because only the time of day is kept. Whether the slot falls past
    // midnight is lost here; slotMoment() tells that.
    return slotMoment(QDate(2000, 1, 1), slot).time();
}

int TradingHours::slotsBegunBy(QDate tradingDay, const QDateTime& moment) const
{
    // The slots begun form a prefix: the first not begun is searched by halves.
    int begun = 0;
    // Throughout the search the slots below begun have begun, and those from begun + rest on have
    // not. This needs slot moments that rise with the slot number, also past midnight.
    for (int rest = slotCount(); rest > 0;) {
        const int half = rest / 2;
        // A slot counts from its exact moment: in Hong Kong 09:29:59 gives 0 and 09:30:00 gives 1.
        // Moments before the day give 0, and those after its last slot give slotCount().
        if (slotMoment(tradingDay, begun + half) <= moment) {
            begun += half + 1;
            rest -= half + 1;
        } else {
            rest = half;
        }
    }
    return begun;
}

const TradingHours& hongKongHours()
{
    // Made on the first call and kept until the program ends, so the pointers that securities hold
    // to it stay valid.
    static const TradingHours hours{QTime(9, 30), QTime(12, 0), QTime(13, 30), QTime(16, 0)};
    return hours;
}

bool OtherSecurity::isIndex() const
{
    return marketType == 32 || (marketType >= 60 && marketType <= 62);
}

qint32 OtherSecurity::codeNumber() const
{
    return market_type::codeNumber(marketType, code);
}

QString OtherSecurity::fileName() const
{
    // Drops the "HK" of the short code, so "HK00700" becomes "31_00700".
    if (marketType == 31)
        return QStringLiteral("31_") + shortCode.mid(2);
    // Types 60 to 62 share one prefix, so short codes must differ across all three; byFileName()
    // would otherwise find only the first of two.
    const int prefix = marketType >= 60 ? 60 : marketType;
    return QString::number(prefix) + u'_' + shortCode;
}

const OtherMarkets& OtherMarkets::shipped()
{
    // Built once, on first use, and constant from then on. Since the vector never grows or moves,
    // pointers returned by the lookups can be kept.
    static const OtherMarkets markets(shippedSecurities());
    return markets;
}

OtherMarkets::OtherMarkets(std::vector<OtherSecurity> securities) : securities_(std::move(securities)) {}

const OtherSecurity* OtherMarkets::byFileName(QStringView fileName) const
{
    if (!fileName.endsWith(u".dat", Qt::CaseInsensitive))
        return nullptr;
    // Four characters are the length of ".dat", which the check above has made sure are there.
    fileName.chop(4);
    // Compares with the name each security makes for itself, so the naming rule lives in
    // fileName() alone. "32_hsi.DAT" finds the security named "32_HSI".
    const auto found = std::ranges::find_if(securities_, [&](const OtherSecurity& security) {
        return security.fileName().compare(fileName, Qt::CaseInsensitive) == 0;
    });
    return found == securities_.end() ? nullptr : &*found;
}

const OtherSecurity* OtherMarkets::hongKongStock(QStringView fiveDigitCode) const
{
    // The joined string lives until the call returns. That is long enough, as the result points
    // into securities_ and not into the text. The code needs its leading zeros: "00700" is found,
    // "700" is not.
    return byShortCode(QString(QStringLiteral("HK") + fiveDigitCode.toString()));
}

const OtherSecurity* OtherMarkets::byShortCode(QStringView shortCode) const
{
    // Letter case matters here, unlike in byFileName(): "cu2412" is found and "CU2412" is not.
    const auto found = std::ranges::find_if(
        securities_, [&](const OtherSecurity& security) { return security.shortCode == shortCode; });
    return found == securities_.end() ? nullptr : &*found;
}

}  // namespace dataserver
