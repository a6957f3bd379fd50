// The level-2 panel's short-line list: new signals appended once, funds and
// warrants left out.
#include "IntradayChartL2/shortline/ShortLineList.h"
#include "IntradayChartL2/shortline/ShortLinePanel.h"

#include "ZorControl/quote/panel/L1Vcl.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace IntradayChartL2;

// Feeds hand-built signals through TShortLineList::Merge and ShowShortLineSignals and checks which
// lines are kept, in what order and with which fields. The list tests read the return value of
// Merge and Items(). The panel tests share one list and one TL1Vcl through a fixture, because what
// the panel shows decides what the next batch extends. A fake code service says which codes are
// funds or warrants, so no code table is needed.
constexpr int Pufa = 600000, Fund = 510050, Warrant = 580000;

class FakeCodes : public IShortLineCodes {
public:
    bool IsFundOrWarrant(int codeNum) override { return codeNum == Fund || codeNum == Warrant; }
    QString CodeName(int codeNum) override { return QStringLiteral("N%1").arg(codeNum); }
};

TL2ShortTrvItemEx Signal(int code, int time, int kind, int count)
{
    TL2ShortTrvItemEx signal;
    signal.CodeNum = code;
    signal.Time = time;
    signal.Odertype = kind;
    signal.TraCount = count;
    return signal;
}

// Reduces the lines to their times in list order, so one comparison catches a wrong order, a lost
// line and a duplicate.
std::vector<int> TimesOf(const TUIBillShortLineDynArray& lines)
{
    std::vector<int> times;
    for (const TUIBillShortLine& line : lines)
        times.push_back(line.Moment);
    return times;
}

TEST(ShortLineListTest, SignalsAreAppendedOnceInArrivalOrder)
{
    FakeCodes codes;
    TShortLineList list;
    // Merge returns how many lines it added. 93002 comes before 93001 here, so a list sorted by
    // time would fail the check on Items() below.
    EXPECT_EQ(list.Merge({Signal(Pufa, 93002, 5, 100), Signal(Pufa, 93001, 1, 100)}, codes), 2);
    // Equal but for one field each: a new signal; equal in all four: listed already.
    EXPECT_EQ(list.Merge({Signal(Pufa, 93002, 5, 100), Signal(Pufa, 93002, 6, 100), Signal(Pufa, 93002, 5, 101),
                          Signal(600004, 93002, 5, 100), Signal(Pufa, 93003, 5, 100), Signal(Pufa, 93003, 5, 100)},
                         codes),
              4);
    // Two lines from the first batch, then kind 6, count 101 and code 600004, all at 93002, then
    // 93003 once although both copies came in the same batch.
    EXPECT_EQ(TimesOf(list.Items()), (std::vector<int>{93002, 93001, 93002, 93002, 93002, 93003}));
    const TUIBillShortLine& first = list.Items().front();
    EXPECT_EQ(first.CodeName, QStringLiteral("N600000"));
    EXPECT_EQ(first.Kind, 5);
    EXPECT_EQ(first.Volume, 100.0f);
}

TEST(ShortLineListTest, CodeZeroFundsAndWarrantsAreLeftOut)
{
    FakeCodes codes;
    TShortLineList list;
    // FakeCodes does not call code 0 a fund or warrant, so its rejection has to come from Merge
    // itself.
    EXPECT_EQ(list.Merge({Signal(0, 93001, 5, 1), Signal(Fund, 93001, 5, 1), Signal(Warrant, 93001, 5, 1)}, codes), 0);
    EXPECT_TRUE(list.Items().empty());
}

class ShortLinePanelTest : public ::testing::Test {
protected:
    FakeCodes codes;
    TShortLineList list;
    ZorControl::TL1Vcl panel;
};

TEST_F(ShortLinePanelTest, ABatchOfFundsAndWarrantsLeavesThePanelAlone)
{
    const TUIBillShortLineDynArray shown = {{QStringLiteral("A"), Pufa, 93001, 1, 100}};
    panel.SetShortLineList(shown);
    panel.SetShortLineTop(0);
    // The fund is dropped and the other signal equals the line already shown, so the batch brings
    // nothing new.
    ShowShortLineSignals({Signal(Fund, 93002, 5, 1), Signal(Pufa, 93001, 1, 100)}, list, panel, codes);
    EXPECT_EQ(TimesOf(panel.GetShortLineList()), std::vector<int>{93001});
}

// A panel emptied or filtered elsewhere is what the next batch extends.
TEST_F(ShortLinePanelTest, ThePanelsOwnChangesAreTakenOver)
{
    ShowShortLineSignals({Signal(Pufa, 93001, 1, 100), Signal(Pufa, 93002, 5, 100)}, list, panel, codes);
    EXPECT_EQ(TimesOf(panel.GetShortLineList()), (std::vector<int>{93001, 93002}));
    panel.ClearShortLine();
    // 93001 is accepted a second time because the panel was emptied in between, and 93002 must not
    // come back from the list's earlier content.
    ShowShortLineSignals({Signal(Pufa, 93001, 1, 100), Signal(Pufa, 93003, 6, 100)}, list, panel, codes);
    EXPECT_EQ(TimesOf(panel.GetShortLineList()), (std::vector<int>{93001, 93003}));
}

}  // namespace
