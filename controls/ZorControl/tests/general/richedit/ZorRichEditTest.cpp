/*
 * Drives a rich edit control through its paragraph, selection and link interfaces and checks the
 * results in the control's own document. Paragraph values go in through the setters in points and
 * are read back twice: through the matching getter, and as the raw format record in twips, so an
 * error that cancels out between setter and getter still shows. Tests that must prove nothing was
 * changed compare the document's undo step count before and after. Link tests read the block
 * layout, because the marks live there and not in the saved text.
 */
#include "ZorControl/general/richedit/ZorRichEditUnit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace ZorControl;

namespace {

// Returns the raw paragraph record, in which distances are still in twips, so tests can see what
// the point-based getters round away. The cast is needed because GetParagraph2 cannot be called on
// a const control; reading the attributes is all that is done with it.
TParaFormat2 formatOf(const TZorRichEdit& edit)
{
    TParaFormat2 format;
    const_cast<TZorRichEdit&>(edit).GetParagraph2().GetAttributes(format);
    return format;
}

// Writes raw fields past the point-based setters, for values those cannot produce, such as 119
// twips. InitPara has to run first, and the mask must name the fields that fill sets, since it
// tells the control which fields of the record count.
void sendFormat(TZorRichEdit& edit, quint32 mask, const std::function<void(TParaFormat2&)>& fill)
{
    TParaFormat2 format;
    TParagraphAccess::InitPara(format);
    format.mask = mask;
    fill(format);
    edit.GetParagraph2().SetAttributes(format);
}

// Sends one key press per character with key code 0, so the control has just the event's text to
// go by. No release follows. The events are delivered synchronously, so the document is up to date
// on return.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
    }
}

// The addresses that a block shows as links, as "start:href".
QStringList linksOf(const QTextBlock& block)
{
    // The layout's extra formats are read instead of the fragments' character formats, since
    // detection marks links there. Ranges without an anchor, if there are any, are passed over.
    QStringList links;
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (range.format.isAnchor())
            links << QStringLiteral("%1:%2").arg(range.start).arg(range.format.anchorHref());
    return links;
}

// One point is 20 twips, so 5 points are stored as 100. Reading divides and drops the remainder:
// 119 twips are 5.95 points and read as 5, while the record itself keeps 119.
TEST(ZorRichEditTest, ALeftIndentIsSentInTwipsAndReadBackInWholePoints)
{
    TZorRichEdit edit;
    edit.setPlainText(QStringLiteral("text"));
    edit.GetParagraph2().SetLeftIndent(5);
    EXPECT_EQ(formatOf(edit).offset, 100);
    EXPECT_EQ(edit.GetParagraph2().GetLeftIndent(), 5);

    sendFormat(edit, PFM_OFFSET, [](auto& f) { f.offset = 119; });
    EXPECT_EQ(edit.GetParagraph2().GetLeftIndent(), 5);
    EXPECT_EQ(formatOf(edit).offset, 119);
}

// Setting the spacing must not reset the rule set before it, and a later change of rule must not
// reset the spacing. 16 points are stored as 320 twips, and the rule is stored as the number 3.
TEST(ZorRichEditTest, TheRuleThenTheSpacingLeaveBothOnTheSelection)
{
    TZorRichEdit edit;
    edit.setPlainText(QStringLiteral("text"));
    edit.GetParagraph2().SetLineSpacingRule(TLineSpacingRule::lsSpecifiedOrMore);
    edit.GetParagraph2().SetLineSpacing(16);
    const TParaFormat2 format = formatOf(edit);
    EXPECT_EQ(format.lineSpacingRule, 3);
    EXPECT_EQ(format.lineSpacing, 320);
    EXPECT_EQ(edit.GetParagraph2().GetLineSpacingRule(), TLineSpacingRule::lsSpecifiedOrMore);
    EXPECT_EQ(edit.GetParagraph2().GetLineSpacing(), 16);

    edit.GetParagraph2().SetLineSpacingRule(TLineSpacingRule::lsSpecified);  // the spacing stays
    EXPECT_EQ(formatOf(edit).lineSpacing, 320);
}

// One distance property as member pointers: its setter and getter, which work in points, and the
// record field that holds the same value in twips. The name becomes the suffix of the test's name,
// so it must be unique and made of letters, digits or underscores.
struct PointsCase {
    const char* name;
    void (TParaAttributes2::*set)(int);
    int (TParaAttributes2::*get)() const;
    qint32 TParaFormat2::*field;
};

class ZorRichEditPointsTest : public ::testing::TestWithParam<PointsCase> {};

// 7 points must reach the record as 7 * 20 = 140 twips. The negative value checks that the sign
// survives both conversions, -3 to -60 and back, for spacings as well as indents.
TEST_P(ZorRichEditPointsTest, PointsGoInAsTwentyTwipsEach)
{
    TZorRichEdit edit;
    edit.setPlainText(QStringLiteral("text"));
    TParaAttributes2& paragraph = edit.GetParagraph2();
    (paragraph.*GetParam().set)(7);
    EXPECT_EQ(formatOf(edit).*GetParam().field, 140);
    EXPECT_EQ((paragraph.*GetParam().get)(), 7);
    (paragraph.*GetParam().set)(-3);
    EXPECT_EQ((paragraph.*GetParam().get)(), -3);
}

// A new distance property is covered by adding a line here; the setter, getter and field must
// belong together, or the raw check fails.
INSTANTIATE_TEST_SUITE_P(
    Distances, ZorRichEditPointsTest,
    ::testing::Values(
        PointsCase{"FirstIndent", &TParaAttributes2::SetFirstIndent, &TParaAttributes2::GetFirstIndent,
                   &TParaFormat2::startIndent},
        PointsCase{"LeftIndent", &TParaAttributes2::SetLeftIndent, &TParaAttributes2::GetLeftIndent,
                   &TParaFormat2::offset},
        PointsCase{"RightIndent", &TParaAttributes2::SetRightIndent, &TParaAttributes2::GetRightIndent,
                   &TParaFormat2::rightIndent},
        PointsCase{"SpaceBefore", &TParaAttributes2::SetSpaceBefore, &TParaAttributes2::GetSpaceBefore,
                   &TParaFormat2::spaceBefore},
        PointsCase{"SpaceAfter", &TParaAttributes2::SetSpaceAfter, &TParaAttributes2::GetSpaceAfter,
                   &TParaFormat2::spaceAfter},
        PointsCase{"LineSpacing", &TParaAttributes2::SetLineSpacing, &TParaAttributes2::GetLineSpacing,
                   &TParaFormat2::lineSpacing}),
    [](const auto& info) { return std::string(info.param.name); });

// The record counts alignments from 1 while the enumeration counts from 0, so the first value,
// paLeftJustify, is stored as 1. The getter has to take the one off again.
TEST(ZorRichEditTest, AlignmentIsSentAsItsOrdinalPlusOne)
{
    TZorRichEdit edit;
    edit.setPlainText(QStringLiteral("text"));
    for (const TParaAlignment alignment : {TParaAlignment::paLeftJustify, TParaAlignment::paRightJustify,
                                           TParaAlignment::paCenter, TParaAlignment::paJustify}) {
        edit.GetParagraph2().SetAlignment(alignment);
        EXPECT_EQ(formatOf(edit).alignment, int(alignment) + 1);
        EXPECT_EQ(edit.GetParagraph2().GetAlignment(), alignment);
    }
}

// The plain paragraph knows fewer alignments and numberings than the extended one, so the copy
// narrows them: justified becomes left justified, and upper-case Roman numbers become a bullet.
TEST(ZorRichEditTest, AssigningToThePlainParagraphTurnsJustifiedIntoLeftJustified)
{
    TZorRichEdit source;
    TZorRichEdit dest;
    source.setPlainText(QStringLiteral("source"));
    dest.setPlainText(QStringLiteral("dest"));
    source.GetParagraph2().SetAlignment(TParaAlignment::paJustify);
    source.GetParagraph2().SetFirstIndent(3);
    source.GetParagraph2().SetRightIndent(4);
    source.GetParagraph2().SetNumbering(TRxNumbering::nsUpCaseRoman);
    source.GetParagraph2().SetTab(1, 30);
    // Centring the target first makes the later check meaningful: left justified can then come
    // just from the assignment, not from the default.
    dest.GetParagraph().SetAlignment(TAlignment::taCenter);

    source.GetParagraph2().AssignTo(dest.GetParagraph());

    EXPECT_EQ(dest.GetParagraph().GetAlignment(), TAlignment::taLeftJustify);
    EXPECT_EQ(dest.GetParagraph().GetFirstIndent(), 3);
    // No left indent was set on the source. The 10 comes from SetNumbering, which widened the
    // indent from 0 to make room for the number.
    EXPECT_EQ(dest.GetParagraph().GetLeftIndent(), 10);
    EXPECT_EQ(dest.GetParagraph().GetRightIndent(), 4);
    EXPECT_EQ(dest.GetParagraph().GetNumbering(), TNumberingStyle::nsBullet);
    EXPECT_EQ(dest.GetParagraph2().GetNumbering(), TRxNumbering::nsBullet);
    EXPECT_EQ(dest.GetParagraph().GetTab(1), 30);
    // The copy writes the tab stops one by one, and writing a stop raises the count to that stop's
    // index. The last index is 31, so the count ends at 31 although the source had set just tab 1.
    EXPECT_EQ(dest.GetParagraph().GetTabCount(), 31);  // raised to each index in turn
}

TEST(ZorRichEditTest, AssigningFromThePlainParagraphGivesABulletOrNothing)
{
    TZorRichEdit source;
    TZorRichEdit dest;
    source.setPlainText(QStringLiteral("source"));
    dest.setPlainText(QStringLiteral("dest"));
    source.GetParagraph().SetAlignment(TAlignment::taRightJustify);
    source.GetParagraph().SetNumbering(TNumberingStyle::nsBullet);
    // 12 is more than the 10 points that a bullet makes room for by itself, so reading 12 in the
    // target shows that the indent was copied and not merely widened by the numbering.
    source.GetParagraph().SetLeftIndent(12);

    dest.GetParagraph2().Assign(source.GetParagraph());

    EXPECT_EQ(dest.GetParagraph2().GetAlignment(), TParaAlignment::paRightJustify);
    EXPECT_EQ(dest.GetParagraph2().GetNumbering(), TRxNumbering::nsBullet);
    EXPECT_EQ(dest.GetParagraph2().GetLeftIndent(), 12);
}

// Between two extended paragraphs nothing is narrowed: Arabic numbering, the enclosed style and
// the table bit arrive as they were, unlike in a copy through the plain paragraph.
TEST(ZorRichEditTest, AssigningFromAnotherExtendedParagraphCopiesTheWholeFormat)
{
    TZorRichEdit source;
    TZorRichEdit dest;
    source.setPlainText(QStringLiteral("source"));
    dest.setPlainText(QStringLiteral("dest"));
    source.GetParagraph2().SetSpaceAfter(9);
    source.GetParagraph2().SetLineSpacingRule(TLineSpacingRule::lsMultiple);
    source.GetParagraph2().SetLineSpacing(3);
    source.GetParagraph2().SetNumbering(TRxNumbering::nsArabicNumbers);
    source.GetParagraph2().SetNumberingStyle(TRxNumberingStyle::nsEnclosed);
    source.GetParagraph2().SetTableStyle(TParaTableStyle::tsTableCell);

    dest.GetParagraph2().Assign(source.GetParagraph2());

    const TParaFormat2 copied = formatOf(dest);
    const TParaFormat2 original = formatOf(source);
    EXPECT_EQ(copied.spaceAfter, 180);
    EXPECT_EQ(copied.lineSpacingRule, original.lineSpacingRule);
    // Even under the lsMultiple rule the spacing goes through the point conversion, so 3 is stored
    // as 60.
    EXPECT_EQ(copied.lineSpacing, 60);
    EXPECT_EQ(copied.numbering, PFN_ARABIC);
    EXPECT_EQ(copied.numberingStyle, 2);
    EXPECT_EQ(copied.effects, PFE_TABLECELL);
    EXPECT_EQ(copied.offset, original.offset);
}

// A numbering kind with the left indent, in points, before and after it is set.
struct NumberingIndentCase {
    TRxNumbering numbering;
    int indentBefore;
    int indentAfter;
};

class ZorRichEditNumberingTest : public ::testing::TestWithParam<NumberingIndentCase> {};

// Numbering needs a left indent of at least 10 points: 4 and -2 are raised to 10, while 12 is
// already enough and stays. Removing the numbering sets the indent to 0, even if it was 12 before.
TEST_P(ZorRichEditNumberingTest, NumberingMakesRoomForTheNumberFirst)
{
    TZorRichEdit edit;
    edit.setPlainText(QStringLiteral("item"));
    edit.GetParagraph2().SetLeftIndent(GetParam().indentBefore);
    edit.GetParagraph2().SetNumbering(GetParam().numbering);
    EXPECT_EQ(edit.GetParagraph2().GetLeftIndent(), GetParam().indentAfter);
    EXPECT_EQ(edit.GetParagraph2().GetNumbering(), GetParam().numbering);
}

INSTANTIATE_TEST_SUITE_P(Indents, ZorRichEditNumberingTest,
                         ::testing::Values(NumberingIndentCase{TRxNumbering::nsBullet, 4, 10},
                                           NumberingIndentCase{TRxNumbering::nsLoCaseLetter, 12, 12},
                                           NumberingIndentCase{TRxNumbering::nsArabicNumbers, -2, 10},
                                           NumberingIndentCase{TRxNumbering::nsNone, 12, 0}));

// The style's number is kept in the low byte of the field, so the getter must mask off the high
// byte. With 0x0201 the low byte is 1, which reads as nsPeriod; the 2 above it is ignored.
TEST(ZorRichEditTest, NumberingStyleReadsAsTheLowByteAndNumberingTabInPoints)
{
    TZorRichEdit edit;
    edit.setPlainText(QStringLiteral("item"));
    edit.GetParagraph2().SetNumberingStyle(TRxNumberingStyle::nsSimple);
    EXPECT_EQ(formatOf(edit).numberingStyle, 3);
    sendFormat(edit, PFM_NUMBERINGSTYLE, [](auto& f) { f.numberingStyle = 0x0201; });
    EXPECT_EQ(edit.GetParagraph2().GetNumberingStyle(), TRxNumberingStyle::nsPeriod);

    edit.GetParagraph2().SetNumberingTab(5);
    EXPECT_EQ(formatOf(edit).numberingTab, 100);
    EXPECT_EQ(edit.GetParagraph2().GetNumberingTab(), 5);
}

// A table style as it is set, the effect bits it leaves in the record, and the style read back,
// which can differ from the one set.
struct TableStyleCase {
    TParaTableStyle written;
    quint16 effects;
    TParaTableStyle read;
};

class ZorRichEditTableStyleTest : public ::testing::TestWithParam<TableStyleCase> {};

// The two table bits are 0x4000 for a cell and 0x8000 for a cell end; a row sets both. Reading
// reports a row as soon as either bit is set, so a cell or cell end does not read back as itself.
TEST_P(ZorRichEditTableStyleTest, EitherTableBitReadsAsATableRow)
{
    TZorRichEdit edit;
    edit.setPlainText(QStringLiteral("cell"));
    // Starting with both bits set shows that the next call clears the ones it does not want. From
    // an untouched paragraph, a setter that merely added bits would pass too.
    edit.GetParagraph2().SetTableStyle(TParaTableStyle::tsTableRow);
    edit.GetParagraph2().SetTableStyle(GetParam().written);
    EXPECT_EQ(formatOf(edit).effects, GetParam().effects);
    EXPECT_EQ(edit.GetParagraph2().GetTableStyle(), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Bits, ZorRichEditTableStyleTest,
    ::testing::Values(TableStyleCase{TParaTableStyle::tsNone, 0, TParaTableStyle::tsNone},
                      TableStyleCase{TParaTableStyle::tsTableRow, 0xC000, TParaTableStyle::tsTableRow},
                      TableStyleCase{TParaTableStyle::tsTableCellEnd, 0x8000, TParaTableStyle::tsTableRow},
                      TableStyleCase{TParaTableStyle::tsTableCell, 0x4000, TParaTableStyle::tsTableRow}));

// The count becomes the index itself, not the index plus one: writing tab 3 gives a count of 3,
// and the value at 3 can still be read. Writing a lower index, such as 1, leaves the count alone.
TEST(ZorRichEditTest, ATabStopRaisesTheCountToItsIndexOnly)
{
    TZorRichEdit edit;
    edit.setPlainText(QStringLiteral("a\tb"));
    TParaAttributes2& paragraph = edit.GetParagraph2();
    paragraph.SetTab(3, 36);
    EXPECT_EQ(paragraph.GetTabCount(), 3);
    EXPECT_EQ(paragraph.GetTab(3), 36);
    paragraph.SetTab(1, 18);
    EXPECT_EQ(paragraph.GetTabCount(), 3);
    // The document's block format receives as many tab positions as the count says, here 3.
    EXPECT_EQ(edit.document()->begin().blockFormat().tabPositions().size(), 3);
}

// The table holds 32 stops, with indexes 0 to 31. A write outside it is ignored, a read outside it
// gives 0, and a count is limited to 0 to 32, so 40 becomes 32 and -5 becomes 0.
TEST(ZorRichEditTest, TabIndexesAndCountsOutsideTheTableAreKeptOut)
{
    TZorRichEdit edit;
    edit.setPlainText(QStringLiteral("a\tb"));
    TParaAttributes2& paragraph = edit.GetParagraph2();
    const int undoSteps = edit.document()->availableUndoSteps();
    paragraph.SetTab(32, 5);
    paragraph.SetTab(-1, 5);
    EXPECT_EQ(edit.document()->availableUndoSteps(), undoSteps);  // nothing was sent
    EXPECT_EQ(paragraph.GetTab(32), 0);
    EXPECT_EQ(paragraph.GetTab(-1), 0);
    paragraph.SetTabCount(40);
    EXPECT_EQ(paragraph.GetTabCount(), 32);
    paragraph.SetTabCount(-5);
    EXPECT_EQ(paragraph.GetTabCount(), 0);
}

// The getter alone could not tell an ignored value from one that was written and then read as 0.
// The unchanged number of undo steps shows that the document was not touched.
TEST(ZorRichEditTest, SettingTheHeadingStyleHasNoEffect)
{
    TZorRichEdit edit;
    edit.setPlainText(QStringLiteral("title"));
    const int undoSteps = edit.document()->availableUndoSteps();
    edit.GetParagraph2().SetHeadingStyle(3);
    EXPECT_EQ(edit.GetParagraph2().GetHeadingStyle(), 0);
    EXPECT_EQ(edit.document()->availableUndoSteps(), undoSteps);
}

// The largest int times 20 does not fit in 32 bits. The value must stop at the field's maximum,
// since a wrapped product could turn a huge indent into a small or negative one.
TEST(ZorRichEditTest, PointsBeyondThirtyTwoBitsOfTwipsAreKeptAtTheLimit)
{
    TZorRichEdit edit;
    edit.setPlainText(QStringLiteral("text"));
    edit.GetParagraph2().SetRightIndent(std::numeric_limits<int>::max());
    EXPECT_EQ(formatOf(edit).rightIndent, std::numeric_limits<qint32>::max());
}

// The document exists from construction: a control that was never shown reads
// and writes formats, and detects addresses, at once.
TEST(ZorRichEditTest, AControlNeverShownReadsAndWritesAtOnce)
{
    TZorRichEdit edit;
    EXPECT_FALSE(edit.isVisible());
    EXPECT_EQ(edit.GetParagraph2().GetAlignment(), TParaAlignment::paLeftJustify);
    EXPECT_EQ(edit.GetParagraph2().GetLeftIndent(), 0);
    edit.GetParagraph2().SetSpaceBefore(2);
    EXPECT_EQ(edit.GetParagraph2().GetSpaceBefore(), 2);
    EXPECT_TRUE(edit.GetAutoURLDetect());
    edit.setPlainText(QStringLiteral("http://a.cn"));
    EXPECT_EQ(linksOf(edit.document()->begin()), QStringList{QStringLiteral("0:http://a.cn")});
}

// By default Tab leaves the control, as in a dialog. Once tabs are wanted, the same key must put a
// tab character into the text.
TEST(ZorRichEditTest, TheTabKeyMovesTheFocusUnlessTabsAreWanted)
{
    TZorRichEdit edit;
    EXPECT_FALSE(edit.GetWantTabs());
    EXPECT_TRUE(edit.tabChangesFocus());
    edit.SetWantTabs(true);
    typeText(&edit, QStringLiteral("\t"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("\t"));
}

// ssVertical switches the horizontal bar off altogether, but the vertical bar appears just when
// the text needs it.
TEST(ZorRichEditTest, TheScrollBarsAreBothByDefault)
{
    TZorRichEdit edit;
    EXPECT_EQ(edit.GetScrollBars(), TScrollStyle::ssBoth);
    edit.SetScrollBars(TScrollStyle::ssVertical);
    EXPECT_EQ(edit.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(edit.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

// Without scroll the view stays where it was, wherever the selection goes;
// with it, the caret is brought into view.
TEST(ZorRichEditTest, ASelectionWithoutScrollKeepsTheView)
{
    TZorRichEdit edit;
    edit.resize(200, 80);
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QString::number(i);
    edit.setPlainText(lines.join(u'\n'));
    edit.show();
    // The events of showing the window have to be handled before the scroll values are checked, so
    // that the view has its size and the bar its range.
    QCoreApplication::processEvents();
    edit.SetSelection(0, 0, true);
    ASSERT_EQ(edit.verticalScrollBar()->value(), 0);
    edit.SetSelection(500, -1, false);
    EXPECT_EQ(edit.verticalScrollBar()->value(), 0);
    EXPECT_EQ(edit.GetSelection().cpMin, 500);
    edit.SetSelection(500, -1, true);
    EXPECT_GT(edit.verticalScrollBar()->value(), 0);
}

// The arguments of SetSelection and the range expected afterwards, in a text of ten characters.
struct SelectionCase {
    const char* name;
    int start;
    int end;
    TCharRange selected;
};

class ZorRichEditSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

// The result is ordered and kept within the text: 6 to 1 becomes 1 to 6, and an end of 500 becomes
// 10. An end of -1 selects to the end, but a start of -1 selects nothing.
TEST_P(ZorRichEditSelectionTest, TheRangeIsSelectedWithinTheText)
{
    TZorRichEdit edit;
    edit.setPlainText(QStringLiteral("0123456789"));
    // Puts the caret at 3, away from both ends, so that the Removed case can be told from a jump
    // to the start or end of the text.
    edit.SetSelection(3, 3, false);
    edit.SetSelection(GetParam().start, GetParam().end, true);
    EXPECT_EQ(edit.GetSelection(), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(Ranges, ZorRichEditSelectionTest,
                         ::testing::Values(SelectionCase{"Inside", 2, 5, {2, 5}},
                                           SelectionCase{"Reversed", 6, 1, {1, 6}},
                                           SelectionCase{"ToTheEnd", 4, -1, {4, 10}},
                                           SelectionCase{"All", 0, -1, {0, 10}},
                                           SelectionCase{"BeyondTheText", 8, 500, {8, 10}},
                                           SelectionCase{"StartBeyondTheText", 300, 500, {10, 10}},
                                           SelectionCase{"Removed", -1, 7, {3, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second control with detection off serves as the yardstick: the same typing must give both the
// same number of change signals and undo steps, so marking a link adds neither.
TEST(ZorRichEditTest, TypedAddressesShowAsLinksWithoutUndoStepsOfTheirOwn)
{
    TZorRichEdit detecting;
    TZorRichEdit plain;
    plain.SetAutoURLDetect(false);
    int changes[2] = {0, 0};
    QObject::connect(&detecting, &QTextEdit::textChanged, [&] { ++changes[0]; });
    QObject::connect(&plain, &QTextEdit::textChanged, [&] { ++changes[1]; });
    for (TZorRichEdit* edit : {&detecting, &plain})
        typeText(edit, QStringLiteral("see www.sse.com.cn now"));
    EXPECT_EQ(changes[0], changes[1]);

    EXPECT_EQ(linksOf(detecting.document()->begin()), QStringList{QStringLiteral("4:www.sse.com.cn")});
    EXPECT_TRUE(linksOf(plain.document()->begin()).isEmpty());
    EXPECT_EQ(detecting.document()->availableUndoSteps(), plain.document()->availableUndoSteps());
    // Undoing everything must empty the text and take the marks with it, without a step that
    // undoes a mark alone.
    while (detecting.document()->isUndoAvailable())
        detecting.undo();
    EXPECT_TRUE(detecting.toPlainText().isEmpty());
    EXPECT_TRUE(linksOf(detecting.document()->begin()).isEmpty());
}

TEST(ZorRichEditTest, LoadedAddressesShowAsLinksUntilDetectionIsSwitchedOff)
{
    TZorRichEdit edit;
    edit.setHtml(QStringLiteral("<p>公告 https://www.szse.cn/a?b=1 与 mailto:ir@a.cn。</p><p>none here: javascript:x</p>"));
    // The positions count characters: 公告 and a space take 0 to 2, so the first address starts at
    // 3. It is 25 long, and a space, 与 and another space bring the second to 31. The closing 。 is
    // not part of the address, and javascript: is not taken for one.
    const QStringList expected{QStringLiteral("3:https://www.szse.cn/a?b=1"), QStringLiteral("31:mailto:ir@a.cn")};
    EXPECT_EQ(linksOf(edit.document()->begin()), expected);
    EXPECT_TRUE(linksOf(edit.document()->begin().next()).isEmpty());
    // Taken after loading, so that what follows measures the switching alone.
    const int undoSteps = edit.document()->availableUndoSteps();
    int changes = 0;
    QObject::connect(&edit, &QTextEdit::textChanged, [&] { ++changes; });

    // Switching detection off removes the marks at once, and switching it on again finds the
    // addresses in text that is already there. Neither counts as an edit: no undo step, no change
    // signal and no modified flag.
    edit.SetAutoURLDetect(false);
    EXPECT_FALSE(edit.GetAutoURLDetect());
    EXPECT_TRUE(linksOf(edit.document()->begin()).isEmpty());
    edit.SetAutoURLDetect(true);
    EXPECT_EQ(linksOf(edit.document()->begin()), expected);
    EXPECT_EQ(edit.document()->availableUndoSteps(), undoSteps);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(edit.document()->isModified());
    EXPECT_FALSE(edit.toHtml().contains(QStringLiteral("href")));  // marks are not saved with the text
}

}  // namespace
