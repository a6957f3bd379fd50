/*
 * Checks how a label parses marked-up text into runs, lays them out in lines and fits its own
 * width to them. The fixture pins the font, a white background and a 200 by 100 area with
 * auto-size off, so that pixel positions can be worked out from the font's metrics. Layout tests
 * draw blanks on a coloured fill and probe single pixels of a grabbed image, which keeps them
 * independent of glyph shapes. Later tests cover painting that must come to an end, auto-size with
 * anchors, and the indent object alone.
 */
#include "ZorControl/general/markup/detail/LabelEh.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "../MarkupBlanks.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ZorControl;

namespace {

using zorcontroltest::blanks;

constexpr TColor MarkupBackground = clWhite;
constexpr TColor MarkupRed = 0x0000FF;
constexpr TColor MarkupBlue = 0xFF0000;

class LabelEhTest : public testing::Test {
protected:
    LabelEhTest()
    {
        QFont font(QStringLiteral("Sans"));
        // A size in pixels keeps line heights independent of the screen's resolution.
        font.setPixelSize(20);
        label.SetFont(TFont{font, clBlack});
        label.SetColor(MarkupBackground);
        // With auto-size on, setting a text would change the 200-pixel width the tests calculate
        // with.
        label.SetAutoSize(false);
        label.setGeometry(0, 0, 200, 100);
    }

    // Measured from the label's own font, so the expected positions follow whichever font the
    // system supplies for Sans.
    int textHeight() const { return QFontMetrics(label.GetFont().font).height(); }
    int blankWidth() const { return QFontMetrics(label.GetFont().font).horizontalAdvance(' '); }
    QImage shot() { return label.grab().toImage(); }
    static TColor at(const QImage& image, int x, int y) { return tcolorOf(image.pixelColor(x, y)); }
    // Compares colours exactly, so blended edge pixels do not count as a match.
    static bool holds(const QImage& image, TColor color)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (at(image, x, y) == color)
                    return true;
        return false;
    }

    TLabelEh label;
};

TEST_F(LabelEhTest, MalformedMarkUpIsLoggedAndShownAsPlainText)
{
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assigned(ZorPlugInterface::DebugServers, debug);
    // A tag without attributes opens no format, so the closing tag finds nothing to close and the
    // text is invalid.
    label.SetText("<b>x</b>");
    EXPECT_EQ(label.GetText(), "<b>x</b>");
    ASSERT_EQ(label.Parser().GetCount(), 1);
    EXPECT_EQ(label.Parser().GetLetter(0), "<b>x</b>");
    EXPECT_EQ(debug->lines(), QStringList{"无效的字符串(<b>x</b>)"});
}

TEST_F(LabelEhTest, AValueThatDoesNotConvertShowsThePlainTextWithoutALogLine)
{
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assigned(ZorPlugInterface::DebugServers, debug);
    // Here the tag is well formed but red is not a number. The parser rejects it instead of
    // calling it invalid, and the label logs only the invalid case.
    label.SetText("<Font Color=red>x");
    ASSERT_EQ(label.Parser().GetCount(), 1);
    EXPECT_EQ(label.Parser().GetLetter(0), "<Font Color=red>x");
    EXPECT_TRUE(debug->lines().isEmpty());
    EXPECT_FALSE(shot().isNull());
}

TEST_F(LabelEhTest, SettingTheSameTextAgainKeepsItsRunsEvenAfterAFontChange)
{
    label.SetText("a<Font Size=12>b");
    // The address stands for the parser's identity: if it is unchanged, the equal text was not
    // parsed into a new one.
    const TParseString* parser = &label.Parser();
    TFont font = label.GetFont();
    font.color = MarkupRed;
    label.SetFont(font);
    label.SetText("a<Font Size=12>b");
    EXPECT_EQ(&label.Parser(), parser);
}

TEST_F(LabelEhTest, AnEmptyTextDrawsOnlyTheBackground)
{
    label.SetText("");
    EXPECT_EQ(label.Parser().GetCount(), 0);
    const QImage image = shot();
    EXPECT_EQ(at(image, 0, 0), MarkupBackground);
    EXPECT_EQ(at(image, 199, 99), MarkupBackground);
}

TEST_F(LabelEhTest, TheFirstLineStartsAtTheLeftIndentPlusTheFirstRowAndBelowTheSpaceBefore)
{
    label.Indent().SetLeft(10);
    label.Indent().SetFirstRow(5);
    label.Indent().SetBefore(0.5L);
    label.SetText(blanks(3, MarkupRed));
    // The line starts at x 10 + 5 = 15 and half a text height down; the probes lie one pixel to
    // either side of these edges.
    const QImage image = shot();
    const int top = int(textHeight() * 0.5);
    EXPECT_EQ(at(image, 16, top + 1), MarkupRed);
    EXPECT_EQ(at(image, 14, top + 1), MarkupBackground);
    EXPECT_EQ(at(image, 16, top - 1), MarkupBackground);
}

TEST_F(LabelEhTest, AWrappedLineStartsAtTheLeftIndentOneTextHeightLower)
{
    label.Indent().SetLeft(10);
    label.Indent().SetFirstRow(30);
    label.SetWordWrap(true);
    // Four blanks more than fit into 200 pixels force at least one wrap. The first line starts at
    // 10 + 30 = 40, the next at the left indent alone, 10.
    label.SetText(blanks(200 / blankWidth() + 4, MarkupRed));
    const QImage image = shot();
    const int h = textHeight();
    EXPECT_EQ(at(image, 41, 1), MarkupRed);
    EXPECT_EQ(at(image, 39, 1), MarkupBackground);
    EXPECT_EQ(at(image, 11, h + 1), MarkupRed);
    EXPECT_EQ(at(image, 9, h + 1), MarkupBackground);
}

TEST_F(LabelEhTest, WithoutWordWrapARunCrossingTheRightEdgeIsCutAndLaterRunsAreNotDrawn)
{
    // The red run alone is wider than the label, so the blue run behind it would start beyond the
    // right edge.
    label.SetText(blanks(200 / blankWidth() + 4, MarkupRed) + blanks(3, MarkupBlue));
    const QImage image = shot();
    EXPECT_EQ(at(image, 1, 1), MarkupRed);
    EXPECT_EQ(at(image, 1, textHeight() + 1), MarkupBackground);
    EXPECT_FALSE(holds(image, MarkupBlue));
}

TEST_F(LabelEhTest, TheRightIndentNarrowsTheLines)
{
    label.Indent().SetRight(100);
    label.SetWordWrap(true);
    // The blanks nearly fill 200 pixels but only 100 remain between the indents, so a second line
    // is needed and x 150 stays white.
    label.SetText(blanks(200 / blankWidth(), MarkupRed));
    const QImage image = shot();
    EXPECT_EQ(at(image, 1, textHeight() + 1), MarkupRed);
    EXPECT_EQ(at(image, 150, 1), MarkupBackground);
}

TEST_F(LabelEhTest, TransparentLabelsLeaveBackgroundAndTextCellsUnfilled)
{
    label.SetTransparent(true);
    label.SetText(blanks(3, MarkupRed));
    EXPECT_FALSE(holds(shot(), MarkupRed));
}

// Lines that do not advance, or room for no character, must not keep the
// painting wrapping on one spot.
struct GuardCase {
    const char* name;
    long double internal;
    int width;
};

class LabelEhGuards : public LabelEhTest, public testing::WithParamInterface<GuardCase> {};

TEST_P(LabelEhGuards, PaintingEnds)
{
    // These factors scale the vertical spacing: 0 keeps lines on one spot, -1 moves them upwards,
    // and NaN makes every ordered comparison false.
    label.Indent().SetInternal(GetParam().internal);
    label.Indent().SetBefore(GetParam().internal);
    label.Indent().SetLast(GetParam().internal);
    label.setGeometry(0, 0, GetParam().width, 100);
    label.SetWordWrap(true);
    label.SetText("<Font Size=40>WWWW WWWW</Font>tail");
    // The real check is that the grab returns at all; endless wrapping would hang here.
    EXPECT_FALSE(shot().isNull());
}

// The case name becomes the test's suffix, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(All, LabelEhGuards,
                         testing::Values(GuardCase{"ZeroAdvance", 0.0L, 200}, GuardCase{"NegativeAdvance", -1.0L, 200},
                                         GuardCase{"NoRoomForOneCharacter", 0.0L, 5},
                                         GuardCase{"NotANumber", std::numeric_limits<long double>::quiet_NaN(), 200},
                                         GuardCase{"Infinite", std::numeric_limits<long double>::infinity(), 200}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LabelEhTest, AutoSizeFitsTheWidthToTheRunsAndIndents)
{
    label.Indent().SetLeft(3);
    label.Indent().SetRight(4);
    label.SetAutoSize(true);
    label.setGeometry(50, 0, 200, 30);
    label.SetText("ab<Font Size=30>cd");
    QFont big = label.GetFont().font;
    // The Size attribute is in points, although the label's base font is set in pixels, so each
    // run is measured with its own font.
    big.setPointSize(30);
    const int expected = 3 + 4 + QFontMetrics(label.GetFont().font).horizontalAdvance("ab")
                         + QFontMetrics(big).horizontalAdvance("cd");
    // Only the width is fitted: the left edge at 50 and the height of 30 stay.
    EXPECT_EQ(label.geometry(), QRect(50, 0, expected, 30));
}

TEST_F(LabelEhTest, AutoSizeAnchoredRightKeepsTheRightEdgeAndAnchoredOnBothSidesChangesNothing)
{
    label.SetAutoSize(true);
    label.SetAnchors(TLabelEh::akRight | TLabelEh::akTop);
    label.setGeometry(50, 0, 200, 30);
    label.SetText("ab");
    // QRect::right() is inclusive, so the edge to keep is 50 + 200 - 1 = 249; the narrower label
    // moves its left edge instead.
    EXPECT_EQ(label.geometry().right(), 249);
    EXPECT_LT(label.width(), 200);

    label.SetAnchors(TLabelEh::akLeft | TLabelEh::akRight);
    // The first half moved and narrowed the label, so the starting geometry is put back before the
    // second set of anchors is tried.
    label.setGeometry(50, 0, 200, 30);
    label.SetText("abc");
    EXPECT_EQ(label.geometry(), QRect(50, 0, 200, 30));
}

TEST(IndentTest, SettersReportChangesAndAssignToCopiesQuietly)
{
    TIndent source;
    int changes = 0;
    source.SetOnChange([&](QObject* sender) {
        EXPECT_EQ(sender, &source);
        ++changes;
    });
    source.SetLeft(4);
    source.SetInternal(1.5L);
    // Setting an equal value is silent, which leaves two reports from three calls.
    source.SetInternal(1.5L);
    EXPECT_EQ(changes, 2);

    TIndent target;
    int targetChanges = 0;
    target.SetOnChange([&](QObject*) { ++targetChanges; });
    // The copy does not raise the target's own change handler, so whoever assigns has to refresh
    // what depends on the target.
    source.AssignTo(target);
    EXPECT_EQ(target.GetLeft(), 4);
    EXPECT_EQ(target.GetInternal(), 1.5L);
    EXPECT_EQ(targetChanges, 0);
}

}  // namespace
