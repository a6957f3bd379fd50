/*
 * Follows a notice text from its bytes to the screen. noticePerLine picks the bytes a line may
 * count from the panel width, noticeLines cuts the GBK text into full lines and a remainder,
 * noticeRows gives them y positions until the space runs out, and TNoticePainter draws the text
 * inside a tab. The tests take the stages one by one, and only the last looks at pixels.
 */
#include "GraphKit/pricepanel/Notice.h"
#include "GraphKit/pricepanel/PanelColors.h"
#include "ZorControl/quote/panel/PanelDefaults.h"

#include "InkBounds.h"

#include "classlib/Gbk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace GraphKit;

TNoticeLines NoticeLinesOf(const QString& text, int perLine)
{
    return noticeLines(classlib::toGbk(text), perLine);
}

QString NoticeRepeat(const QString& piece, int times)
{
    return piece.repeated(times);
}

TEST(NoticeLines, CutByCountedGbkBytes)
{
    const QString fifteen = NoticeRepeat("证", 15);  // 30 counted bytes
    // A Chinese character counts two bytes, so 15 fill a line of 30 and 17 a line of 34. ASCII
    // adds nothing to the count and stays with the line it falls in. A text that ends exactly at
    // the limit leaves the last line empty.
    const struct {
        std::string what;
        QString text;
        int perLine;
        QStringList full;
        QString last;
    } cases[] = {
        {"empty", "", 30, {}, ""},
        {"ASCII counts nothing", "abc def", 30, {}, "abc def"},
        {"exactly one line", fifteen, 30, {fifteen}, ""},
        {"one character over", fifteen + "券", 30, {fifteen}, "券"},
        {"ASCII rides along", "ab" + fifteen + "cd", 30, {"ab" + fifteen}, "cd"},
        {"34 on a narrow panel", NoticeRepeat("证", 18), 34, {NoticeRepeat("证", 17)}, "证"},
        {"two full lines", NoticeRepeat("证", 30), 30, {fifteen, fifteen}, ""},
    };
    for (const auto& c : cases) {
        const TNoticeLines lines = NoticeLinesOf(c.text, c.perLine);
        EXPECT_EQ(lines.fullLines, c.full) << c.what;
        EXPECT_EQ(lines.lastLine, c.last) << c.what;
    }
}

// "丂" (0x81 0x40) counts one byte only, so the count reaches 30 on the lead byte of a later
// character: the line takes that whole character instead of ending between its bytes.
TEST(NoticeLines, NeverEndsALineInsideACharacter)
{
    // The first character and 14 more count 1 + 28 = 29; the lead byte of the next makes 30. That
    // character is finished, so the line holds 15 of the 20 and 5 remain.
    const QString text = "丂" + NoticeRepeat("证", 20);
    const TNoticeLines lines = NoticeLinesOf(text, 30);
    EXPECT_EQ(lines.fullLines, QStringList{"丂" + NoticeRepeat("证", 15)});
    EXPECT_EQ(lines.lastLine, NoticeRepeat("证", 5));
    // A character split between two lines would decode to replacement characters.
    EXPECT_FALSE((lines.fullLines.join(QString()) + lines.lastLine).contains(QChar::ReplacementCharacter));
}

TEST(NoticeLines, PanelsWiderThan226CountThirty)
{
    const struct {
        int width;
        int perLine;
    } cases[] = {{390, 30}, {227, 30}, {226, 34}, {100, 34}, {0, 34}};
    for (const auto& c : cases)
        EXPECT_EQ(noticePerLine(c.width), c.perLine) << c.width;
}

TEST(NoticeLines, TheDefaultNoticeOnBothPanelWidths)
{
    const TNoticeLines wide = NoticeLinesOf(ZorControl::DefaultNoticeText(), noticePerLine(390));
    const TNoticeLines narrow = NoticeLinesOf(ZorControl::DefaultNoticeText(), noticePerLine(226));
    EXPECT_EQ(wide.fullLines.front(), ZorControl::DefaultNoticeText().left(15));
    EXPECT_EQ(narrow.fullLines.front(), ZorControl::DefaultNoticeText().left(17));
    // Joining the pieces gives the text back, so cutting neither drops nor repeats a character.
    EXPECT_EQ(wide.fullLines.join(QString()) + wide.lastLine, ZorControl::DefaultNoticeText());
}

TEST(NoticeRows, FullLinesStopAt44AboveTheBottomAndTheLastLineFollows)
{
    const TNoticeLines two{{"a", "b"}, "c"};
    const TNoticeLines five{{"a", "b", "c", "d", "e"}, "f"};
    using Rows = std::vector<std::pair<int, QString>>;
    // Rows are 24 pixels apart, and a full line is drawn only while its y is less than bottom -
    // 44. The last line is not held to that limit, but it appears only if no full line was
    // stopped: with bottom 80 the limit is 36, "b" at 34 still fits and "c" follows at 58.
    const struct {
        std::string what;
        TNoticeLines lines;
        int top;
        int bottom;
        Rows rows;
    } cases[] = {
        {"all fit", two, 10, 1000, {{10, "a"}, {34, "b"}, {58, "c"}}},
        {"the last line is drawn past the limit", two, 10, 80, {{10, "a"}, {34, "b"}, {58, "c"}}},
        // limit 100 - 44 = 56: a full line at 58 ends the text, its last line included
        {"a full line at the limit ends the text", five, 10, 100, {{10, "a"}, {34, "b"}}},
        {"at the limit exactly", two, 56, 100, {}},
        {"one above the limit", two, 55, 100, {{55, "a"}}},
        {"no full line", {{}, "x"}, 10, 0, {{10, "x"}}},
        {"nothing", {}, 10, 1000, {}},
    };
    for (const auto& c : cases) {
        Rows rows;
        for (const TNoticeRow& row : noticeRows(c.lines, c.top, c.bottom))
            rows.emplace_back(row.y, row.text);
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

TEST(NoticePainter, InksFromXPlusTwoAndNothingForAnEmptyText)
{
    TPanelColors colors;
    const QRect tab(4, 8, 180, 200);
    const auto inked = [&](const QString& text) {
        return pricepaneltest::InkBounds([&](QPainter& canvas) {
            TNoticePainter(canvas, colors).Draw(text, tab, 4, 12, 195);
        });
    };
    const QRect notice = inked(ZorControl::DefaultNoticeText());
    ASSERT_FALSE(notice.isEmpty());
    // The text is drawn at x = 4, so its ink may begin at 6 at the earliest.
    EXPECT_GE(notice.left(), 6);
    EXPECT_NEAR(notice.top(), 12, 2);
    EXPECT_TRUE(inked("").isEmpty());
}

}  // namespace
