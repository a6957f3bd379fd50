/*
 * Checks what a paint of the detail table leaves behind, in its cells and in the pixels of its
 * buffer. A typical test puts rows into the package, calls DrawCell to fill and paint at once, and
 * then reads Cell, Background or UnderLine. Time comes from the fixture's now, and the timer
 * handlers are called by hand, so no test waits for a timeout. Row and column indexes count from
 * zero, while Rows numbers codes from 1600000, so index 2 holds 1600002.
 */
#include "SectorQuotes/table/DrawDetail.h"

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/table/DetailHost.h"
#include "SectorQuotes/table/DetailPaintBox.h"

#include "table/DrawDetailFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using namespace tablefakes;
using namespace Qt::StringLiterals;

TEST_F(DrawDetailTest, RequestsWithinTheDelayGiveOnePaint)
{
    SetRows(Rows(3));
    table->ReDraw();
    // A QTimer gets its id when it starts, so the same id after two more requests shows that the
    // first start is still running.
    const int timer = table->RedrawTimer().timerId();
    table->ReDraw(true);
    table->ReDraw();
    EXPECT_TRUE(table->RedrawTimer().isActive());
    EXPECT_EQ(table->RedrawTimer().timerId(), timer);  // not restarted: requests cannot put the paint off
    EXPECT_EQ(table->RedrawTimer().interval(), TDrawDetail::RedrawDelay);
    EXPECT_EQ(fills, 0);

    table->RedrawOnTime();
    EXPECT_EQ(fills, 1);
    EXPECT_FALSE(table->RedrawTimer().isActive());
    EXPECT_EQ(Cell(2, 0).Value, u"股票1"_s);
}

TEST_F(DrawDetailTest, RowsPerPageRoundHalfToEven)
{
    // The counts fit rows of 20 pixels: 210 / 20 = 10.5 goes down to the even 10, 230 / 20 = 11.5
    // goes up to 12, and 200 divides evenly.
    for (const auto& [height, rows] : {std::pair{210, 10}, std::pair{230, 12}, std::pair{200, 10}}) {
        table->SetDrawBoundRect(QRect(0, 0, 600, height));
        EXPECT_EQ(table->CalcRecordCount(), rows) << height;
    }
}

TEST_F(DrawDetailTest, OddRowsHighLightedEvenRowsLowAndOnlyTheUnderlineMarksTheSelection)
{
    SetRows(Rows(4));
    table->SetFocuseCodeStr(u"1600002"_s);
    table->DrawCell();

    EXPECT_EQ(table->TabPara(cdtHQ).FocuedRow, 2);
    for (const int col : {0, 4}) {
        SCOPED_TRACE(col);
        EXPECT_EQ(Background(col, 0), palettehub::toQColor(C.FLowLightColor));
        EXPECT_EQ(Background(col, 1), palettehub::toQColor(C.FHighLightColor));
        EXPECT_EQ(Background(col, 2), palettehub::toQColor(C.FLowLightColor));
        // The focused row keeps its low band: Background reads the top line of the cell, UnderLine
        // the bottom line, where the mark is drawn.
        EXPECT_EQ(UnderLine(col, 2), palettehub::toQColor(C.FUnderLineColor));
        EXPECT_EQ(UnderLine(col, 0), palettehub::toQColor(C.FLowLightColor));
    }
    EXPECT_EQ(Cell(0, 2).DrawState, gdFocused);
    EXPECT_EQ(Cell(4, 2).DrawState, gdFocused);
    EXPECT_EQ(table->GetFocuse(), u"1600002"_s);
}

TEST_F(DrawDetailTest, EmptyRowsShowOnlyThePartBackground)
{
    auto rows = Rows(4);
    rows[1] = {};
    rows[3] = {};
    SetRows(rows);
    table->DrawCell();

    // Rows 0 and 2 are filled, so the expected value is the number of filled rows less one, 2 - 1
    // = 1, not the index of the last filled row.
    EXPECT_EQ(table->TabPara(cdtHQ).ISeqMax, 1);
    EXPECT_EQ(Background(0, 1), palettehub::toQColor(C.FLowLightColor));
    EXPECT_EQ(Background(4, 3), palettehub::toQColor(C.FLowLightColor));
    EXPECT_EQ(Background(4, 2), palettehub::toQColor(C.FLowLightColor));
}

TEST_F(DrawDetailTest, PageWithoutRowsClearsTheCells)
{
    SetRows(Rows(3));
    table->SetFocuseCodeStr(u"1600001"_s);
    table->DrawCell();
    ASSERT_FALSE(Cell(2, 1).Value.isEmpty());

    SetRows({});
    table->DrawCell();
    for (const TRowRectItems& column : table->DrawRow()) {
        for (const TRowRectItem& cell : column) {
            EXPECT_TRUE(cell.Value.isEmpty());
            EXPECT_TRUE(cell.CodeNum.isEmpty());
            EXPECT_EQ(cell.DrawState, 0);
        }
    }
    EXPECT_EQ(Background(4, 1), palettehub::toQColor(C.FLowLightColor));
}

TEST_F(DrawDetailTest, FocusFollowsTheSecurityAcrossPagesAndClampsWhenItLeaves)
{
    auto rows = Rows(6);
    SetRows(rows);
    table->SetFocuseCodeStr(u"1600003"_s);
    table->DrawCell();
    EXPECT_EQ(table->TabPara(cdtHQ).FocuedRow, 3);

    std::swap(rows[1], rows[3]);  // a re-sort moves it up
    SetRows(rows);
    table->DrawCell();
    EXPECT_EQ(table->TabPara(cdtHQ).FocuedRow, 1);
    EXPECT_EQ(table->GetFocuse(), u"1600003"_s);

    // A new page without it: the row number stays, within the valid rows.
    table->TabPara(cdtHQ).FocuedRow = 5;
    // No row has the code 1, so the paint has to fall back on the row number. IsPage announces a
    // new page, and the paint resets it.
    table->TabPara(cdtHQ).FocuseCodeStr = u"1"_s;
    table->TabPara(cdtHQ).IsPage = true;
    auto next = Rows(3);
    // Three blank rows follow the three filled ones, so row 5 exists in the page but is clamped to
    // the last filled row, 3 - 1 = 2, and the focus takes over that row's code.
    next.resize(6);
    SetRows(next);
    table->DrawCell();
    EXPECT_EQ(table->TabPara(cdtHQ).FocuedRow, 2);
    EXPECT_FALSE(table->TabPara(cdtHQ).IsPage);
    EXPECT_EQ(table->GetFocuse(), u"1600002"_s);
}

TEST_F(DrawDetailTest, FocusWithoutValidRowsIsTheFirstRow)
{
    SetRows(Rows(3));
    table->DrawCell();
    table->TabPara(cdtHQ).FocuedRow = 2;
    table->TabPara(cdtHQ).IsPage = true;
    std::vector<THQStockGridData2Item> empty(3);
    SetRows(empty);
    table->DrawCell();
    // With no filled row, the count less one would be -1; the focus has to stop at 0.
    EXPECT_EQ(table->TabPara(cdtHQ).FocuedRow, 0);
}

TEST_F(DrawDetailTest, KindsKeepTheirOwnFocus)
{
    SetRows(Rows(4));
    table->SetFocuseCodeStr(u"1600002"_s);
    table->SetDataType(cdtBig);
    table->SetFocuseCodeStr(u"1600001"_s);
    table->SetDataType(cdtHQ);
    EXPECT_EQ(table->GetFocuseCodeStr(), u"1600002"_s);
    EXPECT_EQ(table->TabPara(cdtBig).FocuseCodeStr, u"1600001"_s);
}

// The flash lasts FlashTime after the change that started it, whatever is painted meanwhile.
TEST_F(DrawDetailTest, FlashEndsTwoSecondsAfterTheChangeNotTheLatestPaint)
{
    SetRows(Rows(2, 10.5F));
    table->DrawCell();
    EXPECT_FALSE(table->FlashTimer().isActive());

    now = 100;
    SetRows(Rows(2, 10.6F));
    table->DrawCell();
    const int price = 3;
    ASSERT_TRUE(Cell(price, 0).Flag);
    EXPECT_TRUE(table->FlashTimer().isActive());
    EXPECT_EQ(Background(price, 0), palettehub::toQColor(C.FSecQuotesdxChang));

    now = 1500;  // steady notices without a change
    table->DrawCell();
    table->DrawCell();
    EXPECT_TRUE(Cell(price, 0).Flag);

    now = 1600;  // an early tick leaves the flash on and waits for the rest
    table->DelayOnTime();
    EXPECT_TRUE(Cell(price, 0).Flag);
    EXPECT_TRUE(table->FlashTimer().isActive());
    // The flash began at 100 and lasts 2000, so at 1600 the rest is 100 + 2000 - 1600 = 500.
    EXPECT_EQ(table->FlashTimer().interval(), 500);

    now = 2100;
    // At 2100 exactly 2000 have passed, so reaching the limit is enough to end the flash.
    table->DelayOnTime();
    EXPECT_FALSE(Cell(price, 0).Flag);
    EXPECT_FALSE(table->FlashTimer().isActive());
    EXPECT_EQ(Background(price, 0), palettehub::toQColor(C.FLowLightColor));
    EXPECT_EQ(Background(price, 1), palettehub::toQColor(C.FHighLightColor));
}

TEST_F(DrawDetailTest, NewColoursReachCellsWhoseTextsDidNotChange)
{
    SetRows(Rows(2, 10.5F));
    table->DrawCell();
    ASSERT_EQ(Cell(3, 0).aColor, C.FPriceUp);

    TDetailColors colors = C;
    colors.FPriceUp = 0x00123456;
    // The rows stay as they were, so a fill that skipped cells with equal texts would leave the
    // old rising colour, which 10.5 gets against the previous close of 10.0.
    table->SetColors(colors);
    table->DrawCell();
    EXPECT_EQ(Cell(3, 0).aColor, 0x00123456);
}

TEST_F(DrawDetailTest, RowsShowTheirFiguresOnceTheServersAnswer)
{
    package.SetDataReturn(false);
    SetRows(Rows(2, 10.5F));
    table->DrawCell();
    EXPECT_EQ(Cell(3, 0).Value, u"－"_s);

    package.SetDataReturn(true);
    table->DrawCell();
    EXPECT_NE(Cell(3, 0).Value, u"－"_s);
    EXPECT_FALSE(Cell(3, 0).Flag);
}

TEST_F(DrawDetailTest, ScrollAfterNewColumnsStillFillsTheNewLayout)
{
    SetRows(Rows(2));
    table->DrawCell();
    FakeColumnSource wider = FakeColumnSource::Of(
        {u"序号"_s, u"代码"_s, u"名称"_s, u"现价"_s, u"最高"_s, u"最低"_s, u"今开"_s}, 3, 90);
    table->InitColsWidth(wider);
    // The scroll comes between the new widths and the next fill. It must not use up the pending
    // layout, or column 4 would still start at 4 * 60 = 240 and not at 360.
    table->SetMoveOffset(0);
    table->DrawCell();
    EXPECT_EQ(Cell(4, 0).ARect.left(), 4 * 90);
}

TEST_F(DrawDetailTest, NegativeScrollShowsOffsetZero)
{
    SetRows(Rows(2));
    table->DrawCell();
    table->SetMoveOffset(-30);
    EXPECT_EQ(table->MoveOffset(), 0);
    EXPECT_EQ(Background(3, 1), palettehub::toQColor(C.FHighLightColor));

    // Scrolled by one column, the second movable column is painted where the first was.
    table->SetMoveOffset(60);
    const QRect& first = Cell(3, 1).ARect;
    EXPECT_EQ(Pixel(first.left() + 2, first.top()), palettehub::toQColor(C.FHighLightColor));

    // Scrolled past every movable column: the fixed part keeps its rows.
    table->SetMoveOffset(10000);
    EXPECT_EQ(Background(0, 1), palettehub::toQColor(C.FHighLightColor));
    // A cell of row 1 would show the high band here, so the low colour means that only the part's
    // background is left.
    EXPECT_EQ(Pixel(first.left() + 2, first.top()), palettehub::toQColor(C.FLowLightColor));
}

TEST_F(DrawDetailTest, NamePrefixOfShenzhenCodesUnlessBlankOrDots)
{
    struct TCase {
        QString prefix;
        QString shown;
    };
    for (const TCase& c : {TCase{u"ST"_s, u"股票1 ST"_s}, TCase{u"...."_s, u"股票1"_s}, TCase{u"  "_s, u"股票1"_s}}) {
        facts->szCodes = {1600000};
        facts->preNames[1600000] = c.prefix;
        SetRows(Rows(1));
        table->DrawCell();
        EXPECT_EQ(DisplayText(Cell(2, 0)), c.shown) << c.prefix.toStdString();
        EXPECT_EQ(Cell(2, 0).Value, u"股票1"_s);
    }
    // A Shanghai security in the row shows its name alone.
    facts->preNames[1600000] = u"ST"_s;
    // This paint gives the cell its ST first, so the next one has to remove it although the row
    // itself has not changed.
    table->DrawCell();
    facts->szCodes.clear();
    table->DrawCell();
    EXPECT_EQ(DisplayText(Cell(2, 0)), u"股票1"_s);
}

TEST_F(DrawDetailTest, RatingStarsAndMineMarkerArePainted)
{
    FakeColumnSource rated =
        FakeColumnSource::Of({u"序号"_s, u"代码"_s, u"名称"_s, u"岳通评级"_s, u"现价"_s}, 4, 80);
    table->InitColsWidth(rated);
    table->SetFixedCols(4);
    SetPictures();
    facts->rates[1600000] = 2;
    facts->mineCodes = {u"1600000"_s};
    SetRows(Rows(1));
    table->DrawCell();

    const QRect& rating = Cell(3, 0).ARect;
    const int middle = rating.top() + rating.height() / 2;
    // Stars start 8 pixels into the cell and are 6 wide, so a rate of 2 covers offsets 8 to 19.
    // The added 3 aims at the middle of a star, and offset 23 is already background.
    EXPECT_EQ(Pixel(rating.left() + 8 + 3, middle), QColor(Qt::red));
    EXPECT_EQ(Pixel(rating.left() + 8 + 6 + 3, middle), QColor(Qt::red));
    EXPECT_EQ(Pixel(rating.left() + 8 + 12 + 3, middle), palettehub::toQColor(C.FLowLightColor));
    const QRect& name = Cell(2, 0).ARect;
    // The marker starts 5 + 3 + 4 = 12 pixels before the cell's right edge: its own width, that of
    // the information picture and 4 of spacing. Adding 2 hits the middle of its 5 pixels, across
    // and down.
    EXPECT_EQ(Pixel(name.right() + 1 - 5 - 3 - 4 + 2, name.top() + (name.height() - 5) / 2 + 2), QColor(Qt::yellow));
}

// The rating is downloaded data: however many stars it claims, they stay in
// their cell and leave the next column alone.
TEST_F(DrawDetailTest, RatingStarsStayInsideTheirCell)
{
    FakeColumnSource rated =
        FakeColumnSource::Of({u"序号"_s, u"代码"_s, u"名称"_s, u"岳通评级"_s, u"今开"_s, u"现价"_s}, 5, 80);
    table->InitColsWidth(rated);
    table->SetFixedCols(5);
    SetPictures();
    facts->rates[1600000] = 1000;
    SetRows(Rows(1));
    table->DrawCell();

    const QRect& rating = Cell(3, 0).ARect;
    const int middle = rating.top() + rating.height() / 2;
    // 1000 stars would need 6000 pixels. After the first 8, a cell of 80 has room for 72 / 6 = 12
    // stars, which reach its right edge.
    EXPECT_EQ(Pixel(rating.right() - 1, middle), QColor(Qt::red));
    const QRect& next = Cell(4, 0).ARect;
    for (const int x : {next.left(), next.left() + 2, next.left() + 10})
        EXPECT_EQ(Pixel(x, middle), palettehub::toQColor(C.FLowLightColor)) << x;
}

TEST_F(DrawDetailTest, NowIsAHReadsTheHostsTab)
{
    FakeDetailHost host;
    // Without a host the answer is false. Later the caption is read at the time of the call, as it
    // changes without a new SetDrawingForm.
    EXPECT_FALSE(table->NowIsAH());
    table->SetDrawingForm(&host);
    host.caption = u"A+H股"_s;
    EXPECT_TRUE(table->NowIsAH());
    host.caption = u"沪深A股"_s;
    EXPECT_FALSE(table->NowIsAH());
}

}  // namespace
