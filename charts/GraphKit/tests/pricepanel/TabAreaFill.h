#pragma once

#include "PanelFeedSupport.h"

#include "GridTestSupport.h"

#include <QImage>
#include <QSize>

#include <gtest/gtest.h>

#include <initializer_list>

namespace PanelFeedSupport {

// Without the quote object of its mode (a stock panel with only an index object, an index panel
// without one) a panel's tab area shows the panel colour, black, for every tab given: rendered
// over magenta without the window background, nothing of what lay under it shows through.
// areaOf(panel) is the tab area of the shown panel.
template <typename Panel, typename AreaOf>
void expectTheTabAreaIsFilledWithoutTheModesQuote(QSize size, std::initializer_list<int> tabs, AreaOf&& areaOf)
{
    for (const int tab : tabs) {
        for (const bool indexMode : {false, true}) {
            Panel panel;
            showAt(panel, size.width(), size.height());
            panel.SetIsIndex(indexMode);
            if (!indexMode)
                panel.UpdateIndex(indexWith(3100));
            panel.SetTabIndex(tab);
            const QImage image = shotOver(panel, Qt::magenta);
            const QRect inside = areaOf(panel).adjusted(1, 1, -1, -1);
            ASSERT_FALSE(inside.isEmpty()) << tab;
            int uncovered = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    uncovered += image.pixel(x, y) != qRgb(0, 0, 0);
            EXPECT_EQ(uncovered, 0) << "tab " << tab << (indexMode ? ", index mode" : ", stock mode");
        }
    }
}

}  // namespace PanelFeedSupport
