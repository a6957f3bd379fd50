/*
 * Checks the parser that splits marked-up text into runs, each with a set of formats that can be
 * applied to a canvas. A table supplies markup, the expected result and the expected runs; one
 * test body parses each case and applies every run's formats to a fresh canvas to compare colour,
 * size and boldness. Further tests look at the default formats, the plain-text fallback and the
 * formats container alone. The source has to be set before Execute, and runs are read only after
 * it has returned Valid.
 */
#include "ZorControl/general/markup/detail/ParseString.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace ZorControl;

namespace {

constexpr TColor DefaultColor = clBlack;
constexpr int DefaultSize = 9;

// Gives a new state on each call, so formats applied in one place do not show up in another.
TCanvasState baseCanvas()
{
    TCanvasState canvas;
    canvas.font = makeFont(QStringLiteral("Sans"), DefaultSize, DefaultColor);
    return canvas;
}

// What a run is drawn with, as far as a case checks it.
struct RunLook {
    QString text;
    // The defaults match baseCanvas, so a case names only what its tags change, and a bare {"c"}
    // expects an unformatted run.
    TColor fontColor = DefaultColor;
    int size = DefaultSize;
    bool bold = false;
};

struct ParseCase {
    const char* name;
    QString markup;
    TParseResult result;
    // Compared only when the result is Valid; the other cases leave it empty.
    std::vector<RunLook> runs;
};

// Lets GoogleTest print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const ParseCase& c) { return out << c.name; }

class ParseStringTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseStringTable, GivesTheResultAndTheRunsWithTheirFormats)
{
    const ParseCase& c = GetParam();
    // The canvas given here supplies the formats of text outside any tag.
    TParseString parser(baseCanvas());
    parser.SetSource(c.markup);
    EXPECT_EQ(parser.Execute(), c.result);
    if (c.result != TParseResult::Valid)
        return;
    ASSERT_EQ(parser.GetCount(), int(c.runs.size()));
    for (int i = 0; i < parser.GetCount(); ++i) {
        // A fresh canvas per run, so a value left by an earlier run cannot hide one that is
        // missing from this run's formats.
        TCanvasState canvas = baseCanvas();
        parser.GetFormats(i).SetObjectProperty(canvas);
        EXPECT_EQ(parser.GetLetter(i), c.runs[std::size_t(i)].text) << "run " << i;
        EXPECT_EQ(canvas.font.color, c.runs[std::size_t(i)].fontColor) << "run " << i;
        EXPECT_EQ(canvas.font.font.pointSize(), c.runs[std::size_t(i)].size) << "run " << i;
        EXPECT_EQ(canvas.font.font.bold(), c.runs[std::size_t(i)].bold) << "run " << i;
    }
}

using R = TParseResult;

// An opening tag with attributes pushes a copy of the current formats with its changes, and a
// closing tag pops it. In the nested case x gets 255 and 20, y falls back to 255 with size 9, and
// z to the defaults. Closing names are not matched, so a Brush tag may close a Font one. Only a
// greater-than sign that starts a run is dropped: >a>b gives a>b.
INSTANTIATE_TEST_SUITE_P(
    Valid, ParseStringTable,
    testing::Values(
        ParseCase{"Empty", "", R::Valid, {}},
        ParseCase{"PlainText", "abc", R::Valid, {{"abc"}}},
        ParseCase{"FontTagAndClose", "a<Font Color=255 Size=12>b</Font>c", R::Valid,
                  {{"a"}, {"b", 255, 12}, {"c"}}},
        ParseCase{"UnclosedFormatAtTheEnd", "<Font Color=255>x", R::Valid, {{"x", 255}}},
        ParseCase{"OpeningTagWithoutAttributes", "<b>x", R::Valid, {{"x"}}},
        ParseCase{"PropertyWithoutValue", "<Font Color>x", R::Valid, {{"x"}}},
        ParseCase{"BlankBeforeTheEnd", "<Font >x", R::Valid, {{"x"}}},
        ParseCase{"BlankAfterTheLastAttribute", "<Font Color=255 >x", R::Valid, {{"x", 255}}},
        ParseCase{"HexadecimalColour", "<Font Color=$FF0000>x", R::Valid, {{"x", 0xFF0000}}},
        ParseCase{"NamesInAnyCase", "<font color=255 SIZE=14>x", R::Valid, {{"x", 255, 14}}},
        ParseCase{"StyleSet", "<Font Style=[fsBold,fsItalic]>x", R::Valid, {{"x", DefaultColor, DefaultSize, true}}},
        ParseCase{"StyleWithoutBrackets", "<Font Style=fsBold>x", R::Valid, {{"x", DefaultColor, DefaultSize, true}}},
        ParseCase{"NestedFormatsCopyTheEnclosingOne", "<Font Color=255><Font Size=20>x</Font>y</Font>z", R::Valid,
                  {{"x", 255, 20}, {"y", 255}, {"z"}}},
        ParseCase{"AnyClosingNameClosesTheTop", "<Font Color=255>x</Brush>y", R::Valid, {{"x", 255}, {"y"}}},
        ParseCase{"GreaterThanStartingARunIsDropped", ">a>b", R::Valid, {{"a>b"}}},
        ParseCase{"DoubleByteText", "中<Font Color=255>文</Font>字", R::Valid, {{"中"}, {"文", 255}, {"字"}}},
        ParseCase{"BrushAndPenProperties", "<Brush Color=65280 Style=bsClear><Pen Width=2 Mode=pmXor>x", R::Valid,
                  {{"x"}}}));

// Mostly broken tag structure: a missing end, an empty name or a closing tag with nothing open.
// The font name is the exception, a well-formed attribute that still counts as invalid.
INSTANTIATE_TEST_SUITE_P(
    Invalid, ParseStringTable,
    testing::Values(ParseCase{"ClosingWithNothingOpen", "</Font>", R::Invalid, {}},
                    ParseCase{"ClosingAfterATagThatPushedNothing", "<b>x</b>", R::Invalid, {}},
                    ParseCase{"TagWithoutItsEnd", "a<Font", R::Invalid, {}},
                    ParseCase{"AttributesWithoutTheTagsEnd", "<Font Color=255", R::Invalid, {}},
                    ParseCase{"PropertyWithoutTheTagsEnd", "<Font Color=255 Size", R::Invalid, {}},
                    ParseCase{"LoneOpening", "<", R::Invalid, {}},
                    ParseCase{"EmptyTagName", "<>x", R::Invalid, {}},
                    ParseCase{"BlankAsTagName", "< Color=1>x", R::Invalid, {}},
                    ParseCase{"ClosingTagWithAttributes", "<Font Color=1>a</Font x>", R::Invalid, {}},
                    ParseCase{"FontNameIsNotSettable", "<Font Name=Arial>x", R::Invalid, {}}));

// Mostly tags that can be read but whose object, property or value cannot be used, such as a
// charset of 256 where a byte ends at 255. Two blanks between attributes belong here too, while a
// single blank before the tag's end is accepted in the valid table.
INSTANTIATE_TEST_SUITE_P(
    Rejected, ParseStringTable,
    testing::Values(ParseCase{"TwoBlanksBetweenAttributes", "<Font Color=255  Size=12>x", R::Rejected, {}},
                    ParseCase{"UnknownObject", "<Foo Color=1>x", R::Rejected, {}},
                    ParseCase{"UnknownProperty", "<Font Colour=1>x", R::Rejected, {}},
                    ParseCase{"ColourNotANumber", "<Font Color=red>x", R::Rejected, {}},
                    ParseCase{"ColourBeyond32Bits", "<Font Color=99999999999>x", R::Rejected, {}},
                    ParseCase{"HexadecimalWithoutDigits", "<Font Color=$>x", R::Rejected, {}},
                    ParseCase{"ZeroSize", "<Font Size=0>x", R::Rejected, {}},
                    ParseCase{"HugeSize", "<Font Size=100000>x", R::Rejected, {}},
                    ParseCase{"SizeNotANumber", "<Font Size=1.5>x", R::Rejected, {}},
                    ParseCase{"ZeroHeight", "<Font Height=0>x", R::Rejected, {}},
                    ParseCase{"NegativePenWidth", "<Pen Width=-1>x", R::Rejected, {}},
                    ParseCase{"CharsetBeyondAByte", "<Font Charset=256>x", R::Rejected, {}},
                    ParseCase{"UnknownEnumerationMember", "<Brush Style=bsWavy>x", R::Rejected, {}},
                    ParseCase{"UnknownSetMember", "<Font Style=[fsBold,fsWide]>x", R::Rejected, {}},
                    ParseCase{"SetWithOneBracket", "<Font Style=[fsBold>x", R::Rejected, {}}));

TEST(ParseStringTest, TheDefaultSetHoldsTheCanvasValuesOfFontBrushAndPen)
{
    TCanvasState canvas = baseCanvas();
    // Values changed on purpose, so finding them in the default set shows that they came from the
    // canvas.
    canvas.brushColor = 0x123456;
    canvas.penWidth = 3;
    TParseString parser(canvas);
    parser.SetSource("x");
    ASSERT_EQ(parser.Execute(), TParseResult::Valid);
    const TFormats& defaults = parser.GetFormats(0);
    // Looks a value up by its two names in any case; a missing entry gives an invalid QVariant.
    const auto value = [&](const char* object, const char* property) {
        const int index = defaults.GetItemByName(object, property);
        return index < 0 ? QVariant() : defaults.GetItems(index).value;
    };
    EXPECT_EQ(value("Font", "Color").toInt(), int(DefaultColor));
    EXPECT_EQ(value("Font", "Size").toInt(), DefaultSize);
    // Sets and enumerations are kept as text, in the same spelling the markup uses; an empty set
    // is [].
    EXPECT_EQ(value("Font", "Style").toString(), "[]");
    EXPECT_EQ(value("Font", "Pitch").toString(), "fpDefault");
    EXPECT_EQ(value("brush", "color").toInt(), 0x123456);
    EXPECT_EQ(value("Brush", "Style").toString(), "bsSolid");
    EXPECT_EQ(value("Pen", "Width").toInt(), 3);
    EXPECT_EQ(value("Pen", "Mode").toString(), "pmCopy");
}

TEST(ParseStringTest, PlainTextTakesTheWholeSourceInTheDefaultSet)
{
    TParseString parser(baseCanvas());
    parser.SetSource("a<Font Color=255>b");
    ASSERT_EQ(parser.Execute(), TParseResult::Valid);
    // Replaces the two runs just parsed by a single one that holds the source with its tags as
    // literal text.
    parser.TakeAsPlainText();
    ASSERT_EQ(parser.GetCount(), 1);
    EXPECT_EQ(parser.GetLetter(0), "a<Font Color=255>b");
    TCanvasState canvas = baseCanvas();
    parser.GetFormats(0).SetObjectProperty(canvas);
    EXPECT_EQ(canvas.font.color, DefaultColor);
}

TEST(FormatsTest, AddReplacesAnEntryOfTheSameNamesInAnyCase)
{
    TFormats formats;
    EXPECT_EQ(formats.Add("Font", "Color", TValueKind::Integer, 1), 0);
    EXPECT_EQ(formats.Add("Pen", "Width", TValueKind::Integer, 2), 1);
    // A new entry returns its index, a replaced one -1; the entry keeps its place, so the value 3
    // is found at index 0.
    EXPECT_EQ(formats.Add("FONT", "color", TValueKind::Integer, 3), -1);
    EXPECT_EQ(formats.GetCount(), 2);
    EXPECT_EQ(formats.GetItems(0).value.toInt(), 3);
    // Without names the call appends another entry, the third, at index 2.
    EXPECT_EQ(formats.Add(), 2);
    EXPECT_EQ(formats.GetItemByName("Brush", "Color"), -1);
}

TEST(FormatsTest, AnObjectTheCanvasLacksIsLoggedAndStopsTheApplying)
{
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assigned(ZorPlugInterface::DebugServers, debug);
    TFormats formats;
    formats.Add("Font", "Color", TValueKind::Integer, 255);
    // Entries are applied in the order they were added: Font takes effect, Shadow stops the loop
    // with one log line, and Pen is not reached, so the pen width stays 1.
    formats.Add("Shadow", "Color", TValueKind::Integer, 1);
    formats.Add("Pen", "Width", TValueKind::Integer, 5);
    TCanvasState canvas = baseCanvas();
    formats.SetObjectProperty(canvas);
    EXPECT_EQ(canvas.font.color, 255u);
    EXPECT_EQ(canvas.penWidth, 1);
    EXPECT_EQ(debug->lines(), QStringList{"无效的对象名称(Shadow)"});
}

}  // namespace
