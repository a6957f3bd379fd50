// The status bar's strip, 1,200 x 23 under a theme with its pictures, the
// three slots filled and eight titles in the marquee: one marquee tick with
// the repaint of its rectangle, target at most 0.3 ms (also on a strip whose
// marquee alone is 1,200 wide); a full repaint of the strip (work pictures,
// slots, marquee), target at most 2 ms; one slot updated and repainted,
// target at most 0.2 ms.
#include "StatusBarFakes.h"

#include "StatusBarL2/statebar/ZorStatusBar.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace StatusBarL2;

const QString Titles = QStringLiteral(
    "[模拟]两市震荡整理，成交温和@#$[模拟]指数小幅波动，板块轮动加快@#$[模拟]权重股表现平稳，题材股活跃@#$"
    "[模拟]量能略有放大，市场情绪回暖@#$[模拟]今日关注：定期报告披露进入密集期@#$[模拟]今日关注：市场成交结构变化@#$"
    "[模拟]开通手机行情提醒，重要消息及时送达@#$[模拟]一对一客服在线，使用问题随时咨询@#$");

class ShownStrip {
public:
    explicit ShownStrip(int width = 1200)
    {
        bar.resize(width, TZorStatusBar::StripHeight);
        bar.show();
        QCoreApplication::processEvents();
        bar.GetColor();
        bar.SetBackground(picture(QColor(0x30, 0x30, 0x30)));
        bar.SetBackground2(picture(QColor(0x20, 0x20, 0x40)));
        bar.SetTextSH({QStringLiteral("上证"), skFirst, 3010.52f, 10.52f, 0.0035f, 2512.3f});
        bar.SetTextSZ({QStringLiteral("深证"), skSecond, 9990.11f, -9.89f, -0.001f, 3120.9f});
        bar.SetText300({QStringLiteral("沪深"), skThird, 3500.f, 0.f, 0.f, 1203.4f});
        bar.SetRightText(Titles);
        bar.SetMouseLeaveScrolling(false);  // the benchmark ticks
        bar.Refresh();
    }

    statusbarfakes::AssignedTheme theme{statusbarfakes::StatusBarTheme()};
    TZorStatusBar bar;

private:
    static QImage picture(const QColor& color)
    {
        QImage band(100, TZorStatusBar::StripHeight, QImage::Format_RGB32);
        band.fill(color);
        return band;
    }
};

void BM_StatusBarMarqueeTick(benchmark::State& state)
{
    ShownStrip strip(int(state.range(0)));
    const QRect marquee = strip.bar.MarqueeRect();
    for (auto _ : state) {
        strip.bar.MarqueeTick();
        strip.bar.repaint(marquee);
    }
    state.counters["marquee width"] = marquee.width();
}
BENCHMARK(BM_StatusBarMarqueeTick)->Arg(1200)->Arg(1890)->Unit(benchmark::kMicrosecond);

void BM_StatusBarFullRepaint(benchmark::State& state)
{
    ShownStrip strip;
    for (auto _ : state)
        strip.bar.Refresh();
}
BENCHMARK(BM_StatusBarFullRepaint)->Unit(benchmark::kMicrosecond);

void BM_StatusBarSlotUpdate(benchmark::State& state)
{
    ShownStrip strip;
    TZorStatusBarValues values{QStringLiteral("上证"), skFirst, 3010.52f, 10.52f, 0.0035f, 2512.3f};
    for (auto _ : state) {
        values.Price += 0.01f;
        values.Change = -values.Change;
        strip.bar.SetTextSH(values);
        strip.bar.RefreshSH();
    }
}
BENCHMARK(BM_StatusBarSlotUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
