// The chart pages in the real terminal: the host loads the data centres by
// name and runs this package's code that the test program links, logs in to
// the stand-in data server in this process,
// and the test drives the pages as a user would, while the server replays a
// trading morning.
#include "LiveTerminal.h"

#include "IntradayChartL2/package/ChartWindow.h"
#include "IntradayChartL2/rangestat/AreaStatWindow.h"
#include "IntradayChartL2/window/InfoStrip.h"
#include "IntradayChartL2/window/IntradayChartL2WL.h"
#include "IntradayChartL2/window/LinkageFiles.h"
#include "IntradayChartL2/window/RelaInfoFiles.h"

#include "DataServer/market/Boards.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/SecurityHistory.h"
#include "DataServer/market/Universe.h"
#include "DataServer/market/level2/ShortLineSignals.h"

#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/newsgrids/PanelRelaInfo.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/kline/vcl/KLinePositions.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/HotKeyManageUnit.h"
#include "classlib/gui/ApplicationGui.h"

#include <QApplication>
#include <QAction>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using namespace std::chrono_literals;
using hosttest::PushInterval;
using hosttest::ReplayedDay;
using ZorControl::TL1Vcl;
using ZorPlugInterface::AddressServices;
using ZorPlugInterface::CodeNumServices;

const QString Code = QStringLiteral("600519");
const QString IntradayPage = QStringLiteral("分时走势");
const QString KLinePage = QStringLiteral("K线走势");
const QString OtherPage = QStringLiteral("测试页面");  // of the fixture package HostFixturePage
constexpr std::uint16_t F5 = 116;

bool allNonZero(const std::vector<float>& values, std::size_t from, std::size_t to)
{
    return values.size() >= to && std::all_of(values.begin() + from, values.begin() + to, [](float v) { return v != 0; });
}

// Both sides of a price panel hold prices for levels from..to-1.
bool levelsFilled(const TL1Vcl& panel, std::size_t from, std::size_t to)
{
    return allNonZero(panel.GetBuyTop10Price(), from, to) && allNonZero(panel.GetSaleTop10Price(), from, to);
}

// The minutes of the day the intraday chart holds a price for.
int minutesShown(const ZorControl::TMinuteVcl& chart)
{
    const auto series = chart.GetStockMinuteData(0);
    return series ? int(std::count_if(series->begin(), series->end(), [](const auto& m) { return m.Price > 0; })) : 0;
}

int barsWithPrices(const ZorControl::TKLineVcl& chart)
{
    const auto& bars = chart.Data.HisData;
    return int(std::count_if(bars.begin(), bars.end(), [](const THisDataItem& bar) { return bar.Close > 0; }));
}

// The minutes of the day an overlaid index of the intraday chart holds a price for.
int overlaidIndexMinutes(const ZorControl::TMinuteVcl& chart, int slot)
{
    const auto& days = chart.FMultStockMultDayIndexData[slot].Days;
    if (days.empty())
        return 0;
    const auto& minutes = days.front().Items;
    return int(std::count_if(minutes.begin(), minutes.end(), [](const auto& m) { return m.Price > 0; }));
}

bool hasComputedValue(const ZorControl::TTechVcl& pane)
{
    return std::any_of(pane.TechValue.begin(), pane.TechValue.end(), [](const std::vector<float>& line) {
        return std::any_of(line.begin(), line.end(), [](float v) { return v != 0; });
    });
}

// The user drags the K-line chart's pane with the left button from the middle
// of one candle to just short of the one after another, which selects both
// and the bars between.
void dragOverBars(ZorControl::TKLineVcl& chart, int first, int last)
{
    const auto& pane = chart.Geometry.KLineRect;
    const int y = (pane.Top + pane.Bottom) / 2;
    const auto& selection = chart.Data.AreaStat;
    const QPointF from(selection.GetAreaPos(first), y);
    const QPointF to(selection.GetAreaPos(last + 1) - 1, y);
    const auto send = [&chart](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, chart.mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&chart, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

const IntradayChartL2::TfmAreaStat* shownAreaStatWindow()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* window = dynamic_cast<IntradayChartL2::TfmAreaStat*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// What the range statistics must show of day bars first..last, worked out
// from the server's own bars and circulation.
GraphKit::TRangeFigures expectedRangeFigures(const std::vector<dataserver::Bar>& days, std::size_t first,
                                             std::size_t last, qint64 circulatingShares)
{
    GraphKit::TRangeFigures expected;
    expected.PrevClose = float(days[first - 1].close);
    expected.Open = float(days[first].open);
    expected.Close = float(days[last].close);
    expected.High = float(days[first].high);
    expected.Low = float(days[first].low);
    for (std::size_t i = first; i <= last; ++i) {
        expected.High = std::max(expected.High, float(days[i].high));
        expected.Low = std::min(expected.Low, float(days[i].low));
        expected.Volume += days[i].volume;
        expected.Amount += days[i].amount;
    }
    expected.ChangePercent = (expected.Close - expected.PrevClose) / expected.PrevClose * 100;
    expected.AmplitudePercent = (expected.High - expected.Low) / expected.PrevClose * 100;
    expected.Mean = float(expected.Amount / expected.Volume);
    expected.Turnover = float(expected.Volume / double(circulatingShares) * 100);
    return expected;
}

bool listed(const TUIBillShortLineDynArray& list, const dataserver::ShortLineSignal& signal)
{
    return std::any_of(list.begin(), list.end(), [&signal](const TUIBillShortLine& line) {
        return line.CodeNum == signal.security->codeNumber() && line.Moment == int(dataserver::momentNumber(signal.time)) &&
               line.Kind == int(signal.kind) && line.Volume == float(signal.count);
    });
}

// The terminal with the data centres and this package; the host runs the
// package's code of this program, so the window the test reads is the one the
// host made.
class LiveChartTest : public hosttest::LiveTerminalTest {
protected:
    LiveChartTest()
        : LiveTerminalTest({QStringLiteral("HostFixtureLogin"), QStringLiteral("HostFixturePage"),
                            QStringLiteral("QuoteStore"), QStringLiteral("L2QuoteStore"),
                            QStringLiteral("IntradayChartL2")},
                           QStringLiteral("IntradayChartL2"))
    {
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startTerminal());
        ASSERT_EQ(AddressServices->GetCurAddressName(), OtherPage) << "the first page of the system list";
        ASSERT_NO_FATAL_FAILURE(awaitReplayedDay());
    }

    qsizetype subscribedItems()
    {
        qsizetype items = 0;
        server.call([&items](dataserver::DataServer& s) { items = s.subscriptions().totalItemCount(); });
        return items;
    }

    static IntradayChartL2::TIntradayChartL2WL& window()
    {
        auto* window = dynamic_cast<IntradayChartL2::TIntradayChartL2WL*>(IntradayChartL2::IntradayChartL2WL());
        if (!window)
            throw std::logic_error("the chart window was not made");
        return *window;
    }
    static const IntradayChartL2::TChartParts& parts() { return window().Parts(); }

    // As the terminal's code lists do: the code becomes the current one,
    // which the hot keys and the data centres' reloads enter pages with.
    void enterIntradayPage(const QString& code = Code)
    {
        CodeNumServices->SetCurCodeNum(code);
        AddressServices->EnterAddressByName(IntradayPage, code);
        ASSERT_EQ(AddressServices->GetCurAddressName(), IntradayPage);
        ASSERT_NE(IntradayChartL2::IntradayChartL2WL(), nullptr);
    }

    void pressF5()
    {
        std::uint16_t key = F5;
        ZorPlugInterface::GetHotKeyManage()->ExecuteKeyUp(key, 0);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

};

TEST_F(LiveChartTest, TheIntradayPageFillsBothPricePanelsAndFollowsTheMarketsMinutes)
{
    ASSERT_NO_FATAL_FAILURE(enterIntradayPage());
    const auto& chart = parts();

    // The demo account has level-2 rights and the package offers ten levels:
    // a level-2 code opens on the level-2 panel.
    ASSERT_FALSE(chart.L2Vcl1->isHidden());
    EXPECT_TRUE(chart.L1VclLOne->isHidden());
    EXPECT_TRUE(waitUntil([&] { return chart.L2Vcl1->GetCodeNum() == Code && levelsFilled(*chart.L2Vcl1, 0, 10); }))
        << "level-2 panel of " << chart.L2Vcl1->GetCodeNum().toStdString() << " without its ten levels";
    // The user switches the price panel to level 1, which keeps its way back.
    window().AltL1L2();
    ASSERT_FALSE(chart.L1VclLOne->isHidden());
    EXPECT_TRUE(chart.L1VclLOne->GetIsL2());
    EXPECT_TRUE(waitUntil([&] { return chart.L1VclLOne->GetCodeNum() == Code && levelsFilled(*chart.L1VclLOne, 0, 5); }))
        << "level-1 panel of " << chart.L1VclLOne->GetCodeNum().toStdString();
    EXPECT_GT(chart.L1VclLOne->GetPreClose(), 0);

    ASSERT_TRUE(waitUntil([&] { return minutesShown(*chart.MinuteVcl1) > 0; })) << "no minute after the open";
    const int earlier = minutesShown(*chart.MinuteVcl1);
    EXPECT_TRUE(waitUntil([&] { return minutesShown(*chart.MinuteVcl1) > earlier; }))
        << "the minute line stays at " << earlier << " minutes";
}

// A stock and an index: both have day bars, and MACD is no level-2 indicator.
class LiveKLineTest : public LiveChartTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LiveKLineTest, F5OnTheIntradayPageShowsTheHistoryWithItsMacd)
{
    const QString code = QString::fromLatin1(GetParam());
    ASSERT_NO_FATAL_FAILURE(enterIntradayPage(code));
    pressF5();
    ASSERT_EQ(AddressServices->GetCurAddressName(), KLinePage);
    const auto& chart = parts();

    EXPECT_TRUE(waitUntil([&] { return chart.KLineOne->GetCodeNum() == code.toInt() && barsWithPrices(*chart.KLineOne) > 20; }))
        << "K-line chart of " << chart.KLineOne->GetCodeNum() << " with " << barsWithPrices(*chart.KLineOne)
        << " bars";
    const ZorControl::TTechVcl& pane = *chart.TechVcl1;
    EXPECT_TRUE(waitUntil([&] { return pane.GetTechName() == QStringLiteral("MACD") && hasComputedValue(pane); }))
        << "indicator " << pane.GetTechName().toStdString();
    EXPECT_FALSE(pane.GetTechNA()) << "the pane says MACD is for level-2 A shares only";
}

INSTANTIATE_TEST_SUITE_P(StockAndIndex, LiveKLineTest, ::testing::Values("600519", "000002"));

TEST_F(LiveChartTest, LeavingTheChartPagesGivesUpTheirSubscriptions)
{
    // What the data centres hold after their start, which the fixture waited for.
    const qsizetype withoutChart = subscribedItems();
    ASSERT_NO_FATAL_FAILURE(enterIntradayPage());
    ASSERT_TRUE(waitUntil([&] { return subscribedItems() > withoutChart; })) << "the page subscribed nothing";
    pressF5();
    ASSERT_TRUE(waitUntil([&] { return barsWithPrices(*parts().KLineOne) > 0; }));

    AddressServices->EnterAddressByName(OtherPage, {});
    ASSERT_EQ(AddressServices->GetCurAddressName(), OtherPage);
    EXPECT_TRUE(waitUntil([&] { return subscribedItems() == withoutChart; }))
        << subscribedItems() << " items subscribed after leaving, " << withoutChart << " before entering";
}

// Page Down held for a repeat and let go, through the terminal's key
// handling: the page shows the security it stopped on with its quotes.
TEST_F(LiveChartTest, PageDownEndsOnTheNextSecurityWithItsData)
{
    ASSERT_NO_FATAL_FAILURE(enterIntradayPage());
    ASSERT_TRUE(waitUntil([&] { return minutesShown(*parts().MinuteVcl1) > 0; })) << "no minute after the open";

    QWidget* mainForm = classlib::Application::mainForm();
    ASSERT_NE(mainForm, nullptr);
    mainForm->show();
    mainForm->activateWindow();
    ASSERT_TRUE(waitUntil([] { return QApplication::activeWindow() != nullptr; }));
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    const auto key = [&](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, Qt::Key_PageDown, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(target, &event);
    };
    key(QEvent::KeyPress, false);
    key(QEvent::KeyRelease, true);
    key(QEvent::KeyPress, true);
    const QString reached = CodeNumServices->GetCurCodeNum();
    ASSERT_NE(reached, Code);
    key(QEvent::KeyRelease, false);

    TL1Vcl& panel = window().GetCurPricePanel();
    EXPECT_TRUE(waitUntil([&] { return panel.GetCodeNum() == reached && levelsFilled(panel, 0, 5); }))
        << "price panel of " << panel.GetCodeNum().toStdString() << ", " << reached.toStdString() << " reached";
}

// The overlay chooser hands the multi-stock command the page's code and the
// two exchanges' indexes: the intraday chart draws all three.
TEST_F(LiveChartTest, TwoIndexesOverlaidOnTheIntradayPage)
{
    ASSERT_NO_FATAL_FAILURE(enterIntradayPage());
    const ZorControl::TMinuteVcl& chart = *parts().MinuteVcl1;
    ASSERT_TRUE(waitUntil([&] { return minutesShown(chart) > 0; })) << "no minute after the open";

    AddressServices->EnterAddressByName(QStringLiteral("多股多日"), Code + QStringLiteral(",000001,1399001"));
    EXPECT_TRUE(chart.MultStockMultDays);
    EXPECT_EQ(chart.GetMultStock(1), QStringLiteral("000001"));
    EXPECT_EQ(chart.GetMultStock(2), QStringLiteral("1399001"));
    EXPECT_TRUE(waitUntil([&] { return overlaidIndexMinutes(chart, 1) > 0 && overlaidIndexMinutes(chart, 2) > 0; }))
        << "overlaid minutes: composite " << overlaidIndexMinutes(chart, 1) << ", component "
        << overlaidIndexMinutes(chart, 2);
}

// The period command (its typing code "(08)" cycles, a number chooses).
TEST_F(LiveChartTest, ThePeriodCommandSwitchesTheKLinePageToWeeks)
{
    ASSERT_NO_FATAL_FAILURE(enterIntradayPage());
    pressF5();
    ASSERT_EQ(AddressServices->GetCurAddressName(), KLinePage);
    const ZorControl::TKLineVcl& chart = *parts().KLineOne;
    ASSERT_TRUE(waitUntil([&] { return barsWithPrices(chart) > 20; }));
    const int days = barsWithPrices(chart);

    AddressServices->EnterAddressByName(QStringLiteral("变更K线周期"), QString::number(int(THistoryPeriod::Week)));
    EXPECT_EQ(chart.Data.GetPeriod(), int(THistoryPeriod::Week));
    EXPECT_TRUE(waitUntil([&] { return barsWithPrices(chart) > 0 && barsWithPrices(chart) < days; }))
        << barsWithPrices(chart) << " weekly bars against " << days << " daily bars";
}

TEST_F(LiveChartTest, TheInformationStripListsTheNewsOfTheSecurityAndOpensAnItem)
{
    ASSERT_NO_FATAL_FAILURE(enterIntradayPage());
    auto& strip = window().InfoStrip();
    // The user opens the strip with its fold button, which asks for the
    // code's news list.
    window().imgInfoFormCtrlClick();
    ASSERT_TRUE(strip.IsOpen());
    const GraphKit::TPanelRelaInfo& news = *parts().FPanelRelaInfo;
    ASSERT_TRUE(waitUntil([&] { return news.GetData() && news.GetData()->size() >= 10; }))
        << "news lines: " << (news.GetData() ? news.GetData()->size() : 0);
    EXPECT_EQ(news.GetCaptionUp(), QStringLiteral("个股资讯"));

    // The row opens the news detail modally; the test closes it at once.
    QTimer::singleShot(0, [] {
        if (QWidget* detail = QApplication::activeModalWidget())
            detail->close();
    });
    window().InfoStrip().FRelaInfoRowClick(0);
    const IntradayChartL2::TInfoRelaDetail& item = window().LastInfoRelaDetail();
    EXPECT_EQ(item.Caption, QStringLiteral("个股资讯-600519（贵州茅台）"));
    EXPECT_EQ(IntradayChartL2::RelaInfoRow({item.Title, item.Date, {}, {}}), news.GetData()->front());
    EXPECT_FALSE(item.Source.isEmpty());
}

TEST_F(LiveChartTest, TheICIAndLinkageFilesFillTheIndicatorPanesMonthlyValues)
{
    ASSERT_NO_FATAL_FAILURE(enterIntradayPage(QStringLiteral("1")));
    window().StartConfIndexDownload(IntradayChartL2::ConfIndexServerFile);
    window().StartOutRemarkDownload(IntradayChartL2::OutRemarkServerFile);
    const ZorControl::TTechVcl& pane = *parts().TechVcl1;
    EXPECT_TRUE(waitUntil([&] { return !pane.ICIDataList.empty(); })) << "no ICI month";
    EXPECT_TRUE(waitUntil([&] { return !pane.WWLDDataList.empty() && !pane.WWLDDataList2.empty(); }))
        << "no linkage month";
}

// Under an index's charts the industry grid ranks the new industries by
// their change, and the first of them lists its members.
TEST_F(LiveChartTest, AnIndexsIntradayPageRanksTheIndustriesAndListsTheFirstOnesMembers)
{
    QHash<QString, int> membersOfIndex;
    server.call([&membersOfIndex](dataserver::DataServer& s) {
        const dataserver::Boards& boards = s.market().boards();
        for (const dataserver::Board* board : boards.boardsOfKind(dataserver::BoardKind::NewIndustry))
            membersOfIndex.insert(board->indexCode, int(boards.members(board->subTypeId)->size()));
    });
    ASSERT_FALSE(membersOfIndex.isEmpty());

    ASSERT_NO_FATAL_FAILURE(enterIntradayPage(QStringLiteral("1")));
    const GraphKit::TSGridIndustIdx& industries = *parts().FSGridIndustIdx;
    EXPECT_TRUE(waitUntil([&] { return industries.GetData()->Count() == membersOfIndex.size(); }))
        << "industry lines: " << industries.GetData()->Count() << " of " << membersOfIndex.size();
    const QString first = industries.ActiveCode();
    ASSERT_TRUE(membersOfIndex.contains(first)) << first.toStdString();
    const GraphKit::TSGridRelationBid& members = *parts().FSGridIndustBid;
    EXPECT_TRUE(waitUntil([&] { return members.GetData()->Count() == membersOfIndex.value(first); }))
        << "member lines: " << members.GetData()->Count() << " of " << membersOfIndex.value(first);
}

// The user selects the 20 days before today on the K-line page, unadjusted,
// and asks for their statistics: they are the server's bars' figures.
TEST_F(LiveChartTest, RangeStatisticsOfTwentyDaysAreThoseOfTheServersDayBars)
{
    ASSERT_NO_FATAL_FAILURE(enterIntradayPage());
    pressF5();
    ZorControl::TKLineVcl& chart = *parts().KLineOne;
    // Once today's bar is there, the bars stand still under the selection.
    ASSERT_TRUE(waitUntil([&] {
        return barsWithPrices(chart) > 22 && chart.Data.HisData.back().Date == std::uint32_t(ReplayedDay);
    }));
    AddressServices->EnterAddressByName(QStringLiteral("复权"), QString::number(ZorControl::quanNone));

    std::vector<dataserver::Bar> days;
    qint64 circulatingShares = 0;
    server.call([&](dataserver::DataServer& s) {
        const dataserver::Market& market = s.market();
        const dataserver::Security* security = market.universe().find(10, Code);
        circulatingShares = security->circulatingShares;
        days = dataserver::SecurityHistory(*security, market.seed(), market.calendar(), market.clock().now()).days();
    });
    // Today's bar still changes; the history has it from the open on.
    if (!days.empty() && days.back().stamp == ReplayedDay)
        days.pop_back();
    ASSERT_GT(days.size(), 21u);
    const std::size_t last = days.size() - 1;
    const std::size_t first = last - 19;
    const auto& bars = chart.Data.HisData;
    const auto barOf = [&bars](qint64 stamp) {
        const auto bar = std::find_if(bars.begin(), bars.end(), [stamp](const THisDataItem& b) { return b.Date == stamp; });
        return bar == bars.end() ? -1 : int(bar - bars.begin());
    };
    const int firstBar = barOf(days[first].stamp);
    const int lastBar = barOf(days[last].stamp);
    ASSERT_EQ(lastBar - firstBar, 19) << "the chart's bars of the server's days";
    ASSERT_TRUE(waitUntil([&] { return chart.Data.View.KLineDrawNum > 0 && chart.Data.View.ViewStartPos <= firstBar; }));

    dragOverBars(chart, firstBar, lastBar);
    ASSERT_TRUE(chart.Data.AreaStat.Active) << "no selection";
    ASSERT_EQ(chart.Data.AreaStat.GetIndexCount(), 20);
    auto* rangeStatistics = window().findChild<QAction*>(QStringLiteral("MenuItem2"));
    ASSERT_NE(rangeStatistics, nullptr);
    rangeStatistics->trigger();
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
        popup->close();
    ASSERT_TRUE(waitUntil([] { return shownAreaStatWindow() != nullptr; })) << "no range-statistics window";

    const std::optional<IntradayChartL2::TAreaStatFigures> shown = shownAreaStatWindow()->Figures();
    ASSERT_TRUE(shown);
    // The window counts from the bar under the selection's left side.
    const auto dayOf = [&](int bar) {
        const auto stamp = qint64(bars[std::size_t(bar)].Date);
        return std::size_t(std::find_if(days.begin(), days.end(), [stamp](const auto& d) { return d.stamp == stamp; }) -
                           days.begin());
    };
    const std::size_t shownFirst = dayOf(shown->Span.First);
    const std::size_t shownLast = dayOf(shown->Span.Last);
    ASSERT_LT(shownLast, days.size()) << "a bar the server does not have";
    ASSERT_EQ(shownLast - shownFirst, 19u);
    EXPECT_EQ(shownFirst, first) << "the bars the user dragged over";
    const GraphKit::TRangeFigures& figures = shown->Stock;
    const GraphKit::TRangeFigures expected = expectedRangeFigures(days, shownFirst, shownLast, circulatingShares);
    constexpr float Cent = 0.005F;
    EXPECT_NEAR(figures.PrevClose, expected.PrevClose, Cent);
    EXPECT_NEAR(figures.Open, expected.Open, Cent);
    EXPECT_NEAR(figures.High, expected.High, Cent);
    EXPECT_NEAR(figures.Low, expected.Low, Cent);
    EXPECT_NEAR(figures.Close, expected.Close, Cent);
    EXPECT_NEAR(figures.Volume, expected.Volume, expected.Volume * 1e-6);
    EXPECT_NEAR(figures.Amount, expected.Amount, expected.Amount * 1e-6);
    EXPECT_NEAR(figures.ChangePercent, expected.ChangePercent, 0.01F);
    EXPECT_NEAR(figures.AmplitudePercent, expected.AmplitudePercent, 0.01F);
    EXPECT_NEAR(figures.Mean, expected.Mean, Cent);
    EXPECT_NEAR(figures.Turnover, expected.Turnover, expected.Turnover * 1e-4F);
    EXPECT_EQ(figures.UpCount + figures.DownCount, 20);
}

// The level-2 panel's short-line tab lists the Shanghai tractor signals (the
// kinds on by default) the server pushes, each within two push intervals.
TEST_F(LiveChartTest, ShortLineSignalsOfTheServersPushesReachThePanelWithinTwoIntervals)
{
    // The day's signals as the server finds them, worked out first: it takes a while.
    const dataserver::Universe* universe = nullptr;
    quint64 seed = 0;
    QDate day;
    server.call([&](dataserver::DataServer& s) {
        universe = &s.market().universe();
        seed = s.market().seed();
        day = s.market().clock().now().tradingDay;
    });
    const auto found = dataserver::ShortLineSignals(*universe, seed).day(day);
    const auto reached = [this] {
        QTime time;
        server.call([&time](dataserver::DataServer& s) { time = dataserver::minuteReached(s.market().clock().now()); });
        return time;
    };

    ASSERT_NO_FATAL_FAILURE(enterIntradayPage());
    TL1Vcl& panel = *parts().L2Vcl1;
    ASSERT_TRUE(waitUntil([&] { return panel.GetCodeNum() == Code && levelsFilled(panel, 0, 10); }));
    // The user opens the short-line tab, as a click on it does.
    bool allowed = true;
    panel.GetOnTabChange()(&panel, TL1Vcl::L2ShortLineTab, nullptr, allowed);
    ASSERT_TRUE(allowed);
    panel.SetTabIndex(TL1Vcl::L2ShortLineTab);
    ASSERT_TRUE(waitUntil([&] { return !panel.GetShortLineList().empty(); })) << "no signal after the subscription";

    // Past the burst of the open, the signals of the next market minute.
    ASSERT_TRUE(waitUntil([&] { return reached() >= QTime(9, 32); })) << "the market stays before 9:32";
    const QTime after = reached();
    const QTime upTo = after.addSecs(60);
    ASSERT_TRUE(waitUntil([&] { return reached() >= upTo; }));
    std::vector<dataserver::ShortLineSignal> pushed;
    std::copy_if(found->begin(), found->end(), std::back_inserter(pushed), [&](const dataserver::ShortLineSignal& signal) {
        return signal.time > after && signal.time <= upTo &&
               (signal.kind == dataserver::ShortLineKind::TractorBuy || signal.kind == dataserver::ShortLineKind::TractorSell);
    });
    ASSERT_FALSE(pushed.empty()) << "no tractor signal from " << after.toString().toStdString() << " to "
                                 << upTo.toString().toStdString();
    const auto allListed = [&] {
        return std::all_of(pushed.begin(), pushed.end(),
                           [&](const auto& signal) { return listed(panel.GetShortLineList(), signal); });
    };
    EXPECT_TRUE(qpltest::waitUntil(allListed, 2 * PushInterval * dataserver::test::WaitScale()))
        << pushed.size() << " signals pushed from " << after.toString().toStdString() << ", "
        << panel.GetShortLineList().size() << " listed";
}

}  // namespace
