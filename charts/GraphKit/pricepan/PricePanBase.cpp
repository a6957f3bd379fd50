/*
 * Runs a widget that paints itself cell by cell through one shared painter. paintEvent puts its
 * painter in canvas_, draws the cells the region touches and then the frame; for a valid cell the
 * derived panel's CheckDraw answers pick a tab view, and DrawPanelCell draws after it. While no
 * paint is under way canvas_ is null, and DrawCell then queues an update instead of drawing. Mouse
 * presses go to the virtual MouseDown, whose result tells whether the panel still exists.
 */
#include "GraphKit/pricepan/PricePanBase.h"

#include "GraphKit/gridbase/detail/GuardedHandler.h"
#include "GraphKit/pricepanel/PanelForm.h"
#include "GraphKit/pricepanel/PanelTabArea.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>

#include <optional>

namespace GraphKit::PricePanels {

namespace {

constexpr const char* PricePanUnit = "unTPricePanBase";
constexpr int PricePanInitialHeight = 700;

}  // namespace

TPricePanBase::TPricePanBase(QWidget* parent) : QWidget(parent), TPanelFeed(ControlForm)
{
    // Qt does not erase an opaque widget before a paint, so whatever the cells leave undrawn can
    // keep old pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Qt::black);
    setPalette(colors);
    resize(width(), PricePanInitialHeight);
}

TPricePanBase::~TPricePanBase() = default;

void TPricePanBase::InvalidateCell(int index) { update(GetCellRect(index)); }

bool TPricePanBase::CheckDrawView(TTabView view, int index, QRect& rect) const
{
    switch (view) {
    case TTabView::Deal: return CheckDrawDeal(index, rect);
    case TTabView::StockGraph: return CheckDrawGraphStock(index, rect);
    case TTabView::IndexGraph: return CheckDrawGraphIndex(index, rect);
    case TTabView::Finance: return CheckDrawFina(index, rect);
    case TTabView::Notice: return CheckDrawInfo(index, rect);
    default: return false;
    }
}

void TPricePanBase::DrawCell(int index)
{
    GuardedHandler(PricePanUnit, "DrawCell", [&] {
        if (!cells_.IsValid(index))
            return;
        // No painter is open: the queued paint event comes back here with canvas_ set.
        if (!canvas_) {
            InvalidateCell(index);
            return;
        }
        const QRect cell = GetCellRect(index);
        QRect area;
        const bool inArea = CheckTabClientArean(index, area);
        TPanelTabArea::DrawCell(*canvas_, *this, inArea ? std::optional(cell) : std::nullopt, PanelColor(),
                                [&](TTabView view, QRect& at) { return CheckDrawView(view, index, at); });
        DrawPanelCell(index, cell);
    });
}

ZorControl::TColor TPricePanBase::PanelColor() const
{
    return ZorControl::tcolorOf(palette().color(QPalette::Window));
}

void TPricePanBase::DrawData()
{
    for (int i = 0; i < GetCellCount(); ++i)
        DrawCell(i);
}

void TPricePanBase::DrawCellsIn(const QRegion& region)
{
    for (int i = 0; i < GetCellCount(); ++i)
        if (region.intersects(GetCellRect(i)))
            DrawCell(i);
}

void TPricePanBase::paintEvent(QPaintEvent* event)
{
    GuardedHandler(PricePanUnit, "Paint", [&] {
        QPainter painter(this);
        painter.setClipRegion(event->region());
        canvas_ = &painter;
        // Clears the pointer even when a cell's drawing throws; it runs before the painter is
        // destroyed, so canvas_ never dangles.
        const auto paintDone = qScopeGuard([this] { canvas_ = nullptr; });
        // Not every event paints cell 0; the grid form reads them at its cell (0, 0).
        ReadColors();
        DrawCellsIn(event->region());
        DrawFrame();
    });
}

bool TPricePanBase::MouseDown(QMouseEvent& event, bool doubleClick)
{
    SetRelaVisible(false);
    const QPoint at = event.position().toPoint();
    if (!doubleClick || !IsBotDataRow(MouseToCell(at.x(), at.y())))
        return true;
    return TPanelTabArea::DoubleClick(*this, *this);
}

void TPricePanBase::mousePressEvent(QMouseEvent* event)
{
    GuardedHandler(PricePanUnit, "MouseDown", [&] { (void)MouseDown(*event, false); });
}

void TPricePanBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press, so a double click runs MouseDown twice, first
    // with false and then with true.
    GuardedHandler(PricePanUnit, "MouseDown", [&] { (void)MouseDown(*event, true); });
}

void TPricePanBase::keyPressEvent(QKeyEvent* event)
{
    GuardedHandler(PricePanUnit, "KeyPress", [&] {
        // QWidget ignores the event here, which lets it go on to the parent although the panel
        // handles the key too.
        QWidget::keyPressEvent(event);
        KeyPress(event->key());
    });
}

}  // namespace GraphKit::PricePanels
