/*
 * Writes paragraph formats measured in twips to a QTextDocument and checks both sides of the
 * result: the block format Qt draws from, and the values read back. The mask in a format says
 * which of its fields a write touches. Pixels cannot hold every twip value neatly, and some fields
 * have no look at all, so reading back has to return what was written as long as the block still
 * looks that way. Tables of cases cover the single fields and numbering; the tests at the end
 * cover selections, undo, loaded text and later changes.
 */
#include "ZorControl/general/richedit/detail/ParaFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

#include <functional>

using namespace ZorControl;

namespace {

// Twips turned into the pixels a block format holds. The loaded-text test below shows the scale:
// 20 pixels read as 300 twips, so 15 twips make one pixel and 119 twips are about 7.93.
qreal px(double twips)
{
    return twips / TwipsPerPixel;
}

// Starts from a cleared format, so fields that fill leaves alone are zero. A field set in fill has
// to have its bit in mask too, or the write passes it over.
TParaFormat2 formatWith(quint32 mask, const std::function<void(TParaFormat2&)>& fill)
{
    TParaFormat2 format = clearedParaFormat();
    format.mask = mask;
    fill(format);
    return format;
}

// One field written to a one-paragraph document: how the block looks after it
// and what reads back.
struct MappingCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores only.
    const char* name;
    TParaFormat2 written;
    // Looks at the pixels and styles on the block. It is an empty function for fields that are
    // only stored.
    std::function<void(const QTextBlockFormat&)> checkLook;
    std::function<void(const TParaFormat2&)> checkRead;
};

class ParaFormatMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ParaFormatMappingTest, AWrittenFieldShowsOnTheBlockAndReadsBackExactly)
{
    // A fresh document for each case, so nothing is left from another. The cursor stands at the
    // start with no selection, and the paragraph it stands in is the one written and read.
    QTextDocument document(QStringLiteral("paragraph"));
    applyParagraphFormat(QTextCursor(&document), GetParam().written);
    const QTextBlock block = document.begin();
    GetParam().checkLook(block.blockFormat());
    GetParam().checkRead(readParagraphFormat(QTextCursor(&document)));
}

// Many of the values, such as 119, 140, 81 and 301, are no multiples of 15. A reader that worked
// from rounded pixels would miss them, so they show that the exact twips survive.
const MappingCase mappingCases[] = {
    {"StartIndentIsTheFirstLine", formatWith(PFM_STARTINDENT, [](auto& f) { f.startIndent = 300; }),
     [](const QTextBlockFormat& b) {
         // With no offset all lines start at the same place: the margin is 300 / 15 = 20 pixels,
         // and the first line has no indent of its own.
         EXPECT_DOUBLE_EQ(b.leftMargin(), px(300));
         EXPECT_DOUBLE_EQ(b.textIndent(), 0);
     },
     [](const TParaFormat2& f) { EXPECT_EQ(f.startIndent, 300); }},
    {"OffsetIndentsTheFollowingLines", formatWith(PFM_OFFSET, [](auto& f) { f.offset = 119; }),
     [](const QTextBlockFormat& b) {
         // The margin sets where the following lines start, so it takes the offset, and the first
         // line is pulled back by the same amount to stay at 0. Reading must undo this and report
         // a start indent of 0, not 119.
         EXPECT_DOUBLE_EQ(b.leftMargin(), px(119));
         EXPECT_DOUBLE_EQ(b.textIndent(), -px(119));
     },
     [](const TParaFormat2& f) {
         EXPECT_EQ(f.offset, 119);
         EXPECT_EQ(f.startIndent, 0);
     }},
    {"RightIndent", formatWith(PFM_RIGHTINDENT, [](auto& f) { f.rightIndent = 140; }),
     [](const QTextBlockFormat& b) { EXPECT_DOUBLE_EQ(b.rightMargin(), px(140)); },
     [](const TParaFormat2& f) { EXPECT_EQ(f.rightIndent, 140); }},
    {"SpaceBeforeAndAfter",
     formatWith(PFM_SPACEBEFORE | PFM_SPACEAFTER,
                [](auto& f) {
                    // Two bits in one mask: a single write has to carry both fields.
                    f.spaceBefore = 81;
                    f.spaceAfter = 120;
                }),
     [](const QTextBlockFormat& b) {
         EXPECT_DOUBLE_EQ(b.topMargin(), px(81));
         EXPECT_DOUBLE_EQ(b.bottomMargin(), px(120));
     },
     [](const TParaFormat2& f) {
         EXPECT_EQ(f.spaceBefore, 81);
         EXPECT_EQ(f.spaceAfter, 120);
     }},
    {"AlignmentRight", formatWith(PFM_ALIGNMENT, [](auto& f) { f.alignment = PFA_RIGHT; }),
     [](const QTextBlockFormat& b) { EXPECT_EQ(b.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight); },
     [](const TParaFormat2& f) { EXPECT_EQ(f.alignment, PFA_RIGHT); }},
    {"AlignmentCenter", formatWith(PFM_ALIGNMENT, [](auto& f) { f.alignment = PFA_CENTER; }),
     [](const QTextBlockFormat& b) { EXPECT_EQ(b.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter); },
     [](const TParaFormat2& f) { EXPECT_EQ(f.alignment, PFA_CENTER); }},
    {"AlignmentJustify", formatWith(PFM_ALIGNMENT, [](auto& f) { f.alignment = PFA_JUSTIFY; }),
     [](const QTextBlockFormat& b) { EXPECT_EQ(b.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify); },
     [](const TParaFormat2& f) { EXPECT_EQ(f.alignment, PFA_JUSTIFY); }},
    {"OneAndAHalfLines", formatWith(PFM_LINESPACING, [](auto& f) { f.lineSpacingRule = LS_ONEANDHALF; }),
     [](const QTextBlockFormat& b) {
         // Shown as a share of the normal line height: one and a half lines are 150 percent, and
         // double lines further down are 200.
         EXPECT_EQ(b.lineHeightType(), QTextBlockFormat::ProportionalHeight);
         EXPECT_DOUBLE_EQ(b.lineHeight(), 150);
     },
     [](const TParaFormat2& f) { EXPECT_EQ(f.lineSpacingRule, LS_ONEANDHALF); }},
    {"DoubleLinesKeepTheirSpacing",
     formatWith(PFM_LINESPACING,
                [](auto& f) {
                    f.lineSpacingRule = LS_DOUBLE;
                    // The double rule does not use this number, as the height is 200 percent
                    // regardless, but it still has to come back unchanged.
                    f.lineSpacing = 77;
                }),
     [](const QTextBlockFormat& b) {
         EXPECT_EQ(b.lineHeightType(), QTextBlockFormat::ProportionalHeight);
         EXPECT_DOUBLE_EQ(b.lineHeight(), 200);
     },
     [](const TParaFormat2& f) {
         EXPECT_EQ(f.lineSpacingRule, LS_DOUBLE);
         EXPECT_EQ(f.lineSpacing, 77);
     }},
    {"AtLeastIsAMinimumHeight",
     formatWith(PFM_LINESPACING,
                [](auto& f) {
                    f.lineSpacingRule = LS_ATLEAST;
                    // With this rule the spacing is a length in twips, 320 / 15 or about 21.3
                    // pixels, and lines with taller content may exceed it. LS_EXACTLY below takes
                    // the same unit but fixes the height.
                    f.lineSpacing = 320;
                }),
     [](const QTextBlockFormat& b) {
         EXPECT_EQ(b.lineHeightType(), QTextBlockFormat::MinimumHeight);
         EXPECT_DOUBLE_EQ(b.lineHeight(), px(320));
     },
     [](const TParaFormat2& f) {
         EXPECT_EQ(f.lineSpacingRule, LS_ATLEAST);
         EXPECT_EQ(f.lineSpacing, 320);
     }},
    {"ExactlyIsAFixedHeight",
     formatWith(PFM_LINESPACING,
                [](auto& f) {
                    f.lineSpacingRule = LS_EXACTLY;
                    f.lineSpacing = 250;
                }),
     [](const QTextBlockFormat& b) {
         EXPECT_EQ(b.lineHeightType(), QTextBlockFormat::FixedHeight);
         EXPECT_DOUBLE_EQ(b.lineHeight(), px(250));
     },
     [](const TParaFormat2& f) { EXPECT_EQ(f.lineSpacing, 250); }},
    {"MultipleIsProportional",
     formatWith(PFM_LINESPACING,
                [](auto& f) {
                    f.lineSpacingRule = LS_MULTIPLE;
                    // Here the spacing counts twentieths of a line: 50 / 20 = 2.5 lines, which is
                    // 250 percent.
                    f.lineSpacing = 50;
                }),
     [](const QTextBlockFormat& b) {
         EXPECT_EQ(b.lineHeightType(), QTextBlockFormat::ProportionalHeight);
         EXPECT_DOUBLE_EQ(b.lineHeight(), 250);
     },
     [](const TParaFormat2& f) {
         EXPECT_EQ(f.lineSpacingRule, LS_MULTIPLE);
         EXPECT_EQ(f.lineSpacing, 50);
     }},
    {"AZeroExactHeightLooksSingleButReadsBack",
     formatWith(PFM_LINESPACING, [](auto& f) { f.lineSpacingRule = LS_EXACTLY; }),
     [](const QTextBlockFormat& b) { EXPECT_EQ(b.lineHeightType(), QTextBlockFormat::SingleHeight); },
     [](const TParaFormat2& f) {
         // The block looks like any single-spaced one, so the rule cannot be told from its look
         // and has to come from what the write stored.
         EXPECT_EQ(f.lineSpacingRule, LS_EXACTLY);
         EXPECT_EQ(f.lineSpacing, 0);
     }},
    {"TabStopsAreTheFirstTabCount",
     formatWith(PFM_TABSTOPS,
                [](auto& f) {
                    f.tabCount = 2;
                    f.tabs[0] = 150;
                    f.tabs[1] = 301;
                    // Lies beyond tabCount, so it must not become a tab stop on the block, yet it
                    // is still returned on reading.
                    f.tabs[2] = 999;
                }),
     [](const QTextBlockFormat& b) {
         // An assertion, because the next lines index two tab stops.
         ASSERT_EQ(b.tabPositions().size(), 2);
         EXPECT_DOUBLE_EQ(b.tabPositions()[0].position, px(150));
         EXPECT_DOUBLE_EQ(b.tabPositions()[1].position, px(301));
     },
     [](const TParaFormat2& f) {
         EXPECT_EQ(f.tabCount, 2);
         EXPECT_EQ(f.tabs[1], 301);
         EXPECT_EQ(f.tabs[2], 999);
     }},
    {"TableBitsAreKept", formatWith(PFM_TABLE, [](auto& f) { f.effects = PFE_TABLECELLEND; }),
     [](const QTextBlockFormat&) {}, [](const TParaFormat2& f) { EXPECT_EQ(f.effects, PFE_TABLECELLEND); }},
    {"NumberingStyleAndTabAreKept",
     formatWith(PFM_NUMBERINGSTYLE | PFM_NUMBERINGTAB,
                [](auto& f) {
                    // Written without a numbering, so there is no look to check; the two values
                    // only have to come back.
                    f.numberingStyle = 2;
                    f.numberingTab = 100;
                }),
     [](const QTextBlockFormat&) {},
     [](const TParaFormat2& f) {
         EXPECT_EQ(f.numberingStyle, 2);
         EXPECT_EQ(f.numberingTab, 100);
     }},
};

INSTANTIATE_TEST_SUITE_P(Fields, ParaFormatMappingTest, ::testing::ValuesIn(mappingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each pair is checked in both directions: the code has to produce the list style, and reading has
// to give the same code again. No two codes may therefore share a style.
struct NumberingCase {
    quint16 code;
    QTextListFormat::Style style;
};

class ParaFormatNumberingTest : public ::testing::TestWithParam<NumberingCase> {};

TEST_P(ParaFormatNumberingTest, ANumberingIsAListStyle)
{
    QTextDocument document(QStringLiteral("item"));
    applyParagraphFormat(QTextCursor(&document), formatWith(PFM_NUMBERING, [](auto& f) {
                             f.numbering = GetParam().code;
                         }));
    const QTextList* list = document.begin().textList();
    // A block outside any list returns a null list, and the next line would dereference it.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->format().style(), GetParam().style);
    EXPECT_EQ(readParagraphFormat(QTextCursor(&document)).numbering, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Codes, ParaFormatNumberingTest,
                         ::testing::Values(NumberingCase{PFN_BULLET, QTextListFormat::ListDisc},
                                           NumberingCase{PFN_ARABIC, QTextListFormat::ListDecimal},
                                           NumberingCase{PFN_LCLETTER, QTextListFormat::ListLowerAlpha},
                                           NumberingCase{PFN_UCLETTER, QTextListFormat::ListUpperAlpha},
                                           NumberingCase{PFN_LCROMAN, QTextListFormat::ListLowerRoman},
                                           NumberingCase{PFN_UCROMAN, QTextListFormat::ListUpperRoman}));

// The text expected before and after the number for one value of numberingStyle.
struct NumberingStyleCase {
    quint16 word;
    const char* prefix;
    const char* suffix;
};

class ParaFormatNumberingStyleTest : public ::testing::TestWithParam<NumberingStyleCase> {};

TEST_P(ParaFormatNumberingStyleTest, TheNumberingStyleBracketsTheNumber)
{
    QTextDocument document(QStringLiteral("item"));
    // Both bits go into one write, so the brackets have to be on the list that this same write
    // creates.
    applyParagraphFormat(QTextCursor(&document), formatWith(PFM_NUMBERING | PFM_NUMBERINGSTYLE, [](auto& f) {
                             f.numbering = PFN_ARABIC;
                             f.numberingStyle = GetParam().word;
                         }));
    const QTextListFormat list = document.begin().textList()->format();
    EXPECT_EQ(list.numberPrefix(), QString::fromLatin1(GetParam().prefix));
    EXPECT_EQ(list.numberSuffix(), QString::fromLatin1(GetParam().suffix));
}

// For the first item the four values look like "1)", "1.", "(1)" and a bare "1".
INSTANTIATE_TEST_SUITE_P(Styles, ParaFormatNumberingStyleTest,
                         ::testing::Values(NumberingStyleCase{0, "", ")"}, NumberingStyleCase{1, "", "."},
                                           NumberingStyleCase{2, "(", ")"}, NumberingStyleCase{3, "", ""}));

TEST(ParaFormatTest, AClearedFormatHas188BytesAndSaysSo)
{
    // The size field tells a receiver which layout it has been given, so a cleared format has to
    // carry it already. A mask of 0 means that no field is to be applied.
    const TParaFormat2 format = clearedParaFormat();
    EXPECT_EQ(format.size, 188u);
    EXPECT_EQ(format.mask, 0u);
    EXPECT_EQ(format.startIndent, 0);
}

TEST(ParaFormatTest, OnlyTheMaskedFieldsChange)
{
    QTextDocument document(QStringLiteral("paragraph"));
    const QTextCursor cursor(&document);
    applyParagraphFormat(cursor, formatWith(PFM_RIGHTINDENT | PFM_SPACEAFTER, [](auto& f) {
                             f.rightIndent = 200;
                             f.spaceAfter = 60;
                         }));
    // This second format holds 0 in spaceAfter because it was cleared first. Only the missing mask
    // bit keeps that 0 from replacing the 60 written before.
    applyParagraphFormat(cursor, formatWith(PFM_RIGHTINDENT, [](auto& f) { f.rightIndent = 40; }));
    const TParaFormat2 read = readParagraphFormat(cursor);
    EXPECT_EQ(read.rightIndent, 40);
    EXPECT_EQ(read.spaceAfter, 60);
}

TEST(ParaFormatTest, AWriteReachesEveryParagraphOfTheSelectionAsOneUndoStep)
{
    // Each line break starts a new block, so the blocks are numbered 0 to 3.
    QTextDocument document(QStringLiteral("one\ntwo\nthree\nfour"));
    // Leaves the write below as the only step that can be undone, which the last check of this
    // test depends on.
    document.clearUndoRedoStacks();
    QTextCursor selection(&document);
    // Runs from the second letter of "two" to two letters into "three". Neither paragraph is fully
    // selected, but a paragraph format applies to the whole of each one touched.
    selection.setPosition(document.findBlockByNumber(1).position() + 1);
    selection.setPosition(document.findBlockByNumber(2).position() + 2, QTextCursor::KeepAnchor);
    applyParagraphFormat(selection, formatWith(PFM_NUMBERING | PFM_SPACEBEFORE, [](auto& f) {
                             f.numbering = PFN_ARABIC;
                             f.spaceBefore = 45;
                         }));

    const QTextBlock two = document.findBlockByNumber(1);
    const QTextBlock three = document.findBlockByNumber(2);
    ASSERT_NE(two.textList(), nullptr);
    EXPECT_EQ(two.textList(), three.textList());  // one list, numbered 1 and 2
    EXPECT_EQ(paragraphFormatOf(three).spaceBefore, 45);
    // The paragraphs on either side of the selection must be left as they were.
    EXPECT_EQ(document.findBlockByNumber(0).textList(), nullptr);
    EXPECT_EQ(document.findBlockByNumber(3).textList(), nullptr);
    EXPECT_EQ(paragraphFormatOf(document.findBlockByNumber(3)).spaceBefore, 0);

    // Numbering creates a list and the spacing changes the blocks, in two paragraphs. One undo has
    // to take all of it back, including the stored twips, so the write must group its changes into
    // a single edit.
    document.undo();
    EXPECT_EQ(document.findBlockByNumber(1).textList(), nullptr);
    EXPECT_EQ(document.findBlockByNumber(2).textList(), nullptr);
    EXPECT_EQ(paragraphFormatOf(document.findBlockByNumber(2)).spaceBefore, 0);
    // Anything still left to undo would mean that the write had been split into several steps.
    EXPECT_FALSE(document.isUndoAvailable());
}

TEST(ParaFormatTest, NumberingNoneTakesTheParagraphOutOfItsList)
{
    QTextDocument document(QStringLiteral("item"));
    const QTextCursor cursor(&document);
    applyParagraphFormat(cursor, formatWith(PFM_NUMBERING, [](auto& f) { f.numbering = PFN_BULLET; }));
    // PFN_NONE with its mask bit set is an order to leave the list, unlike a format without the
    // bit, which would keep the numbering.
    applyParagraphFormat(cursor, formatWith(PFM_NUMBERING, [](auto& f) { f.numbering = PFN_NONE; }));
    EXPECT_EQ(document.begin().textList(), nullptr);
    // The block's indent has to return to 0 as well, or the text would stay pushed in after the
    // number is gone.
    EXPECT_EQ(document.begin().blockFormat().indent(), 0);
}

TEST(ParaFormatTest, ANumberedParagraphStartsAllItsLinesAfterTheNumber)
{
    QTextDocument document(QStringLiteral("item"));
    const QTextCursor cursor(&document);
    applyParagraphFormat(cursor, formatWith(PFM_NUMBERING | PFM_OFFSET, [](auto& f) {
                             f.numbering = PFN_BULLET;
                             f.offset = 200;
                         }));
    // Without a numbering the first line would be pulled back by the offset, as in the mapping
    // case above. Here the number takes up that space, so the margin is 200 / 15, about 13.3
    // pixels, for all lines and the text indent stays 0. Reading must still report the 200 as
    // offset and not as start indent.
    EXPECT_DOUBLE_EQ(document.begin().blockFormat().leftMargin(), px(200));
    EXPECT_DOUBLE_EQ(document.begin().blockFormat().textIndent(), 0);
    EXPECT_EQ(readParagraphFormat(cursor).offset, 200);
}

TEST(ParaFormatTest, LoadedTextIsReadFromItsLook)
{
    QTextDocument document;
    // Nothing was written through applyParagraphFormat, so there are no stored twips and the
    // values are worked out from the pixels: 20 * 15 = 300 and 4 * 15 = 60. With no first-line
    // indent the whole margin counts as start indent and the offset is 0.
    document.setHtml(QStringLiteral("<p align=\"center\" style=\"margin-left:20px; margin-top:4px\">loaded</p>"));
    const TParaFormat2 read = readParagraphFormat(QTextCursor(&document));
    EXPECT_EQ(read.alignment, PFA_CENTER);
    EXPECT_EQ(read.startIndent, 300);
    EXPECT_EQ(read.offset, 0);
    EXPECT_EQ(read.spaceBefore, 60);
}

TEST(ParaFormatTest, KeptTwipsGiveWayWhenTheLookChangedSinceTheWrite)
{
    QTextDocument document(QStringLiteral("paragraph"));
    QTextCursor cursor(&document);
    applyParagraphFormat(cursor, formatWith(PFM_RIGHTINDENT, [](auto& f) { f.rightIndent = 119; }));
    // Begins with the block's own format, so whatever the write left on it is kept and the right
    // margin is the only difference.
    QTextBlockFormat changed = document.begin().blockFormat();
    changed.setRightMargin(10);
    cursor.setBlockFormat(changed);
    // The 119 twips stand for about 7.93 pixels, which no longer fits a margin of 10. The look
    // wins, and 10 * 15 = 150 is reported.
    EXPECT_EQ(readParagraphFormat(cursor).rightIndent, 150);
}

}  // namespace
