#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/quote/panel/PanCell.h"
#include "ZorControl/quote/sidetable/detail/MinRightTexts.h"
#include "ZorControl/quote/sidetable/detail/MinStringGrid.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <memory>
#include <vector>

class QPainter;

namespace ZorControl {

// The narrow table beside a historical intraday chart. A tab bar at its foot
// chooses between the day's minutes (a scrolling grid of clock time, price and
// the minute's volume) and the day's values (open, high, low, close, volume,
// amount, change, amplitude, and the advancing and declining counts of an
// index or the turnover and shares of a stock).
//
// The caller fills the data fields it inherits from TMinRightData, then calls
// repaint(); the table fetches nothing itself. Everything is drawn into a back
// buffer of the client size, which is then copied to the screen.
class ZORCONTROL_EXPORT TMinRight : public QWidget, public TMinRightData {
public:
    static constexpr int MinutesPage = 0;
    static constexpr int ValuesPage = 1;

    explicit TMinRight(QWidget* parent = nullptr);
    ~TMinRight() override;

    TColor GetColor() const { return color_; }
    // The grid takes the colour too.
    void SetColor(TColor value);

    TColor GetColor_HighLight() const { return colorHighLight_; }
    void SetColor_HighLight(TColor value);
    TColor GetColor_HighlightBK() const { return colorHighlightBK_; }
    void SetColor_HighlightBK(TColor value);
    TColor GetColor_TitleText() const { return colorTitleText_; }
    void SetColor_TitleText(TColor value);
    TColor GetColor_Volume2() const { return colorVolume2_; }
    void SetColor_Volume2(TColor value);
    TColor GetColor_CodeNum() const { return colorCodeNum_; }
    void SetColor_CodeNum(TColor value);
    TColor GetColor_BackGd() const { return colorBackGd_; }
    void SetColor_BackGd(TColor value);
    TColor GetColor_Normal() const { return colorNormal_; }
    void SetColor_Normal(TColor value);
    TColor GetColor_Border() const { return colorBorder_; }
    void SetColor_Border(TColor value);
    TColor GetColor_PriceDown() const { return colorPriceDown_; }
    void SetColor_PriceDown(TColor value);
    TColor GetColor_PriceSame() const { return colorPriceSame_; }
    void SetColor_PriceSame(TColor value);
    TColor GetColor_PriceUp() const { return colorPriceUp_; }
    void SetColor_PriceUp(TColor value);
    TColor GetColor_SelectText() const { return colorSelectText_; }
    void SetColor_SelectText(TColor value);

    int GetCellCount() const { return static_cast<int>(cells_.size()); }
    // Nothing when unchanged; else the cells are made anew, empty.
    void SetCellCount(int value);
    // Decimals of a stock's prices.
    int GetAccuracy() const { return accuracy_; }
    void SetAccuracy(int value) { accuracy_ = value; }

    // Throws EAssertionFailed for an index outside 0..CellCount - 1.
    TPanCell& GetPanCells(int index);
    void ClearCells();

    // 0 minutes, 1 values; changed by clicks on the tab bar only.
    int GetPageIndex() const { return pageIndex_; }
    uMinRight::TStringGrid* GetStringGrid() const { return stringGrid_; }
    const QImage& GetBackBuffer() const { return backBuffer_; }
    // The turnover rate of the last values page drawn.
    float GetHandRate() const { return handRate_; }

    // Stacks the cells top down: on the values page 128 and 64 pixels for the
    // first two, nothing for them on the minutes page; the rest for the third
    // cell; 18 pixels for the tab bar.
    void ResizeStock();
    // The index uses the stock's layout.
    void ResizeIndex() {}
    // Draws a cell of some height into the back buffer.
    void DrawCell(int index);
    void DrawMinData(const QRect& rect);
    void DrawOpenPrice(const QRect& rect);
    void DrawUpDown(const QRect& rect);
    void DrawOther(const QRect& rect);
    void DrawBottomTab(const QRect& rect);
    // Draws a row of the minute grid.
    void DoStringGridDrawCell(QObject* sender, int col, int row, const QRect& rect, classlib::TGridDrawState state);
    // Refuses every selection; the table does not connect it.
    void DoStringGrid1SelectCell(QObject* sender, int col, int row, bool& canSelect);

    // Text ending at right.
    static void TextOutRight(QPainter& canvas, int right, int top, const QString& text);
    // The integer in bold "System" 10, ending 12 pixels left of right.
    static void DrawIntPoint(QPainter& canvas, int value, int right, int top, TColor color);
    // A number as a bold integer part and a fraction in fontSize, with "%" and
    // its unit, ending at right (see TwoPartsText); the fraction always has
    // the two-digit decimal mode, the only one the table uses.
    static void DrawTwoPartsFloatPoint(QPainter& canvas, double value, int right, int top, TColor color,
                                       int accuracy, bool percent, int fontSize);
    static void SetCanvasCaptionFont(QPainter& canvas, int size, TColor color);
    static void SetCanvasUnitFont(QPainter& canvas, int size, TColor color);
    TColor GetNumberColor(double value, double base) const;
    // Stores and returns the turnover rate of the stock's volume.
    float Gethandrate();

    // The table takes no click events from the mouse (its style has only mouse
    // capture and double clicks), so OnClick and OnDblClick are only stored.
    TNotifyEvent GetOnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
    TNotifyEvent GetOnDblClick() const { return onDblClick_; }
    void SetOnDblClick(TNotifyEvent handler) { onDblClick_ = std::move(handler); }
    TMouseEvent GetOnMouseDown() const { return onMouseDown_; }
    void SetOnMouseDown(TMouseEvent handler) { onMouseDown_ = std::move(handler); }
    TMouseMoveEvent GetOnMouseMove() const { return onMouseMove_; }
    void SetOnMouseMove(TMouseMoveEvent handler) { onMouseMove_ = std::move(handler); }
    TMouseEvent GetOnMouseUp() const { return onMouseUp_; }
    void SetOnMouseUp(TMouseEvent handler) { onMouseUp_ = std::move(handler); }
    TNotifyEvent GetOnMouseEnter() const { return onMouseEnter_; }
    void SetOnMouseEnter(TNotifyEvent handler) { onMouseEnter_ = std::move(handler); }
    TNotifyEvent GetOnMouseLeave() const { return onMouseLeave_; }
    void SetOnMouseLeave(TNotifyEvent handler) { onMouseLeave_ = std::move(handler); }

protected:
    // Redraws the whole back buffer.
    virtual void Paint();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The painter on the back buffer while it is drawn.
    QPainter& canvas() const { return *canvas_; }
    void storeColor(TColor& field, TColor value);
    void SetCaptionFont(int size, TColor color);
    void SetMiniCaptionFont(TColor color);
    TColor colorOfValue(TValueColour colour) const;
    void drawBorder(const QRect& rect, unsigned sides);
    void drawValueRows(const QRect& rect, const std::vector<TValueRow>& rows);
    void drawTabCaption(const QRect& half, const QString& caption, bool chosen);
    void placeGrid(const QRect& rect);
    void fitColumns();
    void choosePageAt(int x);

    TColor color_ = clBlack;
    TColor colorHighLight_;
    TColor colorHighlightBK_;
    TColor colorTitleText_;
    TColor colorVolume2_;
    TColor colorCodeNum_;
    TColor colorBackGd_;
    TColor colorNormal_;
    TColor colorBorder_;
    TColor colorPriceDown_;
    TColor colorPriceSame_;
    TColor colorPriceUp_;
    TColor colorSelectText_;
    std::vector<std::unique_ptr<TPanCell>> cells_;
    int pageIndex_ = MinutesPage;
    QImage backBuffer_;
    QPainter* canvas_ = nullptr;
    uMinRight::TStringGrid* stringGrid_;
    int accuracy_ = 2;
    float handRate_ = 0;
    TNotifyEvent onClick_;
    TNotifyEvent onDblClick_;
    TMouseEvent onMouseDown_;
    TMouseMoveEvent onMouseMove_;
    TMouseEvent onMouseUp_;
    TNotifyEvent onMouseEnter_;
    TNotifyEvent onMouseLeave_;
};

}  // namespace ZorControl
