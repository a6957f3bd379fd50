// Where a flat button puts its glyph and caption.
#include "StatusBarL2/buttons/ButtonLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace StatusBarL2 {
namespace {

// Checks CalcButtonLayout against pixel positions worked out by hand. Input packs the client,
// layout, margin, spacing and sizes into the input struct, the table pairs such inputs with the
// expected top-left points, and one parameterised test runs over the rows. A separate test covers
// what the table leaves at its defaults: the pressed offset and whether the caption moves with it.
struct LayoutCase {
    const char* name;
    TButtonLayoutInput input;
    QPoint glyph;
    QPoint caption;
};

constexpr QSize Glyph(16, 16);
constexpr QSize Caption(30, 12);
constexpr QRect Wide(0, 0, 100, 20);
constexpr QRect Tall(0, 0, 40, 60);

// Leaves offset and shiftCaption as the struct initialises them; the table's numbers hold only
// while the default offset is zero.
TButtonLayoutInput Input(QRect client, TButtonLayout layout, int margin, int spacing, QSize glyph = Glyph,
                         QSize caption = Caption)
{
    TButtonLayoutInput input;
    input.client = client;
    input.layout = layout;
    input.margin = margin;
    input.spacing = spacing;
    input.glyph = glyph;
    input.caption = caption;
    return input;
}

class ButtonLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ButtonLayoutTable, PlacesGlyphAndCaption)
{
    const LayoutCase& c = GetParam();
    const TButtonPlacement placement = CalcButtonLayout(c.input);
    EXPECT_EQ(placement.glyphPos, c.glyph);
    EXPECT_EQ(placement.textBounds.topLeft(), c.caption);
    EXPECT_EQ(placement.textBounds.size(), c.input.caption);
}

using L = TButtonLayout;
// In "centred", 16 + 4 + 30 = 50 of the 100 pixels are used, so the glyph starts at 25 and the
// caption at 25 + 16 + 4 = 45. "right" counts from the far edge: 100 - 2 - 16 = 82, then 82 - 4 -
// 30 = 48.
INSTANTIATE_TEST_SUITE_P(
    FlatButton, ButtonLayoutTable,
    ::testing::Values(
        // Margin -1 centres glyph, spacing and caption together.
        LayoutCase{"centred", Input(Wide, L::blGlyphLeft, -1, 4), {25, 2}, {45, 4}},
        // Both -1: margin and spacing are a third of what is left.
        LayoutCase{"spread", Input(Wide, L::blGlyphLeft, -1, -1), {18, 2}, {52, 4}},
        // Spacing -1 alone: half of what follows the glyph.
        LayoutCase{"spacing spread", Input(Wide, L::blGlyphLeft, 3, -1), {3, 2}, {44, 4}},
        LayoutCase{"right", Input(Wide, L::blGlyphRight, 2, 4), {82, 2}, {48, 4}},
        LayoutCase{"top", Input(Tall, L::blGlyphTop, -1, 4), {12, 14}, {5, 34}},
        LayoutCase{"bottom", Input(Tall, L::blGlyphBottom, 0, 2), {12, 44}, {5, 30}},
        // Without a caption or a glyph the spacing counts as 0.
        LayoutCase{"glyph alone", Input(Wide, L::blGlyphLeft, -1, 4, Glyph, QSize(0, 0)), {42, 2}, {58, 10}},
        LayoutCase{"caption alone", Input(Wide, L::blGlyphLeft, -1, 4, QSize(0, 0), Caption), {35, 10}, {35, 4}},
        LayoutCase{"spread, glyph alone", Input(Wide, L::blGlyphLeft, -1, -1, Glyph, QSize(0, 0)), {42, 2}, {58, 10}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest takes only letters, digits and underscores here, and the names must stay
        // unique after the replacement: "spread, glyph alone" becomes spread__glyph_alone.
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

TEST(ButtonLayout, MovesByTheClientOriginAndThePressedOffset)
{
    // The caption's 25 below is margin 5 + glyph 16 + spacing 4; the 2 and 4 centre heights of 16
    // and 12 in 20.
    TButtonLayoutInput input = Input(Wide.translated(2, 3), L::blGlyphLeft, 5, 4);
    input.offset = {1, 1};
    const TButtonPlacement shifted = CalcButtonLayout(input);
    EXPECT_EQ(shifted.glyphPos, QPoint(2 + 5 + 1, 3 + 2 + 1));
    EXPECT_EQ(shifted.textBounds.topLeft(), QPoint(2 + 25 + 1, 3 + 4 + 1));

    // The glyph still takes the offset, while the caption keeps only the client origin.
    input.shiftCaption = false;
    const TButtonPlacement kept = CalcButtonLayout(input);
    EXPECT_EQ(kept.glyphPos, shifted.glyphPos);
    EXPECT_EQ(kept.textBounds.topLeft(), QPoint(2 + 25, 3 + 4));
}

}  // namespace
}  // namespace StatusBarL2
