#pragma once

#include "ZorControl_export.h"

#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <QWidget>

#include <functional>

class QPainter;

namespace ZorControl {

namespace MinuteCursor {
struct TCursorKeyResult;
}

// The intraday chart: price and average lines over the day's minute slots,
// volume below, one of six lower panes, overlays of other securities, up to
// ten days side by side and a cross cursor that reads out every value. It owns
// no data source: the page writes the inputs (TMinuteData), then calls
// DrawInterface, which draws everything into the back buffer; painting copies it.
// Main thread only.
class ZORCONTROL_EXPORT TMinuteVcl : public QWidget, public TMinuteData {
public:
    explicit TMinuteVcl(QWidget* parent = nullptr);
    ~TMinuteVcl() override;

    // --- Setters that act ---
    void SetCodeNum(const QString& value);  // left margin 70 for foreign exchange, else 60; redraws
    void SetShowCursor(bool value);         // redraws when changed
    void SetOutlineOptions(TOutlineOptions value) { OutlineOptions = value; }
    void SetTabIndex(TMinuteTab value);     // mtVolume also clears TechNA; redraws when changed
    void SetMargin(int index, int value);   // 0 left, 1 top, 2 right, 3 bottom; redraws
    void SetBotHeightEx(int value) { botHeightEx_ = value; }
    virtual void SetShowDockBtn(bool value);
    void SetTechNA(bool value) { TechNA = value; }
    void SetTechNABack(const QImage& picture) { TechNABack = picture; }
    void SetNAInfoBitmap(const QImage& picture) { NAInfoBitmap = picture; }
    void SetMineKmBmp(const QImage& icon) { MineKmBmp = icon; }
    void SetMineJcBmp(const QImage& icon) { MineJcBmp = icon; }
    void SetMineAhBmp(const QImage& icon) { MineAhBmp = icon; }
    void SetMineZyBmp(const QImage& icon) { MineZyBmp = icon; }
    void SetDrawMine(bool value) { DrawMine = value; }
    void SetDrawingForm(QWidget* form) { DrawingForm = form; }
    void SetDockIconList(std::vector<QImage> images) { DockIconList = std::move(images); }
    void SetDockBtnType(TDockBtnType value) { DockBtnType = value; }
    void SetDockBtnRect(const QRect& rect) { FDockBtnRect = rect; }
    void SetDockBotRect(const QRect& rect) { FDockBotRect = rect; }
    void SetHeightMajor(int value) { HeightMajor = value; }
    void SetMultStockMultDays(bool value) { MultStockMultDays = value; }
    void SetIsIndex(bool value) { IsIndex = value; }
    void SetIsSHCode(bool value) { IsSHCode = value; }
    bool GetHintAvailable() const;
    void SetHintVisible(bool value);
    // Where the page shows its hint for a marker: the mouse on the screen.
    static QPoint GetHintPt();

    // Binds the code's market to the chart's session (primary) or to the second factory.
    virtual void SetCodeNumTradeTime(int codeNum, bool primary);

    // --- Redrawing ---
    // Lays the chart out and draws everything into the back buffer, then asks for a repaint.
    void DrawInterface();
    void RefreshMinuteTabs();
    void ResetMultstockInfoPos();
    // Repaints the margins, axes and the lower pane's title before a mouse-driven cursor.
    void BefDrawCursor();
    static void MakeSkin();

    // --- Cursor and keys ---
    void HomeKey();
    void EndKey();
    void MoveLeft(Qt::KeyboardModifiers shift, int key);
    void MoveRight(Qt::KeyboardModifiers shift, int key);
    virtual void MoveUp(Qt::KeyboardModifiers shift, int key);
    virtual void MoveDown(Qt::KeyboardModifiers shift, int key);

    // --- Markers ---
    void SetRedGreen(const TRedGreenTriangleDynArray& triangles);
    void ClearRedGreen() { SetRedGreen({}); }
    void SetRedGreenState(bool value);
    void ClearMine();
    void RefreshMineToData();

    // --- Kept for the pages that call them; they do nothing here ---
    void InitCompetePrice() {}
    void SetRePaintMine() {}
    void SetMultStockName(int, const QString&) {}
    QString GetMultStockName(int) const { return {}; }
    void SetMultStockPreClose(int, float) {}
    float GetMultStockPreClose(int) const { return 0; }
    void SetFStockJHJJData(const TStockJHJJData&) {}

    // --- Events ---
    TOnDrawFlyDataEvent OnDrawFlyDataEvent;
    TMultCodeClickNotifyEvent MultCodeClickNotifyEvent;
    TTabAreaClickNotifyEvent TabAreaClickNotifyEvent;
    TOnMineHintClickEvent OnMineHintClickEvent;
    TNotifyEvent OnHideClick;
    TOnAfterPaintMultStockEvent OnAfterPaintMultStockEvent;
    THintActiveEvent OnHintClick;

protected:
    // The drawing steps a subclass may replace.
    virtual void SetData();
    virtual void DrawIcon(QPainter& canvas);
    virtual void DrawTitle(QPainter& canvas);
    virtual void DrawGrid(QPainter& canvas);
    virtual void DrawCoor(QPainter& canvas);
    virtual void DrawBorder(QPainter& canvas);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void redrawIfChanged(bool changed);
    // Draws the cursor into the back buffer and tells the page the values under it.
    void drawCursor(QPainter& canvas, bool withLabels);
    // Paints into the back buffer under a drawn cursor: its lines come off first and go back after.
    void paintUnderCursor(const std::function<void()>& paint);
    void afterKeyMove(MinuteCursor::TCursorKeyResult result);
    void pressOnChart(QPoint pos);
    void moveOverChart(QPoint pos);
    void pointAtMarker(QPoint pos);
    void hideMineHint();
    void setScreenCursor(Qt::CursorShape shape);
    const TMineEntry* mineEntryAt(QPoint pos) const;
};

}  // namespace ZorControl
