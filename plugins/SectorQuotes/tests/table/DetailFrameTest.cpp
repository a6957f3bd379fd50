// The frame after a run of paints equals the frame painted whole from a
// blank buffer: what the painter keeps of earlier paints never shows.
#include "SectorQuotes/table/DrawDetail.h"

#include "table/DrawDetailFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace SectorQuotes;
using namespace tablefakes;
using namespace Qt::StringLiterals;

class DetailFrameTest : public DrawDetailTest {
protected:
    DetailFrameTest() { SetPictures(); }

    // The same page painted whole into a new buffer.
    QImage WholeFrame()
    {
        const QRect bound = table->DrawBoundRect();
        table->SetDrawBoundRect(bound.adjusted(0, 0, 0, -1));
        table->SetDrawBoundRect(bound);
        table->DrawCell();
        return table->Buffer();
    }
};

TEST_F(DetailFrameTest, EveryPaintShowsWhatAWholePaintShows)
{
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"first page", [&] { SetRows(Rows(7, 10.5F)); }},
        {"prices flash", [&] { now = 100; SetRows(Rows(7, 10.6F)); }},
        {"focus down", [&] { table->KeyDown(Qt::Key_Down); }},
        {"a mine and stars", [&] { facts->mineCodes = {u"1600001"_s}; facts->rates[1600002] = 3; }},
        {"scrolled", [&] { table->SetMoveOffset(25); }},
        {"flash ends", [&] { now = 2100; table->DelayOnTime(); }},
        {"shorter page", [&] { SetRows(Rows(3, 10.7F)); }},
        {"other securities", [&] {
             auto rows = Rows(6, 9.9F);
             for (auto& row : rows)
                 row.名称 = u"另一只股票"_s;
             SetRows(rows);
         }},
        {"new colours", [&] {
             TDetailColors colors = C;
             colors.FHighLightColor = 0x00303030;
             table->SetColors(colors);
         }},
        {"back unscrolled", [&] { table->SetMoveOffset(0); }},
        {"a font taller than the rows", [&] {
             QFont tall = table->GetFont();
             tall.setPixelSize(3 * table->RowHeight());
             table->SetFont(&tall);
         }},
        {"new prices under the tall font", [&] { SetRows(Rows(6, 11.3F)); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        table->DrawCell();
        const QImage painted = table->Buffer().copy();
        EXPECT_TRUE(painted == WholeFrame());
    }
}

// Pages of new figures, one after the other, outgrow the painter's store of
// texts: the texts it drops stay right on the frame.
TEST_F(DetailFrameTest, PagesOfNewFiguresPastTheTextStore)
{
    constexpr int pageRows = 7;
    for (int page = 0; page < 220; ++page) {  // past 4,096 texts of codes, names and prices
        SCOPED_TRACE(page);
        now = page * 100;
        std::vector<THQStockGridData2Item> rows;
        for (int row = 0; row < pageRows; ++row) {
            const int number = page * pageRows + row;
            rows.push_back(StockItem(row + 1, 1600000 + number, 10.0F + static_cast<float>(number) * 0.01F));
            rows.back().名称 = u"股票"_s + QString::number(number);
        }
        SetRows(rows);
        table->DrawCell();
        const QImage painted = table->Buffer().copy();
        ASSERT_TRUE(painted == WholeFrame());
    }
}

}  // namespace
