/*
 * Checks how a column model turns a header's column list into the bands of a table: which columns
 * it keeps, where the fixed and movable rectangles lie, how many columns fill a screen and which
 * font a caption selects. The layout tests hand a fake source to InitColsWidth with a bound, two
 * margins and a screen width, then read the results from the same model. The font test needs no
 * model, since FontIndexOf works on the caption alone.
 */
#include "SectorQuotes/table/TableColumns.h"
#include "SectorQuotes/table/DrawCells.h"

#include "table/TableFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using namespace tablefakes;
using namespace Qt::StringLiterals;

QStringList Captions(const TTableColumns& model)
{
    QStringList captions;
    for (const TColWidthItem& item : model.Columns())
        captions << item.ColName;
    return captions;
}

TEST(TableColumnsTest, FixedBandFirstThenMovableSkippingHiddenAndEmptyCaptions)
{
    FakeColumnSource source;
    source.columns = {
        {u"现价"_s, 70, THeaderBand::Movable, true},  {u"序号"_s, 40, THeaderBand::Fixed, true},
        {u"  "_s, 30, THeaderBand::Fixed, true},       {u"涨跌"_s, 60, THeaderBand::Movable, false},
        {u"代码"_s, 50, THeaderBand::Fixed, true},     {u"成交量"_s, 80, THeaderBand::Movable, true},
    };
    TTableColumns model;
    model.InitColsWidth(source, QRect(0, 0, 1000, 400), 5, 7, 5000);

    // The blank caption and the hidden 涨跌 drop out; within a band the source order stays, so 序号
    // precedes 代码.
    EXPECT_EQ(Captions(model), (QStringList{u"序号"_s, u"代码"_s, u"现价"_s, u"成交量"_s}));
    for (int i = 0; i < model.Count(); ++i)
        EXPECT_EQ(model.Columns()[static_cast<std::size_t>(i)].ColNum, i);
    EXPECT_EQ(model.FixedWidth(), 90);
    EXPECT_EQ(model.NoFixTotalWidth(), 150);
    // The fixed columns 40 + 50 and the left margin 5 make 95 pixels; QRect's right edge is
    // inclusive, hence 94.
    EXPECT_EQ(model.DrawFixColRect(), QRect(QPoint(0, 0), QPoint(94, 399)));
    // The movable part reaches the bound's right edge when its columns are narrower.
    EXPECT_EQ(model.DrawColRect(), QRect(QPoint(95, 0), QPoint(999, 399)));
}

TEST(TableColumnsTest, MovablePartAsWideAsItsColumnsBeyondTheBound)
{
    const FakeColumnSource source = FakeColumnSource::Of({u"序号"_s, u"代码"_s, u"A"_s, u"B"_s}, 2, 300);
    TTableColumns model;
    model.InitColsWidth(source, QRect(0, 0, 500, 100), 3, 4, 5000);
    // fixed 600 + right margin 4 + movable 600 + left margin 3
    EXPECT_EQ(model.DrawColRect().left(), 603);
    EXPECT_EQ(model.DrawColRect().right() + 1, 1207);
}

TEST(TableColumnsTest, DefaultColumnCountIsWhereTheWidthsFirstExceedTheScreen)
{
    const FakeColumnSource source = FakeColumnSource::Of({u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}, 1, 100);
    struct TCase {
        int screenWidth;
        int count;
    };
    // The running widths are 100, 200, 300 and so on: 250 is first exceeded at the third column,
    // while 300 is only reached there and exceeded at the fourth.
    for (const TCase c : {TCase{250, 3}, TCase{300, 4}, TCase{99, 1}}) {
        TTableColumns model;
        model.InitColsWidth(source, QRect(0, 0, 100, 100), 0, 0, c.screenWidth);
        EXPECT_EQ(model.DefColCount(), c.count) << c.screenWidth;
    }
    // All fit: the count stays as it was.
    TTableColumns model;
    model.SetDefColCount(10);
    model.InitColsWidth(source, QRect(0, 0, 100, 100), 0, 0, 5000);
    EXPECT_EQ(model.DefColCount(), 10);
}

TEST(TableColumnsTest, RoleFontsByCaption)
{
    EXPECT_EQ(FontIndexOf(u"代码"_s), fiSongBold);
    EXPECT_EQ(FontIndexOf(u"序号"_s), fiSongBold);
    EXPECT_EQ(FontIndexOf(u"名称"_s), fiSongNormal);
    EXPECT_EQ(FontIndexOf(u"岳通评级"_s), fiSongNormal);
    EXPECT_EQ(FontIndexOf(u"现价"_s), fiSysBold);
    // The caption is matched untrimmed, so a leading space gives 代码 the same font as 现价.
    EXPECT_EQ(FontIndexOf(u" 代码"_s), fiSysBold);
}

}  // namespace
