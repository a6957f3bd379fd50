#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Alignment.h"
#include "ZorControl/general/richedit/detail/ParaFormat.h"

#include <QTextEdit>

// The rich edit of the information and news pages: a QTextEdit whose
// paragraphs carry the extended paragraph format, with addresses shown as links.
namespace ZorControl {

class TUrlHighlighter;

enum class TParaAlignment { paLeftJustify, paRightJustify, paCenter, paJustify };
enum class TLineSpacingRule { lsSingle, lsOneAndHalf, lsDouble, lsSpecifiedOrMore, lsSpecified, lsMultiple };
enum class TRxNumbering {
    nsNone,
    nsBullet,
    nsArabicNumbers,
    nsLoCaseLetter,
    nsUpCaseLetter,
    nsLoCaseRoman,
    nsUpCaseRoman
};
enum class TRxNumberingStyle { nsParenthesis, nsPeriod, nsEnclosed, nsSimple };
enum class TParaTableStyle { tsNone, tsTableRow, tsTableCellEnd, tsTableCell };
using THeadingStyle = int;  // 0 to 9

// The paragraph attributes of the plain rich edit.
enum class TNumberingStyle { nsNone, nsBullet };

// A character range of the text; cpMax -1 stands for the end of the text.
struct TCharRange {
    qint32 cpMin = 0;
    qint32 cpMax = 0;
    bool operator==(const TCharRange&) const = default;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Reads and writes the paragraph format of a rich edit's current selection.
// Nothing is kept here: every read fetches the format of the selection's first
// paragraph, every write sends one format to all its paragraphs. Distances are
// points here and twips in the text (reads divide by 20, truncating).
class ZORCONTROL_EXPORT TParagraphAccess {
public:
    explicit TParagraphAccess(QTextEdit* richEdit) : richEdit_(richEdit) {}

    // Clears format and sets its size field.
    static void InitPara(TParaFormat2& format);
    // The current format (every field the text keeps).
    void GetAttributes(TParaFormat2& format) const;
    // Sends format; its mask names the fields that change.
    void SetAttributes(TParaFormat2& format);

    // The properties both kinds of paragraph attributes have alike.
    int GetFirstIndent() const;
    void SetFirstIndent(int value);
    int GetLeftIndent() const;
    void SetLeftIndent(int value);
    int GetRightIndent() const;
    void SetRightIndent(int value);
    // Index 0 to 31; another index reads 0 and writes nothing.
    int GetTab(int index) const;
    void SetTab(int index, int value);
    int GetTabCount() const;
    // Kept within 0 to 32.
    void SetTabCount(int value);

protected:
    TParaFormat2 current() const;
    // Sends one field: into a cleared format (fresh) or into the current one.
    template <typename Change>
    void writeFresh(quint32 mask, Change change);
    template <typename Change>
    void writeFromCurrent(quint32 mask, Change change);

    // Numbering off first sets the left indent to 0; on, raises it to 10.
    void setNumberingCode(quint16 code);

private:
    QTextEdit* richEdit_;
};

// The class library's paragraph attributes.
class ZORCONTROL_EXPORT TParaAttributes : public TParagraphAccess {
public:
    using TParagraphAccess::TParagraphAccess;

    TAlignment GetAlignment() const;
    void SetAlignment(TAlignment value);
    TNumberingStyle GetNumbering() const;
    void SetNumbering(TNumberingStyle value);
};

// The extended paragraph attributes: spacing, line spacing, numbering styles and table bits.
class ZORCONTROL_EXPORT TParaAttributes2 : public TParagraphAccess {
public:
    using TParagraphAccess::TParagraphAccess;

    TParaAlignment GetAlignment() const;
    void SetAlignment(TParaAlignment value);
    int GetSpaceBefore() const;
    void SetSpaceBefore(int value);
    int GetSpaceAfter() const;
    void SetSpaceAfter(int value);
    int GetLineSpacing() const;
    void SetLineSpacing(int value);
    TLineSpacingRule GetLineSpacingRule() const;
    void SetLineSpacingRule(TLineSpacingRule value);
    TRxNumbering GetNumbering() const;
    void SetNumbering(TRxNumbering value);
    TRxNumberingStyle GetNumberingStyle() const;
    void SetNumberingStyle(TRxNumberingStyle value);
    int GetNumberingTab() const;
    void SetNumberingTab(int value);
    TParaTableStyle GetTableStyle() const;
    void SetTableStyle(TParaTableStyle value);
    // Headings are not kept: reads give 0, writes do nothing.
    THeadingStyle GetHeadingStyle() const;
    void SetHeadingStyle(THeadingStyle value);

    // Alignment (justified becomes left-justified), indents, numbering (a bullet
    // for any numbering) and the 32 tab stops.
    void AssignTo(TParaAttributes& dest) const;
    void Assign(const TParaAttributes& source);
    // The whole current format of the source's rich edit.
    void Assign(const TParaAttributes2& source);
};

// The rich edit. The document exists from construction, so paragraph formats
// and address detection apply from the start.
class ZORCONTROL_EXPORT TZorCustomRichEdit : public QTextEdit {
public:
    explicit TZorCustomRichEdit(QWidget* parent = nullptr);
    ~TZorCustomRichEdit() override;

    TParaAttributes& GetParagraph() { return paragraph_; }
    TParaAttributes2& GetParagraph2() { return paragraph2_; }

    // On by default: addresses typed or loaded into the text show as links.
    bool GetAutoURLDetect() const;
    void SetAutoURLDetect(bool value);

    TScrollStyle GetScrollBars() const;
    void SetScrollBars(TScrollStyle value);
    // Off by default: the Tab key moves the focus on instead of typing a tab.
    bool GetWantTabs() const { return !tabChangesFocus(); }
    void SetWantTabs(bool value) { setTabChangesFocus(!value); }

    TCharRange GetSelection() const;
    // Selects from start to end (end -1: the end of the text; start -1 removes
    // the selection); positions beyond the text are kept within it. With scroll,
    // the caret is brought into view; without, the view stays where it was.
    void SetSelection(int start, int end, bool scroll);

private:
    TParaAttributes paragraph_;
    TParaAttributes2 paragraph2_;
    TUrlHighlighter* urlHighlighter_;
    bool autoURLDetect_ = true;
    TScrollStyle scrollBars_ = TScrollStyle::ssBoth;
};

class ZORCONTROL_EXPORT TZorRichEdit : public TZorCustomRichEdit {
public:
    using TZorCustomRichEdit::TZorCustomRichEdit;
};

}  // namespace ZorControl
