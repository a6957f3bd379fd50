/*
 * Checks the set of securities that the simulated market offers: a shipped list of real ones,
 * filled up with generated ones to a target size. The tests cover the shipped names, the
 * repeatable generation from a seed, the rules for codes, the order and both kinds of lookup. The
 * rest feeds broken lists to parseList and unsuitable arguments to make, and checks that the
 * refusal says why.
 */
#include "DataServer/market/MarketType.h"
#include "DataServer/market/Universe.h"

#include "FullMarket.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace dataserver;

namespace {

using test::fullMarket;

}  // namespace

// The target size equals the length of the list, so nothing is generated and each find must hit a
// shipped entry.
TEST(ShippedListTest, HoldsTheMainIndexesAndWellKnownNames)
{
    const std::optional<Universe> listed = Universe::make(Universe::shippedList(), test::MarketSeed,
                                                          qsizetype(Universe::shippedList().size()), nullptr);
    ASSERT_TRUE(listed);
    // One code can name several securities, as 000001 does for an index of market type 19 and a
    // share of market type 0, so the market type is part of each lookup.
    const std::tuple<int, const char16_t*, const char16_t*> expected[] = {
        {19, u"000001", u"上证指数"}, {9, u"399001", u"深证成指"}, {9, u"399005", u"中小100"},
        {9, u"399006", u"创业板指"},  {9, u"399300", u"沪深300"},  {19, u"000300", u"沪深300"},
        {0, u"000001", u"平安银行"},  {10, u"600519", u"贵州茅台"}, {0, u"300750", u"宁德时代"},
        {10, u"688981", u"中芯国际"}, {11, u"900901", u"云赛B股"}, {12, u"510050", u"上证50ETF"},
    };
    for (const auto& [marketType, code, name] : expected) {
        const Security* security = listed->find(marketType, QStringView(code));
        ASSERT_NE(security, nullptr) << QString::fromUtf16(code).toStdString();
        EXPECT_EQ(security->name, QString::fromUtf16(name));
        EXPECT_FALSE(security->generated);
    }
    EXPECT_GE(Universe::shippedList().size(), 200u);
}

// Filling the market up must leave each shipped security as it was, not only keep its code.
TEST(ShippedListTest, EveryShippedSecurityIsInTheFullMarket)
{
    for (const Security& security : Universe::shippedList())
        EXPECT_EQ(*fullMarket().find(security.marketType, security.code), security) << security.code.toStdString();
}

// Rebuilding from the same seed must give equal securities in the same order, because tests and
// server derive their expected values separately.
TEST(UniverseTest, OneSeedGivesOneUniverseAndAnotherSeedAnother)
{
    const Universe again = Universe::full(test::MarketSeed);
    EXPECT_EQ(again.securities(), fullMarket().securities());
    EXPECT_NE(Universe::full(test::MarketSeed + 1).securities(), fullMarket().securities());
}

TEST(UniverseTest, ReachesTheFullMarketWithCodesUniqueWithinEachExchange)
{
    EXPECT_EQ(fullMarket().size(), Universe::fullMarketSize);
    // Codes such as 000001 occur in both exchanges, so uniqueness is checked on codeNumber(),
    // which tells the exchanges apart.
    QSet<qint32> codeNumbers;
    for (const Security& security : fullMarket().securities()) {
        EXPECT_TRUE(security.code.size() == 6 && security.code.toInt() >= 0) << security.code.toStdString();
        EXPECT_TRUE(market_type::isShanghai(security.marketType) || market_type::isShenzhen(security.marketType));
        EXPECT_FALSE(codeNumbers.contains(security.codeNumber())) << security.code.toStdString();
        codeNumbers.insert(security.codeNumber());
        // Compares addresses: the lookup has to lead to this very element and not to an equal one.
        EXPECT_EQ(fullMarket().findByCodeNumber(security.codeNumber()), &security);
    }
}

// Generated codes must look like those of their board, or clients that judge a security by its
// prefix would misplace it.
TEST(UniverseTest, GeneratedSecuritiesLieInTheirBoardsCodeRanges)
{
    qsizetype generated = 0;
    for (const Security& security : fullMarket().securities()) {
        if (!security.generated)
            continue;
        ++generated;
        const QString code = security.code;
        const auto startsWith = [&code](std::initializer_list<const char*> prefixes) {
            return std::any_of(prefixes.begin(), prefixes.end(),
                               [&code](const char* prefix) { return code.startsWith(QLatin1String(prefix)); });
        };
        switch (security.marketType) {
        case 10: EXPECT_TRUE(startsWith({"600", "601", "603", "605", "688"})) << code.toStdString(); break;
        case 0: EXPECT_TRUE(startsWith({"000", "001", "002", "003", "300", "301"})) << code.toStdString(); break;
        case 12: EXPECT_TRUE(startsWith({"51"})) << code.toStdString(); break;
        case 2: EXPECT_TRUE(startsWith({"159"})) << code.toStdString(); break;
        // Generating for another market type fails here until its prefixes are added above.
        default: ADD_FAILURE() << "generated market type " << security.marketType;
        }
        EXPECT_GT(security.basePrice, 0);
        EXPECT_GT(security.circulatingShares, 0);
        EXPECT_TRUE(security.name.startsWith(QStringLiteral("模拟")));
    }
    // Together with the size of the full market this shows that no shipped security was marked as
    // generated or dropped.
    EXPECT_EQ(generated, Universe::fullMarketSize - qsizetype(Universe::shippedList().size()));
}

// The code decides only within one market type; comparing through std::tie gives exactly that
// order.
TEST(UniverseTest, IteratesByMarketTypeThenCode)
{
    const std::vector<Security>& securities = fullMarket().securities();
    EXPECT_TRUE(std::is_sorted(securities.begin(), securities.end(), [](const Security& a, const Security& b) {
        return std::tie(a.marketType, a.code) < std::tie(b.marketType, b.code);
    }));
}

// Covers codes of the wrong market, length and form, and market types that the universe does not
// hold. The message has to repeat the code asked for.
TEST(UniverseTest, UnknownCodesAreRefusedWithTheReason)
{
    const std::pair<int, const char16_t*> unknown[] = {
        {10, u"000001"},  // the Shanghai index's code asked as a Shanghai share
        {0, u"399001"},   // the Shenzhen index's code asked as a Shenzhen share
        {10, u"999999"}, {0, u"12345"}, {0, u"1234567"}, {0, u"abcdef"}, {-1, u"000001"}, {31, u"000700"},
    };
    for (const auto& [marketType, code] : unknown) {
        QString error;
        EXPECT_EQ(fullMarket().find(marketType, QStringView(code), &error), nullptr)
            << QString::fromUtf16(code).toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf16(code))) << error.toStdString();
    }
    EXPECT_EQ(fullMarket().findByCodeNumber(-5), nullptr);
}

// The error is only the beginning of the message expected, which is enough to name the line and
// the field.
struct BadListCase {
    const char* label;
    const char* list;
    const char* error;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of BadListCase. It makes a failure show the label instead of the bytes of the struct.
void PrintTo(const BadListCase& badCase, std::ostream* out)
{
    *out << badCase.label;
}

class BadListTest : public ::testing::TestWithParam<BadListCase> {};

TEST_P(BadListTest, IsRefusedNamingTheLine)
{
    QString error;
    EXPECT_FALSE(Universe::parseList(QString::fromUtf8(GetParam().list), &error)) << GetParam().list;
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(GetParam().error))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lines, BadListTest, ::testing::Values(
    BadListCase{"MissingFields", "# header\n600000 10 浦发银行 8.20 100\n600004 10 白云机场 10.50", "line 3: expected"},
    BadListCase{"ExtraField", "600000 10 浦发银行 8.20 100 extra", "line 1: expected"},
    BadListCase{"ShortCode", "\n60000 10 短码 8.20 100", "line 2: the code \"60000\""},
    BadListCase{"LetterInCode", "60000x 10 坏码 8.20 100", "line 1: the code"},
    BadListCase{"FullWidthDigits", "６００００0 10 全角 8.20 100", "line 1: the code"},
    BadListCase{"HongKongMarket", "600000 31 港股 8.20 100", "line 1: the market type \"31\""},
    BadListCase{"MarketNotANumber", "600000 A 坏类 8.20 100", "line 1: the market type"},
    BadListCase{"ZeroPrice", "600000 10 零价 0 100", "line 1: the price \"0\""},
    BadListCase{"NegativePrice", "600000 10 负价 -1 100", "line 1: the price"},
    BadListCase{"HugePrice", "600000 10 巨价 1e300 100", "line 1: the price"},
    BadListCase{"NotANumberPrice", "600000 10 非数 nan 100", "line 1: the price"},
    BadListCase{"NegativeCirculation", "600000 10 负股 8.20 -1", "line 1: the circulation"},
    BadListCase{"FractionalCirculation", "600000 10 小数 8.20 1.5", "line 1: the circulation"},
    BadListCase{"CodeRepeatedInExchange", "000001 19 上证指数 3200 0\n000001 0 平安银行 11 100\n600000 10 浦发银行 8 100\n"
                "600000 12 同码 1 100", "line 4: 600000 of market type 12 repeats a code of line 3"}));

// Checks make itself, which receives securities that did not pass through the list parser.
TEST(UniverseTest, MakeRefusesRepeatedCodesAndTargetsOutOfBounds)
{
    const Security share{QStringLiteral("600000"), 10, QStringLiteral("浦发银行"), 8.2, 100, false};
    Security sameExchange = share;
    // A different market type of the same exchange, so the code is still a repeat.
    sameExchange.marketType = 18;
    QString error;
    EXPECT_FALSE(Universe::make({share, sameExchange}, test::MarketSeed, 10, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("600000"))) << error.toStdString();
    // A target of 0 is less than the one security given, and the next target is one above the
    // largest allowed.
    EXPECT_FALSE(Universe::make({share}, test::MarketSeed, 0, &error));
    EXPECT_FALSE(Universe::make({share}, test::MarketSeed, Universe::largestSize + 1, &error));
    Security hongKong = share;
    hongKong.marketType = 31;
    EXPECT_FALSE(Universe::make({hongKong}, test::MarketSeed, 10, &error));

    // The largest size itself is allowed, and the given share must survive among all the generated
    // ones unchanged.
    const std::optional<Universe> largest = Universe::make({share}, test::MarketSeed, Universe::largestSize, &error);
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->size(), Universe::largestSize);
    EXPECT_EQ(*largest->find(10, u"600000"), share);
}
