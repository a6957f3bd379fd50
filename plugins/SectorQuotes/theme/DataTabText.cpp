/*
 * Sets the width of the data tabs and writes each tab's text one character at a time.
 * InstallDataTabText hooks both jobs into a tab set; on a draw, DrawDataTabText picks the font,
 * measures the characters and passes their sizes to DataTabTextPositions, which does the geometry
 * without touching a canvas. The positions come back in the order of the sizes, one for each, and
 * the drawing loop relies on that.
 */
#include "SectorQuotes/theme/DataTabText.h"

#include "ZorControl/general/tabs/KvtTabSet.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace SectorQuotes {

void MeasureDataTab(int index, int& tabWidth)
{
    if (index >= 0 && index < DataTabCount)
        tabWidth = DataTabWidth;
}

std::vector<QPoint> DataTabTextPositions(QRect tabRect, const std::vector<QSize>& charSizes,
                                         ZorControl::TTabPosition position, bool selected)
{
    // setLeft keeps the right edge, so the rectangle also gets 6 narrower and the centred text
    // moves by about half the indent. In a column with a tab 85 wide at 0 and a cell 12 wide, the
    // cell starts at 36 when selected and at 6 + (79 - 12) / 2 = 39 when not.
    if (!selected)
        tabRect.setLeft(tabRect.left() + DataTabUnselectedIndent);
    int cellWidth = 0;
    int cellHeight = 0;
    for (const QSize& size : charSizes) {
        cellWidth = std::max(cellWidth, size.width());
        cellHeight = std::max(cellHeight, size.height());
    }
    const int count = int(charSizes.size());
    const bool column = position == ZorControl::TTabPosition::tpLeft || position == ZorControl::TTabPosition::tpRight;
    QPoint cell = column ? QPoint(tabRect.left() + (tabRect.width() - cellWidth) / 2,
                                  tabRect.top() + (tabRect.height() - cellHeight * count) / 2)
                         : QPoint(tabRect.left() + (tabRect.width() - cellWidth * count) / 2,
                                  tabRect.top() + (tabRect.height() - cellHeight) / 2);
    const QPoint step = column ? QPoint(0, cellHeight) : QPoint(cellWidth, 0);
    std::vector<QPoint> positions;
    for (const QSize& size : charSizes) {
        positions.push_back(cell + QPoint((cellWidth - size.width()) / 2, (cellHeight - size.height()) / 2));
        cell += step;
    }
    return positions;
}

void DrawDataTabText(const ZorControl::TKvtTabSet& tabs, QPainter& canvas, const QRect& tabRect, const QString& text,
                     bool selected)
{
    const ZorControl::TFont& font = selected ? tabs.GetFontSel() : tabs.GetFontNoSel();
    canvas.setFont(font.font);
    canvas.setPen(ZorControl::colorOf(font.color));
    const QFontMetrics metrics = canvas.fontMetrics();
    std::vector<QSize> sizes;
    for (const QChar character : text)
        sizes.emplace_back(metrics.horizontalAdvance(character), metrics.height());
    const std::vector<QPoint> positions = DataTabTextPositions(tabRect, sizes, tabs.GetTabPosition(), selected);
    for (int i = 0; i < text.size(); ++i)
        ZorControl::textOut(canvas, positions[std::size_t(i)].x(), positions[std::size_t(i)].y(), text.at(i));
}

void InstallDataTabText(ZorControl::TKvtTabSet& tabs)
{
    tabs.SetOnMeasureTab([](QObject*, int index, int& tabWidth) { MeasureDataTab(index, tabWidth); });
    // The tab set is captured by reference, so its fonts and position are read at each draw and a
    // later theme change needs no new install.
    tabs.SetOnTabDrawText([&tabs](QPainter& canvas, const QRect& tabRect, int, const QString& text, bool selected) {
        DrawDataTabText(tabs, canvas, tabRect, text, selected);
    });
}

}  // namespace SectorQuotes
