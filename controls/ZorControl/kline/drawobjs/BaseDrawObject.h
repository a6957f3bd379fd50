#pragma once

#include "ZorControl/kline/drawobjs/XorCanvas.h"
#include "ZorControl_export.h"

#include <QString>
#include <Qt>

#include <functional>

class QImage;

namespace ZorControl {

class TKLineDrawInfoObj;

enum class TDrawResizeMode { rmNone, rmMove, rmStart, rmEnd, rmResize };

// The text the host chooses its mouse cursor from.
ZORCONTROL_EXPORT QString ResizeModeName(TDrawResizeMode mode);

// The price at a pixel of the chart's scale.
using TGetCursorPrice = std::function<float(int x, int y)>;

// One drawing tool with its items of every security. Items are drawn by
// exclusive-or on the chart's off-screen image, so drawing an item again
// erases it; every edit erases an item, changes it and draws it again.
class ZORCONTROL_EXPORT TBaseDrawObject {
public:
    explicit TBaseDrawObject(QImage* canvas);
    virtual ~TBaseDrawObject();
    TBaseDrawObject(const TBaseDrawObject&) = delete;
    TBaseDrawObject& operator=(const TBaseDrawObject&) = delete;

    // Items of the current security.
    virtual int GetDataCount() const = 0;
    // Empty when the current code has no file.
    virtual QString GetRecFileName() const = 0;
    virtual int GetCodeNumAtPos(int index) const = 0;
    // Entries, one per security.
    virtual int GetTotalData() const = 0;
    virtual int GetCodeNumPos(int codeNum) const = 0;
    // Hit test over the current items: sets the hit item and mode, and mode
    // to its name ("rmMove", "rmStart", ...) or empty.
    virtual void GetSelectedObject(int x, int y, QString& mode) = 0;
    virtual void MoveByOffset(int index, int dx, int dy);
    virtual void Resize(int index, int x, int y, TDrawResizeMode mode);
    // Draws (or, drawn again, erases) item index of the current security,
    // with its handles when it is the selected one.
    virtual void DrawObject(int index);
    virtual void Draw() = 0;
    // Erases and removes the selected item, whatever index says.
    virtual void Delete(int index) = 0;
    virtual void DeleteAll() = 0;
    // Refreshes the pixel fields of the hit item from its bar indices.
    virtual void NPtoXY() = 0;
    // Empties every list; false when the file was refused or unreadable.
    virtual bool LoadData();
    virtual bool SaveData() = 0;
    virtual void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y);
    virtual void MouseMove(Qt::MouseButtons buttons, int x, int y);
    virtual void MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y);

    int HitIndex() const { return FHitIndex; }
    int SelIndex() const { return FSelIndex; }
    void SetSelIndex(int index) { FSelIndex = index; }
    int CodeIndex() const { return FCodeIndex; }
    void SetCodeIndex(int index) { FCodeIndex = index; }
    TDrawResizeMode ResizeMode() const { return FResizeMode; }
    // Forgets the last hit test.
    void ClearHit();
    void SetDrawInfo(TKLineDrawInfoObj* info) { FDrawInfo = info; }
    // The image the items are drawn on; nullptr draws nothing.
    void SetCanvas(QImage* canvas) { FCanvas = canvas; }
    void SetOnGetCursorPrice(TGetCursorPrice handler) { FOnGetCursorPrice = std::move(handler); }

    // The segment clipped to the chart rectangle, drawn with the current pen.
    void Line(int x1, int y1, int x2, int y2);
    // A label at the chart's left, its bottom 2 pixels above y.
    void TextOut(const QString& text, int y);
    // A price label at the chart's right, its bottom 2 pixels above y.
    void DrawRightPrice(int y, float price);

protected:
    // Hit state before a hit test: nothing found.
    void ResetHit(QString& mode);
    void SetHit(int index, TDrawResizeMode mode, QString& aMode);
    // A 9 x 9 handle around (x, y) when that point is inside the chart.
    void DrawHandle(int x, int y);
    // The handle wherever (x, y) is.
    void DrawHandleSquare(int x, int y);
    void SetPen(const XorCanvas::TXorPen& pen) { FPen = pen; }
    // The items' pen: "not xor" in blue.
    static XorCanvas::TXorPen ItemPen(bool dashed = false);
    void textOutAt(const QString& text, int x, int y);

    TGetCursorPrice FOnGetCursorPrice;
    QImage* FCanvas = nullptr;
    int FHitIndex = -1;
    int FSelIndex = -1;
    int FCodeIndex = -1;
    TKLineDrawInfoObj* FDrawInfo = nullptr;
    TDrawResizeMode FResizeMode = TDrawResizeMode::rmNone;

private:
    XorCanvas::TXorPen FPen = ItemPen();
};

}  // namespace ZorControl
