#pragma once

#include "GraphKit_export.h"
#include "GraphKit/gridbase/SGridExBase.h"
#include "GraphKit/matrixlist/MatrixList.h"

#include "ZorControl/general/events/Events.h"

#include <QImage>

#include <functional>
#include <vector>

// The information pages' table: per-column display and data types, colours by
// sign or by buy/sell word, numbers shortened to 万 and 亿, a serial-number
// column, group captions over several columns, a picture title row, sorting
// by a click on the title, and hot cells that answer a click. Its names are
// its own: the decorated grid has a grid and a colour record of the same names.
namespace GraphKit::InfoStrGrid {

using GraphKit::TColDataProp;
using GraphKit::TColProp;

enum class TColPropEx { cpxNormal, cpxNoMinus };

// Sender, column, row and the text of the hot cell clicked.
using THotCellEvent = std::function<void(QObject* sender, int col, int row, const QString& text)>;

struct TDecoColor {
    TColor Spare0 = 0;  // not painted
    TColor Spare1 = 0;  // not painted
    TColor OddRowBack = 0;
    TColor EvenRowBack = 0;
    TColor UpText = 0;
    TColor DownText = 0;
    TColor ZeroText = 0;
    TColor HotText = 0;
    TColor NormalText = 0;
};

class GRAPHKIT_EXPORT TStringGrid : public TSGridExBase {
public:
    explicit TStringGrid(QWidget* parent = nullptr);

    // Widens the last visible column to the grid's width.
    void CheckLayout();
    // Empties the data rows and keeps one of them.
    void ClearRows();
    // Empties the data rows and keeps their count.
    void ClearRows_Money();

    // A caption over the columns AFirst to ALast.
    void MergeTitle(int AFirst, int ALast, const QString& ACaption);
    void ClearMerge();
    // The first group holding ACol, with its columns; -1 when none.
    int IsMergeCol(int ACol, int& AFirst, int& ALast) const;

    // Sorts the rows between the title and the empty rows at the bottom by ACol.
    void QuickSort(int ACol, bool ASortUp, bool ANumeric);
    // Repeats the last click sort, on ACol when it is 0 or more; ASortUp is not read.
    void SortCol(bool ASortUp, int ACol);
    int GetSortCol() const { return FSortCol; }
    // The direction of the next click sort.
    bool GetSortUp() const { return FSortUp; }

    TColProp GetColProp(int ACol) const;
    void SetColProp(int ACol, TColProp Value);
    TColPropEx GetColPropEx(int ACol) const;
    void SetColPropEx(int ACol, TColPropEx Value);
    TColDataProp GetDataColProp(int ACol) const;
    void SetDataColProp(int ACol, TColDataProp Value);
    int GetUpDownReferCol(int ACol) const;
    void SetUpDownReferCol(int ACol, int Value);
    bool GetColUpFlag(int ACol) const;
    void SetColUpFlag(int ACol, bool Value);
    bool GetcolAllowsort(int ACol) const;
    void SetColAllowSort(int ACol, bool Value);

    // A picture lower than the title row is made as high, its rows 6 to 20
    // repeated at its bottom; a higher one sets the title row's height.
    void SetTitleBk(const QImage& ABitmap);
    const QImage& TitleBk() const { return FTitleBk; }
    void SetBackground(const QImage& ABitmap) { FBackground = ABitmap; }
    // Two 7 x 6 arrows side by side: ascending left, descending right.
    void SetSortFlag(const QImage& ABitmap) { FSortFlag = ABitmap; }
    void SetDecoColor(const TDecoColor& AColor);
    const TDecoColor& DecoColor() const { return FDecoColor; }

    void SetClickSort(bool Value) { FClickSort = Value; }
    void SetSelectTrans(bool Value) { FSelectTrans = Value; }
    void SetIsTextAlignCenter(bool Value) { FIsTextAlignCenter = Value; }
    void SetDrawBotLine(bool Value) { FDrawBotLine = Value; }
    void SetNullRowCount(int Value) { FNullRowCount = Value; }
    int GetNullRowCount() const { return FNullRowCount; }
    int GetLastRow() const { return FLastRow; }

    void SetAfterDrawCell(classlib::TDrawCellEvent Event) { FAfterDrawCell = std::move(Event); }
    void SetAfterSort(ZorControl::TNotifyEvent Event) { FAfterSort = std::move(Event); }
    void SetOnHotCellClick(THotCellEvent Event) { FOnHotCellClick = std::move(Event); }
    void SetOnRowChanging(classlib::TSelectCellEvent Event) { FOnRowChanging = std::move(Event); }
    void setafterChange(classlib::TSelectCellEvent Event) { FAfterChange = std::move(Event); }

    // The grid's own answer to a new current cell: asks FOnRowChanging once per row.
    void OnSelfSelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect);

    // What a data cell shows, and in which colour and alignment.
    QString ShownText(int col, int row) const;
    TColor TextColor(int col, int row, bool selected) const;
    Qt::Alignment TextAlignment(int col) const;

protected:
    void DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct TMergeGroup {
        QString caption;
        int first = 0;
        int last = 0;
    };
    class TRowSorter;

    bool isNumeric(int col) const;
    bool isTitleRow(int row) const { return GetFixedRows() == 1 && row == 0; }
    int lastVisibleCol() const;
    void sortRows(int col, bool up, bool numeric);
    void clickSort(int col);
    void trackHotCell(QPoint at);
    void drawDataCell(int col, int row, const QRect& rect, classlib::TGridDrawState state);
    void drawDataLines(int col, int row, const QRect& rect);
    void drawTitleCell(int col, const QRect& rect);
    void drawTitlePicture(int col, const QRect& rect);
    void drawGroupCaption(const TMergeGroup& group, int col, const QRect& rect, int captionTop);
    void drawSortArrow(int col, const QRect& rect, int captionTop);
    TColor titleLineColor() const;

    std::vector<int> FUpDownReferCols;
    std::vector<bool> FColAllowSorts;
    std::vector<bool> FColUpFlags;
    std::vector<TMergeGroup> FMergeList;
    int FLastRow = -1;
    int FSortCol = -1;
    bool FSortUp = true;
    std::vector<TColProp> FColProps;
    std::vector<TColPropEx> FColPropExs;
    std::vector<TColDataProp> FDataColProps;
    QImage FTitleBk;
    TDecoColor FDecoColor;
    classlib::TDrawCellEvent FAfterDrawCell;
    QImage FBackground;
    classlib::TSelectCellEvent FOnRowChanging;
    bool FClickSort = false;
    QImage FSortFlag;
    THotCellEvent FOnHotCellClick;
    int FNullRowCount = 0;
    bool FIsTextAlignCenter = true;
    bool FSelectTrans = true;
    ZorControl::TNotifyEvent FAfterSort;
    classlib::TSelectCellEvent FAfterChange;
    bool FDrawBotLine = false;
};

}  // namespace GraphKit::InfoStrGrid
