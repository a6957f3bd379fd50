// The related-quote grid: its groups per kind of security, its rows from the
// quote store's display rows, and the related-information file's path.
#include "UserDataCopy.h"
#include "RelatedFakes.h"
#include "WindowFixture.h"

#include "IntradayChartL2/parts/RelatedTypeLists.h"
#include "IntradayChartL2/window/RelatedSecurities.h"

#include "GraphKit/newsgrids/PanelRelaInfo.h"
#include "ZorControl/quote/panel/PricePanRela.h"
#include "ZorPlugInterface/database/DatabaseProc.h"

#include "classlib/Paths.h"

#include <QAction>
#include <QDir>

#include <map>

namespace {

using windowtest::FakeRelatedWindow;
using IntradayChartL2::RelaInfoServerPath;
using IntradayChartL2::RltBidInfoOfLine;
using IntradayChartL2::TRelaInfoRequest;
using IntradayChartL2::TRelatedSecurities;
using IntradayChartL2::TRelatedTypeLists;
using IntradayChartL2::TWindowTimer;

// Code numbers drop leading zeros, and Shenzhen codes get a 1 in front: 1399001 is 399001 and
// 10107 is 010107. The market types are those the fixture registers the codes under, and they
// return as prefixes in FRelationCodes, as in 9399001.
constexpr int ShenzhenComponent = 1399001;  // market type 9
constexpr int ShanghaiFund = 500001;        // market type 12
constexpr int ShenzhenFund = 1500001;       // market type 2
constexpr int Warrant = 580001;             // market type 18
constexpr int ShanghaiBond = 10107;         // market type 13
constexpr int ShenzhenBond = 1100213;       // market type 3
// Not added to the store by the fixture, so it serves as a code without a market type.
constexpr int Unlisted = 1999999;

// Joins a TRelatedSecurities to a real grid, a recording window and type lists that a test fills
// in. A test sets lists, chooses the current code, calls the method and reads the groups back from
// the grid's menu.
class RelatedSecuritiesTest : public windowtest::WindowTest {
protected:
    RelatedSecuritiesTest()
    {
        data.store->AddSecurity(9, ShenzhenComponent, QStringLiteral("399001"), QStringLiteral("深证成指"));
        data.store->AddSecurity(12, ShanghaiFund, QStringLiteral("500001"), QStringLiteral("基金金泰"));
        data.store->AddSecurity(2, ShenzhenFund, QStringLiteral("150001"), QStringLiteral("瑞福进取"));
        data.store->AddSecurity(18, Warrant, QStringLiteral("580001"), QStringLiteral("某认购"));
        data.store->AddSecurity(13, ShanghaiBond, QStringLiteral("010107"), QStringLiteral("国债0107"));
        data.store->AddSecurity(3, ShenzhenBond, QStringLiteral("100213"), QStringLiteral("国债0213"));
        // The host widget is the parent and so owns both panes.
        parts.FSGridRelationBid = new GraphKit::TSGridRelationBid(&widgets.host);
        parts.FPanelRelaInfo = new GraphKit::TPanelRelaInfo(&widgets.host);
    }

    // Sets the application's current code, which NavigateCurStock and ReqRelaInfo work from. The
    // data module's slots are separate and are set with ChangCodeNum, as the tests of former names
    // and related codes do.
    void setCurrent(int codeNum) { ZorPlugInterface::CodeNumServices->SetCurCodeNum(QString::number(codeNum)); }
    QStringList captions() const
    {
        QStringList shown;
        GraphKit::TGroupMenu& menu = parts.FSGridRelationBid->GroupMenu();
        for (int item = 0; item < menu.Count(); ++item)
            shown << menu.Item(item)->text();
        return shown;
    }
    // Empty when no group is checked, which also covers a menu without groups.
    QString checkedCaption() const
    {
        const QAction* checked = parts.FSGridRelationBid->GroupMenu().FirstChecked();
        return checked ? checked->text() : QString();
    }

    // The lines by main type, each written as a name followed by its codes. It is declared before
    // typeLists, whose function reads it.
    std::map<int, QStringList> lists;
    // Reads lists at the time of the call, so a test can fill them after the fixture has been
    // built.
    TRelatedTypeLists typeLists{[this](int mainType) {
                                    std::vector<IntradayChartL2::TTypeListRow> rows;
                                    for (const QString& line : lists[mainType]) {
                                        // The lines end in a comma, and skipping empty parts keeps
                                        // that from adding a code 0.
                                        const QStringList items = line.split(u',', Qt::SkipEmptyParts);
                                        // One row for each code, with the name repeated:
                                        // "金泰,500001,600000," becomes 金泰 with 500001 and 金泰 with
                                        // 600000.
                                        for (const QString& code : items.mid(1))
                                            rows.push_back({items.first(), code.toInt()});
                                    }
                                    return rows;
                                },
                                [] { return QHash<QString, QString>(); }};
    FakeRelatedWindow related{*parts.L1VclLOne};
    TRelatedSecurities securities{parts, *dm, related, typeLists};
};

// The group of the current index's own exchange comes first and is checked, and its codes are the
// ones requested.
TEST_F(RelatedSecuritiesTest, AShanghaiIndexShowsTheShanghaiIndicesFirst)
{
    lists[100] = {QStringLiteral("上证,1,"), QStringLiteral("深证,1399001,")};
    setCurrent(windowtest::Composite);
    securities.NavigateCurStock();
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("上证指数"), QStringLiteral("深证指数")}));
    EXPECT_EQ(checkedCaption(), QStringLiteral("上证指数"));
    // Code 1 is padded to six digits behind the market type: 19 and 000001.
    EXPECT_EQ(securities.FRelationCodes(), QStringLiteral("19000001"));
    EXPECT_TRUE(related.calls.contains(FakeRelatedWindow::Timer("RunTimer", TWindowTimer::TmrIndustRelation)));
}

// The lists are the same as for the Shanghai index, so the changed order of the groups comes from
// the current code alone.
TEST_F(RelatedSecuritiesTest, AShenzhenIndexShowsTheShenzhenIndicesFirst)
{
    lists[100] = {QStringLiteral("上证,1,"), QStringLiteral("深证,1399001,")};
    setCurrent(ShenzhenComponent);
    securities.NavigateCurStock();
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("深证指数"), QStringLiteral("上证指数")}));
    EXPECT_EQ(checkedCaption(), QStringLiteral("深证指数"));
    EXPECT_EQ(securities.FRelationCodes(), QStringLiteral("9399001"));
}

// An index needs both exchanges' lines, and one is not enough. The old item is added first so that
// an empty menu means it was cleared, not that nothing had been there.
TEST_F(RelatedSecuritiesTest, ShortIndexOrBondListsLeaveTheGridWithoutGroups)
{
    parts.FSGridRelationBid->AddMenuItem(QStringLiteral("旧"), QStringLiteral("600000"), true);
    lists[100] = {QStringLiteral("上证,1,")};
    setCurrent(windowtest::Composite);
    securities.NavigateCurStock();
    EXPECT_TRUE(captions().isEmpty());
    EXPECT_TRUE(securities.FRelationCodes().isEmpty());

    parts.FSGridRelationBid->AddMenuItem(QStringLiteral("旧"), QStringLiteral("600000"), true);
    // No list was set for the bonds at all, which has to end the same way as one that is too
    // short.
    setCurrent(ShanghaiBond);
    securities.NavigateCurStock();
    EXPECT_TRUE(captions().isEmpty());
    // Covers both halves: without groups neither navigation starts, stops or runs a timer.
    EXPECT_TRUE(related.calls.isEmpty());
}

// Families are matched by whole code and kept in list order. The first is checked, and its codes
// become the request: 12 with 500001 and 10 with 600000.
TEST_F(RelatedSecuritiesTest, AFundShowsEveryFamilyHoldingIt)
{
    // A text search for "500001," would also find the Shenzhen fund 1500001.
    lists[500] = {QStringLiteral("深圳,1500001,"), QStringLiteral("金泰,500001,600000,"), QStringLiteral("其他,500001,")};
    setCurrent(ShanghaiFund);
    securities.NavigateCurStock();
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("金泰"), QStringLiteral("其他")}));
    EXPECT_EQ(checkedCaption(), QStringLiteral("金泰"));
    EXPECT_EQ(parts.FSGridRelationBid->GroupKeys(), (QStringList{QStringLiteral("500001,600000"), QStringLiteral("500001")}));
    EXPECT_EQ(securities.FRelationCodes(), QStringLiteral("12500001,10600000"));
    // The timer is stopped before anything else is asked of the window.
    EXPECT_EQ(related.calls.first(), FakeRelatedWindow::Timer("StopTimer", TWindowTimer::TmrIndustRelation));
}

// In list 700 a line is a family of warrants; in list 21 the name is the warrant's code and the
// code is the share under it. The search in list 21 begins at the second line, so 1000002 on the
// first line is passed over and 600000 on the third is found.
TEST_F(RelatedSecuritiesTest, AWarrantShowsItsFamilyAndItsUnderlyingFromTheSecondLineOn)
{
    lists[700] = {QStringLiteral("认购,580001,"), QStringLiteral("认沽,1580001,")};
    lists[21] = {QStringLiteral("580001,1000002,"), QStringLiteral("580002,600036,"), QStringLiteral("580001,600000,")};
    setCurrent(Warrant);
    securities.NavigateCurStock();
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("权证"), QStringLiteral("正股")}));
    EXPECT_EQ(parts.FSGridRelationBid->GroupKeys(), (QStringList{QStringLiteral("580001"), QStringLiteral("600000")}));

    lists[21] = {QStringLiteral("580001,1000002,")};
    // Supplies a single row for each of the two main types, so the one entry for this warrant is
    // on the first line, where it is not found. The family group remains alone.
    TRelatedTypeLists firstLineOnly([this](int mainType) {
        std::vector<IntradayChartL2::TTypeListRow> rows;
        if (mainType == 21)
            rows.push_back({QStringLiteral("580001"), 1000002});
        if (mainType == 700)
            rows.push_back({QStringLiteral("认购"), Warrant});
        return rows;
    }, [] { return QHash<QString, QString>(); });
    // The current code is still the warrant, so the new object can navigate without setting it
    // again.
    TRelatedSecurities fresh(parts, *dm, related, firstLineOnly);
    fresh.NavigateCurStock();
    EXPECT_EQ(captions(), QStringList{QStringLiteral("权证")});
}

// Both exchanges' groups are always in the menu here, and the current bond decides which comes
// first. Going from one bond to the other rebuilds the menu in the opposite order.
TEST_F(RelatedSecuritiesTest, ABondShowsItsExchangesBondsFirst)
{
    lists[600] = {QStringLiteral("上证债券,10107,"), QStringLiteral("深证债券,1100213,")};
    setCurrent(ShenzhenBond);
    securities.NavigateCurStock();
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("深证债券"), QStringLiteral("上证债券")}));
    // The codes follow the name, whatever its length.
    EXPECT_EQ(parts.FSGridRelationBid->GroupKeys(), (QStringList{QStringLiteral("1100213"), QStringLiteral("10107")}));

    setCurrent(ShanghaiBond);
    securities.NavigateCurStock();
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("上证债券"), QStringLiteral("深证债券")}));
    // 10107 regains its leading zero: 13 and 010107.
    EXPECT_EQ(securities.FRelationCodes(), QStringLiteral("13010107"));
}

// List 901 holds the industries and 903 the concepts. The stock is in both 银行 and 金融, but just the
// first industry is taken, while each concept holding it gets a group.
TEST_F(RelatedSecuritiesTest, AStockShowsItsFirstIndustryAndEveryConcept)
{
    // 1600000 contains the text 600000 but is another code, so 银行甲 must not match.
    lists[901] = {QStringLiteral("银行甲,1600000,"), QStringLiteral("银行,600000,1000001,"),
                  QStringLiteral("金融,600000,")};
    lists[903] = {QStringLiteral("沪股通,600000,"), QStringLiteral("深股通,1000001,"), QStringLiteral("破净,600000,")};
    setCurrent(windowtest::Pufa);
    securities.NavigateCurStock();
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("银行"), QStringLiteral("沪股通"), QStringLiteral("破净")}));
    EXPECT_EQ(checkedCaption(), QStringLiteral("银行"));
    // The 1 in front of a Shenzhen code is replaced by the market type, here 0, so 1000001 becomes
    // 0000001.
    EXPECT_EQ(securities.FRelationCodes(), QStringLiteral("10600000,0000001"));
}

// The industry decides: although 沪股通 holds the stock, no concept group is shown without an
// industry. The item left from before is cleared, and the relation timer is not run.
TEST_F(RelatedSecuritiesTest, AStockInNoIndustryGetsNoGroups)
{
    lists[901] = {QStringLiteral("银行,1000001,")};
    lists[903] = {QStringLiteral("沪股通,600000,")};
    parts.FSGridRelationBid->AddMenuItem(QStringLiteral("旧"), QStringLiteral("1000001"), true);
    setCurrent(windowtest::Pufa);
    securities.NavigateCurStock();
    EXPECT_TRUE(captions().isEmpty());
    EXPECT_FALSE(related.calls.contains(FakeRelatedWindow::Timer("RunTimer", TWindowTimer::TmrIndustRelation)));
}

// The unlisted code has no market type, so it is missing from the request of two codes but still
// takes a row in the grid.
TEST_F(RelatedSecuritiesTest, ChoosingAGroupHandsItsCodesToTheQuoteStore)
{
    securities.FOnBidMenuItemClick(QStringLiteral("600000,1000001,") + QString::number(Unlisted));
    EXPECT_EQ(securities.FRelationCodes(), QStringLiteral("10600000,0000001"));
    // Choosing a group starts the timer and asks nothing else of the window, whereas navigating to
    // a stock runs it.
    EXPECT_EQ(related.calls, QStringList{FakeRelatedWindow::Timer("StartTimer", TWindowTimer::TmrIndustRelation)});
    // What the quote store already has is shown at once.
    const GraphKit::TRltBidInfos& shown = parts.FSGridRelationBid->BidInfos();
    ASSERT_EQ(shown.size(), 3U);  // one row per code asked for, known or not
    EXPECT_EQ(shown[0].Code, QStringLiteral("600000"));
    EXPECT_EQ(shown[0].Name, QStringLiteral("浦发银行"));
    EXPECT_FLOAT_EQ(shown[0].PreClose, 10.5F);
}

// The group's name goes to the end of the address that is entered. A null action, as when no group
// is checked, enters nothing, so one address is recorded for two calls.
TEST_F(RelatedSecuritiesTest, MoreOpensTheSectorPageOfTheCheckedGroup)
{
    QAction item(QStringLiteral("银行"));
    TRelatedSecurities::FOnBidMoreClick(&item);
    TRelatedSecurities::FOnBidMoreClick(nullptr);
    EXPECT_EQ(data.addresses->entered, QStringList{QStringLiteral("分类报价|板块,银行")});
}

TEST(RltBidInfoTest, DisplayRowsBecomeGridLines)
{
    // Large values are stored with 99999 added, so 100001.50 is 2.5 and 99989 is -10. A small
    // value such as 5.00 is taken as it stands, and an empty or unreadable one counts as 0.
    const struct {
        const char* change;
        float expected;
    } changes[] = {{"100001.50", 2.5F}, {"5.00", 5.0F}, {"99999", 0.0F}, {"", 0.0F}, {"abc", 0.0F}, {"99989", -10.0F}};
    for (const auto& c : changes) {
        // By position the cells are code, name, market type, previous close, then the price at
        // index 5 and the change at index 7. Cells 4 and 6 are not checked here.
        const QuoteStore::TGridLine line{"600000", "浦发银行", "10", "10.00", "", "10.25", "", QString::fromUtf8(c.change)};
        EXPECT_FLOAT_EQ(RltBidInfoOfLine(line).ChangeRate, c.expected) << c.change;
    }
    // Each cell is awkward in its own way: a code of eight characters is cut to seven, and a
    // market type that is no number becomes 0.
    const QuoteStore::TGridLine line{"60000012", "一二三四五六七八九", "x", "9.5", "", "9.8", "", "100000"};
    const GraphKit::TRltBidInfo info = RltBidInfoOfLine(line);
    EXPECT_EQ(info.Code, QStringLiteral("6000001"));
    EXPECT_EQ(info.Name, QStringLiteral("一二三四五六七"));  // 15 bytes hold seven characters
    EXPECT_EQ(info.MarketType, 0);
    EXPECT_FLOAT_EQ(info.PreClose, 9.5F);
    EXPECT_FLOAT_EQ(info.Price, 9.8F);
    // A line that ends early must not be read past its end; the missing change counts as 0.
    EXPECT_FLOAT_EQ(RltBidInfoOfLine({"600000"}).ChangeRate, 0.0F);
}

// Without a key the path leads to the security's own file, or to NewsList.Dat for an index; with a
// key, the key becomes the file name in the same folder. Note the lower-case .dat of an index
// item.
TEST_F(RelatedSecuritiesTest, InformationPathsByKindOfSecurity)
{
    const struct {
        int codeNum;
        const char* key;
        const char* path;
    } cases[] = {
        {windowtest::Pufa, "", "KTLV\\GLZX\\股票\\600000\\600000.Dat"},
        {windowtest::ShenzhenB, "", "KTLV\\GLZX\\股票\\200002\\200002.Dat"},
        {windowtest::Pufa, "N123", "KTLV\\GLZX\\股票\\600000\\N123.Dat"},
        {ShanghaiBond, "", "KTLV\\GLZX\\债券\\010107\\010107.Dat"},
        {windowtest::Composite, "", "KTLV\\GLZX\\指数\\NewsList.Dat"},
        {windowtest::Composite, "N9", "KTLV\\GLZX\\指数\\N9.dat"},
        {ShanghaiFund, "", "KTLV\\GLZX\\基金\\500001\\500001.Dat"},
        {Warrant, "", "KTLV\\GLZX\\权证\\580001\\580001.Dat"},
        {windowtest::HangSeng, "", ""},
    };
    for (const auto& c : cases) {
        setCurrent(c.codeNum);
        EXPECT_EQ(securities.ReqRelaInfo(QString::fromUtf8(c.key)), QString::fromUtf8(c.path)) << c.codeNum;
        const QString current = ZorPlugInterface::CodeNumServices->GetCurCodeNum();
        // The code is remembered only when there is a path to ask for. The Hang Seng row, with
        // none, must leave it empty and not keep the code of the row before.
        EXPECT_EQ(securities.FRelaInfoCode(), *c.path ? current : QString()) << c.codeNum;
    }
    setCurrent(windowtest::Pufa);
    securities.ReqRelaInfo(QString());
    ASSERT_TRUE(parts.FPanelRelaInfo->GetData());
    // The request leaves the panel with a list of one empty line, which is not the same as an
    // empty list.
    EXPECT_EQ(*parts.FPanelRelaInfo->GetData(), QStringList{QString()});
}

// Checks RelaInfoServerPath in two directions: keys that are no item ID give no path for a stock
// or an index, and accepted keys, the empty one included, give a path below the folder for all
// five kinds.
TEST(RelaInfoPathTest, OnlyNewsItemIdsAreKeysAndEveryPathStaysInTheInformationFolder)
{
    using TKind = TRelaInfoRequest::TKind;
    // The keys are the news items' IDs: what is no such ID gives no path.
    const char* refused[] = {"..\\..\\Config\\x", "..", "a/b", "a\\b", "C:x", "..\\x", ".", "%2e%2e", "a b", "a\nb", "*"};
    for (const char* key : refused) {
        for (TKind kind : {TKind::Stock, TKind::Index})
            EXPECT_TRUE(RelaInfoServerPath({kind, QStringLiteral("600000"), QString::fromUtf8(key)}).isEmpty()) << key;
    }
    // Every path given stays inside the information folder of the cache.
    const QString cache = QStringLiteral("/data/cache/");
    // The closing slash matters: without it a neighbouring folder whose name merely begins with
    // GLZX would pass the startsWith check.
    const QString folder = QDir::cleanPath(cache + QStringLiteral("KTLV/GLZX")) + u'/';
    for (const char* key : {"", "N1", "a.b", "新闻"}) {
        for (TKind kind : {TKind::Stock, TKind::Bond, TKind::Index, TKind::Fund, TKind::Warrant}) {
            const QString path = RelaInfoServerPath({kind, QStringLiteral("600000"), QString::fromUtf8(key)});
            ASSERT_FALSE(path.isEmpty());
            // The server path uses backslashes, so they are turned round first; cleanPath then
            // resolves any dot parts, and the comparison sees where the path really ends up.
            const QString local = QDir::cleanPath(cache + QString(path).replace(u'\\', u'/'));
            EXPECT_TRUE(local.startsWith(folder)) << local.toStdString();
        }
    }
}

// The main panels of both levels follow slot 0. The second level 1 panel follows slot 1, and only
// while the window shows several charts, so it keeps its old name through the first refresh.
TEST_F(RelatedSecuritiesTest, FormerNamesGoToThePanels)
{
    dm->ChangCodeNum(QString::number(windowtest::Pufa), 0);
    for (ZorControl::TL1Vcl* panel : {parts.L1VclLOne, parts.L1VclLTwo, parts.L2Vcl1})
        panel->SetPreName(QStringLiteral("旧名"));
    securities.RefreshPreName();
    EXPECT_EQ(parts.L1VclLOne->GetPreName(), dm->GetPreName(0));
    EXPECT_EQ(parts.L2Vcl1->GetPreName(), dm->GetPreName(0));
    EXPECT_EQ(parts.L1VclLTwo->GetPreName(), QStringLiteral("旧名"));
    related.multKLine = true;
    dm->ChangCodeNum(QString::number(windowtest::PingAn), 1);
    securities.RefreshPreName();
    EXPECT_EQ(parts.L1VclLTwo->GetPreName(), dm->GetPreName(1));
}

// One row of the code table ties a company's share, B share, convertible bond and warrants
// together. It can be found from any code tried here, and the panels get the row's other codes.
TEST_F(RelatedSecuritiesTest, ThePanelsOfferTheCompanysOtherKnownCodes)
{
    // Has to be open before the insert and stays open to the end of the test, since ResetRelaRect
    // is called with its row in place.
    testsupport::UserDataCopy users;
    ASSERT_TRUE(users.Open());
    // ExecSQL returns the number of rows changed. Anything but 1 stops the test, as the later
    // checks depend on this row.
    ASSERT_EQ(ZorPlugInterface::UserDataServices->ExecSQL(
                  QStringLiteral("insert into CODELISTFROMLIST (CLFXH, ACODENUM, BCODENUM, KZZCODENUM, QYZCODENUM, "
                                 "HCODENUM, RGOUCODENUM, RGUCODENUM) values (1, ?, ?, ?, '', '', ?, '')"),
                  {QString::number(windowtest::Pufa), QString::number(windowtest::ShanghaiB), QStringLiteral("110059"),
                   QStringLiteral("580002,580001")}),
              1);
    ZorControl::TPricePanRela& levelOne = *parts.L1VclLOne->PricePanRela;
    ZorControl::TPricePanRela& levelTwo = *parts.L2Vcl1->PricePanRela;

    dm->ChangCodeNum(QString::number(windowtest::Pufa), 0);
    securities.ResetRelaRect();
    // The share itself and the convertible bond the code table does not know are left out.
    EXPECT_EQ(levelOne.GetRelaList(), QStringList{QString::number(windowtest::ShanghaiB)});
    // The panels of both levels get the same list, whichever of them is on show.
    EXPECT_EQ(levelTwo.GetRelaList(), levelOne.GetRelaList());

    // A warrant is found among its company's warrants.
    dm->ChangCodeNum(QString::number(Warrant), 0);
    // The warrants are stored as one comma-separated text, and 580001 is its second entry, so the
    // search must look inside the text. The other warrant, 580002, is unknown to the store and is
    // left out.
    securities.ResetRelaRect();
    EXPECT_EQ(levelOne.GetRelaList(),
              (QStringList{QString::number(windowtest::Pufa), QString::number(windowtest::ShanghaiB)}));

    // Moving on to a code without relatives must empty the list left by the warrant.
    dm->ChangCodeNum(QString::number(windowtest::HangSeng), 0);
    securities.ResetRelaRect();
    EXPECT_TRUE(levelOne.GetRelaList().isEmpty());
    EXPECT_FALSE(levelOne.GetIsHCode());
}

}  // namespace
