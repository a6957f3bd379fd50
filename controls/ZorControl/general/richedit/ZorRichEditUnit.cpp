/*
 * Offers a rich edit's paragraph format as properties in points, and adds selection, scroll bar
 * and link handling to QTextEdit. The paragraph classes hold no format of their own: a getter
 * reads the selection's first paragraph afresh, and a setter builds a TParaFormat2 whose mask
 * names what changes and sends it to the whole selection. Fields with a mask bit to themselves go
 * out in a cleared format, while those that share one start from the current format so that their
 * companions are not wiped.
 */
#include "ZorControl/general/richedit/ZorRichEditUnit.h"

#include "ZorControl/general/richedit/detail/UrlHighlighter.h"

#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <limits>

namespace ZorControl {

namespace {

constexpr int TwipsPerPoint = 20;

// Points to twips, kept within 32 bits.
qint32 twipsOfPoints(int points)
{
    const qint64 twips = qint64(points) * TwipsPerPoint;
    return qint32(std::clamp<qint64>(twips, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

// Integer division cuts toward zero: 39 twips read as 1 point and -39 as -1.
int pointsOfTwips(qint32 twips)
{
    return twips / TwipsPerPoint;
}

bool validTab(int index)
{
    return index >= 0 && index < MaxTabStops;
}

}  // namespace

// --- TParagraphAccess

void TParagraphAccess::InitPara(TParaFormat2& format)
{
    format = clearedParaFormat();
}

void TParagraphAccess::GetAttributes(TParaFormat2& format) const
{
    InitPara(format);
    format = readParagraphFormat(richEdit_->textCursor());
}

void TParagraphAccess::SetAttributes(TParaFormat2& format)
{
    applyParagraphFormat(richEdit_->textCursor(), format);
}

TParaFormat2 TParagraphAccess::current() const
{
    TParaFormat2 format;
    GetAttributes(format);
    return format;
}

// The zeros in the unnamed fields do no harm, because applying a format copies only what the mask
// names. The mask must therefore cover exactly the fields that change fills in.
template <typename Change>
void TParagraphAccess::writeFresh(quint32 mask, Change change)
{
    TParaFormat2 format;
    InitPara(format);
    format.mask = mask;
    change(format);
    SetAttributes(format);
}

// For mask bits that cover several fields. The companions come from the first selected paragraph,
// so every paragraph of the selection takes over its values for them.
template <typename Change>
void TParagraphAccess::writeFromCurrent(quint32 mask, Change change)
{
    TParaFormat2 format = current();
    format.mask = mask;
    change(format);
    SetAttributes(format);
}

int TParagraphAccess::GetFirstIndent() const
{
    return pointsOfTwips(current().startIndent);
}

void TParagraphAccess::SetFirstIndent(int value)
{
    writeFresh(PFM_STARTINDENT, [&](TParaFormat2& f) { f.startIndent = twipsOfPoints(value); });
}

// This is the distance of the later lines from the first one, not from the edge: with a first
// indent of 10 and a left indent of 15 they start at 25 points.
int TParagraphAccess::GetLeftIndent() const
{
    return pointsOfTwips(current().offset);
}

void TParagraphAccess::SetLeftIndent(int value)
{
    writeFresh(PFM_OFFSET, [&](TParaFormat2& f) { f.offset = twipsOfPoints(value); });
}

int TParagraphAccess::GetRightIndent() const
{
    return pointsOfTwips(current().rightIndent);
}

void TParagraphAccess::SetRightIndent(int value)
{
    writeFresh(PFM_RIGHTINDENT, [&](TParaFormat2& f) { f.rightIndent = twipsOfPoints(value); });
}

// The indent and the numbering go out as two writes. The check looks at the first selected
// paragraph only: an indent of 6 there raises the whole selection to 10, while 12 leaves each
// paragraph's indent as it is.
void TParagraphAccess::setNumberingCode(quint16 code)
{
    if (code == PFN_NONE)
        SetLeftIndent(0);
    else if (GetLeftIndent() < 10)
        SetLeftIndent(10);
    writeFresh(PFM_NUMBERING, [&](TParaFormat2& f) { f.numbering = code; });
}

int TParagraphAccess::GetTab(int index) const
{
    return validTab(index) ? pointsOfTwips(current().tabs[index]) : 0;
}

// The count is raised to the index (not past it) when it is smaller.
void TParagraphAccess::SetTab(int index, int value)
{
    if (!validTab(index))
        return;
    // The mask bit covers the count and all stops together, so the others have to be sent along
    // unchanged.
    writeFromCurrent(PFM_TABSTOPS, [&](TParaFormat2& f) {
        f.tabs[index] = twipsOfPoints(value);
        if (f.tabCount < index)
            f.tabCount = qint16(index);
    });
}

int TParagraphAccess::GetTabCount() const
{
    return current().tabCount;
}

void TParagraphAccess::SetTabCount(int value)
{
    // Clamped before the cast, since a large value could otherwise wrap in 16 bits.
    writeFromCurrent(PFM_TABSTOPS, [&](TParaFormat2& f) { f.tabCount = qint16(std::clamp(value, 0, MaxTabStops)); });
}

// --- TParaAttributes

TAlignment TParaAttributes::GetAlignment() const
{
    return TAlignment(current().alignment - 1);
}

void TParaAttributes::SetAlignment(TAlignment value)
{
    writeFresh(PFM_ALIGNMENT, [&](TParaFormat2& f) { f.alignment = quint16(int(value) + 1); });
}

TNumberingStyle TParaAttributes::GetNumbering() const
{
    // The plain attributes know only bullets, so numbers and letters read as nsBullet as well.
    return current().numbering == PFN_NONE ? TNumberingStyle::nsNone : TNumberingStyle::nsBullet;
}

void TParaAttributes::SetNumbering(TNumberingStyle value)
{
    setNumberingCode(value == TNumberingStyle::nsBullet ? PFN_BULLET : PFN_NONE);
}

// --- TParaAttributes2

TParaAlignment TParaAttributes2::GetAlignment() const
{
    return TParaAlignment(current().alignment - 1);
}

// The stored codes run in the order of the enum but start at 1: paCenter is 2 here and 3 in the
// format. GetAlignment takes the 1 off again.
void TParaAttributes2::SetAlignment(TParaAlignment value)
{
    writeFresh(PFM_ALIGNMENT, [&](TParaFormat2& f) { f.alignment = quint16(int(value) + 1); });
}

int TParaAttributes2::GetSpaceBefore() const
{
    return pointsOfTwips(current().spaceBefore);
}

void TParaAttributes2::SetSpaceBefore(int value)
{
    writeFresh(PFM_SPACEBEFORE, [&](TParaFormat2& f) { f.spaceBefore = twipsOfPoints(value); });
}

int TParaAttributes2::GetSpaceAfter() const
{
    return pointsOfTwips(current().spaceAfter);
}

void TParaAttributes2::SetSpaceAfter(int value)
{
    writeFresh(PFM_SPACEAFTER, [&](TParaFormat2& f) { f.spaceAfter = twipsOfPoints(value); });
}

int TParaAttributes2::GetLineSpacing() const
{
    return pointsOfTwips(current().lineSpacing);
}

// What the number means depends on the rule. Under lsMultiple the points count lines: 2 is stored
// as 40 and shown as 200 percent. Under lsSingle, lsOneAndHalf and lsDouble it is kept but does
// not change the look.
void TParaAttributes2::SetLineSpacing(int value)
{
    writeFromCurrent(PFM_LINESPACING, [&](TParaFormat2& f) { f.lineSpacing = twipsOfPoints(value); });
}

TLineSpacingRule TParaAttributes2::GetLineSpacingRule() const
{
    return TLineSpacingRule(current().lineSpacingRule);
}

// The distance is sent along because it shares the mask bit. A rule that needs a distance shows as
// single spacing until that is positive, so the rule and the distance can be set in either order.
void TParaAttributes2::SetLineSpacingRule(TLineSpacingRule value)
{
    writeFromCurrent(PFM_LINESPACING, [&](TParaFormat2& f) { f.lineSpacingRule = quint8(value); });
}

TRxNumbering TParaAttributes2::GetNumbering() const
{
    return TRxNumbering(current().numbering);
}

// The enum has the same order as the numbering codes, so a plain cast converts both ways; a new
// entry must keep the two in step.
void TParaAttributes2::SetNumbering(TRxNumbering value)
{
    setNumberingCode(quint16(value));
}

TRxNumberingStyle TParaAttributes2::GetNumberingStyle() const
{
    return TRxNumberingStyle(current().numberingStyle & 0xFF);
}

// For numbered paragraphs this changes the list's format as well, so they move to a list with the
// new brackets.
void TParaAttributes2::SetNumberingStyle(TRxNumberingStyle value)
{
    writeFresh(PFM_NUMBERINGSTYLE, [&](TParaFormat2& f) { f.numberingStyle = quint16(value); });
}

int TParaAttributes2::GetNumberingTab() const
{
    return current().numberingTab / TwipsPerPoint;
}

// The field is a 16-bit word: larger distances wrap, as they always did.
void TParaAttributes2::SetNumberingTab(int value)
{
    writeFresh(PFM_NUMBERINGTAB, [&](TParaFormat2& f) { f.numberingTab = quint16(twipsOfPoints(value)); });
}

TParaTableStyle TParaAttributes2::GetTableStyle() const
{
    return current().effects & PFE_TABLEBITS ? TParaTableStyle::tsTableRow : TParaTableStyle::tsNone;
}

void TParaAttributes2::SetTableStyle(TParaTableStyle value)
{
    // Indexed by TParaTableStyle, so the order must follow that enum.
    static constexpr quint16 bits[] = {0, PFE_TABLEBITS, PFE_TABLECELLEND, PFE_TABLECELL};
    writeFresh(PFM_TABLE, [&](TParaFormat2& f) { f.effects = bits[int(value)]; });
}

THeadingStyle TParaAttributes2::GetHeadingStyle() const
{
    return 0;
}

void TParaAttributes2::SetHeadingStyle(THeadingStyle) {}

// Each property is a separate write to dest's selection. Distances pass through whole points, so
// 30 twips arrive as 20.
void TParaAttributes2::AssignTo(TParaAttributes& dest) const
{
    const TParaAlignment alignment = GetAlignment();
    dest.SetAlignment(alignment == TParaAlignment::paJustify ? TAlignment::taLeftJustify : TAlignment(alignment));
    dest.SetFirstIndent(GetFirstIndent());
    dest.SetLeftIndent(GetLeftIndent());
    dest.SetRightIndent(GetRightIndent());
    dest.SetNumbering(GetNumbering() == TRxNumbering::nsNone ? TNumberingStyle::nsNone : TNumberingStyle::nsBullet);
    for (int i = 0; i < MaxTabStops; ++i)
        dest.SetTab(i, GetTab(i));
}

void TParaAttributes2::Assign(const TParaAttributes& source)
{
    SetAlignment(TParaAlignment(source.GetAlignment()));
    SetFirstIndent(source.GetFirstIndent());
    SetLeftIndent(source.GetLeftIndent());
    SetRightIndent(source.GetRightIndent());
    SetNumbering(source.GetNumbering() == TNumberingStyle::nsBullet ? TRxNumbering::nsBullet : TRxNumbering::nsNone);
    for (int i = 0; i < MaxTabStops; ++i)
        SetTab(i, source.GetTab(i));
}

// Copies in twips, so nothing is rounded. The format read from the source already has its mask set
// to all kept fields, which is why it can be sent on as it is.
void TParaAttributes2::Assign(const TParaAttributes2& source)
{
    TParaFormat2 format;
    source.GetAttributes(format);
    SetAttributes(format);
}

// --- TZorCustomRichEdit

TZorCustomRichEdit::TZorCustomRichEdit(QWidget* parent)
    : QTextEdit(parent), paragraph_(this), paragraph2_(this), urlHighlighter_(new TUrlHighlighter(this))
{
    // The highlighter is a child object of the edit, so Qt deletes it. Attaching here matches the
    // initial value of autoURLDetect_.
    urlHighlighter_->attach(document());
    SetScrollBars(TScrollStyle::ssBoth);
    // QTextEdit types a tab by default, so the other behaviour has to be set explicitly.
    SetWantTabs(false);
}

TZorCustomRichEdit::~TZorCustomRichEdit() = default;

bool TZorCustomRichEdit::GetAutoURLDetect() const
{
    return autoURLDetect_;
}

void TZorCustomRichEdit::SetAutoURLDetect(bool value)
{
    // Without this check, setting the same value again would run the highlighter over the whole
    // document.
    if (autoURLDetect_ == value)
        return;
    autoURLDetect_ = value;
    // Detaching from the document also removes the link formats that are already shown.
    urlHighlighter_->attach(value ? document() : nullptr);
}

TScrollStyle TZorCustomRichEdit::GetScrollBars() const
{
    return scrollBars_;
}

void TZorCustomRichEdit::SetScrollBars(TScrollStyle value)
{
    scrollBars_ = value;
    const bool horizontal = value == TScrollStyle::ssHorizontal || value == TScrollStyle::ssBoth;
    const bool vertical = value == TScrollStyle::ssVertical || value == TScrollStyle::ssBoth;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// The positions come in ascending order, so the result does not tell at which end the caret
// stands.
TCharRange TZorCustomRichEdit::GetSelection() const
{
    const QTextCursor cursor = textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

void TZorCustomRichEdit::SetSelection(int start, int end, bool scroll)
{
    QTextCursor cursor = textCursor();
    // characterCount includes the final paragraph separator, after which no cursor can stand:
    // "abc" counts 4 and its last position is 3, and an empty document gives 0.
    const int last = std::max(0, document()->characterCount() - 1);
    if (start < 0) {
        // The caret stays where it is; only the anchor moves to it.
        cursor.clearSelection();
    } else {
        cursor.setPosition(std::min(start, last));
        // The caret goes to end and the anchor stays at start, so an end before start selects
        // backwards.
        cursor.setPosition(end < 0 ? last : std::min(end, last), QTextCursor::KeepAnchor);
    }
    // setTextCursor always brings the caret into view: without scroll the view
    // is put back where it was.
    const int across = horizontalScrollBar()->value();
    const int down = verticalScrollBar()->value();
    setTextCursor(cursor);
    if (scroll) {
        ensureCursorVisible();
        return;
    }
    horizontalScrollBar()->setValue(across);
    verticalScrollBar()->setValue(down);
}

}  // namespace ZorControl
