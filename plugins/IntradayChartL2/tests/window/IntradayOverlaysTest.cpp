// The intraday chart's overlays and days: the overlay list, the market index
// and the warrant with the five-overlay rule, the current code and the index
// kept in the overlays, the menu items and the overlay labels.
#include "WindowFixture.h"

#include "CodeNumFakes.h"
#include "ServiceFakes.h"

#include "IntradayChartL2/parts/IntradayOverlaysWindow.h"
#include "IntradayChartL2/window/IntradayOverlays.h"
#include "IntradayChartL2/window/MultDayMinutes.h"

#include <QMap>

#include <optional>

#include <vector>

namespace {

using namespace windowtest;
using IntradayChartL2::TIntradayOverlays;
using IntradayChartL2::TMultDayMinutes;

// Shenzhen codes carry 1000000 in front of the six digits, so the security listed as 399001 is the
// number 1399001 here, while Shanghai codes such as 600000 keep their plain value.
constexpr int ShenzhenIndex = 1399001;

// Stands in for the window and writes each request down as text in the order it comes, so a test
// can compare the whole list and catch a wrong order or an extra call as well as a lacking one.
// GetDisplayType is answered from a field and is not recorded.
class FakeOverlaysWindow : public IntradayChartL2::IIntradayOverlaysWindow {
public:
    int GetDisplayType() override { return displayType; }
    void UpdateData() override { calls << QStringLiteral("UpdateData"); }
    void ReqMultStock() override { calls << QStringLiteral("ReqMultStock"); }
    void MinuteMultStock() override { calls << QStringLiteral("MinuteMultStock"); }
    void ChangeToMinuteDisplay(int codeNum) override { calls << QStringLiteral("ChangeToMinuteDisplay %1").arg(codeNum); }
    // The bool goes into the text as a number, so the tests look for 1 or 0 and not for true or
    // false.
    void SetDelMultStockEnabled(bool value) override { calls << QStringLiteral("SetDelMultStockEnabled %1").arg(value); }
    int Zor_MessageBox(const QString& text, const QString& caption, int buttons, int icon) override
    {
        // Text and caption are put in by one arg call, so a percent mark in the text cannot
        // swallow the caption; the two numbers then fill the places left, lowest first.
        calls << QStringLiteral("Zor_MessageBox %1|%2|%3|%4").arg(text, caption).arg(buttons).arg(icon);
        return 0;
    }

    int displayType = 0;
    QStringList calls;
};

// The code service as the overlays ask it: Shenzhen codes, warrants and their
// names, the current code.
class OverlayCodeNumServices : public servicefakes::NullCodeNumServices {
public:
    using NullCodeNumServices::GetCodeName;
    using NullCodeNumServices::GetWarrantFromACode;
    using NullCodeNumServices::IsSz;
    // Whole-number division: 1000001 and 1399001 give 1, 600000 gives 0.
    bool IsSz(int codeNum) override { return codeNum / 1000000 == 1; }
    // A code that is not in the map yields an empty string, which is how a test says that a stock
    // has no warrant. GetCodeName answers an unknown name the same way.
    QString GetWarrantFromACode(int codeNum) override { return warrants.value(codeNum); }
    QString GetCodeName(const QString& codeNum) override { return names.value(codeNum); }
    QString GetCurCodeNum() override { return current; }
    void SetCurCodeNum(const QString& codeNum) override { current = codeNum; }

    QMap<int, QString> warrants;
    QMap<QString, QString> names;
    QString current;
};

// The members are built in the order they are declared and hold references to one another:
// multDays needs chart, and overlays needs multDays and overlaysWindow. Moving overlays above them
// would hand it objects that are not built yet. Being declared last, codes_ is destroyed first,
// while the fake service and the overlays still exist.
class IntradayOverlaysTest : public WindowTest {
protected:
    IntradayOverlaysTest()
    {
        data.store->AddSecurity(9, ShenzhenIndex, QStringLiteral("399001"), QStringLiteral("深证成指"), 10000.0F);
    }

    // The page shows the code; from then on the overlays ask the fake code service.
    void Show(int codeNum)
    {
        dm->ChangCodeNum(QString::number(codeNum), 0);
        chart.SetCodeNum(QString::number(codeNum));
        // The fake goes in after the change of code, so that first change does not run against its
        // empty maps. The optional keeps the assignment until the fixture ends.
        codes_.emplace(ZorPlugInterface::CodeNumServices, fakeCodes);
    }
    void Fill(const QStringList& shown)
    {
        // Slots past the end of the list are written empty, so nothing of an earlier table row
        // stays behind. Codes beyond the slot count are dropped.
        for (int slot = 0; slot < ZorControl::MinuteSlotCount; ++slot)
            chart.SetMultStock(slot, slot < shown.size() ? shown[slot] : QString());
    }
    QStringList Slots() const
    {
        QStringList shown;
        for (int slot = 0; slot < ZorControl::MinuteSlotCount; ++slot)
            shown << chart.GetMultStock(slot);
        // Empty slots are cut at the end only: an empty slot between two codes stays in the list
        // as an empty string and fails the comparison. The emptiness test comes first because
        // last() needs an element.
        while (!shown.isEmpty() && shown.last().isEmpty())
            shown.removeLast();
        return shown;
    }
    bool Asked(const QString& call) const { return overlaysWindow.calls.contains(call); }

    ZorControl::TMinuteVcl& chart = *parts.MinuteVcl1;
    FakeOverlaysWindow overlaysWindow;
    TMultDayMinutes multDays{chart, *parts.FTechIndexTabs, *dm, window};
    TIntradayOverlays overlays{parts, *dm, multDays, overlaysWindow};
    const std::shared_ptr<OverlayCodeNumServices> fakeCodes = std::make_shared<OverlayCodeNumServices>();

private:
    std::optional<servicefakes::Assigned<ZorPlugInterface::ICodeNumServices>> codes_;
};

// Must match the text that the fake's Zor_MessageBox builds, character for character, since Asked
// compares whole entries: text, caption, buttons 0, icon 128.
const QString LimitMessage = QStringLiteral("Zor_MessageBox 最多只能叠加5只股票|提示信息|0|128");

// The limit counts overlays before the index is added, with the current code among them. Five that
// include 600000 take 000001 as the sixth; five without it would need two more, so neither is
// added and the message appears.
TEST_F(IntradayOverlaysTest, TheMarketIndexJoinsTheCurrentCodeWithinFiveOverlays)
{
    const QStringList five = {"600036", "600016", "1000002", "601398", "601988"};
    const struct {
        const char* name;
        int current;
        QStringList before;
        QStringList after;
        bool refused;
    } cases[] = {
        {"none yet", Pufa, {}, {"600000", "000001"}, false},
        {"a Shenzhen code takes its own index", PingAn, {}, {"1000001", "1399001"}, false},
        {"the current code overlaid already", Pufa, {"600000"}, {"600000", "000001"}, false},
        {"five with the current code: the index is the sixth", Pufa,
         {"600000", "600036", "600016", "1000002", "601398"}, {"600000", "600036", "600016", "1000002", "601398", "000001"},
         false},
        {"five without the current code", Pufa, five, five, true},
        {"six", Pufa, five + QStringList{"600000"}, five + QStringList{"600000"}, true},
        {"the index overlaid already: only the current code", Pufa, {"000001"}, {"000001", "600000"}, false},
    };
    Show(Pufa);
    for (const auto& c : cases) {
        overlaysWindow.calls.clear();
        // The rows share one chart and a successful call sets both flags, so they are put back for
        // each row; otherwise a refused row would still find them true.
        chart.MultIndex = false;
        chart.SetMultStockMultDays(false);
        // The current code is switched in the data module alone, without another chart.SetCodeNum.
        // The PingAn row thus expects 1000001 and its index while the chart was last given Pufa.
        dm->ChangCodeNum(QString::number(c.current), 0);
        Fill(c.before);

        overlays.AddMultIndex();

        EXPECT_EQ(Slots(), c.after) << c.name;
        EXPECT_EQ(Asked(LimitMessage), c.refused) << c.name;
        const QString index = c.current == PingAn ? QStringLiteral("1399001") : QStringLiteral("000001");
        // The flags and the refresh depend on the index itself being new. With 000001 overlaid
        // before, the slots still gain 600000, yet this is false and no UpdateData is expected.
        const bool indexAdded = !c.refused && !c.before.contains(index);
        EXPECT_EQ(chart.MultIndex, indexAdded) << c.name;
        EXPECT_EQ(chart.MultStockMultDays, indexAdded) << c.name;
        EXPECT_EQ(Asked(QStringLiteral("UpdateData")), indexAdded) << c.name;
    }
}

TEST_F(IntradayOverlaysTest, SeveralDaysAreAskedForTheCurrentCodeAfterAnOverlay)
{
    Show(Pufa);
    chart.SetMinuteGraphDays(3);
    overlays.AddMultIndex();
    // Comparing the whole list fixes the order: the display change for the code comes before the
    // refresh, and each happens once.
    EXPECT_EQ(overlaysWindow.calls, (QStringList{QStringLiteral("ChangeToMinuteDisplay %1").arg(Pufa), "UpdateData"}));
}

// The warrant is checked before any slot is touched: with no warrant, no name or the warrant
// already overlaid, even the current code is not added. This differs from the market index, where
// the current code still joins when the index is there.
TEST_F(IntradayOverlaysTest, TheWarrantJoinsTheCurrentCodeWhenItHasAName)
{
    const struct {
        const char* name;
        QString warrants;
        QStringList before;
        QStringList after;
        bool added;
    } cases[] = {
        {"the first warrant of the list", "580001,580002", {}, {"600000", "580001"}, true},
        {"the current code overlaid already", "580001", {"600036", "600000"}, {"600036", "600000", "580001"}, true},
        {"no warrant", "", {}, {}, false},
        {"a warrant without a name", "580009", {}, {}, false},
        {"the warrant overlaid already", "580001", {"580001"}, {"580001"}, false},
    };
    Show(Pufa);
    // One name is known, so 580009 is the warrant without a name, and 580002 would be refused too
    // if it were picked from the list instead of 580001.
    fakeCodes->names = {{"580001", "宝钢CWB1"}};
    for (const auto& c : cases) {
        overlaysWindow.calls.clear();
        chart.MultStockWarrant = false;
        fakeCodes->warrants = {{Pufa, c.warrants}};
        Fill(c.before);

        overlays.AddWarrantToStockRela();

        EXPECT_EQ(Slots(), c.after) << c.name;
        EXPECT_EQ(chart.MultStockWarrant, c.added) << c.name;
        EXPECT_EQ(Asked(QStringLiteral("ReqMultStock")), c.added) << c.name;
    }

    Fill({"600036", "600016", "1000002", "601398", "601988"});
    fakeCodes->warrants = {{Pufa, "580001"}};
    overlays.AddWarrantToStockRela();
    EXPECT_TRUE(Asked(LimitMessage));
    // Slot 5 is the sixth and last. One place was free, but the current code and the warrant need
    // two, so it stays empty.
    EXPECT_EQ(chart.GetMultStock(5), QString());
}

TEST_F(IntradayOverlaysTest, TheOverlayListFillsTheSlotsInOrderAndADotSwitchesOverlaysOff)
{
    Show(Pufa);
    Fill({"600036", "600016", "1000002", "601398"});
    overlays.SetMultStockMultDays(true, QStringLiteral("600000,1399001"));
    // Four slots were filled before and the list has two codes, so slots 2 and 3 must have been
    // emptied and not left with 1000002 and 601398.
    EXPECT_EQ(Slots(), (QStringList{"600000", "1399001"}));
    EXPECT_TRUE(chart.MultStockMultDays);
    EXPECT_EQ(overlaysWindow.calls, QStringList{"ReqMultStock"});

    chart.MultIndex = true;
    chart.MultStockWarrant = true;
    overlaysWindow.calls.clear();
    // The dot wins over the true passed with it: the overlays go off, the index and warrant flags
    // with them, and nothing is requested.
    overlays.SetMultStockMultDays(true, QStringLiteral("."));
    EXPECT_EQ(Slots(), QStringList());
    EXPECT_FALSE(chart.MultStockMultDays);
    EXPECT_FALSE(chart.MultIndex);
    EXPECT_FALSE(chart.MultStockWarrant);
    EXPECT_TRUE(overlaysWindow.calls.isEmpty());
}

TEST_F(IntradayOverlaysTest, MoreCodesThanSlotsFillEverySlot)
{
    Show(Pufa);
    chart.SetMinuteGraphDays(2);
    overlays.SetMultStockMultDays(true, QStringLiteral("600000,600036,600016,1000002,601398,601988,601288"));
    // Seven codes meet six slots: 601288 is dropped without the limit message, as the exact call
    // list below shows. With two days set, the display change comes before the overlay request.
    EXPECT_EQ(Slots(), (QStringList{"600000", "600036", "600016", "1000002", "601398", "601988"}));
    EXPECT_EQ(overlaysWindow.calls,
              (QStringList{QStringLiteral("ChangeToMinuteDisplay %1").arg(Pufa), "ReqMultStock"}));
}

// Slot 0 is overwritten, not pushed down: 600036 gives way to 1000001 and 000001 keeps slot 1. A
// current code found in a later slot leaves the list as it is.
TEST_F(IntradayOverlaysTest, TheCurrentCodeTakesSlotZeroOnlyWhenNotOverlaid)
{
    Show(PingAn);
    const struct {
        QStringList before;
        QStringList after;
    } cases[] = {
        {{"600036", "000001"}, {"1000001", "000001"}},
        {{"600036", "1000001"}, {"600036", "1000001"}},
        {{}, {"1000001"}},
    };
    for (const auto& c : cases) {
        Fill(c.before);
        overlays.UpdateCurrMultStock(QString::number(PingAn));
        EXPECT_EQ(Slots(), c.after) << c.before.join(u',').toStdString();
    }
}

// The old index is replaced in its own slot, so the order of the other overlays holds. When the
// new index is already overlaid the old one stays, which avoids having 1399001 twice.
TEST_F(IntradayOverlaysTest, TheIndexOverlayFollowsTheExchange)
{
    Show(PingAn);
    const struct {
        QStringList before;
        QStringList after;
    } cases[] = {
        {{"1000001", "000001"}, {"1000001", "1399001"}},
        {{"000001", "1000002", "000001"}, {"1399001", "1000002", "000001"}},  // the first one only
        {{"1000001", "1399001", "000001"}, {"1000001", "1399001", "000001"}},  // the new index is there
        {{"1000001", "600000"}, {"1000001", "600000"}},                        // no old index
    };
    for (const auto& c : cases) {
        Fill(c.before);
        overlays.UpdateMultStockIndex(QStringLiteral("000001"), QStringLiteral("1399001"));
        EXPECT_EQ(Slots(), c.after) << c.before.join(u',').toStdString();
    }
}

TEST_F(IntradayOverlaysTest, TheOverlayItemsLeaveTheRemoveItemFollowingTheOverlays)
{
    Show(Pufa);
    overlays.N44Click();
    EXPECT_EQ(overlaysWindow.calls.last(), QStringLiteral("SetDelMultStockEnabled 1"));

    // The flag is switched off by hand, so the 0 expected after N43Click reflects the chart's
    // state, in contrast to the 1 after N44Click.
    chart.SetMultStockMultDays(false);
    overlays.N43Click();
    EXPECT_EQ(data.addresses->entered.last(), QStringLiteral("删除叠加品种|"));
    EXPECT_EQ(overlaysWindow.calls.last(), QStringLiteral("SetDelMultStockEnabled 0"));

    overlays.N40Click();
    EXPECT_EQ(data.addresses->entered.last(), QStringLiteral("叠加品种|"));
}

TEST_F(IntradayOverlaysTest, ADayItemSetsTheDaysOnceAndLeavesTheCallAuction)
{
    Show(Pufa);
    fakeCodes->current = QString::number(Pufa);
    // The chart starts on the call auction pane with strip tab 2, so the volume pane and strip tab
    // 0 checked below can only come from the click.
    chart.SetTabIndex(ZorControl::mtGatherCompetePrice);
    parts.FTechIndexTabs->SetTabIndex(2);
    // The item number counts from zero: item 2 means three days and enters D3.
    overlays.N36Click(2, false);
    EXPECT_EQ(chart.GetMinuteGraphDays(), 3);
    EXPECT_EQ(chart.GetTabIndex(), ZorControl::mtVolume);
    EXPECT_EQ(parts.FTechIndexTabs->GetTabIndex(), 0);
    EXPECT_EQ(data.addresses->entered, QStringList{"工具条|D3"});
    EXPECT_EQ(overlaysWindow.calls,
              (QStringList{QStringLiteral("ChangeToMinuteDisplay %1").arg(Pufa), "UpdateData"}));

    overlaysWindow.calls.clear();
    overlays.N36Click(2, true);
    EXPECT_TRUE(overlaysWindow.calls.isEmpty());
    // The entered commands were not cleared as the calls were, so a size still at 1 shows that the
    // second click, with true passed, entered nothing.
    EXPECT_EQ(data.addresses->entered.size(), 1);
}

TEST_F(IntradayOverlaysTest, AnOverlayLabelMakesItsCodeCurrent)
{
    Show(Pufa);
    const struct {
        int clicked;
        QString current;
        QString entered;
    } cases[] = {
        {PingAn, "1000001", "分时走势|1000001"},
        {Composite, "000001", "分时走势|1"},
        {Pufa, "", ""},  // the chart's own code
    };
    for (const auto& c : cases) {
        // Both are emptied first, so the empty strings expected for the chart's own code prove
        // that the click wrote nothing. A second command would show up as a semicolon in the
        // joined text.
        fakeCodes->current.clear();
        data.addresses->entered.clear();
        overlays.MinuteVcl1MultCodeClickNotifyEvent(c.clicked);
        EXPECT_EQ(fakeCodes->current, c.current) << c.clicked;
        EXPECT_EQ(data.addresses->entered.join(u';'), c.entered) << c.clicked;
    }
}

TEST_F(IntradayOverlaysTest, PaintedOverlaysAreSteppedOnlyOnTheIntradayDisplay)
{
    overlays.FOnAfterPaintMultStockEvent();
    overlaysWindow.displayType = 1;
    overlays.FOnAfterPaintMultStockEvent();
    // Both paint events write to the same list, so the single entry belongs to display type 0 and
    // type 1 added none.
    EXPECT_EQ(overlaysWindow.calls, QStringList{"MinuteMultStock"});
}

}  // namespace
