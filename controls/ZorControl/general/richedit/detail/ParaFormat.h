#pragma once

#include "ZorControl_export.h"

#include <QtGlobal>

class QTextBlock;
class QTextCursor;

// The version-2 paragraph format of the rich edit: what the paragraph objects
// read and write, distances in twips. The text engine keeps it on the blocks of
// the document (see readParagraphFormat and applyParagraphFormat).
namespace ZorControl {

inline constexpr int MaxTabStops = 32;

struct TParaFormat2 {
    quint32 size;
    quint32 mask;
    quint16 numbering;
    quint16 effects;
    qint32 startIndent;
    qint32 rightIndent;
    qint32 offset;
    quint16 alignment;
    qint16 tabCount;
    qint32 tabs[MaxTabStops];
    qint32 spaceBefore;
    qint32 spaceAfter;
    qint32 lineSpacing;
    qint16 style;
    quint8 lineSpacingRule;
    quint8 outlineLevel;
    quint16 shadingWeight;
    quint16 shadingStyle;
    quint16 numberingStart;
    quint16 numberingStyle;
    quint16 numberingTab;
    quint16 borderSpace;
    quint16 borderWidth;
    quint16 borders;
};
static_assert(sizeof(TParaFormat2) == 188);

// Which fields of a format a write applies.
inline constexpr quint32 PFM_STARTINDENT = 0x1;
inline constexpr quint32 PFM_RIGHTINDENT = 0x2;
inline constexpr quint32 PFM_OFFSET = 0x4;
inline constexpr quint32 PFM_ALIGNMENT = 0x8;
inline constexpr quint32 PFM_TABSTOPS = 0x10;
inline constexpr quint32 PFM_NUMBERING = 0x20;
inline constexpr quint32 PFM_SPACEBEFORE = 0x40;
inline constexpr quint32 PFM_SPACEAFTER = 0x80;
inline constexpr quint32 PFM_LINESPACING = 0x100;
inline constexpr quint32 PFM_NUMBERINGSTYLE = 0x2000;
inline constexpr quint32 PFM_NUMBERINGTAB = 0x4000;
inline constexpr quint32 PFM_TABLE = 0xC0000000;
// The fields that the text engine keeps.
inline constexpr quint32 PFM_KEPT = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS |
                                    PFM_NUMBERING | PFM_SPACEBEFORE | PFM_SPACEAFTER | PFM_LINESPACING |
                                    PFM_NUMBERINGSTYLE | PFM_NUMBERINGTAB | PFM_TABLE;

// The table bits of the effects word.
inline constexpr quint16 PFE_TABLECELLEND = 0x8000;
inline constexpr quint16 PFE_TABLECELL = 0x4000;
inline constexpr quint16 PFE_TABLEBITS = PFE_TABLECELLEND | PFE_TABLECELL;

// Alignment codes, numbering codes and line-spacing rules as the format holds them.
enum TParaAlignCode : quint16 { PFA_LEFT = 1, PFA_RIGHT = 2, PFA_CENTER = 3, PFA_JUSTIFY = 4 };
enum TNumberingCode : quint16 {
    PFN_NONE = 0,
    PFN_BULLET = 1,
    PFN_ARABIC = 2,
    PFN_LCLETTER = 3,
    PFN_UCLETTER = 4,
    PFN_LCROMAN = 5,
    PFN_UCROMAN = 6
};
enum TLineSpacingCode : quint8 {
    LS_SINGLE = 0,
    LS_ONEANDHALF = 1,
    LS_DOUBLE = 2,
    LS_ATLEAST = 3,
    LS_EXACTLY = 4,
    LS_MULTIPLE = 5
};

// The screen is taken at 96 pixels per inch: 15 twips a pixel.
inline constexpr double TwipsPerPixel = 15.0;

// A cleared format whose size field is set.
ZORCONTROL_EXPORT TParaFormat2 clearedParaFormat();

// The format of one block: every kept field, mask PFM_KEPT. A value that the
// block keeps in twips is read as kept while the block still shows it; a block
// whose look was set some other way (loaded rich text) is read from its look.
ZORCONTROL_EXPORT TParaFormat2 paragraphFormatOf(const QTextBlock& block);

// The format of the first paragraph of the cursor's selection (or of its paragraph).
ZORCONTROL_EXPORT TParaFormat2 readParagraphFormat(const QTextCursor& cursor);

// Applies the fields that format.mask names to every paragraph of the cursor's
// selection (or its paragraph), as one undo step.
ZORCONTROL_EXPORT void applyParagraphFormat(const QTextCursor& cursor, const TParaFormat2& format);

}  // namespace ZorControl
