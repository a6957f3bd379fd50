#pragma once

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/kline/drawobjs/DrawCenter.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

namespace ZorControl {
class TKLineVcl;
}

namespace IntradayChartL2 {

enum TButtonType { btButton, btDelimiter };

// A button of the drawing-tool bar: the drawing mode it stands for (-1 a
// delimiter, -2 the close button) and the pictures it shows up and down.
class TSpeedButtonEx : public QToolButton {
public:
    static constexpr int ModeDelimiter = -1;
    static constexpr int ModeClose = -2;

    using QToolButton::QToolButton;

    int DrawingMode = 0;
    TButtonType ButtonType = btButton;
    int Selected = 0;    // the picture while pressed or down
    int UnSelected = 0;  // the picture while up or disabled

    // Four frames side by side: up, disabled, clicked, down; null until set.
    const QPixmap& Glyph() const { return glyph_; }
    void SetGlyph(const QPixmap& glyph);
    // The frame painted now.
    int GlyphFrame() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap glyph_;
};

// The floating bar with which the user picks a drawing tool for the K-line
// chart. It can be dragged within its parent; while visible it follows the
// chart's drawing mode every 100 ms, so a button pops up when the chart leaves
// the drawing mode by itself.
class TDrawLineTool : public QWidget {
public:
    static constexpr int BarHeight = 26;
    static constexpr int Margin = 3;
    static constexpr int GlyphHeight = 20;
    static constexpr int ButtonWidth = 30;
    static constexpr int DelimiterWidth = 5;
    static constexpr int SyncInterval = 100;

    explicit TDrawLineTool(QWidget* parent = nullptr);

    void AddButton(const QString& hint, int selected, int unSelected, int drawingMode);
    void AddDelimiter(int picture);
    QList<TSpeedButtonEx*> Buttons() const;

    void SetBackground(const QImage& background);
    void SetBorderColor(ZorControl::TColor color) { FBorderColor = color; }
    void SetImageList(const QList<QPixmap>& images);
    void SetKLine(ZorControl::TKLineVcl* kLine) { FKLine = kLine; }
    ZorControl::TDrawingMode GetCurDrawingMode() const { return FCurDrawingMode; }
    void SetCurDrawingMode(ZorControl::TDrawingMode value);

    // The chart's mode taken over; what the timer runs.
    void DoTimer();
    void DoClick(TSpeedButtonEx& button);
    QTimer& SyncTimer() { return FSyncTimer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void CreateButton(TButtonType type, const QString& hint, int selected, int unSelected, int drawingMode);
    void SetButtonGlyph(TSpeedButtonEx& button);
    void setKLineMode(ZorControl::TDrawingMode mode);

    QImage FBackground;
    QPoint FDragOrigin;
    QPoint FDragMouse;
    ZorControl::TColor FBorderColor = 0;
    ZorControl::TDrawingMode FCurDrawingMode = ZorControl::TDrawingMode::dmNone;
    QList<QPixmap> FImageList;
    bool FDragging = false;
    QTimer FSyncTimer;
    QPointer<ZorControl::TKLineVcl> FKLine;
};

// The chart window's bar over kLine, hidden, with its tools, the delimiter and
// the close button.
TDrawLineTool* MakeDrawLineTool(QWidget& parent, ZorControl::TKLineVcl& kLine);

}  // namespace IntradayChartL2
