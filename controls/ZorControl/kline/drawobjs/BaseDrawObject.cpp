/*
 * Draws the clipped lines, labels and handles that the drawing tools share, and holds a tool's
 * hit, selection and resize state. Drawing goes by exclusive-or onto FCanvas, so a second call
 * with the same arguments takes the pixels away again; whatever changes the pen, the text or a
 * position has to come between the two calls. Lines and labels need both an image and FDrawInfo
 * and are skipped without them. ResetHit and SetHit write the hit index, the mode and the mode's
 * name together, so the three agree.
 */
#include "ZorControl/kline/drawobjs/BaseDrawObject.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/drawobjs/KLineDrawInfo.h"

#include "classlib/DelphiFormat.h"

#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <cstdint>

namespace ZorControl {

namespace {

constexpr QRgb ItemColour = 0x0000FF;    // blue
constexpr QRgb HandleColour = 0xFF0000;  // red
constexpr QRgb LabelColour = 0xD6D3CE;
constexpr int LabelImageWidth = 150;
constexpr int RightPriceInset = 45;

}  // namespace

// The empty string for rmNone means "no hit" to TDrawCenter::HasSelectedObject, so a new mode
// needs a name here to be found.
QString ResizeModeName(TDrawResizeMode mode)
{
    switch (mode) {
    case TDrawResizeMode::rmMove:
        return QStringLiteral("rmMove");
    case TDrawResizeMode::rmStart:
        return QStringLiteral("rmStart");
    case TDrawResizeMode::rmEnd:
        return QStringLiteral("rmEnd");
    case TDrawResizeMode::rmResize:
        return QStringLiteral("rmResize");
    case TDrawResizeMode::rmNone:
        break;
    }
    return {};
}

TBaseDrawObject::TBaseDrawObject(QImage* canvas)
    : FCanvas(canvas)
{
}

TBaseDrawObject::~TBaseDrawObject() = default;

void TBaseDrawObject::MoveByOffset(int, int, int) {}

void TBaseDrawObject::Resize(int, int, int, TDrawResizeMode) {}

void TBaseDrawObject::DrawObject(int) {}

bool TBaseDrawObject::LoadData()
{
    DeleteAll();
    return true;
}

void TBaseDrawObject::MouseDown(Qt::MouseButton, Qt::MouseButtons, int, int) {}

void TBaseDrawObject::MouseMove(Qt::MouseButtons, int, int) {}

void TBaseDrawObject::MouseUp(Qt::MouseButton, Qt::MouseButtons, int, int) {}

void TBaseDrawObject::ClearHit()
{
    FHitIndex = -1;
    FResizeMode = TDrawResizeMode::rmNone;
}

void TBaseDrawObject::ResetHit(QString& mode)
{
    mode.clear();
    ClearHit();
}

void TBaseDrawObject::SetHit(int index, TDrawResizeMode mode, QString& aMode)
{
    FHitIndex = index;
    FResizeMode = mode;
    aMode = ResizeModeName(mode);
}

XorCanvas::TXorPen TBaseDrawObject::ItemPen(bool dashed)
{
    return XorCanvas::NotXorPen(ItemColour, dashed);
}

void TBaseDrawObject::Line(int x1, int y1, int x2, int y2)
{
    if (!FCanvas || !FDrawInfo)
        return;
    const TChartRect& r = FDrawInfo->DrawRect;
    // Both ends beyond the same edge: nothing to draw. This also keeps a level line, whose k is 0,
    // away from the divisions by k below.
    if ((x1 > r.Right && x2 > r.Right) || (x1 < r.Left && x2 < r.Left) || (y1 > r.Bottom && y2 > r.Bottom)
        || (y1 < r.Top && y2 < r.Top))
        return;
    // The 0.01 keeps the divisor from being 0 on an upright line. From (50, 0) to (50, 100) k is
    // about 10000, and clipping to Top = 20 gives x1 = 20 / 10000 + 50, rounded to 50.
    const float k = float((double(y2) - y1) / (double(x2) - x1 + 0.01));
    const auto roundReal = [](double v) { return RoundPixel(float(v)); };
    if (x1 > r.Right) {
        // y1 is worked out first because it needs the old x1.
        y1 = roundReal((double(r.Right) - x1) * k + y1);
        x1 = r.Right;
    } else if (x1 < r.Left) {
        y1 = roundReal((double(r.Left) - x1) * k + y1);
        x1 = r.Left;
    }
    if (x2 > r.Right) {
        // The first end may have been clipped by now; it still lies on the line, up to rounding,
        // so it serves as the base point.
        y2 = RoundPixel((double(r.Right) - x1) * k + y1);
        x2 = r.Right;
    } else if (x2 < r.Left) {
        y2 = RoundPixel((double(r.Left) - x1) * k + y1);
        x2 = r.Left;
    }
    if (y1 > r.Bottom) {
        x1 = RoundPixel((double(r.Bottom) - y1) / k + x1);
        y1 = r.Bottom;
    } else if (y1 < r.Top) {
        x1 = RoundPixel((double(r.Top) - y1) / k + x1);
        y1 = r.Top;
    }
    if (y2 < r.Top) {
        x2 = RoundPixel((double(r.Top) - y1) / k + x1);
        y2 = r.Top;
    } else if (y2 > r.Bottom) {
        x2 = RoundPixel((double(r.Bottom) - y1) / k + x1);
        y2 = r.Bottom;
    }
    XorCanvas::Line(*FCanvas, {x1, y1}, {x2, y2}, FPen);
}

void TBaseDrawObject::textOutAt(const QString& text, int x, int y)
{
    if (!FCanvas || !FDrawInfo)
        return;
    const QFont font;
    const QFontMetrics metrics(font);
    // Text wider than the label image is cut at 150 pixels.
    const int w = std::min(textWidth(font, text), LabelImageWidth);
    const int h = metrics.height();
    const TChartRect& r = FDrawInfo->DrawRect;
    // 64 bits, so that a y near the lowest int doesn't wrap. With h = 15 and y = 100 the label
    // starts at 83.
    const std::int64_t top = std::int64_t(y) - h - 2;
    // A label that would stick out at the left, top or right is left out whole, not clipped.
    if (x < r.Left || top < r.Top || std::int64_t(x) + w > r.Right || std::int64_t(y) - 2 > r.Bottom)
        return;
    const QImage label =
        XorCanvas::TextImage({LabelImageWidth, h}, font, LabelColour, QRect(0, 0, LabelImageWidth, h), text);
    XorCanvas::Invert(*FCanvas, label, QRect(0, 0, w, h), QPoint(x, int(top)));
}

void TBaseDrawObject::TextOut(const QString& text, int y)
{
    textOutAt(text, 2, y);
}

// The label starts 45 pixels inside the right edge; a wider one fails the test in textOutAt and is
// not drawn.
void TBaseDrawObject::DrawRightPrice(int y, float price)
{
    if (FDrawInfo)
        textOutAt(classlib::formatFloat(u"00.00", price),
                  ClampToInt(std::int64_t(FDrawInfo->DrawRect.Right) - RightPriceInset), y);
}

void TBaseDrawObject::DrawHandle(int x, int y)
{
    if (FDrawInfo && FDrawInfo->IsInIt(x, y))
        DrawHandleSquare(x, y);
}

void TBaseDrawObject::DrawHandleSquare(int x, int y)
{
    if (!FCanvas)
        return;
    const auto shifted = [](int v, int by) { return ClampToInt(std::int64_t(v) + by); };
    XorCanvas::Frame(*FCanvas, {shifted(x, -4), shifted(y, -4)}, {shifted(x, 5), shifted(y, 5)},
                     XorCanvas::XorPen(HandleColour));
}

}  // namespace ZorControl
