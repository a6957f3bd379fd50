// How the data-tab bar measures its tabs and places their characters.
#include "SectorQuotes/theme/DataTabText.h"

#include "ZorControl/general/tabs/KvtTabSet.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using ZorControl::TTabPosition;

// Indexes 8 and 9 keep the 40 passed in: the width is an in-out argument that is left alone beyond
// the eighth tab.
TEST(DataTabTextTest, TheFirstEightTabsAreEightyFiveWide)
{
    for (int index = 0; index < 10; ++index) {
        int width = 40;
        MeasureDataTab(index, width);
        EXPECT_EQ(width, index < 8 ? 85 : 40) << index;
    }
}

TEST(DataTabTextTest, CharactersStandInAColumnOnASideBarAndInARowOtherwise)
{
    const std::vector<QSize> two(2, QSize(12, 14));
    const QRect tab(100, 200, 30, 85);
    struct TCase {
        TTabPosition position;
        bool selected;
        std::vector<QPoint> expected;
    };
    // For the selected left tab the column is 2 * 14 = 28 high, so it starts at 200 + (85 - 28) /
    // 2 = 228, and x is 100 + (30 - 12) / 2 = 109. In a row, the 24 pixels start at 100 + 3 = 103
    // and y is 200 + (85 - 14) / 2 = 235. An unselected tab moves its text 3 pixels to the right
    // in either layout.
    const TCase cases[] = {
        {TTabPosition::tpLeft, true, {QPoint(109, 228), QPoint(109, 242)}},
        {TTabPosition::tpLeft, false, {QPoint(112, 228), QPoint(112, 242)}},
        {TTabPosition::tpRight, true, {QPoint(109, 228), QPoint(109, 242)}},
        {TTabPosition::tpTop, true, {QPoint(103, 235), QPoint(115, 235)}},
        {TTabPosition::tpBottom, false, {QPoint(106, 235), QPoint(118, 235)}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DataTabTextPositions(tab, two, c.position, c.selected), c.expected)
            << int(c.position) << " " << c.selected;
}

// Cells are as large as the largest character, 12 by 14. The second cell starts at (9, 42), and
// the 6 by 10 character is centred in it by adding 3 and 2, which gives (12, 44).
TEST(DataTabTextTest, ANarrowCharacterIsCentredInItsCell)
{
    const std::vector<QSize> sizes{QSize(12, 14), QSize(6, 10)};
    EXPECT_EQ(DataTabTextPositions(QRect(0, 0, 30, 85), sizes, TTabPosition::tpLeft, true),
              (std::vector<QPoint>{QPoint(9, 28), QPoint(12, 44)}));
}

TEST(DataTabTextTest, TheTabSetWritesItsTextsDownwards)
{
    ZorControl::TKvtTabSet tabs;
    tabs.SetTabPosition(TTabPosition::tpLeft);
    ZorControl::TFont font = tabs.GetFontSel();
    font.color = ZorControl::clRed;
    tabs.SetFontSel(font);
    InstallDataTabText(tabs);
    int width = 10;
    // Calls the installed handlers directly, so neither measuring nor drawing needs a shown tab
    // bar.
    tabs.GetOnMeasureTab()(&tabs, 3, width);
    EXPECT_EQ(width, 85);

    QImage image(30, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter canvas(&image);
        tabs.GetOnTabDrawText()(canvas, QRect(0, 0, 30, 120), 0, QStringLiteral("行情"), true);
    }
    // Grows to the bounding box of all pixels that are not white. Two characters one below the
    // other make it taller than wide; side by side they would not.
    QRect inked;
    bool reddish = true;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor c = image.pixelColor(x, y); c != Qt::white) {
                inked |= QRect(x, y, 1, 1);
                // Smoothed edges blend red into white, which keeps red at 255 and green equal to
                // blue, so this accepts soft edges but rejects another text colour.
                reddish = reddish && c.red() == 255 && c.green() == c.blue();
            }
    ASSERT_FALSE(inked.isEmpty());
    EXPECT_GT(inked.height(), inked.width());
    EXPECT_TRUE(reddish);
}

}  // namespace
