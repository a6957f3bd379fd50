#pragma once

#include "ZorControl/kline/drawobjs/BaseDrawObject.h"
#include "ZorControl_export.h"

#include <QPoint>

#include <array>
#include <functional>
#include <memory>

class QImage;
class QWidget;

namespace ZorControl {

class TKLineDrawInfoObj;
class TDrawTextObj;

enum class TDrawingMode { dmNone, dmSelect, dmLine, dmGoldLine, dmPLine, dmGanLine, dmText };

// The K-line chart's drawings: the five tools, the tool mode, and the mouse
// flow that creates, selects, moves and resizes items. A tool draws one item
// and then hands over to selection.
class ZORCONTROL_EXPORT TDrawCenter {
public:
    // canvas is the chart's off-screen image; info belongs to the chart.
    TDrawCenter(QImage* canvas, TKLineDrawInfoObj* info);
    ~TDrawCenter();
    TDrawCenter(const TDrawCenter&) = delete;
    TDrawCenter& operator=(const TDrawCenter&) = delete;

    // Retargets every tool, for a chart whose off-screen image is its host's.
    void SetCanvas(QImage* canvas);
    void SetDrawingForm(QWidget* form);
    void SetParent(QWidget* chart);
    void SetGetCursorPrice(const TGetCursorPrice& handler);
    void SetOnEditShow(std::function<void()> handler) { FOnEditShow = std::move(handler); }
    void SetOnEditHide(std::function<void()> handler) { FOnEditHide = std::move(handler); }
    // Hands the stored show and hide handlers to the text tool.
    void SetEvent();

    TDrawingMode GetDrawingMode() const { return FDrawingMode; }
    void SetDrawingMode(TDrawingMode mode) { FDrawingMode = mode; }
    // The tool of a tool mode; none for dmNone and dmSelect.
    TBaseDrawObject* GetDrawObj(TDrawingMode mode) const;
    TDrawTextObj* TextObj() const;
    // Items of the current security over all tools.
    int GetDataCount() const;
    // Hit test in the fixed tool order; mode is "rmMove", "rmStart", "rmEnd",
    // "rmResize" or empty. The tools after the one hit forget their last hit.
    bool HasSelectedObject(int x, int y, QString& mode);

    void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y);

    // Draws every item of the current security.
    void Draw();
    // Deletes the selected items; the mode becomes dmNone when none is left.
    void Delete();
    // Empties every tool's lists of all securities.
    void DeleteAll();
    // Points every tool at the entry of the current code.
    void CodeNumChanged();
    // Only when the info's AutoToFile is on. Each tool loads or saves its own
    // file; a failure of one keeps the others. False when any failed.
    bool LoadData();
    bool SaveData();

    QPoint LastPoint() const { return FLastPoint; }
    QPoint CurPoint() const { return FCurPoint; }

protected:
    using TDrawObjects = std::array<std::unique_ptr<TBaseDrawObject>, 5>;

    // A centre over other tools of the same five kinds, in the order line,
    // golden section, parallel channel, Gann fan, text.
    TDrawCenter(QImage* canvas, TKLineDrawInfoObj* info, TDrawObjects tools);

private:
    static TDrawObjects MakeDrawObjects(QImage* canvas);
    void ProcessSelect_MouseDown();
    void ProcessSelect_MouseMove(int x, int y);
    void ProcessSelect_MouseUp();
    // Erases the item, runs change, and draws it again.
    static void Redraw(TBaseDrawObject& tool, int index, const std::function<void()>& change);
    static void Deselect(TBaseDrawObject& tool);

    QImage* FCanvas = nullptr;
    TDrawObjects FDrawObjects;
    TDrawingMode FDrawingMode = TDrawingMode::dmNone;
    QPoint FLastPoint{2000, 2000};
    QPoint FCurPoint{2000, 2000};
    TKLineDrawInfoObj* FDrawInfo = nullptr;
    std::function<void()> FOnEditShow;
    std::function<void()> FOnEditHide;
};

}  // namespace ZorControl
