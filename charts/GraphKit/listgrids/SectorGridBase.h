#pragma once

#include "GraphKit_export.h"

#include "GraphKit/listgrids/ListGridBase.h"

#include <QStringList>

#include <functional>

namespace GraphKit {

// Sender, the line whose check box was clicked; a handler may refuse the change.
using TRowCheckedEvent = std::function<void(QObject* sender, int row, bool& refused)>;
// Asked per drawn line: is the box of the security with this code checked?
using TGetStrProcOk = std::function<void(const QString& code, bool& checked)>;
// The code of the line clicked.
using TRowCodeEvent = std::function<void(const QString& code)>;

// The sector tables: one line per security keyed by its six-digit code in
// cell 0, a title of captions that sort the table, an optional column of
// check boxes and a data area painted line by line. The grid has three
// columns (check boxes, the table, the space under the bar) and two rows
// (title, data area). The industry index table and the sector member table
// differ in their columns only.
class GRAPHKIT_EXPORT TSGridSectorBase : public TSGridListBase {
public:
    static constexpr int CheckBoxColumnWidth = 32;
    static constexpr int AlignedTextInset = 6;

    // Replaces all lines. With a sort column set, a line whose code came
    // before replaces that one, and the table is sorted again.
    void SetData(const QStringList& lines);
    // Every line keeps its code only.
    void ClearData();
    void ClearCheckers();
    // Checks the lines whose codes are in the comma-separated list.
    void SetCheckFlags(const QString& codes);
    bool CheckFlag(int row) const;

    QString GetSelectedCodeNum() const;
    int SelectedRow() const { return selectedRow_; }
    const QString& ActiveCode() const { return activeCode_; }
    // The highlighted line's code: a click sets it, as does the owner for a first showing.
    void SetActiveCode(const QString& code);
    int StockNameWidth() const { return stockNameWidth_; }
    // Selects and scrolls to the first line of the code, ignoring letter case.
    void LocateCode(const QString& code);

    // 1 ascending, 2 descending or unsorted.
    int GetSortDir() const;
    // The server's sort-field code of the sort column.
    QString GetSortColCode() const;

    void CheckScrollBarVisible();
    void CheckLayout() override;

    const TRowCheckedEvent& GetCheckedChanged() const { return checkedChanged_; }
    void SetCheckedChanged(TRowCheckedEvent handler) { checkedChanged_ = std::move(handler); }
    const TGetStrProcOk& GetOnCheckChecked() const { return onCheckChecked_; }
    void SetOnCheckChecked(TGetStrProcOk handler) { onCheckChecked_ = std::move(handler); }
    const TRowCodeEvent& GetOnClickRow() const { return onClickRow_; }
    void SetOnClickRow(TRowCodeEvent handler) { onClickRow_ = std::move(handler); }
    const TRowCodeEvent& GetOnDblClickRow() const { return onDblClickRow_; }
    void SetOnDblClickRow(TRowCodeEvent handler) { onDblClickRow_ = std::move(handler); }

protected:
    struct TColumns {
        int defaultWidth;
        int checkBoxWidth;
        int lastNumberColumn;  // columns 1 to this one sort as numbers
    };

    TSGridSectorBase(QWidget* parent, const char* unitName, const TColumns& columns);

    virtual QStringList Captions() const = 0;
    // The width of the name column, given the table column's width.
    virtual int NameWidthFor(int tableWidth) const = 0;
    // The caption columns right-aligned from the name column's end or the cell's left.
    virtual int FirstAlignedCaption() const = 0;
    virtual int CaptionColumnLeft(int index, const QRect& cell) const = 0;
    virtual void DrawNameCaption(const QRect& cell);
    virtual int SortArrowLeft(int index, const QRect& cell) const;
    virtual bool TitleColumnSorts(int tableColumn) const;
    virtual QString SortFieldCode(int column) const;
    // Where the table's lines start.
    virtual int LineLeft(const QRect& cell) const { return cell.left(); }
    // One line of the table at y, its first column starting at left.
    virtual void DrawLine(int row, int left, int y, bool active) = 0;
    // Whether line-changing loads keep the bar within its new range.
    virtual bool ClampsPositionOnLoad() const { return false; }
    // What identifies a line when a load merges lines: its six-digit code.
    virtual QString LineKey(const QString& line) const { return line.left(CodeLength); }

    void PaintCell(int col, int row, const QRect& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Colour of a value on a line: PriceUp above 0, PriceDown below, the line's plain colour at 0.
    TColor ChangeColor(double value, bool active) const;
    // HighLight on the active line, Caption on the others.
    TColor PlainColor(bool active) const;
    int DefaultColWidth() const { return GetDefaultColWidth(); }
    // Right end of a text right-aligned in the default-width column starting at left.
    int AlignedRight(int left) const { return left + DefaultColWidth() - AlignedTextInset; }
    QString LineCell(int col, int row) const { return GetData()->GetCells(col, row); }

private:
    void mergeLines(const QStringList& lines);
    void drawTitle(int col, const QRect& cell);
    void drawCaptions(const QRect& cell);
    void drawCheckBoxes(const QRect& cell);
    void drawLines(const QRect& cell);
    int checkBoxLeft() const;
    // Calls draw(line, y) for every line from the top index that fits the data cell.
    template <typename Draw>
    void forEachShownLine(const QRect& cell, Draw&& draw) const;

    void checkBoxClicked(int y, const QRect& cell);
    void titleClicked(int x, const QRect& cell);
    void lineClicked(int y, const QRect& cell, bool doubleClick);

    QString activeCode_;
    int stockNameWidth_ = 0;
    int selectedRow_ = -1;
    TRowCheckedEvent checkedChanged_;
    TGetStrProcOk onCheckChecked_;
    TRowCodeEvent onClickRow_;
    TRowCodeEvent onDblClickRow_;
};

}  // namespace GraphKit
