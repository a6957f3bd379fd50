/*
 * Translates between TParaFormat2, which counts distances in whole twips, and the QTextBlockFormat
 * and QTextList of a paragraph, which Qt lays out in pixels. A write sets the visible look and
 * also stores the exact values as user properties on the same block. A read works out the look
 * that the stored distances, line spacing or tabs would give and uses them only while it matches
 * the shown one; otherwise it derives them from the look. Applying a format reads each selected
 * paragraph, merges in the fields named by the mask and writes the whole back, so the reading and
 * writing halves must stay exact counterparts.
 */
#include "ZorControl/general/richedit/detail/ParaFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ZorControl {

namespace {

// What a block keeps beside its look: the exact twips and the fields that have
// no look of their own.
enum KeptProperty {
    // These ids sit in the block formats beside Qt's own, so other code that sets user properties
    // on the same blocks must stay clear of UserProperty + 1 to UserProperty + 12.
    StartIndentTwips = QTextFormat::UserProperty + 1,
    OffsetTwips,
    RightIndentTwips,
    SpaceBeforeTwips,
    SpaceAfterTwips,
    LineSpacingTwips,
    LineSpacingRuleCode,
    TabCountKept,
    TabsTwips,
    NumberingStyleWord,
    NumberingTabWord,
    EffectsWord,
};

qreal pixelsOf(double twips)
{
    return twips / TwipsPerPixel;
}

// Rounds to the nearest twip, so a pixel distance that did not come from whole twips is read back
// only approximately.
qint32 twipsOf(qreal pixels)
{
    return qint32(std::lround(pixels * TwipsPerPixel));
}

// The tolerance is there for floating-point noise alone; a margin that was really changed has to
// count as different, or stale twips would be reported.
bool samePixels(qreal a, qreal b)
{
    return std::abs(a - b) < 1e-9;
}

// Relies on the codes from PFN_BULLET to PFN_UCROMAN being consecutive. listFormatOf uses the code
// as an array index, so it may be called only when this holds.
bool isNumbered(quint16 numbering)
{
    return numbering >= PFN_BULLET && numbering <= PFN_UCROMAN;
}

// A distance kept in twips while the block shows it, else the one it shows.
qint32 keptDistance(const QTextBlockFormat& format, int property, qreal shown)
{
    if (format.hasProperty(property)) {
        const qint32 kept = format.intProperty(property);
        if (samePixels(pixelsOf(kept), shown))
            return kept;
    }
    return twipsOf(shown);
}

// --- indents: the first line starts at the start indent, the others at start
// + offset; a numbered paragraph puts its number at the start indent and all
// its lines at start + offset.

struct IndentLook {
    qreal leftMargin = 0;
    qreal textIndent = 0;
    bool operator==(const IndentLook& other) const
    {
        return samePixels(leftMargin, other.leftMargin) && samePixels(textIndent, other.textIndent);
    }
};

// Qt measures the first line from the left margin, so the margin takes start + offset and the text
// indent takes the offset back: start 300 and offset 200 give a margin of 500 twips and an indent
// of -200, which puts the first line at 300. The sum is made in double so that two large 32-bit
// values cannot overflow.
IndentLook indentLookOf(qint32 start, qint32 offset, bool numbered)
{
    return {pixelsOf(double(start) + offset), numbered ? 0.0 : -pixelsOf(offset)};
}

// Start and offset are accepted only as a pair, since both shape the left margin. The numbered
// flag must be the block's present state: with an offset other than 0, the same pair gives another
// look once the paragraph enters or leaves a list.
void readIndents(const QTextBlockFormat& format, bool numbered, TParaFormat2& para)
{
    const IndentLook shown{format.leftMargin(), format.textIndent()};
    if (format.hasProperty(StartIndentTwips) && format.hasProperty(OffsetTwips)) {
        const qint32 start = format.intProperty(StartIndentTwips);
        const qint32 offset = format.intProperty(OffsetTwips);
        if (indentLookOf(start, offset, numbered) == shown) {
            para.startIndent = start;
            para.offset = offset;
            return;
        }
    }
    // Solves indentLookOf backwards for an unnumbered paragraph: a margin worth 500 twips and an
    // indent worth -200 give start 300 and offset 200. With no text indent the whole margin
    // becomes the start and the offset is 0.
    para.startIndent = twipsOf(shown.leftMargin + shown.textIndent);
    para.offset = twipsOf(-shown.textIndent);
}

// --- line spacing: single, 1.5 and double lines and "multiple" (twips / 20
// lines) are proportional heights, "at least" a minimum and "exactly" a fixed
// height. A rule with a height that is not positive looks single-spaced.

struct LineLook {
    int type = QTextBlockFormat::SingleHeight;
    qreal height = 0;
    bool operator==(const LineLook& other) const
    {
        return type == other.type && samePixels(height, other.height);
    }
};

LineLook lineLookOf(quint8 rule, qint32 twips)
{
    switch (rule) {
    case LS_ONEANDHALF: return {QTextBlockFormat::ProportionalHeight, 150};
    case LS_DOUBLE: return {QTextBlockFormat::ProportionalHeight, 200};
    case LS_ATLEAST:
        if (twips > 0)
            return {QTextBlockFormat::MinimumHeight, pixelsOf(twips)};
        break;
    case LS_EXACTLY:
        if (twips > 0)
            return {QTextBlockFormat::FixedHeight, pixelsOf(twips)};
        break;
    case LS_MULTIPLE:
        // The value counts twentieths of a line and Qt wants percent, hence the factor 5: 20 gives
        // 100 percent, 50 gives 250.
        if (twips > 0)
            return {QTextBlockFormat::ProportionalHeight, twips * 5.0};
        break;
    default: break;
    }
    return {};
}

// The kept pair is needed because different rules can look alike: LS_MULTIPLE with 30 and
// LS_ONEANDHALF both show 150 percent, and LS_EXACTLY with 0 shows as single spacing. The look
// alone cannot tell them apart.
void readLineSpacing(const QTextBlockFormat& format, TParaFormat2& para)
{
    const LineLook shown{format.lineHeightType(), format.lineHeight()};
    if (format.hasProperty(LineSpacingRuleCode) && format.hasProperty(LineSpacingTwips)) {
        const auto rule = quint8(format.intProperty(LineSpacingRuleCode));
        const qint32 twips = format.intProperty(LineSpacingTwips);
        if (lineLookOf(rule, twips) == shown) {
            para.lineSpacingRule = rule;
            para.lineSpacing = twips;
            return;
        }
    }
    // The caller passes a cleared para, so a look that sets nothing here, such as 100 percent or a
    // height type without a case, leaves rule and spacing at 0.
    switch (shown.type) {
    case QTextBlockFormat::ProportionalHeight:
        if (samePixels(shown.height, 150))
            para.lineSpacingRule = LS_ONEANDHALF;
        else if (samePixels(shown.height, 200))
            para.lineSpacingRule = LS_DOUBLE;
        else if (!samePixels(shown.height, 100)) {
            para.lineSpacingRule = LS_MULTIPLE;
            para.lineSpacing = qint32(std::lround(shown.height / 5));
        }
        break;
    case QTextBlockFormat::MinimumHeight:
        para.lineSpacingRule = LS_ATLEAST;
        para.lineSpacing = twipsOf(shown.height);
        break;
    case QTextBlockFormat::FixedHeight:
        para.lineSpacingRule = LS_EXACTLY;
        para.lineSpacing = twipsOf(shown.height);
        break;
    default: break;
    }
}

// --- tab stops: the first tabCount stops are the block's tab positions.

int shownTabCount(qint16 tabCount)
{
    // The count may hold any value a caller sent, so it is limited here before it bounds a loop
    // over the fixed array. The kept count itself is stored as it was given.
    return std::clamp<int>(tabCount, 0, MaxTabStops);
}

QList<QTextOption::Tab> tabLookOf(const TParaFormat2& para)
{
    QList<QTextOption::Tab> tabs;
    for (int i = 0; i < shownTabCount(para.tabCount); ++i)
        tabs.append(QTextOption::Tab(pixelsOf(para.tabs[i]), QTextOption::LeftTab));
    return tabs;
}

// Copies the whole array, not just the first tabCount entries, so stops that are set but not shown
// survive a read and a later write.
QByteArray keptTabs(const TParaFormat2& para)
{
    return QByteArray(reinterpret_cast<const char*>(para.tabs), sizeof para.tabs);
}

void readTabs(const QTextBlockFormat& format, TParaFormat2& para)
{
    const QList<QTextOption::Tab> shown = format.tabPositions();
    const QByteArray kept = format.property(TabsTwips).toByteArray();
    // The size check guards the memcpy below, which reads exactly this many bytes.
    if (format.hasProperty(TabCountKept) && kept.size() == sizeof para.tabs) {
        // The kept values go into a copy first, so that a mismatch leaves para untouched for the
        // fallback.
        TParaFormat2 candidate = para;
        candidate.tabCount = qint16(format.intProperty(TabCountKept));
        std::memcpy(candidate.tabs, kept.constData(), sizeof candidate.tabs);
        if (tabLookOf(candidate) == shown) {
            para = candidate;
            return;
        }
    }
    // From the look only positions can be recovered, for at most MaxTabStops stops; the entries
    // after them stay as they are in para.
    para.tabCount = qint16(std::min<qsizetype>(shown.size(), MaxTabStops));
    for (int i = 0; i < para.tabCount; ++i)
        para.tabs[i] = twipsOf(shown[i].position);
}

// --- alignment and numbering are read from the look alone.

quint16 alignmentCodeOf(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return PFA_RIGHT;
    if (alignment & Qt::AlignHCenter)
        return PFA_CENTER;
    if (alignment & Qt::AlignJustify)
        return PFA_JUSTIFY;
    return PFA_LEFT;
}

Qt::Alignment alignmentOf(quint16 code)
{
    switch (code) {
    case PFA_RIGHT: return Qt::AlignRight;
    case PFA_CENTER: return Qt::AlignHCenter;
    case PFA_JUSTIFY: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
}

quint16 numberingCodeOf(const QTextList* list)
{
    if (!list)
        return PFN_NONE;
    switch (list->format().style()) {
    case QTextListFormat::ListDecimal: return PFN_ARABIC;
    case QTextListFormat::ListLowerAlpha: return PFN_LCLETTER;
    case QTextListFormat::ListUpperAlpha: return PFN_UCLETTER;
    case QTextListFormat::ListLowerRoman: return PFN_LCROMAN;
    case QTextListFormat::ListUpperRoman: return PFN_UCROMAN;
    // Circle and square bullets end up here as well, as does a list style that has no code of its
    // own.
    default: return PFN_BULLET;
    }
}

// The list a numbered paragraph belongs to: its style from the numbering code,
// its number's brackets from the numbering-style word (0 "1)", 1 "1.",
// 2 "(1)", 3 "1"). The paragraph's margins place it, so the list adds no indent.
QTextListFormat listFormatOf(const TParaFormat2& para)
{
    // Indexed by numbering code, so the order must follow the codes. Entry 0 only fills the place
    // of PFN_NONE: placeInList returns before calling this for a paragraph without numbering.
    static constexpr QTextListFormat::Style styles[] = {
        QTextListFormat::ListDisc,       QTextListFormat::ListDisc,       QTextListFormat::ListDecimal,
        QTextListFormat::ListLowerAlpha, QTextListFormat::ListUpperAlpha, QTextListFormat::ListLowerRoman,
        QTextListFormat::ListUpperRoman};
    QTextListFormat format;
    format.setStyle(styles[para.numbering]);
    format.setIndent(0);
    switch (para.numberingStyle & 0xFF) {
    case 0: format.setNumberPrefix(QString()); format.setNumberSuffix(QStringLiteral(")")); break;
    case 2: format.setNumberPrefix(QStringLiteral("(")); format.setNumberSuffix(QStringLiteral(")")); break;
    // QTextList writes a period after the number when its format has no suffix set, so the plain
    // style has to set an empty one.
    case 3: format.setNumberPrefix(QString()); format.setNumberSuffix(QString()); break;
    default: format.setNumberPrefix(QString()); format.setNumberSuffix(QStringLiteral(".")); break;
    }
    return format;
}

// Fields that the mask does not name keep the paragraph's own value, so a mask of 0 changes
// nothing.
void merge(TParaFormat2& into, const TParaFormat2& from)
{
    const quint32 mask = from.mask;
    if (mask & PFM_STARTINDENT)
        into.startIndent = from.startIndent;
    if (mask & PFM_RIGHTINDENT)
        into.rightIndent = from.rightIndent;
    if (mask & PFM_OFFSET)
        into.offset = from.offset;
    if (mask & PFM_ALIGNMENT)
        into.alignment = from.alignment;
    if (mask & PFM_TABSTOPS) {
        into.tabCount = from.tabCount;
        std::copy(std::begin(from.tabs), std::end(from.tabs), std::begin(into.tabs));
    }
    if (mask & PFM_NUMBERING)
        into.numbering = from.numbering;
    if (mask & PFM_SPACEBEFORE)
        into.spaceBefore = from.spaceBefore;
    if (mask & PFM_SPACEAFTER)
        into.spaceAfter = from.spaceAfter;
    // One mask bit covers both the distance and the rule, so a sender that wants to change one
    // must fill in the other too.
    if (mask & PFM_LINESPACING) {
        into.lineSpacing = from.lineSpacing;
        into.lineSpacingRule = from.lineSpacingRule;
    }
    if (mask & PFM_NUMBERINGSTYLE)
        into.numberingStyle = from.numberingStyle;
    if (mask & PFM_NUMBERINGTAB)
        into.numberingTab = from.numberingTab;
    if (mask & PFM_TABLE)
        into.effects = quint16((into.effects & ~PFE_TABLEBITS) | (from.effects & PFE_TABLEBITS));
}

// Puts the block into the list its numbering asks for, joining the list of the
// paragraph before it in the same write when that has the same format.
// Returns whether the block left a list.
bool placeInList(QTextCursor& at, const QTextBlock& block, const TParaFormat2& para, QTextList*& writeList)
{
    QTextList* current = block.textList();
    if (!isNumbered(para.numbering)) {
        // An unnumbered paragraph ends the run: a later paragraph cannot join the list from before
        // the gap.
        writeList = nullptr;
        if (current)
            current->remove(block);
        return current != nullptr;
    }
    const QTextListFormat wanted = listFormatOf(para);
    // A paragraph already in a fitting list stays in it, and the paragraphs after it can join that
    // list. Only when neither this list nor the previous paragraph's fits is a new one made.
    if (current && current->format() == wanted)
        writeList = current;
    else if (writeList && writeList->format() == wanted)
        writeList->add(block);
    else {
        at.setPosition(block.position());
        writeList = at.createList(wanted);
    }
    return false;
}

void writeBlock(QTextCursor& at, const QTextBlock& block, const TParaFormat2& para, QTextList*& writeList)
{
    const bool leftList = placeInList(at, block, para, writeList);
    // Must be read after placeInList: list membership is part of the block format, so writing back
    // a format fetched earlier would undo the change of list.
    QTextBlockFormat format = block.blockFormat();
    // QTextList::remove adds the list's indent to the block's own, which would leave the former
    // item shifted beyond the margins set below.
    if (leftList)
        format.setIndent(0);
    format.setAlignment(alignmentOf(para.alignment));
    const IndentLook indents = indentLookOf(para.startIndent, para.offset, isNumbered(para.numbering));
    format.setLeftMargin(indents.leftMargin);
    format.setTextIndent(indents.textIndent);
    format.setRightMargin(pixelsOf(para.rightIndent));
    format.setTopMargin(pixelsOf(para.spaceBefore));
    format.setBottomMargin(pixelsOf(para.spaceAfter));
    const LineLook line = lineLookOf(para.lineSpacingRule, para.lineSpacing);
    format.setLineHeight(line.height, line.type);
    format.setTabPositions(tabLookOf(para));

    // From here on the exact values are stored beside the look. Each one must be the value the
    // look above was computed from, or the next read will discard it.
    format.setProperty(StartIndentTwips, para.startIndent);
    format.setProperty(OffsetTwips, para.offset);
    format.setProperty(RightIndentTwips, para.rightIndent);
    format.setProperty(SpaceBeforeTwips, para.spaceBefore);
    format.setProperty(SpaceAfterTwips, para.spaceAfter);
    format.setProperty(LineSpacingTwips, para.lineSpacing);
    format.setProperty(LineSpacingRuleCode, int(para.lineSpacingRule));
    format.setProperty(TabCountKept, int(para.tabCount));
    format.setProperty(TabsTwips, keptTabs(para));
    format.setProperty(NumberingStyleWord, int(para.numberingStyle));
    format.setProperty(NumberingTabWord, int(para.numberingTab));
    format.setProperty(EffectsWord, int(para.effects));

    // placeInList may have left the cursor on another block. Setting the position also drops any
    // selection, so the format reaches this block alone.
    at.setPosition(block.position());
    at.setBlockFormat(format);
}

}  // namespace

TParaFormat2 clearedParaFormat()
{
    TParaFormat2 para;
    // Zero bytes give a mask of 0, so a cleared format names no field until the caller sets the
    // mask.
    std::memset(&para, 0, sizeof para);
    para.size = sizeof para;
    return para;
}

TParaFormat2 paragraphFormatOf(const QTextBlock& block)
{
    TParaFormat2 para = clearedParaFormat();
    // Names the fields filled in below, so the result can be handed to applyParagraphFormat as it
    // is.
    para.mask = PFM_KEPT;
    const QTextBlockFormat format = block.blockFormat();
    // Numbering comes first because readIndents needs it to know which look the indents produce.
    para.numbering = numberingCodeOf(block.textList());
    para.alignment = alignmentCodeOf(format.alignment());
    readIndents(format, isNumbered(para.numbering), para);
    para.rightIndent = keptDistance(format, RightIndentTwips, format.rightMargin());
    para.spaceBefore = keptDistance(format, SpaceBeforeTwips, format.topMargin());
    para.spaceAfter = keptDistance(format, SpaceAfterTwips, format.bottomMargin());
    readLineSpacing(format, para);
    readTabs(format, para);
    // These three words have no look to compare with and are taken as stored; intProperty gives 0
    // for a block that was never written here.
    para.numberingStyle = quint16(format.intProperty(NumberingStyleWord));
    para.numberingTab = quint16(format.intProperty(NumberingTabWord));
    para.effects = quint16(format.intProperty(EffectsWord));
    return para;
}

TParaFormat2 readParagraphFormat(const QTextCursor& cursor)
{
    const QTextDocument* document = cursor.document();
    if (!document)
        return clearedParaFormat();
    return paragraphFormatOf(document->findBlock(cursor.selectionStart()));
}

void applyParagraphFormat(const QTextCursor& cursor, const TParaFormat2& format)
{
    QTextDocument* document = cursor.document();
    if (!document)
        return;
    // A selection that ends at the very start of a paragraph includes that paragraph. Writing
    // formats moves no text, so this block stays a valid end mark.
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    // A cursor of its own does the writing, so the caller's position and selection are left alone.
    QTextCursor at(document);
    QTextList* writeList = nullptr;
    // Groups the changes to all paragraphs into one undo step.
    at.beginEditBlock();
    for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        // Each paragraph is read for itself, so fields outside the mask may go on differing within
        // the selection.
        TParaFormat2 para = paragraphFormatOf(block);
        merge(para, format);
        writeBlock(at, block, para, writeList);
        if (block == last)
            break;
    }
    at.endEditBlock();
}

}  // namespace ZorControl
