#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/piechart/detail/QMXGraph.h"

#include <functional>

namespace ZorControl {

class TZorChartDatas;

// Sender, the list shown, the index of the item clicked.
using TZorPieChartCaptionClick = std::function<void(QObject* sender, TZorChartDatas* chartDatas, int dataItemIndex)>;

// The look of a legend. Writes of Font, FrameColor, GraphWidth and GraphHeight
// repaint the legend; SelectColor is only stored.
class ZORCONTROL_EXPORT TZORPieCaptionProp {
public:
    explicit TZORPieCaptionProp(QWidget* legend);

    TZORPieCaptionProp(const TZORPieCaptionProp&) = delete;
    TZORPieCaptionProp& operator=(const TZORPieCaptionProp&) = delete;

    const TFont& GetFont() const { return font_; }
    void SetFont(const TFont& value);
    // The caption colour of the selected and the hovered item.
    TColor GetSelectColor() const { return selectColor_; }
    void SetSelectColor(TColor value) { selectColor_ = value; }
    TColor GetFrameColor() const { return frameColor_; }
    void SetFrameColor(TColor value);
    // The size of the colour box beside each caption.
    int GetGraphWidth() const { return graphWidth_; }
    void SetGraphWidth(int value);
    int GetGraphHeight() const { return graphHeight_; }
    void SetGraphHeight(int value);

private:
    QWidget* const legend_;
    TFont font_;
    TColor selectColor_ = clRed;
    TColor frameColor_ = clYellow;
    int graphWidth_ = 12;
    int graphHeight_ = 12;
};

// The legend of a pie: one row per item of the bound list with its caption and
// a box in its colour, inside a frame. The item under the mouse and the item
// last clicked show their captions in SelectColor; a click reports the item.
class ZORCONTROL_EXPORT TZORPieCaption : public TQMXGraph {
public:
    explicit TZORPieCaption(QWidget* parent = nullptr);

    TZORPieCaptionProp* GetCaptionProp() { return &captionProp_; }
    const TZORPieCaptionProp* GetCaptionProp() const { return &captionProp_; }
    // Copies the font, the select colour and the frame colour of value (nothing for nullptr).
    void SetCaptionProp(const TZORPieCaptionProp* value);

    TZorPieChartCaptionClick GetOnCaptionClick() const { return onCaptionClick_; }
    void SetOnCaptionClick(TZorPieChartCaptionClick handler) { onCaptionClick_ = std::move(handler); }

    // The item last clicked and the item under the mouse; -1 for none.
    int GetSelectedIndex() const { return selectedIndex_; }
    int GetHoverIndex() const { return hoverIndex_; }

    // The row of item index: its caption and colour box.
    QRect ItemRect(int index) const;
    // The width of the widest caption without its outer blanks, in the caption font, plus 1.
    int GetMaxCapLen() const;
    // Sets the pen of canvas to the colour that item index's caption is drawn in.
    void setCanvasFontColor(QPainter& canvas, int index) const;

protected:
    void Paint(QPainter& canvas) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The height of a line of captions.
    int lineHeight() const;
    int rowTop(int index) const;
    QRect itemRect(int index, int capLen) const;
    int itemAt(QPoint point) const;
    void paintItem(QPainter& canvas, const TZorChartDatas& datas, int index, int capLen) const;

    TZORPieCaptionProp captionProp_;
    int selectedIndex_ = -1;
    int hoverIndex_ = -1;
    TZorPieChartCaptionClick onCaptionClick_;
};

}  // namespace ZorControl
