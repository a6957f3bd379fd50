/*
 * Strips a string grid down to a bare drawing surface with a caption font that lasts from paint to
 * paint. The static setters style whatever canvas they are given, while the member setters store
 * the font, which Paint applies ahead of the base grid's drawing. Being shown or hidden along with
 * the parent is turned into OnVisibleChanged, and mouse events are accepted once the base grid has
 * handled them.
 */
#include "GraphKit/gridbase/SGridExBase.h"

#include "ZorPlugInterface/contract/Guard.h"

#include <QEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace GraphKit {

namespace {

// Qt draws Chinese text whatever the font, so no GB2312 charset is chosen.
ZorControl::TFont captionFont(int size, TColor color) { return ZorControl::makeFont(QStringLiteral("宋体"), size, color); }

}  // namespace

TSGridExBase::TSGridExBase(QWidget* parent) : classlib::TStringGrid(parent)
{
    // Qt widgets paint double-buffered already.
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetDefaultDrawing(false);
    SetOptions({});
    SetGridLineWidth(0);
    // Hover reaches the grids through their viewport.
    viewport()->setMouseTracking(true);
}

void TSGridExBase::applyFont(QPainter& canvas, const ZorControl::TFont& font)
{
    canvas.setFont(font.font);
    canvas.setPen(ZorControl::colorOf(font.color));
    canvas.setBrush(Qt::NoBrush);
    // Text drawn over an already filled cell must not paint a box behind itself.
    canvas.setBackgroundMode(Qt::TransparentMode);
}

void TSGridExBase::SetCanvasCaptionFont(QPainter& canvas, int size, TColor color)
{
    applyFont(canvas, captionFont(size, color));
}

void TSGridExBase::SetNormalCaptionFont(QPainter& canvas, int size, TColor color)
{
    SetCanvasCaptionFont(canvas, size, color);
}

void TSGridExBase::SetCanvasMiniCaptionFont(QPainter& canvas, TColor color)
{
    SetCanvasCaptionFont(canvas, MiniCaptionSize, color);
}

void TSGridExBase::SetCaptionFont(int size, TColor color)
{
    canvasFont_ = captionFont(size, color);
    // Outside a paint only the stored font changes, and no repaint is requested; the next Paint
    // puts it on the canvas.
    if (IsPainting())
        applyFont(Canvas(), canvasFont_);
}

void TSGridExBase::SetMiniCaptionFont(TColor color) { SetCaptionFont(MiniCaptionSize, color); }

void TSGridExBase::SetNormalCaptionFont(TColor color) { SetCaptionFont(NormalCaptionSize, color); }

void TSGridExBase::Paint(QPainter& painter)
{
    applyFont(painter, canvasFont_);
    classlib::TStringGrid::Paint(painter);
}

bool TSGridExBase::event(QEvent* event)
{
    const bool handled = classlib::TStringGrid::event(event);
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        DoVisibleChanged();
    // A local is returned because the owner's handler may have freed the grid by now.
    return handled;
}

void TSGridExBase::DoVisibleChanged()
{
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), QStringLiteral("unTSGridExBase"),
                                 QStringLiteral("DoVisibleChanged"),
                                 [this] { ZorControl::fireEvent(OnVisibleChanged, this); });
}

void TSGridExBase::mousePressEvent(QMouseEvent* event)
{
    classlib::TStringGrid::mousePressEvent(event);
    // Accepting comes after the base class so that it overrides an ignore made there, which would
    // let Qt pass the press on to the parent.
    event->accept();
}

void TSGridExBase::mouseReleaseEvent(QMouseEvent* event)
{
    classlib::TStringGrid::mouseReleaseEvent(event);
    event->accept();
}

void TSGridExBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    classlib::TStringGrid::mouseDoubleClickEvent(event);
    event->accept();
}

// A drag elsewhere may have left the application's cursor set; the grids show
// the normal one.
void TSGridExBase::mouseMoveEvent(QMouseEvent* event)
{
    classlib::TStringGrid::mouseMoveEvent(event);
    event->accept();
    // Null when no override cursor is in force. Changing the override replaces the top of Qt's
    // cursor stack without adding an entry, so whoever set it can still restore it once.
    const QCursor* shown = QGuiApplication::overrideCursor();
    if (shown && shown->shape() != Qt::ArrowCursor)
        QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
}

}  // namespace GraphKit
