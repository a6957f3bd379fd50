/*
 * Supplies the figures, texts, pole picture and row geometry that the big-order tables share. The
 * functions keep no state between calls, so each result depends on its arguments alone. The column
 * chosen by ScopePoleColumn is an offset into the picture made by ScopeAggrPolePicture, so the two
 * must change together.
 */
#include "GraphKit/infogrids/ScopeAggrParts.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "classlib/DelphiFormat.h"
#include "classlib/Gbk.h"

#include <QDate>
#include <QImage>

#include <array>
#include <cmath>
#include <cstdlib>

namespace GraphKit {

namespace {

// One half of the pole picture in base colour: brightest in the middle
// column, darker towards the sides, a lighter top row and a darker foot.
void paintPoleHalf(QImage& picture, int firstColumn, QColor base)
{
    // The middle, 12.5, falls between two columns: columns 12 and 13 share the brightest shade,
    // 0.976, and the outer columns drop to 0.4.
    constexpr double middle = (ScopePoleHalfWidth - 1) / 2.0;
    for (int column = 0; column < ScopePoleHalfWidth; ++column) {
        const double shade = 1.0 - 0.6 * std::abs(column - middle) / middle;
        for (int row = 0; row < ScopePoleHeight; ++row) {
            const double light = row == 0 ? 0.4 : 0.0;
            const double dark = row == ScopePoleHeight - 1 ? 0.6 : 1.0;
            const auto channel = [&](int value) {
                // Mixes towards white first, then darkens: in the top row even a zero channel
                // rises to 102, while the foot keeps 60% of its shaded colour.
                return ZorControl::RoundReal((value * shade * (1 - light) + 255 * light) * dark);
            };
            picture.setPixel(firstColumn + column, row,
                             qRgb(channel(base.red()), channel(base.green()), channel(base.blue())));
        }
    }
}

}  // namespace

QImage ScopeAggrPolePicture()
{
    // The new image has undefined pixels; the two halves together cover all 52 columns.
    QImage picture(2 * ScopePoleHalfWidth, ScopePoleHeight, QImage::Format_RGB32);
    paintPoleHalf(picture, ScopeSellPoleColumn, QColor(0, 255, 0));
    paintPoleHalf(picture, ScopeBuyPoleColumn, QColor(255, 0, 0));
    return picture;
}

TScopeGroupFigures ScopeGroupFigures(int group, const TScopeSizeFigures& buy, const TScopeSizeFigures& sell)
{
    TScopeGroupFigures figures{};
    // Widened before subtracting, so the difference cannot wrap: buy 300 less sell 500 gives -200.
    for (std::size_t i = 0; i < figures.size(); ++i)
        figures[i] = group == 0 ? buy[i] : group == 1 ? sell[i] : std::int64_t(buy[i]) - sell[i];
    return figures;
}

int ScopePoleColumn(int group, std::int64_t figure)
{
    const bool buy = group == 0 || (group == 2 && figure >= 1);
    return buy ? ScopeBuyPoleColumn : ScopeSellPoleColumn;
}

QString ScopeRangeText(const QDate& start, const QDate& end)
{
    const auto day = [](const QDate& date) {
        // The quoted slashes are literal text; a bare one would stand for the locale's date
        // separator.
        return classlib::formatDateTime(u"YYYY\"/\"MM\"/\"DD", date.startOfDay());
    };
    return classlib::format(u"(%S－%S)", {day(start), day(end)});
}

QString ScopeShareText(double value, const QString& unit) { return classlib::formatFloat(u"####0.0", value) + unit; }

QString ScopeGroupName(int group)
{
    static const std::array<QString, ScopeGroupCount> names{
        QStringLiteral("买入大单统计"), QStringLiteral("卖出大单统计"), QStringLiteral("大单净量统计")};
    // The remainder keeps the index inside the table, so group 3 reads as group 0.
    return names[std::size_t(group) % names.size()];
}

QString ScopeSizeCaptions(QStringView format)
{
    // Holds each GBK byte as one Latin-1 character, so the format pads by bytes; fromGbk then
    // turns the padded bytes back into Chinese.
    const auto bytes = [](const char* text) { return QString::fromLatin1(classlib::toGbk(QString::fromUtf8(text))); };
    const QString padded = classlib::format(format, {bytes("特大单"), bytes("大单"), bytes("中单"), bytes("小单")});
    return classlib::fromGbk(padded.toLatin1());
}

int ScopeBarHeight(double value, double whole, int span)
{
    if (whole == 0)
        return 0;
    // 250 of 1000 over 90 pixels is 22.5, which rounds to 22.
    return ZorControl::RoundReal(value * span / whole);
}

std::vector<int> ScopeRowHeights(int rowCount, int defaultRowHeight, int clientHeight)
{
    std::vector<int> heights(std::size_t(std::max(rowCount, 0)), defaultRowHeight);
    // Counts three bar rows as flexible. With 19 rows of 20 in a height of 502, the fixed part is
    // 320 and the spare 182: rows 3 and 9 get 60, and row 15 gets 62.
    const std::int64_t fixed = std::int64_t(rowCount - 3) * defaultRowHeight;
    const std::int64_t spare = std::int64_t(clientHeight) - fixed;
    const int share = ZorControl::ClampToInt(spare / 3);
    for (int row = 1; row < rowCount; ++row)
        if ((row - 1) % ScopeRowsPerGroup == ScopeBarLine)
            heights[std::size_t(row)] = share;
    constexpr int lastBarRow = 2 * ScopeRowsPerGroup + 1 + ScopeBarLine;
    if (lastBarRow < rowCount)
        heights[lastBarRow] = ZorControl::ClampToInt(std::int64_t(share) + spare % 3);
    return heights;
}

}  // namespace GraphKit
