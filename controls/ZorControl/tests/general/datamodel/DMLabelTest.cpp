/*
 * Checks how a label splits a marked-up caption into runs, sizes itself to them and paints them.
 * Setting a caption parses it at once; with auto size on, width and height follow from the runs,
 * the indent of the first line and the line factor. Expected sizes are measured with the label's
 * own font, so they hold for whichever font the system supplies. Painting is checked by grabbing
 * the widget and reading single pixels.
 */
#include "ZorControl/general/datamodel/detail/DMLabel.h"

#include "TestRecords.h"

#include "../MarkupBlanks.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

using namespace ZorControl;

namespace {

using zorcontroltest::blanks;

constexpr TColor LabelBackground = clWhite;
// TColor keeps red in its lowest byte, so this is the same colour as Color=255 in the mark-up.
constexpr TColor LabelRed = 0x0000FF;

class DMLabelTest : public testing::Test {
protected:
    DMLabelTest()
    {
        QFont font(QStringLiteral("Sans"));
        font.setPixelSize(20);
        label.SetFont(TFont{font, clBlack});
        label.SetColor(LabelBackground);
    }

    const QFontMetrics metrics() const { return QFontMetrics(label.GetFont().font); }
    int textHeight() const { return metrics().height(); }
    int widthOf(const QString& text) const { return metrics().horizontalAdvance(text); }
    TColor at(int x, int y) { return tcolorOf(label.grab().toImage().pixelColor(x, y)); }

    TDMLabel label;
};

TEST_F(DMLabelTest, ALineBreakStartsASecondLineAtTheLeft)
{
    label.SetFirstRow(10);
    label.SetCaption(QStringLiteral("line one\r\nline two, longer"));
    EXPECT_EQ(label.height(), 2 * textHeight());
    // The indent of 10 applies to the first line alone, so the width is the larger of 10 plus line
    // one and the bare line two.
    EXPECT_EQ(label.width(), std::max(10 + widthOf(QStringLiteral("line one")), widthOf(QStringLiteral("line two, longer"))));

    label.SetCaption(QStringLiteral("a somewhat longer first line\r\nb"));
    EXPECT_EQ(label.width(), 10 + widthOf(QStringLiteral("a somewhat longer first line")));
}

struct BreakCase {
    const char* caption;
    QStringList runs;
    int lines;
};

TEST_F(DMLabelTest, EveryKindOfLineBreakBecomesOneBreakRun)
{
    // A "\r\n" pair counts as one break and "\n\n" as two. Each break is a run of its own, stored
    // as "\r", so n breaks give n + 1 lines.
    const std::vector<BreakCase> cases = {
        {"a\r\nb", {"a", "\r", "b"}, 2},
        {"a\rb", {"a", "\r", "b"}, 2},
        {"a\nb", {"a", "\r", "b"}, 2},
        {"a\n\nb", {"a", "\r", "\r", "b"}, 3},
        {"<Font Color=255>a\r\nb</Font>", {"a", "\r", "b"}, 2},
    };
    for (const BreakCase& c : cases) {
        label.SetCaption(QString::fromLatin1(c.caption));
        QStringList runs;
        for (int i = 0; i < label.GetRunCount(); ++i)
            runs.append(label.GetRunText(i));
        EXPECT_EQ(runs, c.runs) << c.caption;
        EXPECT_EQ(label.height(), c.lines * textHeight()) << c.caption;
    }
}

TEST_F(DMLabelTest, ATagAroundALineBreakFormatsBothLines)
{
    // The replacement puts the break before the last two blanks, still inside the tag. Blanks have
    // no ink, so a red pixel shows the run's background.
    label.SetCaption(blanks(4, LabelRed).replace(QStringLiteral("  </"), QStringLiteral("\r\n  </")));
    EXPECT_EQ(at(1, 1), LabelRed);
    EXPECT_EQ(at(1, textHeight() + 1), LabelRed);
}

TEST_F(DMLabelTest, InvalidMarkUpIsReportedAndTheOldRunsStay)
{
    label.SetCaption(QStringLiteral("old"));
    dmtest::DebugLines debug;
    label.SetCaption(QStringLiteral("<Font Color=255 new"));
    EXPECT_EQ(debug.lines(), QStringList{QStringLiteral("无效的字符串(<Font Color=255 new)")});
    ASSERT_EQ(label.GetRunCount(), 1);
    EXPECT_EQ(label.GetRunText(0), QStringLiteral("old"));
}

TEST_F(DMLabelTest, AFontChangeReachesOnlyTheUntaggedText)
{
    label.SetCaption(QStringLiteral("plain"));
    const int plainBefore = label.width();
    label.SetCaption(QStringLiteral("<Font Color=255>tagged</Font>"));
    const int taggedBefore = label.width();

    QFont bigger = label.GetFont().font;
    bigger.setPixelSize(40);
    label.SetFont(TFont{bigger, clBlack});
    // Compared before a new caption is set, so it is the existing tagged run that has kept its old
    // font.
    EXPECT_EQ(label.width(), taggedBefore);
    label.SetCaption(QStringLiteral("plain"));
    EXPECT_GT(label.width(), plainBefore);
}

TEST_F(DMLabelTest, NegativeFirstRowAndLineFactorAreIgnored)
{
    label.SetFirstRow(10);
    label.SetFirstRow(-5);
    EXPECT_EQ(label.GetFirstRow(), 10);
    label.SetInternal(-1);
    EXPECT_EQ(label.GetInternal(), 1.0L);
    // Zero is accepted, unlike a negative factor: the second line then lies on the first, and two
    // lines are as high as one.
    label.SetInternal(0);
    label.SetCaption(QStringLiteral("a\r\nb"));
    EXPECT_EQ(label.height(), textHeight());
}

TEST_F(DMLabelTest, AnEmptyCaptionDrawsOnlyTheBackground)
{
    label.SetCaption(QString());
    EXPECT_EQ(label.size(), QSize(0, 0));
    // An empty caption shrinks the label to nothing, so auto size is turned off to give it a pixel
    // to look at.
    label.SetAutoSize(false);
    label.resize(20, 20);
    EXPECT_EQ(at(10, 10), LabelBackground);
}

TEST_F(DMLabelTest, WithoutWordWrapALineIsCutAtTheRightEdge)
{
    label.SetAutoSize(false);
    // Room for 4 of the 12 blanks: without wrapping the other 8 are cut off, with wrapping they
    // fill lines two and three.
    label.resize(widthOf(QStringLiteral("    ")), 3 * textHeight());
    label.SetCaption(blanks(12, LabelRed));
    EXPECT_EQ(at(1, 1), LabelRed);
    EXPECT_EQ(at(1, textHeight() + 1), LabelBackground);
    label.SetWordWrap(true);
    EXPECT_EQ(at(1, textHeight() + 1), LabelRed);
}

TEST_F(DMLabelTest, ACharacterWiderThanTheLabelEndsTheDrawing)
{
    label.SetAutoSize(false);
    // At 2 pixels wide no line can hold a W, so wrapping would never make progress; drawing has to
    // stop and leaves the second line blank.
    label.resize(2, 2 * textHeight());
    label.SetWordWrap(true);
    label.SetCaption(QStringLiteral("WWW"));
    EXPECT_EQ(at(1, textHeight() + 1), LabelBackground);
}

}  // namespace
