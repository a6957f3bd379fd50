#pragma once

#include "QMXSYShare_export.h"

#include "ZorControl/general/paint/Alignment.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/panel/PanelPaint.h"
#include "classlib/NotifyEvent.h"
#include "classlib/gui/StringGrid.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace GraphKit {
class TWheelNotches;
}

namespace QMXSYShare {
class TCellTexts;
}

// The information pages' extended string grid: alternating rows under a
// header row, an optional title picture with a caption and a "more" link,
// shortened texts with a hint, hot (link-like) columns, column widths fitted
// to the client width, sorting by a column, and a store of one text and one
// pointer per row index. GraphKit's information grid (InfoStrGrid) is another
// class of the same name.
namespace QMXSYShare {

using ZorControl::TAlignment;
using ZorControl::TColor;

enum class TSorted { stNone, stUp, stDown };
enum class TDataType { cdpText, cdpDateTime, cdpNumber };
enum class TMouseWhellStyle { ChangeRow, NotChangeRow };

// The sides of the grid's frame: a set of sdLeft, sdTop, sdRight and sdBottom.
using TSides = ZorControl::TBorderLine;
inline constexpr TSides sdLeft = ZorControl::blLeft;
inline constexpr TSides sdTop = ZorControl::blTop;
inline constexpr TSides sdRight = ZorControl::blRight;
inline constexpr TSides sdBottom = ZorControl::blBottom;

// May change the text colour of one data cell.
using TDrawCellColorEvent = std::function<void(QObject* sender, int col, int row, TColor& color,
                                               classlib::TGridDrawState state)>;

class QMXSYSHARE_EXPORT TStringGrid : public classlib::TStringGrid {
public:
    // Sorts of more rows than this show the hourglass.
    static constexpr int HourglassRows = 5000;

    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    // ---- settings; each takes effect at the next paint

    // Row 0 shows the title picture stretched, with Caption on it, once it has a width.
    const QImage& GetTitle() const { return FTitle; }
    void SetTitle(const QImage& value);
    const QImage& GetTitleIcon() const { return FTitleIcon; }
    void SetTitleIcon(const QImage& value);
    // The row below the title picture's row (row 0 without one) is a header row.
    bool GetTitleRow() const { return FTitleRow; }
    void SetTitleRow(bool value);
    TColor GetTitleRowBKColor() const { return FTitleRowBKColor; }
    void SetTitleRowBKColor(TColor value);
    // The text of header cells in a hot column.
    TColor GetTitleFontColor() const { return FTitleFontColor; }
    void SetTitleFontColor(TColor value);
    bool GetColHeadSep() const { return FColHeadSep; }
    void SetColHeadSep(bool value);
    bool GetColSeperator() const { return FColSeperator; }
    void SetColSeperator(bool value);
    // The hot column: -1 none, AllColumnsHot every one.
    static constexpr int AllColumnsHot = -100;
    int GetColHotIndex() const { return FColHotIndex; }
    void SetColHotIndex(int value);
    int GetColHotIndex2() const { return FColHotIndex2; }
    void SetColHotIndex2(int value);
    const QString& GetCaption() const { return FCaption; }
    void SetCaption(const QString& value);
    // Row-trigger mode: the hand cursor over every data cell, and the grid's
    // own rule on selecting cells.
    bool GetRowTriger() const { return FRowTriger; }
    void SetRowTriger(bool value);
    // The extended drawing, the hot cells and the hint.
    bool GetActiveEffect() const { return FActiveEffect; }
    void SetActiveEffect(bool value);
    bool GetAutoAdjust() const { return FAutoAdjust; }
    void SetAutoAdjust(bool value) { FAutoAdjust = value; }
    const QImage& GetRowIcon() const { return FRowIcon; }
    void SetRowIcon(const QImage& value);
    TColor GetCaptionFontColor() const { return FCaptionFontColor; }
    void SetCaptionFontColor(TColor value);
    TColor GetHotColDefFontColor() const { return FHotColDefFontColor; }
    void SetHotColDefFontColor(TColor value);
    // The hot cell under the pointer, and any cell whose text holds "★".
    TColor GetHotColHotFontColor() const { return FHotColHotFontColor; }
    void SetHotColHotFontColor(TColor value);
    bool GetFirstCellHotOnly() const { return FFirstCellHotOnly; }
    void SetFirstCellHotOnly(bool value);
    bool GetHideLeftVerLine() const { return FHideLeftVerLine; }
    void SetHideLeftVerLine(bool value);
    classlib::TSelectCellEvent GetOnHotClick() const { return FOnHotClick; }
    void SetOnHotClick(classlib::TSelectCellEvent value) { FOnHotClick = std::move(value); }
    // Shown for an empty data cell.
    const QString& GetSpaceChar() const { return FSpaceChar; }
    void SetSpaceChar(const QString& value);
    bool GetShowMore() const { return FShowMore; }
    void SetShowMore(bool value);
    classlib::TNotifyEvent GetOnMoreClick() const { return FOnMoreClick; }
    void SetOnMoreClick(classlib::TNotifyEvent value) { FOnMoreClick = std::move(value); }
    TColor GetBorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value);
    TColor GetRowSelectedColor() const { return FRowSelectedColor; }
    void SetRowSelectedColor(TColor value);
    bool GetHaveBordLine() const { return FHaveBordLine; }
    void SetHaveBordLine(bool value);
    // Cells may be selected, and selected cells take RowSelectedColor and SelFontColor.
    bool GetCelCanSelect() const { return FCelCanSelect; }
    void SetCelCanSelect(bool value);
    bool GetTitleWrapped() const { return FTitleWrapped; }
    void SetTitleWrapped(bool value);
    // The more link's pictures: 0 normal, 1 under the pointer.
    const QList<QImage>& GetMoreImgList() const { return FMoreImgList; }
    void SetMoreImgList(const QList<QImage>& value);
    TColor GetSelFontColor() const { return FSelFontColor; }
    void SetFontColor(TColor value);
    void SetSelFontColor(TColor value) { SetFontColor(value); }
    // The backgrounds of odd and of even rows.
    TColor GetInturnColor() const { return FInturnColor; }
    void SetInturnColor(TColor value);
    TColor GetInturnColor2() const { return FInturnColor2; }
    void SetInturnColor2(TColor value);
    // Row lines and column separators.
    TColor GetGridColor() const { return FGridColor; }
    void SetGridColor(TColor value);
    TSides GetBorderSides() const { return FBorderSides; }
    void SetBorderSides(TSides value);
    TMouseWhellStyle GetMouseWhellStyle() const { return FMouseWhellStyle; }
    void SetMouseWhellStyle(TMouseWhellStyle value) { FMouseWhellStyle = value; }
    bool GetHotUnderLine() const { return FHotUnderLine; }
    void SetHotUnderLine(bool value);
    // The grid's font: its colour is that of the cells no other rule colours;
    // its size sets the band of a cell in which the pointer finds the text.
    const ZorControl::TFont& GetFont() const { return FFont; }
    void SetFont(const ZorControl::TFont& value);

    // ---- rows

    // Empties the row store and the cells of the data rows; the counts stay.
    void ClearContent();
    // Count empty rows after row ARow; nothing for a count of 0 or less.
    void InsertRow(int ARow, int Count);
    // Removes Count rows from ARow on; nothing for a count of 0 or less.
    void DeleteRow(int ARow, int Count);
    // The header row: with TitleRow, row 1 under a title picture, else row 0.
    bool IsTitleRow(int ARow) const;

    // The extra text and pointer of a row index, kept apart from the cells:
    // sorting, inserting and deleting rows leave them where they are. The
    // pointers are not owned. A negative index throws std::out_of_range.
    // Inserting or deleting a row outside the grid throws EInvalidGridOperation.
    QString GetFixRow(int ARow);
    void SetFixRow(int ARow, const QString& Text);
    void* GetFixData(int ARow);
    void SetFixData(int ARow, void* Data);

    // ---- columns

    // Data cells of a column beyond those set are left-aligned, header cells centred.
    TAlignment GetColAlignment(int ACol) const;
    void SetColAlignment(int ACol, TAlignment Alignment);
    TAlignment GetHeadAlignment(int ACol) const;
    void SetHeadAlignment(int ACol, TAlignment Alignment);
    // The last type set for the column; cdpText when none was.
    void SetDataType(int ACol, TDataType DataType);
    TDataType GetDataType(int ACol) const;
    // Records the state and sorts by the column: ascending for stUp, else
    // descending; as numbers when the column's type is cdpNumber.
    void SetColSorted(int ACol, TSorted Sorted);
    // The last state recorded for the column; stNone when none was.
    TSorted GetColSorted(int ACol) const;
    // Sorts the rows below the fixed ones by the column's text: byte-wise in
    // GBK, or as numbers (text that is none reads 0, and an empty cell met by
    // the sort becomes "0"). Rows of equal keys may stay apart. An error is
    // logged, never passed on.
    void GridQuickSort(int ACol, bool Up, bool Numeric);

    // ---- column widths

    // Every column the same share of the client width, the last taking the rest.
    void AvgColWidth();
    // Brackets width changes made in code: the fit at the end scales every column.
    void BeginColChange();
    void EndColChange();
    // Row 0 as high as the title picture, then the grid as high as its rows.
    void RowHeightsFit();
    int SumColsWidth() const;
    int SumRowsHeight() const;
    // Records the widths and the client width; answers the first column up to
    // LastCol whose width changed since the last record (-1 when none), and
    // keeps the widths after it as the share the columns after it divide.
    int SaveOriginColWidths(int LastCol);
    // Fits the columns to the client width: after a column's width changed,
    // the columns up to it keep theirs and those after it share the rest in
    // proportion; otherwise every column scales in proportion.
    void ColWidthsFit();

    // ---- drawing hooks

    void SetCustomDrawCell(classlib::TDrawCellEvent Event) { FOnCustomDrawCell = std::move(Event); }
    void setDrawCellColor(TDrawCellColorEvent Event) { FOnDrawCellColor = std::move(Event); }
    // The more link's area, in the grid's client coordinates.
    QRect GetMoreRect() const { return FMoreRect; }
    void SetMoreRect(const QRect& Rect) { FMoreRect = Rect; }
    // Draws row 0 as the title picture with its caption, more link and frame.
    void DrawTitleRow(const QRect& Rect);

    // The hot cell under the pointer; (-1, -1) when none.
    int GetHotCol() const { return FHotCol; }
    int GetHotRow() const { return FHotRow; }

    // The grid's own answer to a new current cell: CelCanSelect.
    void OnSelfSelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect);

protected:
    void DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state) override;
    void Paint(QPainter& painter) override;
    void ChangeSize(int newColCount, int newRowCount) override;
    void ColWidthsChanged() override;
    void RowHeightsChanged() override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct TFixRow {
        QString text;
        void* data = nullptr;
    };
    struct TColumnSort {
        int col;
        TSorted sorted;
    };
    struct TColumnType {
        int col;
        TDataType type;
    };
    class TRowSorter;
    struct TCellInk;

    bool hasTitle() const;
    // The title picture's row and the header row, those of them the grid has.
    int titleRows() const;
    int firstDataRow() const { return titleRows(); }
    bool isHotColumn(int col, int row) const;
    bool isHotCandidate(int col, int row) const;
    TCellInk cellInk(int col, int row, const QString& text) const;
    int fontPixelHeight() const;
    QRect textBand(int col, int row) const;
    QRect hotTextRect(int col, int row) const;
    int clientWidth() const;
    int clientHeight() const;
    void drawDataCell(int col, int row, const QRect& rect, classlib::TGridDrawState state, const QString& text,
                      const TCellInk& ink);
    void drawHeaderCell(int col, const QRect& rect, const QString& text);
    void drawCellLines(int col, int row, const QRect& rect);
    void trackHotCell(QPoint at);
    void showHint(QPoint at, int col, int row);
    void fitWhenRowsDiffer();
    TFixRow& fixRow(int ARow);
    void installSelfSelect();
    void sortRows(int col, bool up, bool numeric);

    // The cells' font: "宋体" of 9 points.
    const QFont FCellFont{QStringLiteral("宋体"), 9};
    std::unique_ptr<TCellTexts> FCellTexts;
    QImage FTitle;
    QImage FTitleIcon;
    bool FTitleRow = false;
    TColor FTitleRowBKColor;
    TColor FTitleFontColor;
    bool FColHeadSep = false;
    bool FColSeperator = false;
    int FColHotIndex = -1;
    int FColHotIndex2 = -1;
    QString FCaption;
    bool FRowTriger = false;
    bool FActiveEffect = true;
    bool FAutoAdjust = true;
    QImage FRowIcon;
    TColor FCaptionFontColor;
    TColor FHotColDefFontColor;
    TColor FHotColHotFontColor;
    bool FFirstCellHotOnly = false;
    bool FHideLeftVerLine = false;
    classlib::TSelectCellEvent FOnHotClick;
    QString FSpaceChar;
    bool FShowMore = false;
    classlib::TNotifyEvent FOnMoreClick;
    TColor FBorderColor;
    TColor FRowSelectedColor;
    bool FHaveBordLine = true;
    bool FCelCanSelect = false;
    bool FTitleWrapped = false;
    QList<QImage> FMoreImgList;
    TColor FSelFontColor;
    TColor FInturnColor;
    TColor FInturnColor2;
    TColor FGridColor;
    TSides FBorderSides = ZorControl::blAll;
    TMouseWhellStyle FMouseWhellStyle = TMouseWhellStyle::ChangeRow;
    bool FHotUnderLine = false;
    ZorControl::TFont FFont;

    int FHotRow = -1;
    int FHotCol = -1;
    bool FMoreHot = false;
    std::vector<TFixRow> FFixRows;
    std::vector<TAlignment> FColAlignments;
    std::vector<TColumnSort> FColSorts;
    std::vector<TColumnType> FDataTypes;
    std::vector<TAlignment> FHeadAlignments;
    QRect FMoreRect;
    std::vector<int> FOriginColWidths;
    classlib::TDrawCellEvent FOnCustomDrawCell;
    TDrawCellColorEvent FOnDrawCellColor;
    bool FCanFit = true;
    bool FSavedAutoAdjust = true;
    bool FInColChange = false;
    // The pen the cell drawing leaves for the next cell's left line.
    TColor FPenColor = 0;
    std::unique_ptr<GraphKit::TWheelNotches> FWheel;
};

}  // namespace QMXSYShare
