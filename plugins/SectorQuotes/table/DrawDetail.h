#pragma once

#include "SectorQuotes/table/CellColors.h"
#include "SectorQuotes/table/TableColumns.h"
#include "SectorQuotes/table/DetailPainter.h"
#include "SectorQuotes/table/DrawCells.h"

#include "QuoteStore/snapshots/GridRows.h"

#include <QFont>
#include <QImage>
#include <QTimer>

#include <functional>
#include <memory>

namespace classlib {
class IniFile;
}

namespace SectorQuotes {

class TCPDataPackage;
class TCellFacts;
class TColumnSource;
class TDetailHost;
class TDetailPaintBox;
class TSectorQuotesDM;
struct TKindRules;
struct TPagingView;
enum class TPageStep;
namespace detail {
class TDetailPages;
}

// The owner-drawn quote table: one page of the current board in the current
// table kind. It reads its columns from the header, fills a grid of cells
// from the data package on every paint (it never requests data), paints the
// fixed and the movable (scrolled) columns into a frame buffer and shows the
// buffer on its paint box; after a notice only the rows that changed are
// filled and painted again. Repaint requests are coalesced by a 50 ms timer;
// a changed price flashes for two seconds from its change.
//
// Owned by the hosting window, which sets margins, colours, fonts and
// pictures and calls it on every resize, data notice and input event.
// Main thread only.
class TDrawDetail {
public:
    static constexpr int RedrawDelay = 50;
    static constexpr int FlashTime = 2000;

    // The paint box and the package must outlive the table; aTreeList is read
    // for the first widths only. facts answers the market questions of the paint.
    TDrawDetail(TDetailPaintBox& APanel, const TColumnSource& aTreeList, TCPDataPackage& package,
                std::unique_ptr<TCellFacts> facts);
    ~TDrawDetail();
    TDrawDetail(const TDrawDetail&) = delete;
    TDrawDetail& operator=(const TDrawDetail&) = delete;

    // Settings of the hosting window.
    void SetDrawingForm(TDetailHost* Value) { FDrawingForm = Value; }
    void SetTreeList(const TColumnSource* Value) { FTreeList = Value; }
    const TColumnSource* DrawTreeList() const { return FTreeList; }
    void SetMarginLeft(int Value);
    void SetMarginRight(int Value);
    TSecQuotesDataType DataType() const { return FDataType; }
    void SetDataType(TSecQuotesDataType Value) { FDataType = Value; }
    const QFont& GetFont() const { return FFont; }
    void SetFont(const QFont* Value);
    std::shared_ptr<palettehub::IZorFont> GetFontType(TFontIndex AFontIndex) const { return FFontType[AFontIndex]; }
    void SetFontType(TFontIndex AFontIndex, std::shared_ptr<palettehub::IZorFont> Value);
    void SetMineImage(const QImage& Value);
    void SetStarImage(const QImage& Value);
    void SetInfoImage(const QImage& Value);
    // The selected-row picture of the theme; the table draws an underline instead.
    void SetSelectRowBack(const QImage& Value) { FSelectRowBack = Value; }
    const TDetailColors& Colors() const { return FColors; }
    void SetColors(const TDetailColors& Value);
    const QRect& DrawBoundRect() const { return FDrawBoundRect; }
    // A new rectangle is stored, the frame buffer sized to it and the paint
    // box's area of it repainted.
    void SetDrawBoundRect(const QRect& Value);
    const QImage& Buffer() const { return FBuffer; }

    // Rebuilds the column model from the header.
    void InitColsWidth(const TColumnSource& aTreeList);
    const TTableColumns& ColumnModel() const { return FColumns; }
    int DrawWidth() const { return FDrawWidth; }
    void SetDrawWidth(int Value);
    int MoveOffset() const { return FMoveOffset; }
    // Scrolls the movable part (never below 0) and shows it at once, without a new fill.
    void SetMoveOffset(int Value);
    // The rows per page: the bound height over the row height, rounded half to even.
    int CalcRecordCount() const;
    // Asks for a repaint within RedrawDelay; the argument is not used.
    void ReDraw(bool AImmediateDraw = false);

    const QString& GetFocuseCodeStr() const { return CurTabPara().FocuseCodeStr; }
    void SetFocuseCodeStr(const QString& Value) { CurTabPara().FocuseCodeStr = Value; }
    // The hosting window's current tab is "A+H股".
    bool NowIsAH() const;

    // Properties the window sets or reads.
    bool IsIndex() const { return FIsIndex; }
    void SetIsIndex(bool Value) { FIsIndex = Value; }
    int ParentBorderID() const { return FParentBorderID; }
    void SetParentBorderID(int Value) { FParentBorderID = Value; }
    int BorderId() const { return FBorderId; }
    void SetBorderId(int Value) { FBorderId = Value; }
    const QString& BoardFName() const { return FBoardFName; }
    void SetBoardFName(const QString& Value) { FBoardFName = Value; }
    int RecordCount() const { return FRecordCount; }
    void SetRecordCount(int Value) { FRecordCount = Value; }
    palettehub::TColor GroupColor() const { return FGroupColor; }
    void SetGroupColor(palettehub::TColor Value) { FGroupColor = Value; }
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int Value);
    int TitleHeight() const { return FTitleHeight; }
    void SetTitleHeight(int Value);
    int RowWidth() const { return FRowWidth; }
    void SetRowWidth(int Value) { FRowWidth = Value; }
    int RowHeight() const { return FRowHeight; }
    void SetRowHeight(int Value);
    bool ButtonMove() const { return FButtonMove; }
    void SetButtonMove(bool Value);
    int DefColCount() const { return FColumns.DefColCount(); }
    void SetDefColCount(int Value);
    bool CodeNumChanged() const { return FCodeNumChanged; }
    using TAfterSetData = std::function<void()>;
    void SetAfterSetData(TAfterSetData Value) { FAfterSetData = std::move(Value); }

    // The page's cells and the view state of every kind.
    const TDrawRow& DrawRow() const { return FDrawRow; }
    const TTabPara& TabPara(TSecQuotesDataType kind) const { return FTabParas[kind]; }
    TTabPara& TabPara(TSecQuotesDataType kind) { return FTabParas[kind]; }
    const QuoteStore::TRawGridData& GridData() const { return FGridData; }

    // Fills the cells from the data package for the current kind.
    void SetData();
    // Fill, focus, paint and show.
    void DrawCell();
    void RedrawOnTime();
    // The flash ends for the cells whose change is FlashTime old.
    void DelayOnTime();
    const QTimer& RedrawTimer() const { return *FRedrawTimer; }
    const QTimer& FlashTimer() const { return *FDelayTime; }
    // The flash clock in milliseconds; a monotonic clock unless set.
    void SetClock(std::function<qint64()> clock) { clock_ = std::move(clock); }

    void InitDrawState() { SectorQuotes::InitDrawState(FDrawRow); }
    void ClearDrawData() { SectorQuotes::ClearDrawData(FDrawRow); }
    void UpdateDrawState(int aFocuedRow) { SectorQuotes::UpdateDrawState(FDrawRow, aFocuedRow); }
    QString GetFocuse() const { return SectorQuotes::GetFocuse(FDrawRow); }
    // Makes the focused row's security the host's current one; false without a focused row.
    bool ChangeCurCodeNum(int aFocuedRow);
    // On a board of mixed security classes, switches the host's tool bar to the current class.
    void ChangeCurToolBar();

    // Input the hosting window forwards while the package holds rows; it
    // repaints after every press and wheel step. Keys are Qt key codes.
    void SetDataModule(TSectorQuotesDM* Value) { FDataModule = Value; }
    void KeyDown(int Key);
    void MouseDown(Qt::MouseButton Button, bool DoubleClick, int X, int Y);
    void MouseMove(Qt::MouseButtons Buttons, int X, int Y);
    // Only after the pointer moved with the left button held.
    void MouseUp(int X, int Y);
    bool DoMouseWheelDown();
    bool DoMouseWheelUp();
    // The code of the cell under the paint-box point, with its column and row;
    // 0 and both untouched when no cell is there. IsMove false focuses the row.
    int MouseCoor(int& aColNum, int& aRowNum, bool IsMove, int Y, int X);
    // The host's sort order of codes for the chart windows: the sorted page's, else the default.
    void SetWheelPageSortList();
    // Shows the explanation of a Shenzhen name prefix; false when there is none.
    bool CheckPreNameHint(int MType, const QString& aPreName, int aRow, int Y, int X);
    // The drag of a user group: the rows pressed and released on, and whether
    // the press was on the upper two thirds of a row (a drop there on the first row moves to the top).
    int OldIndex() const { return FoldIndex; }
    int NewIndex() const { return FNewIndex; }
    bool ToFirst() const { return FTofrist; }

private:
    TTabPara& CurTabPara() { return FTabParas[FDataType]; }
    const TTabPara& CurTabPara() const { return FTabParas[FDataType]; }

    void FillHQData();
    void FillHQQQIndexData();
    void FillHQHkStockData();
    void FillHQFutuData();
    void FillHQForeData();
    void FillFinaData();
    void FillStatData();
    void FillBigStockData();
    void FillDDEStockData();
    void FillMHTData();
    void FillPredictData();
    // The common fill of a page the kind's accessor delivered.
    void FillGridData(QuoteStore::TRawGridData page, const TKindRules& rules);
    void SetFontIndexes();
    void ApplyLastRowFocus();
    void ClampFocus();
    void ArmFlash();

    // Input.
    bool ApplyPageStep(TPageStep (*step)(TPagingView&, int, bool));
    void StepRowUp();
    void StepRowDown();
    void StepColumnsLeft();
    void StepColumnsRight();
    void MoveBarToEnd();
    std::vector<int> MovableWidths() const;
    void FocusMarkedRow();
    void EnterIntraday();
    void ClickName(int col, int row);
    bool HoverMine(int code, int X, int Y);
    void HoverPreName(int code, int X, int Y);
    void WithdrawHint();
    QPoint HintPoint(int row, int X, int Y) const;
    const TRowRectItem* HitCell() const;

    // Paints both parts, or only the rows given, and shows the result.
    void Paint(const TDetailPainter::TRows& rows);
    TPaintScene Scene(const TRowDecors& decors);
    int LastPaintedCol() const;
    void MarkLayoutChanged() { layoutChanged_ = true; }

    TCPDataPackage& package_;
    std::unique_ptr<TCellFacts> facts_;
    TDetailPainter painter_;
    std::unique_ptr<detail::TDetailPages> pages_;
    std::function<qint64()> clock_;

    TTableColumns FColumns;
    bool FNeedDraw = false;
    TSecQuotesDataType FDataType = cdtHQ;
    bool FIsIndex = false;
    int FParentBorderID = 0;
    int FBorderId = 0;
    QString FBoardFName;
    int FRecordCount = 0;
    const TColumnSource* FTreeList = nullptr;
    palettehub::TColor FGroupColor = 0;
    int FFixedCols = 4;
    int FMoveOffset = 0;
    int FTitleHeight = 0;
    int FRowWidth = 0;
    int FRowHeight = 0;
    int FMarginLeft = 19;
    int FMarginRight = 19;
    QRect FDrawBoundRect;
    QuoteStore::TRawGridData FGridData;
    TDetailPictures FPictures;
    TDetailHost* FDrawingForm = nullptr;
    QImage FSelectRowBack;
    QImage FBuffer;
    TDetailPaintBox& FDrawControl;
    QFont FFont;
    TDrawRow FDrawRow;
    std::unique_ptr<QTimer> FDelayTime;
    int FDrawWidth = 0;
    TDetailColors FColors;
    TFontType FFontType;
    bool FCodeNumChanged = false;
    TAfterSetData FAfterSetData;
    bool FButtonMove = false;
    std::unique_ptr<QTimer> FRedrawTimer;
    TTabParas FTabParas;

    // The input state (keyboard, mouse, scrolling).
    bool FPeaked = false;
    int FColNum = 0;
    int FRowNum = 0;
    bool FIsSelectLastRow = false;
    int FOldCodeNumType = 0;
    int FNewCodeNumType = 0;
    std::unique_ptr<classlib::IniFile> FMemIni;  // name-prefix explanations, "PreName.ini"
    TSectorQuotesDM* FDataModule = nullptr;
    QPoint cLastCell{-1, -1};  // row and column the pointer was last over
    QString FOldCodeNum;
    int FoldIndex = 0;
    int FNewIndex = 0;
    bool FTofrist = false;

    // What the last paint showed: only rows that changed since are painted
    // again, and rows whose texts did not change are not filled again.
    std::vector<std::uint8_t> shownMarks_;
    TRowDecors paintedDecors_;
    std::optional<std::vector<int>> refilled_;  // by the last fill
    bool layoutChanged_ = true;  // since the last paint
    const TKindRules* filledRules_ = nullptr;
};

}  // namespace SectorQuotes
