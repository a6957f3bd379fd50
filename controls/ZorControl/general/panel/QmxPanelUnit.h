#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/events/Events.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/panel/PanelPaint.h"
#include "ZorControl/general/panel/PanelRows.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QPainter;

namespace ZorControl {

// A panel of the information pages: a title band stretched from a picture with
// a caption and an icon, ruled rows with a row icon below it, row highlights
// and border lines. Pages that theme themselves hand it their pictures.
//
// Nothing fills the panel's background: what it does not paint shows its parent.
class ZORCONTROL_EXPORT TQmxPanel : public QWidget {
public:
    explicit TQmxPanel(QWidget* parent = nullptr);
    ~TQmxPanel() override;

    // Only referenced: the caller keeps the picture alive while the panel uses it.
    const QImage* GetBitmap() const { return rows_.GetBitmap(); }
    void SetBitmap(const QImage* value) { rows_.SetBitmap(value); }
    // Black counts as no background colour.
    TColor GetBKColor() const { return rows_.GetBKColor(); }
    void SetBKColor(TColor value) { rows_.SetBKColor(value); }
    // The title band's picture; its height is the band's. Copied in, no repaint.
    const QImage& GetTitle() const { return title_; }
    void SetTitle(const QImage& value) { title_ = value; }
    QString GetTitleCaption() const { return titleCaption_; }
    void SetTitleCaption(const QString& value);
    // Copied in, no repaint.
    const QImage& GetTitleIcon() const { return titleIcon_; }
    void SetTitleIcon(const QImage& value) { titleIcon_ = value; }
    const TFont& GetTitleFont() const { return titleFont_; }
    void SetTitleFont(const TFont& value);
    int GetRowCount() const { return rows_.GetRowCount(); }
    void SetRowCount(int value) { rows_.SetRowCount(value); }
    int GetRowHeight() const { return rows_.GetRowHeight(); }
    void SetRowHeight(int value) { rows_.SetRowHeight(value); }
    bool GetTitleOnly() const { return rows_.GetTitleOnly(); }
    void SetTitleOnly(bool value) { rows_.SetTitleOnly(value); }
    bool GetMarginBottom() const { return rows_.GetMarginBottom(); }
    void SetMarginBottom(bool value) { rows_.SetMarginBottom(value); }
    const QImage& GetRowIcon() const { return rows_.GetRowIcon(); }
    void SetRowIcon(const QImage& value);
    // Kept for the pages; the drawing does not use it.
    bool GetBottomLineVisible() const { return bottomLineVisible_; }
    void SetBottomLineVisible(bool value) { bottomLineVisible_ = value; }
    bool GetTitleBotLine() const { return titleBotLine_; }
    void SetTitleBotLine(bool value) { titleBotLine_ = value; }
    TColor GetHighLightBKColor1() const { return highLightBKColor1_; }
    void SetHighLightBKColor1(TColor value) { highLightBKColor1_ = value; }
    TColor GetHighLightBKColor2() const { return highLightBKColor2_; }
    void SetHighLightBKColor2(TColor value) { highLightBKColor2_ = value; }
    TBorderLine GetBorderLines() const { return borderLines_; }
    void SetBorderLines(TBorderLine value) { borderLines_ = value; }
    TColor GetBorderColor() const { return borderColor_; }
    void SetBorderColor(TColor value) { borderColor_ = value; }
    // The panel's colour: the highlights' colour at construction.
    TColor GetColor() const { return color_; }
    void SetColor(TColor value) { color_ = value; }
    // The painter of the paint in progress (for OnDraw); nullptr outside a paint.
    QPainter* GetCanvasX() const { return canvas_; }
    // Runs at the end of every paint.
    TNotifyEvent GetOnDraw() const { return onDraw_; }
    void SetOnDraw(TNotifyEvent value) { onDraw_ = std::move(value); }

    // Height := title height + RowCount x RowHeight.
    void AdjustHeight();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int titleHeight() const;
    void paintTitle(QPainter& painter) const;
    void paintTitleIcon(QPainter& painter) const;

    QImage title_;
    QString titleCaption_;
    QImage titleIcon_;
    TFont titleFont_;
    bool bottomLineVisible_ = true;
    bool titleBotLine_ = true;
    TColor color_ = clBtnFace;
    TColor highLightBKColor1_ = clBtnFace;
    TColor highLightBKColor2_ = clBtnFace;
    TBorderLine borderLines_ = blAll;
    TColor borderColor_ = clBlack;
    TNotifyEvent onDraw_;
    TPanelRows rows_;
    QPainter* canvas_ = nullptr;
};

}  // namespace ZorControl
