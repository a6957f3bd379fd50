// The industry panes: the industry index lines, the overlay check boxes of
// the industry grid, its double-click and the member grid's dock button.
#include "RelatedFakes.h"
#include "WindowFixture.h"

#include "IntradayChartL2/parts/RelatedTypeLists.h"
#include "IntradayChartL2/window/IndustryPanes.h"

#include "QuoteStore/rankings/IndustryIndex.h"

#include "classlib/ClientDataSet.h"

namespace {

using windowtest::FakeRelatedWindow;
using IntradayChartL2::CheckIndustryOverlay;
using IntradayChartL2::TIndustryPanes;
using IntradayChartL2::TOverlayCheck;
using IntradayChartL2::TWindowTimer;
using TAction = TOverlayCheck::TAction;

// Turns Latin-1 literals into the QStringList that CheckIndustryOverlay takes, so the table below
// can hold plain codes.
QStringList OverlayCodes(std::initializer_list<const char*> codes)
{
    QStringList list;
    for (const char* code : codes)
        list << QString::fromLatin1(code);
    return list;
}

// Each row gives the codes already overlaid and the code being checked; the shown code is 600000
// throughout. Only the Overlay action returns a code list; the refusals and RemoveAll leave it
// empty, so the caller must look at the action before it uses the codes.
TEST(IndustryOverlayTest, CheckMatrix)
{
    // With nothing overlaid, the shown code goes in front of the new one: {} with 880001 gives
    // "600000,880001". The limit is five codes: four plus 880002 makes five and passes, five plus
    // 880002 is refused. A code already in the list is taken out: 600000,880001,880002 with 880001
    // leaves "600000,880002". If it was the sole code, the action is RemoveAll.
    const struct {
        QStringList overlaid;
        const char* code;
        TAction action;
        const char* codes;
    } cases[] = {
        {{}, "600000", TAction::Refuse, ""},  // the current code alone
        {{}, "880001", TAction::Overlay, "600000,880001"},
        {OverlayCodes({"600000", "880001"}), "880002", TAction::Overlay, "600000,880001,880002"},
        {OverlayCodes({"a", "b", "c", "d"}), "880002", TAction::Overlay, "a,b,c,d,880002"},
        {OverlayCodes({"a", "b", "c", "d", "e"}), "880002", TAction::RefuseTooMany, ""},
        {OverlayCodes({"a", "b", "c", "d", "e", "f"}), "880002", TAction::RefuseTooMany, ""},
        {OverlayCodes({"880001"}), "880001", TAction::RemoveAll, ""},
        {OverlayCodes({"600000", "880001", "880002"}), "880001", TAction::Overlay, "600000,880002"},
        {OverlayCodes({"600000", "880001"}), "600000", TAction::Refuse, ""},  // the current code stays
    };
    for (const auto& c : cases) {
        const TOverlayCheck check = CheckIndustryOverlay(c.overlaid, QString::fromLatin1(c.code), QStringLiteral("600000"));
        EXPECT_EQ(check.action, c.action) << c.overlaid.join(u',').toStdString() << " + " << c.code;
        EXPECT_EQ(check.codes, QString::fromLatin1(c.codes)) << c.overlaid.join(u',').toStdString() << " + " << c.code;
    }
}

// Some figures are rescaled for display and others are only formatted: 0.0312 becomes 3.12 and
// 0.125 becomes 12.50 (times 100), while 150 becomes 1.50 (divided by 100). The counts 12 and 7
// share one column as "12/7", and the last figure, 3, does not appear in the line.
TEST(IndustryIndexLineTest, FiguresInTheirUnits)
{
    const QuoteStore::TIndustryIndex industry{880001, 1234.5F, 1.25F, 0.0312F, 150.0F, 10.5F, 0.125F, 18.75F, 12, 7, 3};
    EXPECT_EQ(IntradayChartL2::IndustryIndexLine(industry, QStringLiteral("880001")),
              QStringLiteral("880001\t1234.5000\t1.2500\t3.12\t1.50\t10.50\t12.50\t18.75\t12/7"));
}

class IndustryPanesTest : public windowtest::WindowTest {
protected:
    // Rows 0 to 2 of the index grid hold 880001 to 880003, and the tests address industries by
    // these row numbers. The code is the text before the first tab of a line.
    IndustryPanesTest()
    {
        data.store->AddSecurity(19, 880002, QStringLiteral("880002"), QStringLiteral("银行指数"));
        ZorPlugInterface::CodeNumServices->SetCurCodeNum(QString::number(windowtest::Composite));
        parts.FSGridIndustIdx->SetData({QStringLiteral("880001\t1.0"), QStringLiteral("880002\t2.0"),
                                        QStringLiteral("880003\t3.0")});
    }
    // Fills the chart's overlay slots from 0 upwards. Slots past the end of the list are not
    // touched, so a shorter list after a longer one would leave old codes behind.
    void overlay(std::initializer_list<const char*> codes)
    {
        int slot = 0;
        for (const char* code : codes)
            parts.MinuteVcl1->SetMultStock(slot++, QString::fromLatin1(code));
    }
    // Plays a click on a row's check box. The handler reports a refusal through its second
    // argument, which starts as false, so the result is also true when the handler does nothing,
    // as for a row that does not exist.
    bool check(int row)
    {
        bool refused = false;
        panes.FOnIndustIndexCheckedChanged(row, refused);
        return !refused;
    }

    // Both callbacks return nothing, so no industry has a board here; the test that needs members
    // builds its own lists.
    IntradayChartL2::TRelatedTypeLists typeLists{[](int) { return std::vector<IntradayChartL2::TTypeListRow>(); },
                                                 [] { return QHash<QString, QString>(); }};
    FakeRelatedWindow industry{*parts.L1VclLOne};
    QStringList messages;
    // The panes are built from parts, industry and typeLists, so this member must stay declared
    // after them. Messages are kept as "caption|text".
    TIndustryPanes panes{parts, industry, typeLists,
                         [this](const QString& text, const QString& caption) { messages << caption + u'|' + text; }};
};

TEST_F(IndustryPanesTest, CheckingAnIndustryOverlaysItWithTheShownCodes)
{
    EXPECT_TRUE(check(1));
    // The overlay is requested by entering a mode word and the code list as an address; the shown
    // code 000001 comes first.
    EXPECT_EQ(data.addresses->entered, QStringList{QStringLiteral("多股多日|000001,880002")});
    EXPECT_EQ(industry.calls, QStringList{QStringLiteral("SetDelMultStockEnabled(1)")});

    // The slots are set by hand, with 880002 in two of them. The address entered below names it
    // once, so duplicates are dropped before 880001 is added.
    overlay({"000001", "880002", "880002"});
    bool checked = false;
    panes.IndustGetStrProcOk(QStringLiteral("880002"), checked);
    EXPECT_TRUE(checked);
    // The variable is still true from the call before, so this shows that the handler writes false
    // for a code that is not overlaid and does not just leave the value alone.
    panes.IndustGetStrProcOk(QStringLiteral("880001"), checked);
    EXPECT_FALSE(checked);
    EXPECT_TRUE(check(0));
    EXPECT_EQ(data.addresses->entered.last(), QStringLiteral("多股多日|000001,880002,880001"));
}

TEST_F(IndustryPanesTest, ASixthOverlayIsRefusedWithAMessage)
{
    // Five codes count as full with the shown code 000001 among them, so row 0 would be the sixth.
    overlay({"000001", "1", "2", "3", "4"});
    EXPECT_FALSE(check(0));
    EXPECT_EQ(messages, QStringList{QStringLiteral("提示信息|最多只能叠加5只股票")});
    EXPECT_TRUE(data.addresses->entered.isEmpty());
}

TEST_F(IndustryPanesTest, UncheckingTheOnlyOverlaidIndustryRemovesAllOverlays)
{
    // Unchecking the sole overlaid code goes through N43Click and enters no address, unlike the
    // removal of one code among several.
    overlay({"880003"});
    EXPECT_TRUE(check(2));
    EXPECT_EQ(industry.calls, QStringList{QStringLiteral("N43Click")});
    EXPECT_TRUE(data.addresses->entered.isEmpty());
    EXPECT_TRUE(check(7));  // no such line: nothing happens
    EXPECT_EQ(industry.calls.size(), 1);
}

TEST_F(IndustryPanesTest, ADoubleClickedIndustryBecomesTheCurrentCode)
{
    panes.FOnIndustIndexDblClick(QStringLiteral("880002"));
    EXPECT_EQ(ZorPlugInterface::CodeNumServices->GetCurCodeNum(), QStringLiteral("880002"));
    EXPECT_EQ(data.addresses->entered, QStringList{QStringLiteral("分时走势|880002")});
    // The whole list is compared, so the order counts too: the double-click mark is set first,
    // then the timer is started and run at once.
    EXPECT_EQ(industry.calls,
              (QStringList{QStringLiteral("SetIndustDblClicked(1)"),
                           FakeRelatedWindow::Timer("StartTimer", TWindowTimer::TmrIndustIdxRelaBid),
                           FakeRelatedWindow::Timer("RunTimer", TWindowTimer::TmrIndustIdxRelaBid)}));
}

TEST_F(IndustryPanesTest, TheDockButtonHidesBothGrids)
{
    windowtest::ChartGlobalsGuard globals;
    // Both grids are shown first, so that isHidden can be true below only through the click. It
    // reads the grid's own state, whether or not the parent window is on screen.
    parts.FSGridIndustIdx->show();
    parts.FSGridIndustBid->show();
    panes.FOnIndustBidDockClicked();
    EXPECT_EQ(GraphKit::GHideTradeAnaly, 1);
    EXPECT_TRUE(parts.FSGridIndustIdx->isHidden());
    EXPECT_TRUE(parts.FSGridIndustBid->isHidden());
    EXPECT_TRUE(parts.FCompositeTabs->DockClicked);
    EXPECT_EQ(industry.calls, QStringList{QStringLiteral("Panel1Resize")});
}

// The data centre with the members of industry boards.
class BoardStore : public QuoteStore::TQuoteStore {
public:
    // Answers each request with the same two members and notes what was asked as
    // "board|block|file".
    QByteArray GetBoardData(const QString& board, const QString& block, const QString& file) override
    {
        asked << board + u'|' + block + u'|' + file;
        classlib::ClientDataSet members;
        members.setFieldDefs({{QStringLiteral("CodeNum"), classlib::FieldType::Integer}});
        for (int codeNum : {windowtest::Pufa, windowtest::PingAn})
            members.appendRecord({codeNum});
        return members.saveToPacket();
    }

    QStringList asked;
};

TEST_F(IndustryPanesTest, TheFirstIndustryShownIsHighlightedWithItsMembers)
{
    const auto store = std::make_shared<BoardStore>();
    store->AddSecurity(10, windowtest::Pufa, QStringLiteral("600000"), QStringLiteral("浦发银行"));
    store->AddSecurity(0, windowtest::PingAn, QStringLiteral("000001"), QStringLiteral("平安银行"));
    store->AddSecurity(19, 880001, QStringLiteral("880001"), QStringLiteral("银行指数"));
    store->AddSecurity(19, 880002, QStringLiteral("880002"), QStringLiteral("地产指数"));
    // The service is global and outlives this test, which is why the fixture's store is put back
    // on the last line.
    ZorPlugInterface::CodeNumServices.set(store);
    // Only 880001 has a board; its name, BK0475, turns up in the request checked below.
    IntradayChartL2::TRelatedTypeLists boards([](int) { return std::vector<IntradayChartL2::TTypeListRow>(); },
                                              [] { return QHash<QString, QString>{{"880001", "BK0475"}}; });
    TIndustryPanes withBoards(parts, industry, boards);

    // 1999999 was not added to the store, so three industries give two lines.
    const QuoteStore::TIndustryIndexes industries{
        {880001, 1000, 1, 0.01F, 10, 9, 0.1F, 12, 3, 2, 1}, {1999999, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {880002, 900, -1, 0.02F, -10, 8, 0.2F, 11, 1, 4, 0}};
    withBoards.ShowIndustries(industries);
    EXPECT_EQ(parts.FSGridIndustIdx->GetData()->Count(), 2);  // the unknown code has no line
    EXPECT_EQ(parts.FSGridIndustIdx->ActiveCode(), QStringLiteral("880001"));
    EXPECT_EQ(store->asked, QStringList{QStringLiteral("905|BK0475|IndustryList.Dat")});
    // Each member is written as its market number followed by its code: 10 and 600000 give
    // "10600000", 0 and 000001 give "0000001".
    EXPECT_EQ(withBoards.FIndustCodes(), QStringLiteral("10600000,0000001"));
    EXPECT_EQ(industry.calls, (QStringList{FakeRelatedWindow::Timer("StartTimer", TWindowTimer::TmrIndustIdxRelaBid),
                                           FakeRelatedWindow::Timer("RunTimer", TWindowTimer::TmrIndustIdxRelaBid)}));

    // Later lists keep the industry the user chose.
    parts.FSGridIndustIdx->SetActiveCode(QStringLiteral("880002"));
    // An active code that is still listed is kept, and no second request for members goes out: the
    // count of asked stays at 1.
    withBoards.ShowIndustries(industries);
    EXPECT_EQ(parts.FSGridIndustIdx->ActiveCode(), QStringLiteral("880002"));
    EXPECT_EQ(store->asked.size(), 1);
    ZorPlugInterface::CodeNumServices.set(data.store);
}

}  // namespace
