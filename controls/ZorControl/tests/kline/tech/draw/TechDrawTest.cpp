/*
 * Runs whole redraws of the indicator pane and checks what they leave behind. A test loads an
 * indicator with use() or fills MultTechValue for the level-two layouts, calls redraw(), and then
 * looks at the bitmap, the pane's fields and the calls list, where hooks note the date strip,
 * titles and finish in order. Most pixel checks ask only whether a colour occurs in an area, so
 * they do not depend on exact curves. The last test sweeps names, layouts and awkward series to
 * show that a redraw still succeeds.
 */
#include "ZorControl/kline/tech/draw/TechDraw.h"

#include "ZorControl/kline/tech/draw/TechIndicatorTable.h"

#include "TechPaneFixture.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace ZorControl::TechDraw {
namespace {

const QRect Plot(61, 13, 320, 171);  // the bars' x and the line scale's rows
const std::vector<double> MacdParams{12, 26, 9};

class TechRedraw : public TechPaneFixture {
protected:
    // Lines crossing zero, seven of them, for any indicator.
    static TTechValue waves()
    {
        TTechValue values;
        for (int line = 0; line < 7; ++line)
            values.push_back(wave(2.0F + float(line), line >= 2 ? 10.0F : 0.0F, line * 2));
        return values;
    }
    // Looks for the five line colours and the two price colours. Frame and grid colours are left
    // out, so a pane with only its frame counts as having no lines.
    bool anyLineColor(const QRect& area) const
    {
        for (int line = 0; line < 5; ++line)
            if (anyIn(area, pane.GetTechColor(line)))
                return true;
        return anyIn(area, pane.Color_PriceUp) || anyIn(area, pane.Color_PriceDown);
    }
};

TEST_F(TechRedraw, NothingWhileTheWindowEndsPastTheBars)
{
    use(QStringLiteral("MACD"), MacdParams, waves());
    // ViewEndPos is the index of the last bar shown, so BarCount is one too far. The redraw must
    // stop before it creates the bitmap or calls a hook.
    pane.ViewEndPos = BarCount;
    EXPECT_FALSE(redraw());
    EXPECT_TRUE(pane.Bitmap.isNull());
    EXPECT_TRUE(calls.isEmpty());
    // With the window valid again, only the empty rectangle can make the next call fail.
    pane.ViewEndPos = BarCount - 1;
    EXPECT_FALSE(TechDraw::DrawInterface(pane, QRect()));
}

TEST_F(TechRedraw, FrameDateStripTitleThenTheFinish)
{
    use(QStringLiteral("MACD"), MacdParams, waves());
    // Starts as true, so the check below fails if the finish hook never runs. The hook must find
    // the bitmap free of any painter.
    bool painterOpen = true;
    pane.Hooks.FinishRedraw = [this, &painterOpen] {
        painterOpen = pane.Bitmap.paintingActive();
        calls << QStringLiteral("finish");
    };
    // Both fields get values other than those expected afterwards, so the test sees the redraw
    // reset them.
    pane.PrevCursorX = 100;
    pane.RangeLines = RangeLineZero;
    ASSERT_TRUE(redraw());
    EXPECT_EQ(calls, (QStringList{"date", "title", "finish"}));
    EXPECT_FALSE(painterOpen);
    EXPECT_EQ(pane.Bitmap.size(), QSize(Width, Height));
    EXPECT_EQ(pane.PrevCursorX, 0);
    EXPECT_EQ(pane.RangeLines, RangeAllLines);
    // The strip starts at the axis line, x 60, and takes the lowest 16 rows: 200 - 16 = 184.
    EXPECT_EQ(pane.DateRect, (TPixelRect{60, 184, 400, 200}));
    EXPECT_EQ(at(60, 100), rgb(pane.Color_Border));   // the axis line at L0
    EXPECT_EQ(at(200, 184), rgb(pane.Color_Border));  // the bottom of the plot
    EXPECT_EQ(at(0, 100), rgb(pane.Color_GridColor));
    EXPECT_EQ(pane.KLineLen, BarCount);
    EXPECT_EQ(pane.MinIndiPos, 35);  // P1 + P2
    EXPECT_TRUE(anyIn(Plot, pane.GetTechColor(0)));
}

TEST_F(TechRedraw, HiddenDateStripTakesNoHeight)
{
    use(QStringLiteral("MACD"), MacdParams, waves());
    pane.SetShowRectDate(false);
    ASSERT_TRUE(redraw());
    EXPECT_EQ(pane.RectDateHight, 0);
    EXPECT_FALSE(calls.contains(QStringLiteral("date")));
    // Without the strip the plot's bottom line is no longer at row 184.
    EXPECT_NE(at(200, 184), rgb(pane.Color_Border));
    pane.SetShowRectDate(true);
    ASSERT_TRUE(redraw());
    EXPECT_EQ(pane.RectDateHight, 16);
}

TEST_F(TechRedraw, NotAvailableReplacesTheSingleIndicator)
{
    use(QStringLiteral("MACD"), MacdParams, waves());
    pane.SetTechNA(true);
    ASSERT_TRUE(redraw());
    // The text takes the place of the title and curves, while the frame is still drawn.
    EXPECT_FALSE(calls.contains(QStringLiteral("title")));
    EXPECT_FALSE(anyLineColor(QRect(61, 13, 60, 171)));  // left of the centred text
    EXPECT_EQ(at(60, 100), rgb(pane.Color_Border));
}

TEST_F(TechRedraw, NotAvailableLeavesTheLevelTwoLayouts)
{
    // In this layout the flag has no effect: the three row titles are still written.
    pane.TechModuleType = TechLayoutDDXYZ;
    pane.SetTechNA(true);
    ASSERT_TRUE(redraw());
    EXPECT_EQ(calls, (QStringList{"date", "row DDX", "row DDY", "row DDZ", "finish"}));
}

TEST_F(TechRedraw, KeyDownLeavesFrameAndDateStripOnly)
{
    levelTwo();
    pane.TechModuleType = TechLayoutMajorRetail;
    pane.MultTechValue = {{wave(3, 5)}, {wave(3, 5, 2)}};
    const int halfY = 92;  // Round((200 - 16) / 2)
    // While a key is held down, curves, titles and the divider between the halves are skipped. Row
    // 92 shows the background until the key is released and the pane redrawn.
    pane.GKeyDowned = true;
    ASSERT_TRUE(redraw());
    EXPECT_EQ(calls, (QStringList{"date", "finish"}));
    EXPECT_EQ(at(200, halfY), rgb(pane.Color));
    EXPECT_FALSE(anyLineColor(Plot));
    pane.GKeyDowned = false;
    ASSERT_TRUE(redraw());
    EXPECT_EQ(at(200, halfY), rgb(pane.Color_GridColor));
}

TEST_F(TechRedraw, MacdWithTwoValuesDrawsItsZeroLineOnly)
{
    // MACD's curves and sticks all need the third value for their start or are left out with it,
    // so only the zero line remains.
    use(QStringLiteral("MACD"), {12, 26}, waves());
    ASSERT_TRUE(redraw());
    // Zero must lie strictly inside the range: this places the line within the plot and keeps the
    // division below from dividing by zero.
    ASSERT_LT(pane.MinTech, 0);
    ASSERT_GT(pane.MaxTech, 0);
    // Zero's share of the range from the top gives the row. With MaxTech 3 and MinTech -1 it would
    // be 12 + Round(127.5) = 140.
    const int zeroY = 12 + int(std::lround(170.0 * pane.MaxTech / (pane.MaxTech - pane.MinTech)));
    EXPECT_EQ(at(100, zeroY), rgb(pane.Color_GridColor));
    EXPECT_FALSE(anyLineColor(QRect(61, 13, 320, zeroY - 13)));
    EXPECT_FALSE(anyLineColor(QRect(61, zeroY + 1, 320, 183 - zeroY)));
    EXPECT_EQ(pane.MinIndiPos, 0);
}

TEST_F(TechRedraw, EveryPrimitiveOfTheTablePaints)
{
    const struct {
        const char* name;
        std::vector<TColor> colors;
    } cases[] = {
        {"EXPMA", {pane.Color_PriceUp, pane.Color_PriceDown, pane.GetTechColor(0), pane.GetTechColor(1)}},  // candles
        {"BOLL", {pane.Color_PriceUp, pane.Color_PriceDown, pane.GetTechColor(2)}},                        // bars
        {"SAR", {pane.Color_PriceUp, pane.Color_PriceDown}},                                               // dots
        {"TWR", {pane.Color_PriceUp, pane.Color_PriceDown, pane.GetTechColor(0)}},                         // boxes
        {"MACD", {pane.Color_PriceUp, pane.Color_PriceDown, pane.Color_GridColor}},                        // sticks
        {"CR", {pane.GetTechColor(0), pane.GetTechColor(4), pane.Color_ZeroLineColor}},
        {"WR", {pane.GetTechColor(0)}},
        {"TRIX", {pane.GetTechColor(1)}},
        {"CHAIKIN", {pane.Color_TechPercentGrid}},
    };
    for (const auto& c : cases) {
        TTechValue values = waves();
        if (QByteArray(c.name) == "CHAIKIN")
            values[0] = wave(3);
        if (QByteArray(c.name) == "MACD")
            values[2] = wave(3);
        // Five values are needed for CR, whose fifth line starts at the fifth parameter.
        use(QString::fromUtf8(c.name), {2, 3, 5, 7, 11}, values);
        ASSERT_TRUE(redraw()) << c.name;
        for (const TColor color : c.colors)
            EXPECT_TRUE(anyIn(Plot, color)) << c.name << " " << std::hex << color;
    }
}

TEST_F(TechRedraw, DayOnlyIndicatorsDrawNothingInOtherPeriods)
{
    use(QStringLiteral("大单买入"), {2}, waves());
    ASSERT_TRUE(redraw());
    // This indicator's line is a fixed red, not one of the pane's line colours, so clRed shows
    // whether it was drawn.
    EXPECT_TRUE(anyIn(Plot, clRed));
    pane.Period = hpWeek;
    ASSERT_TRUE(redraw());
    EXPECT_FALSE(anyIn(Plot, clRed));
}

TEST_F(TechRedraw, DdxAloneClearsThePaneAndKeepsItsColumnsNearTheBaseline)
{
    use(QStringLiteral("DDX"), {60, 5, 10}, waves());
    ASSERT_TRUE(redraw());
    EXPECT_FALSE(calls.contains(QStringLiteral("title")));
    EXPECT_EQ(at(60, 100), rgb(pane.Color));  // the frame is cleared
    EXPECT_EQ(at(0, 100), rgb(pane.Color));
    // The starting values are crossed over, so if no column pixel is found top stays greater than
    // bottom and the assertion after the loop fails.
    int top = Height;
    int bottom = -1;
    for (int y = 0; y < Height; ++y)
        for (int x = 61; x < 380; ++x)
            if (at(x, y) == rgb(pane.Color_PriceUp) || at(x, y) == rgb(pane.Color_PriceDown)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_LE(top, bottom);
    EXPECT_LE(bottom - top + 1, 12);
    EXPECT_TRUE(anyIn(Plot, pane.GetTechColor(1)));
}

TEST_F(TechRedraw, DdzAloneTracesAPair)
{
    // The two lines differ only in the last argument of wave(), and tracing them must show both
    // the up and the down colour.
    use(QStringLiteral("DDZ"), {}, {wave(3), wave(3, 0, 4)});
    ASSERT_TRUE(redraw());
    EXPECT_TRUE(anyIn(Plot, pane.Color_PriceUp));
    EXPECT_TRUE(anyIn(Plot, pane.Color_PriceDown));
}

TEST_F(TechRedraw, HoldingLineAloneSpansThePane)
{
    use(QStringLiteral("主力持仓"), {}, {wave(3, 10)});
    // A leftover warm-up from another indicator. The holding line has none, so the redraw must set
    // it back to 0.
    pane.MinIndiPos = 9;
    ASSERT_TRUE(redraw());
    EXPECT_EQ(pane.MinIndiPos, 0);
    EXPECT_FALSE(calls.contains(QStringLiteral("title")));
    EXPECT_TRUE(anyIn(Plot, pane.GetTechColor(0)));
}

TEST_F(TechRedraw, EqualValuesInALevelTwoSubPaneWriteTheTitleRowOnly)
{
    levelTwo();
    // Equal values leave no range to scale by, so each sub-pane gets its title row and no curve.
    const TTechValue flat{constant(5), constant(5), constant(5), constant(5)};
    const struct {
        int layout;
        QStringList calls;
    } cases[] = {
        {TechLayoutMajorRetail, {"date", "row 主力持仓", "row 散户线", "finish"}},
        {TechLayoutDDXYZ, {"date", "row DDX", "row DDY", "row DDZ", "finish"}},
    };
    for (const auto& c : cases) {
        // The whole sequence is compared, so each case starts with an empty list.
        calls.clear();
        pane.TechModuleType = c.layout;
        pane.MultTechValue = {flat, flat, flat};
        ASSERT_TRUE(redraw());
        EXPECT_EQ(calls, c.calls) << c.layout;
        EXPECT_FALSE(anyLineColor(QRect(61, 0, 339, 184))) << c.layout;
    }
}

TEST_F(TechRedraw, MainForceAndRetailHalves)
{
    levelTwo();
    pane.TechModuleType = TechLayoutMajorRetail;
    pane.MultTechValue = {{wave(3, 5)}, {wave(3, 5, 4)}, {}};
    ASSERT_TRUE(redraw());
    // The pane takes the name of each part as it draws it, so the name of the lower half remains
    // at the end.
    EXPECT_EQ(pane.GetTechName(), QStringLiteral("散户线"));
    // The first series belongs to rows 0 to 91 and the second to rows 93 to 183; the divider on
    // row 92 is in neither area.
    EXPECT_TRUE(anyIn(QRect(61, 0, 320, 92), pane.GetTechColor(0)));
    EXPECT_TRUE(anyIn(QRect(61, 93, 320, 91), pane.GetTechColor(0)));
}

TEST_F(TechRedraw, LargeOrderThirds)
{
    levelTwo();
    pane.TechModuleType = TechLayoutDDXYZ;
    const TTechValue columns{wave(0.5F), wave(1), wave(1, 0, 2), wave(1, 0, 4)};
    pane.MultTechValue = {columns, columns, {wave(2), wave(2, 0, 3)}};
    ASSERT_TRUE(redraw());
    EXPECT_EQ(pane.GetTechName(), QStringLiteral("DDZ"));
    const int third = 61;  // (200 - 16) div 3
    for (int k = 0; k < 3; ++k) {
        // Each area leaves out the dividers at rows 61 and 122: the parts cover rows 1 to 60, 62
        // to 121 and 123 to 182.
        const QRect part(61, k * third + 1, 320, third - 1);
        EXPECT_TRUE(anyIn(part, pane.Color_PriceUp)) << k;
        EXPECT_TRUE(anyIn(part, pane.Color_PriceDown)) << k;
    }
    EXPECT_EQ(at(200, third), rgb(pane.Color_GridColor));
    EXPECT_EQ(at(200, 2 * third), rgb(pane.Color_GridColor));
}

// A bar spacing that puts the later bars hundreds of millions of pixels
// off: the traced pairs keep to the picture.
TEST_F(TechRedraw, FarOffBarsCostNothing)
{
    levelTwo();
    pane.BarSpacing8 = 200'000'000;
    const TTechValue pair{wave(2), wave(2, 0, 3)};
    for (const int layout : {TechLayoutSingle, TechLayoutDDXYZ}) {
        pane.TechModuleType = layout;
        use(QStringLiteral("DDZ"), {}, pair);
        pane.MultTechValue = {pair, pair, pair};
        // The window covers every bar, so the far-off ones really are asked for.
        pane.ViewStartPos = 0;
        pane.ViewEndPos = BarCount - 1;
        EXPECT_TRUE(redraw()) << layout;
        // BarX stops at 1 << 24 = 16777216 however wide the spacing is.
        EXPECT_EQ(pane.BarX(BarCount - 1), 1 << 24) << layout;
    }
}

TEST_F(TechRedraw, LevelTwoLayoutsNeedAnAOrBShareInTheDayPeriod)
{
    // Each of the last three cases breaks one condition only: the share kind, the level-two flag
    // or the period. The redraw itself succeeds in all of them.
    const struct {
        int code;
        bool nowL2;
        THistoryPeriod period;
        bool drawn;
    } cases[] = {{AShareCode, true, hpDay, true},   {BShareCode, true, hpDay, true},
                 {OtherCode, true, hpDay, false},   {AShareCode, false, hpDay, false},
                 {AShareCode, true, hpWeek, false}};
    for (const auto& c : cases) {
        setCode(c.code);
        pane.IsNOWL2 = c.nowL2;
        pane.Period = c.period;
        pane.TechModuleType = TechLayoutDDXYZ;
        pane.MultTechValue = {{wave(0.5F)}, {wave(0.5F)}, {wave(2), wave(2, 0, 3)}};
        ASSERT_TRUE(redraw());
        EXPECT_EQ(anyIn(QRect(61, 0, 320, 183), pane.Color_PriceUp), c.drawn) << c.code << " " << c.period;
    }
}

TEST_F(TechRedraw, OwnerDrawsNamesWithoutARowAndItsFaultsAreSwallowed)
{
    // The name is in the parameter set but has no row in the indicator table, which hands the
    // drawing to OnDrawTech.
    use(QStringLiteral("MYTECH"), {1}, waves());
    QRect asked;
    pane.OnDrawTech = [&asked](QObject*, const QRect& rect, QPainter&) {
        // Stored before the throw, so the rectangle can still be checked. The finish hook must run
        // in spite of the exception.
        asked = rect;
        throw std::runtime_error("owner failed");
    };
    ASSERT_TRUE(redraw());
    EXPECT_EQ(asked, QRect(0, 0, Width, Height));
    EXPECT_EQ(calls.back(), QStringLiteral("finish"));
}

TEST_F(TechRedraw, NamesNeitherInTheSetNorSpecialDrawTheFrameOnly)
{
    // The set holds only KDJ, so ELSE is found neither there nor among the special names.
    pane.TechParamSet = {TTechParamData{QStringLiteral("KDJ"), {}, {9, 3, 3}, {}, {}}};
    pane.SetTechName(QStringLiteral("ELSE"));
    pane.TechValue = waves();
    ASSERT_TRUE(redraw());
    EXPECT_EQ(calls, (QStringList{"date", "finish"}));
    EXPECT_FALSE(anyLineColor(Plot));
}

// Every name the pane knows, over series that are empty, short, NaN, infinite,
// flat or fine, with full and empty parameter entries, in every layout.
TEST_F(TechRedraw, EveryNamedIndicatorRendersOverAnySeries)
{
    const QStringList special{"ICI", "联动系数", "操盘线"};
    QStringList names = special + QStringList{"主力持仓", "散户线", "", "ELSE"};
    for (const TTechIndicator& row : IndicatorTable())
        names << row.Name;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::pair<const char*, TTechValue>> series{
        {"empty", {}},
        {"emptyLines", TTechValue(7)},
        {"short", TTechValue(7, constant(1, 3))},
        {"nan", TTechValue(7, constant(nan))},
        {"infinite", TTechValue(7, constant(inf))},
        {"flat", TTechValue(7, constant(0))},
        {"extreme", TTechValue(7, extremes())},  // the zero-line fit overflows to infinite labels
        {"fine", waves()},
    };
    levelTwo();
    for (const int layout : {TechLayoutSingle, TechLayoutMajorRetail, TechLayoutDDXYZ})
        for (const QString& name : names)
            for (const auto& [seriesName, values] : series)
                for (const auto& params : {std::vector<double>{}, std::vector<double>{2, 3, 5, 7, 11}}) {
                    pane.TechModuleType = layout;
                    use(name, params, values);
                    if (special.contains(name))  // drawn only while not in the set
                        pane.TechParamSet = {TTechParamData{QStringLiteral("KDJ"), {}, params, {}, {}}};
                    pane.MultTechValue = {values, values, values};
                    // Every run starts from the full window, whatever the previous redraw left.
                    pane.ViewStartPos = 0;
                    pane.ViewEndPos = BarCount - 1;
                    // Only success is checked here: the sweep is for faults and failures on odd
                    // input, not for what the picture shows.
                    EXPECT_TRUE(redraw()) << layout << " " << name.toStdString() << " " << seriesName;
                }
}

}  // namespace
}  // namespace ZorControl::TechDraw
