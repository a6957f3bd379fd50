/*
 * Checks how a quote store files securities by market type and answers questions about them by
 * code. The fixture publishes a module filled with one small sample market. The tests then follow
 * that data: into the index or stock list, into the object class made for the market type, and out
 * again through predicates, lookups and flag structures. Later tests cover a writer thread running
 * beside the readers, and the Level 2 right, where order matters because objects keep the right
 * they were made with. The last test needs no market and derives the edition number from account
 * parameters.
 */
#include "ModuleTestSupport.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/quotes/BaseData.h"

#include "palettehub/ParamServices.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <thread>

using namespace QuoteStore;
using QuoteStore::storetest::PublishedModule;
using QuoteStore::storetest::TSecurityRow;

namespace {

// One security of each kind the classification tells apart.
const std::vector<TSecurityRow>& Market()
{
    // Each row holds market type, code number and code text. The text is not unique: "000001"
    // belongs to both index 1 and stock 1000001, so the tests identify a security by its number.
    // Shenzhen numbers are the code plus 1000000, as in 399001 giving 1399001.
    static const std::vector<TSecurityRow> rows{
        {19, 1, "000001"},       {9, 1399001, "399001"},  {32, 3900001, "HSI"},    {61, 6000001, "DJI"},
        {10, 600000, "600000"},  {0, 1000001, "000001"},  {11, 900901, "900901"},  {1, 1200002, "200002"},
        {12, 510050, "510050"},  {6, 1100001, "100001"},  {13, 110001, "110001"},  {7, 1070001, "070001"},
        {17, 170001, "170001"},  {18, 580001, "580001"},  {30, 3000700, "000700"}, {33, 3000002, "000002"},
        {31, 3100700, "00700"},  {40, 4000001, "USDCNY"}, {52, 5000001, "IF01"},
    };
    return rows;
}

class CodeServicesTest : public ::testing::Test {
protected:
    // Declared before the reference below because members are initialised in this order.
    // GoogleTest builds a new fixture for each test, so a right opened or an edition set in one
    // test does not reach the next.
    PublishedModule module{Market()};
    TQuoteStore& store = *module.store;
};

// Types 19, 9, 32 and 61 must land in the index list and be absent from the stock list, since a
// number found in both would make the typed lookups ambiguous.
TEST_F(CodeServicesTest, IndexMarketTypesGoToTheIndexList)
{
    for (const int codeNum : {1, 1399001, 3900001, 6000001}) {
        EXPECT_TRUE(store.IndexList.LookUp(codeNum)) << codeNum;
        EXPECT_FALSE(store.StockList.LookUp(codeNum)) << codeNum;
    }
    EXPECT_TRUE(store.StockList.LookUp(3100700));
    // The count spans both lists, so a row that was dropped or filed twice would show here.
    EXPECT_EQ(store.GetCodeListCount(), static_cast<int>(Market().size()));
}

TEST_F(CodeServicesTest, EachMarketTypeGetsItsObjectClass)
{
    // Makes an object straight from the market type, with code number 0, so the class is shown to
    // depend on the type and not on a listed security.
    const auto isA = [this](int marketType, auto probe) { return probe(store.CreateStockDataObj(marketType, 0)); };
    const auto nStock = [](const std::shared_ptr<TStockData>& o) { return !!std::dynamic_pointer_cast<TNStockData>(o); };
    const auto ahStock = [](const std::shared_ptr<TStockData>& o) { return !!std::dynamic_pointer_cast<TAHStockData>(o); };
    // An A+H object also passes the cast to THStockData, so it has to be excluded to recognise a
    // pure H share.
    const auto hStock = [](const std::shared_ptr<TStockData>& o) {
        return std::dynamic_pointer_cast<THStockData>(o) && !std::dynamic_pointer_cast<TAHStockData>(o);
    };
    // The null test comes first so that a factory returning nothing does not pass as plain. A+H
    // objects need no cast of their own, because the H cast catches them.
    const auto plain = [](const std::shared_ptr<TStockData>& o) {
        return o && !std::dynamic_pointer_cast<TNStockData>(o) && !std::dynamic_pointer_cast<THStockData>(o);
    };
    EXPECT_TRUE(isA(0, nStock));
    EXPECT_TRUE(isA(19, nStock));
    EXPECT_TRUE(isA(30, ahStock));
    EXPECT_TRUE(isA(31, hStock));
    EXPECT_TRUE(isA(33, ahStock));
    // Type 20 has no row in the sample market, yet it still gets a plain object and not null.
    EXPECT_TRUE(isA(20, plain));
    EXPECT_TRUE(isA(40, plain));
}

// A predicate by code and the codes it is true for; every other code of the
// market answers false.
struct ByCodeRow {
    const char* name;
    // Takes the store as an argument, so the table does not depend on the fixture's members.
    std::function<bool(TQuoteStore&, const QString&)> predicate;
    std::vector<int> trueFor;
};

TEST_F(CodeServicesTest, ClassificationByCodeLooksInItsListAndReadsTheObjectsFlag)
{
    using S = TQuoteStore;
    // Wraps a member function pointer as a callable on any store. The casts in the table select
    // the text overload, since a bare name shared with an integer form would be ambiguous here.
    const auto text = [](auto method) {
        return [method](TQuoteStore& s, const QString& code) { return (s.*method)(code); };
    };
    // Similar predicates differ at the edges. IsIndexCode holds for all four indices, IsIndex just
    // for 1 and 1399001. The NoIdx forms drop the index from their market, and the A+H numbers
    // 3000700 and 3000002 are not in IsMulMarket although 3100700 is.
    const std::vector<ByCodeRow> rows{
        {"IsIndexCode", text(static_cast<bool (S::*)(const QString&)>(&S::IsIndexCode)), {1, 1399001, 3900001, 6000001}},
        {"IsIndex", text(static_cast<bool (S::*)(const QString&)>(&S::IsIndex)), {1, 1399001}},
        {"IsAStock", text(static_cast<bool (S::*)(const QString&)>(&S::IsAStock)), {600000, 1000001}},
        {"IsBStock", text(static_cast<bool (S::*)(const QString&)>(&S::IsBStock)), {900901, 1200002}},
        {"IsSh", text(static_cast<bool (S::*)(const QString&)>(&S::IsSh)), {1, 600000, 900901, 510050, 110001, 170001, 580001}},
        {"IsShNoIdx", text(static_cast<bool (S::*)(const QString&)>(&S::IsShNoIdx)), {600000, 900901, 510050, 110001, 170001, 580001}},
        {"IsSz", text(static_cast<bool (S::*)(const QString&)>(&S::IsSz)), {1399001, 1000001, 1200002, 1100001, 1070001}},
        {"IsSzNoIdx", text(static_cast<bool (S::*)(const QString&)>(&S::IsSzNoIdx)), {1000001, 1200002, 1100001, 1070001}},
        {"IsFund", text(static_cast<bool (S::*)(const QString&)>(&S::IsFund)), {510050}},
        {"IsBond", text(static_cast<bool (S::*)(const QString&)>(&S::IsBond)), {1100001, 110001}},
        {"IsShBond", text(static_cast<bool (S::*)(const QString&)>(&S::IsShBond)), {110001}},
        {"IsWarrant", text(static_cast<bool (S::*)(const QString&)>(&S::IsWarrant)), {580001}},
        {"IsAHCode", text(static_cast<bool (S::*)(const QString&)>(&S::IsAHCode)), {3000700, 3000002}},
        {"IsSHAH", text(static_cast<bool (S::*)(const QString&)>(&S::IsSHAH)), {3000700}},
        {"IsSZAH", text(static_cast<bool (S::*)(const QString&)>(&S::IsSZAH)), {3000002}},
        {"IsMulMarket", text(static_cast<bool (S::*)(const QString&)>(&S::IsMulMarket)), {3900001, 6000001, 3100700, 4000001, 5000001}},
        {"IsHCode", text(static_cast<bool (S::*)(const QString&)>(&S::IsHCode)), {3100700}},
        {"IsHIndexCode", text(static_cast<bool (S::*)(const QString&)>(&S::IsHIndexCode)), {3900001}},
        {"IsForiegnExchange", text(static_cast<bool (S::*)(const QString&)>(&S::IsForiegnExchange)), {4000001}},
        {"IsFuture", text(static_cast<bool (S::*)(const QString&)>(&S::IsFuture)), {5000001}},
        {"IsInternationalIndex", text(static_cast<bool (S::*)(const QString&)>(&S::IsInternationalIndex)), {6000001}},
        {"IsTopView", text(static_cast<bool (S::*)(const QString&)>(&S::IsTopView)), {1, 600000, 900901, 510050, 110001, 170001, 580001}},
        {"IsSubContract", text(static_cast<bool (S::*)(const QString&)>(&S::IsSubContract)), {1399001, 1000001, 1200002, 1100001, 1070001}},
    };
    for (const auto& row : rows) {
        // Running each predicate over the whole market also catches a wrong true, which testing
        // the listed codes alone would miss.
        for (const auto& security : Market()) {
            const bool expected =
                std::find(row.trueFor.begin(), row.trueFor.end(), security.codeNum) != row.trueFor.end();
            EXPECT_EQ(row.predicate(store, QString::number(security.codeNum)), expected)
                << row.name << '(' << security.codeNum << ')';
        }
        // Text that is no number and a number that is not listed both have to answer false.
        EXPECT_FALSE(row.predicate(store, QStringLiteral("abc"))) << row.name;
        EXPECT_FALSE(row.predicate(store, QStringLiteral("999999"))) << row.name;
    }
}

// Samples the integer overloads at the points where neighbouring predicates part: 3900001 is an
// index code and multi-market, but not an index in the narrower sense of IsIndex.
TEST_F(CodeServicesTest, TheIntegerFormsAnswerAsTheTextForms)
{
    EXPECT_TRUE(store.IsSh(1));
    EXPECT_FALSE(store.IsShNoIdx(1));
    EXPECT_TRUE(store.IsBond(110001));
    EXPECT_FALSE(store.IsBond(1070001));
    EXPECT_FALSE(store.IsBond(170001));
    EXPECT_TRUE(store.IsIndexCode(3900001));
    EXPECT_FALSE(store.IsIndex(3900001));
    EXPECT_TRUE(store.IsMulMarket(3900001));
}

// Code number 1 is answered without a list entry, so even a store with no securities says true,
// while 600000 needs its entry.
TEST_F(CodeServicesTest, TopViewOfCodeNumberOneHoldsWhateverTheListsHold)
{
    TQuoteStore empty;
    EXPECT_TRUE(empty.IsTopView(1));
    EXPECT_TRUE(empty.IsTopView(QStringLiteral("1")));
    EXPECT_FALSE(empty.IsTopView(600000));
}

// A miss is reported through the return value: -1 for a market type, an empty string for names and
// codes, 0 for a price and null for an object. Callers can rely on these values to detect an
// unknown code.
TEST_F(CodeServicesTest, LookUpsOfUnknownCodesGiveNeutralAnswers)
{
    EXPECT_EQ(store.GetMarketType(QStringLiteral("999999")), -1);
    EXPECT_EQ(store.GetMarketType(QStringLiteral("x")), -1);
    EXPECT_EQ(store.GetCodeName(999999), QString());
    EXPECT_EQ(store.GetCodeCNum(999999), QString());
    EXPECT_EQ(store.GetInnerCode(QStringLiteral("10"), QStringLiteral("999999")), QString());
    EXPECT_EQ(store.GetLastPrevClose(QStringLiteral("999999")), 0);
    EXPECT_EQ(store.LookUp(999999), nullptr);
    // 1600000 is the listed 600000 plus one million, and -600000 below is its negative. A lookup
    // that reduced either to 600000 would wrongly find a security.
    EXPECT_EQ(store.GetInnerCode(10, 1600000), QString());
    EXPECT_EQ(store.LookUp(10, -600000), nullptr);
}

// Number 0 means that no code number could be formed, and AddSecurity refuses it. Accepting it
// would file unrelated securities under one key, so the count and LookUp(0) are checked
// afterwards.
TEST_F(CodeServicesTest, ASecurityWithoutACodeNumberIsNotAdded)
{
    const int count = store.GetCodeListCount();
    EXPECT_FALSE(store.AddSecurity(20, GetIntegratedCodeNum(20, QStringLiteral("600005")), QStringLiteral("600005"),
                                   QStringLiteral("stray")));
    EXPECT_FALSE(store.AddSecurity(32, 0, QStringLiteral("HSCEI"), QStringLiteral("HSCEI")));
    EXPECT_EQ(store.GetCodeListCount(), count);
    EXPECT_EQ(store.LookUp(0), nullptr);
}

TEST_F(CodeServicesTest, LookUpsOfKnownCodes)
{
    EXPECT_EQ(store.GetMarketType(1), 19);
    EXPECT_EQ(store.GetMarketType(QStringLiteral("1000001")), 0);
    EXPECT_EQ(store.GetCodeName(600000), QStringLiteral("名称600000"));
    EXPECT_EQ(store.GetCodeCNum(QStringLiteral("1000001")), QStringLiteral("000001"));
    EXPECT_EQ(store.GetInnerCode(QStringLiteral("10"), QStringLiteral("600000")), QStringLiteral("600000"));
    // The market type decides the offset: for type 0, code 1 becomes 1 + 1000000 = 1000001, while
    // for type 19 it stays 1.
    EXPECT_EQ(store.GetInnerCode(0, 1), QStringLiteral("1000001"));
    EXPECT_EQ(store.GetInnerCode(19, 1), QStringLiteral("1"));
    EXPECT_EQ(store.LookUp(QStringLiteral("9"), QStringLiteral("399001"))->CodeNum, 1399001);
    EXPECT_EQ(store.IntCodeNumToStr(1000001), QStringLiteral("000001"));
    // The last digits are padded to five behind the prefix: 3000700 - 3000000 = 700 gives HK00700.
    EXPECT_EQ(store.AHIntCodeNumToStr(3000700), QStringLiteral("HK00700"));
}

// A feed changes the figures while the code services read them; under
// ThreadSanitizer an unguarded write or read shows here.
TEST_F(CodeServicesTest, TheFeedsChangeTheFiguresWhileTheCodeServicesReadThem)
{
    // The thread copies this shared pointer, so the object lives as long as the feed writes to it.
    const auto stock = store.GetStockData(600000);
    constexpr int Updates = 2000;
    std::thread feed([stock] {
        for (int value = 1; value <= Updates; ++value) {
            stock->SetPrevClose(static_cast<float>(value));
            stock->SetCirculation(static_cast<float>(value));
        }
    });
    const QString code = QStringLiteral("600000");
    double seen = 0;
    bool neverBack = true;
    for (int read = 0; read < Updates; ++read) {
        const double prevClose = store.GetLastPrevClose(code);
        // There is one writer and its values only rise, so a reader may see a value twice but
        // never a smaller one after a larger.
        neverBack = neverBack && prevClose >= seen;
        seen = prevClose;
        store.GetLastCirculation(code);
    }
    // Joining first makes the last write visible, so the checks below must find exactly 2000, a
    // whole number that float holds without rounding.
    feed.join();
    EXPECT_TRUE(neverBack);
    EXPECT_EQ(store.GetLastPrevClose(code), Updates);
    EXPECT_EQ(store.GetLastCirculation(code), Updates);
}

// Unknown codes share one empty object with number 0 and zero prices, so callers get a valid
// pointer without a null check. The identity comparisons matter: a new empty object for each call
// would fail them.
TEST_F(CodeServicesTest, TheEmptyObjectsStandInForUnknownCodes)
{
    const auto stock = store.GetStockData(999999);
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock, store.GetStockData(888888));
    EXPECT_EQ(stock, store.NilStockData());
    EXPECT_EQ(stock->CodeNum, 0);
    EXPECT_EQ(stock->GetNowData().NowPrice, 0);
    // An index is not a stock, and a stock not an index.
    EXPECT_EQ(store.GetStockData(1), stock);
    EXPECT_EQ(store.GetIndexData(600000), store.NilIndexData());
    EXPECT_EQ(store.GetIndexData(1)->CodeNum, 1);
}

// Unlike GetStockData, these lookups give null when the object is of another class. The H lookup
// accepts both 3000700 and 3100700, the A+H lookup just the first.
TEST_F(CodeServicesTest, TheTypedLookUpsGiveNothingForAnotherClass)
{
    EXPECT_TRUE(store.GetNStockData(600000));
    EXPECT_FALSE(store.GetNStockData(3000700));
    EXPECT_TRUE(store.GetAHStockData(3000700));
    EXPECT_TRUE(store.GetHStockData(3000700));
    EXPECT_TRUE(store.GetHStockData(3100700));
    EXPECT_FALSE(store.GetAHStockData(3100700));
    EXPECT_FALSE(store.GetNStockData(999999));
}

TEST_F(CodeServicesTest, MarketTypeInfoOfAnUnknownCodeClearsEveryFlag)
{
    TMarketTypeInfo info;
    auto* bytes = reinterpret_cast<bool*>(&info);
    // Every byte starts as true, so a flag the call fails to clear stays visible, reserved bytes
    // included.
    std::fill(bytes, bytes + sizeof info, true);
    store.MarketTypeInfo(999999, info);
    for (std::size_t byte = 0; byte < sizeof info; ++byte)
        EXPECT_FALSE(bytes[byte]) << "byte " << byte;
}

TEST_F(CodeServicesTest, MarketTypeInfoOfAKnownCodeLeavesTheLastTwoBytes)
{
    TMarketTypeInfo info;
    // Set beforehand to show that a known code leaves this byte alone, whereas an unknown code
    // clears the whole structure.
    info.Reserved24 = true;
    store.MarketTypeInfo(QStringLiteral("1"), info);
    EXPECT_TRUE(info.InIndexList);
    EXPECT_TRUE(info.IsIndex);
    EXPECT_TRUE(info.IsSh);
    EXPECT_FALSE(info.IsShNoIdx);
    EXPECT_TRUE(info.IsTopView);
    EXPECT_FALSE(info.IsSubContract);
    EXPECT_TRUE(info.Reserved24);
}

// The flags come from the type alone, with no security looked up. Type 33 counts as A+H but not as
// IsSz, in line with the by-code answer for 3000002.
TEST_F(CodeServicesTest, MarketTypeInfoByTypeOfShenzhenAPlusH)
{
    TMarketTypeInfo info;
    store.MarketTypeInfoByType(33, info);
    EXPECT_TRUE(info.IsAHCode);
    EXPECT_TRUE(info.IsLevel2Index);
    EXPECT_FALSE(info.IsTopView);
    EXPECT_FALSE(info.IsSz);
}

// The by-type answers read the store's current right, while an object keeps the flag it got when
// it was made. Opening the right therefore changes the first at once and leaves existing objects
// as they were.
TEST_F(CodeServicesTest, TheLevel2RightReachesTheByTypeAnswersAtOnceAndObjectsWhenMadeAgain)
{
    store.SetSysMaker(20);
    EXPECT_FALSE(store.IsLevel2ByType(0));
    store.OpenLevel2();
    EXPECT_TRUE(store.IsLevel2ByType(0));
    EXPECT_TRUE(store.IsLevel2ByType(18));
    EXPECT_FALSE(store.IsLevel2ByType(9));
    EXPECT_FALSE(store.IsLevel2ByType(19));
    // The objects were made without the right.
    EXPECT_FALSE(store.IsLevel2(600000));
    EXPECT_FALSE(store.IsLevel2Index(1));

    PublishedModule remade{{{10, 600000, "600000"}, {19, 1, "000001"}, {19, 4, "000004"}}};
    remade.store->SetSysMaker(10);
    remade.store->OpenLevel2();
    // Added after the right was opened, so these objects carry it. Index 5 shows that the right
    // does not extend to every Shanghai index, even for an object made in time.
    remade.Add({{10, 600036, "600036"}, {19, 11, "000011"}, {19, 5, "000005"}});
    EXPECT_TRUE(remade.store->IsLevel2(600036));
    EXPECT_TRUE(remade.store->IsLevel2Index(11));
    EXPECT_FALSE(remade.store->IsLevel2Index(5));
    EXPECT_TRUE(remade.store->IsLevel2IndexByCodeNum(11));
    EXPECT_FALSE(remade.store->IsLevel2IndexByCodeNum(4));

    // Closing takes effect at once for the answers worked out from the current right.
    remade.store->CloseLevel2();
    EXPECT_FALSE(remade.store->IsLevel2ByType(10));
    EXPECT_FALSE(remade.store->IsLevel2IndexByCodeNum(11));
}

TEST(Edition, FollowsTheLevel2ParametersOfTheAccount)
{
    // Declared first, so the folder is removed after the local pointer to the parameter services
    // is gone.
    QTemporaryDir folder;
    const auto params = std::make_shared<palettehub::TParamServices>(folder.filePath(QStringLiteral("params.dat")));
    servicefakes::Assigned<palettehub::IPlugInParamServices> paramsAssigned(ZorPlugInterface::ParamServices, params);
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> addresses(
        ZorPlugInterface::AddressServices, std::make_shared<servicefakes::NullAddressServices>());

    struct Case {
        const char* shenzhen;
        const char* shanghai;
        int sysMaker;
    };
    // The two switches select the edition: both give 20, Shenzhen alone 0, Shanghai alone 10 and
    // neither 30.
    for (const Case c : {Case{"1", "1", 20}, Case{"1", "0", 0}, Case{"0", "1", 10}, Case{"0", "0", 30}}) {
        params->SetParamValue(QStringLiteral("功能"), QStringLiteral("支持深圳Level2"), QString::fromLatin1(c.shenzhen), false);
        params->SetParamValue(QStringLiteral("功能"), QStringLiteral("支持Level2"), QString::fromLatin1(c.shanghai), false);
        // A new store starts at 20 with an empty text. As the first case also yields 20, it is the
        // text that shows InitSysMaker has run.
        TQuoteStore store;
        EXPECT_EQ(store.GetSysMaker(), 20);
        EXPECT_EQ(store.GetSysMakerStr(), QString());
        store.InitSysMaker();
        EXPECT_EQ(store.GetSysMaker(), c.sysMaker);
        EXPECT_EQ(store.GetSysMakerStr(), QString::number(c.sysMaker));
        EXPECT_TRUE(store.Level2AddrRight);
    }
}

}  // namespace
