// The corner window's entrance.
#include "WebPages/advertising/SlideIn.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace WebPages {
namespace {

TEST(SlideInTest, MovesFivePixelsEveryTenMillisecondsAndEndsItsWidthAndTwentyFiveLeft)
{
    const struct {
        int width;
        int durationMs;
        std::vector<std::pair<int, int>> leftAtMs;
    } cases[] = {
        // 200 pixels: 40 steps.
        {175, 400, {{0, 900}, {9, 900}, {10, 895}, {255, 775}, {399, 705}, {400, 700}}},
        // 197 pixels: 39 whole steps, then the rest.
        {172, 390, {{385, 710}, {389, 710}, {390, 703}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        QWidget window;
        window.resize(c.width, 120);
        window.move(900, 400);
        auto* slide = new TSlideInAnimation(window);
        EXPECT_EQ(slide->duration(), c.durationMs);
        slide->start();
        slide->pause();
        for (const auto& [ms, left] : c.leftAtMs) {
            slide->setCurrentTime(ms);
            EXPECT_EQ(window.pos(), QPoint(left, 400)) << ms << " ms";
        }
    }
}

}  // namespace
}  // namespace WebPages
