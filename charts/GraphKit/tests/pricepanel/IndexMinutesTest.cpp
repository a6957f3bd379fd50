#include "GraphKit/pricepanel/IndexMinutes.h"

#include "GraphKit/pricepanel/PanelForm.h"
#include "pricepanel/RowFields.h"

#include "ZorControl/quote/l1cells/DealRows.h"
#include "ZorControl/quote/l1cells/NumberFormat.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace indexminutestest {
namespace {

using namespace GraphKit;

constexpr int MinuteRowPitch = 19;
constexpr int WideRowCap = 19;
constexpr int NarrowRowCap = 11;
constexpr int TallArea = 600;

// minutes items priced 3000 + minute, the day's total volume growing by 1000 a minute.
std::vector<TIndexMinuteDataItem> Series(int minutes)
{
    std::vector<TIndexMinuteDataItem> items(static_cast<std::size_t>(minutes), TIndexMinuteDataItem{});
    for (int m = 0; m < minutes; ++m) {
        items[static_cast<std::size_t>(m)].Price = 3000.0f + static_cast<float>(m);
        items[static_cast<std::size_t>(m)].Volume = 1000.0f * static_cast<float>(m + 1);
    }
    return items;
}

std::vector<int> Minutes(const std::vector<TIndexMinuteRow>& rows)
{
    return pricepaneltest::FieldOf(rows, &TIndexMinuteRow::minute);
}

struct RowsCase {
    const char* what;
    int seriesLength;
    int currentMinute;
    int height;
    int rowCap;
    std::size_t rows;
    std::vector<int> minutes;  // of the first rows, newest first
    std::vector<int> tops;
};

// The current minute sits in the lowest row once the day has more minutes than rows; a series one
// or more minutes behind the clock shows the minutes it has, in their places.
TEST(IndexMinutes, WhichMinutesAndWhere)
{
    const RowsCase cases[] = {
        {"first minute of the day", 240, 0, TallArea, WideRowCap, 0, {}, {}},
        {"moment outside the day", 240, -1, TallArea, WideRowCap, 0, {}, {}},
        {"early in the day", 240, 3, TallArea, WideRowCap, 4, {3, 2, 1, 0}, {60, 41, 22, 3}},
        {"as many minutes as rows", 240, 18, TallArea, WideRowCap, 19, {18, 17}, {345, 326}},
        {"later in the day", 240, 100, TallArea, WideRowCap, 19, {100, 99}, {345, 326}},
        {"narrow panel", 240, 100, TallArea, NarrowRowCap, 11, {100, 99}, {193, 174}},
        {"area lower than the cap", 240, 100, 3 * MinuteRowPitch, WideRowCap, 3, {100, 99, 98}, {41, 22, 3}},
        {"series two minutes behind", 99, 100, TallArea, NarrowRowCap, 9, {98, 97}, {155, 136}},
        {"series far behind", 50, 100, TallArea, NarrowRowCap, 0, {}, {}},
        {"area lower than a row", 240, 100, MinuteRowPitch - 1, WideRowCap, 0, {}, {}},
    };
    for (const RowsCase& c : cases) {
        const std::vector<TIndexMinuteDataItem> items = Series(c.seriesLength);
        std::vector<TIndexMinuteRow> rows = IndexMinuteRows(items, c.currentMinute, c.height, c.rowCap);
        ASSERT_EQ(rows.size(), c.rows) << c.what;
        rows.resize(c.minutes.size());
        EXPECT_EQ(Minutes(rows), c.minutes) << c.what;
        EXPECT_EQ(pricepaneltest::FieldOf(rows, &TIndexMinuteRow::y), c.tops) << c.what;
    }
}

TEST(IndexMinutes, ALowAreaShowsTheRowsThatFitWhole)
{
    const std::vector<TIndexMinuteDataItem> items = Series(240);
    EXPECT_EQ(IndexMinuteRows(items, 100, 5 * MinuteRowPitch + 18, WideRowCap).size(), 5u);
    EXPECT_EQ(IndexMinuteRows(items, 99, TallArea, WideRowCap).back().minute, 81);
}

TEST(IndexMinutes, AMinuteWithoutAPriceLeavesItsRowEmpty)
{
    std::vector<TIndexMinuteDataItem> items = Series(10);
    items[8].Price = 0;
    EXPECT_EQ(Minutes(IndexMinuteRows(items, 9, TallArea, WideRowCap)), (std::vector<int>{9, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST(IndexMinutes, EachMinuteShowsItsOwnVolume)
{
    std::vector<TIndexMinuteDataItem> items = Series(4);
    items[2].Volume = 500;  // the day's total fell: no volume in that minute
    const std::vector<TIndexMinuteRow> rows = IndexMinuteRows(items, 3, TallArea, WideRowCap);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_DOUBLE_EQ(rows[0].volume, 3500);
    EXPECT_DOUBLE_EQ(rows[1].volume, 0);
    EXPECT_DOUBLE_EQ(rows[2].volume, 1000);
    EXPECT_DOUBLE_EQ(rows[3].volume, 1000);  // the first minute: its own total
    EXPECT_FLOAT_EQ(rows[0].price, 3003);
}

// The deal and minute lists write 亿 only past 10^9 and 万 only past 10^5, either sign.
TEST(IndexMinutes, ListsShareTheUnitBoundaries)
{
    const struct {
        double volume;
        const char* text;
    } cases[] = {{100'000, "100000"},          {100'001, "10万"},   {-100'001, "-10万"},
                 {1'000'000'000, "100000万"}, {1'000'000'001, "10亿"}, {-1'000'000'001, "-10亿"},
                 {0, "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZorControl::amountText(c.volume), QString::fromUtf8(c.text)) << c.volume;
        EXPECT_EQ(ZorControl::dealVolumeText(c.volume * 100, 0), QString::fromUtf8(c.volume == 0 ? "1" : c.text))
            << c.volume;
    }
}

// Each form passes its own time text; the painter asks it for every minute it draws.
TEST(IndexMinutes, ThePainterAsksTheFormsTimeTextForEachRow)
{
    const std::vector<TIndexMinuteDataItem> items = Series(99);
    for (const TPanelForm* form : {&GridForm, &ControlForm}) {
        std::vector<int> asked;
        QImage image(240, 260, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter canvas(&image);
            const TIndexMinutesInput input{.rect = QRect(0, 0, 226, 250), .currentMinute = 100,
                                           .maxRows = NarrowRowCap, .preClose = 3050};
            TIndexMinutesPainter(TPanelColors{}, *form).Paint(canvas, input, items, [&asked](int minute) {
                asked.push_back(minute);
                return QStringLiteral("10:30");
            });
            TIndexMinutesPainter(TPanelColors{}, *form).Paint(canvas, input, items, {});  // no text, no throw
        }
        EXPECT_EQ(asked, (std::vector<int>{98, 97, 96, 95, 94, 93, 92, 91, 90}));
    }
}

}  // namespace
}  // namespace indexminutestest
