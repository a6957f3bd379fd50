// The status bar in the real terminal: the host loads the data centre by
// name and enters this package's code that the test program links, logs in
// to the stand-in data server in this process, and the test watches the
// strip while the server replays a trading morning.
#include "LiveTerminal.h"

#include "StatusBarL2/statebar/StateBarForm.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using StatusBarL2::StateBarWL;
using StatusBarL2::TZorStatusBar;
using StatusBarL2::TZorStatusBarValues;

class LiveStatusBarTest : public hosttest::LiveTerminalTest {
protected:
    LiveStatusBarTest() : LiveTerminalTest({u"HostFixtureLogin"_s, u"QuoteStore"_s, u"StatusBarL2"_s}, u"StatusBarL2"_s)
    {
    }

    static TZorStatusBar& bar() { return *StateBarWL()->StatusBar(); }

    static float latest(int codeNum)
    {
        return QuoteStore::QuoteStore5.get()->GetIndexData(codeNum)->GetNowData().NowPrice;
    }
};

TEST_F(LiveStatusBarTest, TheSlotsShowTheThreeIndicesAndFollowThePushes)
{
    ASSERT_TRUE(StateBarWL());
    ASSERT_TRUE(waitUntil([] {
        return bar().SlotValues(0).Price > 0 && bar().SlotValues(1).Price > 0 && bar().SlotValues(2).Price > 0;
    })) << "no index quotes reached the strip";
    EXPECT_EQ(bar().SlotValues(0).Name, u"上证"_s);
    EXPECT_EQ(bar().SlotValues(1).Name, u"深证"_s);
    EXPECT_EQ(bar().SlotValues(2).Name, u"沪深"_s);
    EXPECT_EQ(bar().CurrCodeNum(), 300);

    const std::array<TZorStatusBarValues, 3> first = {bar().SlotValues(0), bar().SlotValues(1), bar().SlotValues(2)};
    ASSERT_TRUE(waitUntil([&first] {
        return bar().SlotValues(0).Price != first[0].Price || bar().SlotValues(1).Price != first[1].Price;
    })) << "the slots never followed the pushes";
    // What a slot shows is the index's latest value, once the next push has been drawn; the
    // turnover in 亿 grows from the open.
    EXPECT_TRUE(waitUntil([] {
        return bar().SlotValues(0).Price == latest(1) && bar().SlotValues(1).Price == latest(1399001)
               && bar().SlotValues(0).Amount > 0;
    }));
}

TEST_F(LiveStatusBarTest, TheMarqueeShowsTheSimulatedTitles)
{
    ASSERT_TRUE(StateBarWL());
    ASSERT_TRUE(waitUntil([] { return bar().MarqueeItemList().size() >= 5; })) << bar().RightText().toStdString();
    for (const QString& title : bar().MarqueeItemList())
        EXPECT_TRUE(title.startsWith(u"[模拟]"_s)) << title.toStdString();
    EXPECT_TRUE(bar().MarqueeRunning());
    EXPECT_EQ(StateBarWL()->MarqueeList().RowCount(), bar().MarqueeItemList().size());
}

// A left click on the first title of the served list asks the package's
// detail window for that item's text file.
TEST_F(LiveStatusBarTest, AClickOnATitleOpensItsDetail)
{
    ASSERT_TRUE(StateBarWL());
    ASSERT_TRUE(waitUntil([] { return bar().MarqueeItemList().size() >= 5; }));
    auto& showLampInfo = StatusBarL2::StateBarHooks().ShowLampInfo;
    ASSERT_TRUE(showLampInfo) << "the entry left the detail window's hook empty";
    const auto packageShowLampInfo = std::exchange(showLampInfo, {});
    std::vector<StatusBarL2::TLampInfoRequest> shown;
    showLampInfo = [&shown](const StatusBarL2::TLampInfoRequest& request) { shown.push_back(request); };

    bar().SetMouseLeaveScrolling(false);
    while (bar().MarqueePosition() != 10)
        bar().MarqueeTick();
    const QPointF point(bar().MarqueeRect().left() + 10 + 30, 10);
    QMouseEvent press(QEvent::MouseButtonPress, point, bar().mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&bar(), &press);
    showLampInfo = packageShowLampInfo;

    const StatusBarL2::TMarqueeRow& first = StateBarWL()->MarqueeList().Rows().front();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, first.InfoTitle.trimmed());
    EXPECT_EQ(shown[0].FileName, u"KTLV\\资讯中心走马灯\\"_s + first.ID + u".dat"_s);
}

}  // namespace
