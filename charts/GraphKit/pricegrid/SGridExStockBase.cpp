/*
 * Routes paint, mouse and key events of a grid-form price panel to the string grid, the shared tab
 * area and the panel itself. A cell is drawn by the grid first, then offered to the tab area, then
 * handed to the panel's DrawPanelCell, so later steps paint over earlier ones. Press and double
 * click both end in the virtual MouseDown, whose result tells an extending panel whether it still
 * exists.
 */
#include "GraphKit/pricegrid/SGridExStockBase.h"

#include "GraphKit/gridbase/detail/GuardedHandler.h"
#include "GraphKit/pricepanel/PanelForm.h"
#include "GraphKit/pricepanel/PanelTabArea.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <optional>

namespace GraphKit::GridPanels {

namespace {

constexpr const char* GridPanelUnit = "unTSGridExStockBase";

}  // namespace

TSGridExStockBase::TSGridExStockBase(QWidget* parent) : TSGridExBase(parent), TPanelFeed(GridForm)
{
    SetColor(Qt::black);
}

TSGridExStockBase::~TSGridExStockBase() = default;

// Turns a view into the matching question to the panel; a view outside these five answers false
// and leaves rect as it was.
bool TSGridExStockBase::CheckDrawView(TTabView view, int col, int row, QRect& rect) const
{
    switch (view) {
    case TTabView::Deal: return CheckDrawDeal(col, row, rect);
    case TTabView::StockGraph: return CheckDrawGraphStock(col, row, rect);
    case TTabView::IndexGraph: return CheckDrawGraphIndex(col, row, rect);
    case TTabView::Finance: return CheckDrawFina(col, row, rect);
    case TTabView::Notice: return CheckDrawInfo(col, row, rect);
    default: return false;
    }
}

void TSGridExStockBase::DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    GuardedHandler(GridPanelUnit, "DrawCell", [&] {
        TSGridExBase::DrawCell(col, row, rect, state);
        // The control form reads them at the start of each paint event instead.
        if (col == 0 && row == 0)
            ReadColors();
        // Just the yes or no of this check is used: the tab area gets the cell's own rectangle, or
        // nullopt outside, and can ask for the full area through the callback.
        QRect area;
        const bool inArea = CheckTabClientArean(col, row, area);
        TPanelTabArea::DrawCell(Canvas(), *this, inArea ? std::optional(rect) : std::nullopt, PanelColor(),
                                [&](TTabView view, QRect& at) { return CheckDrawView(view, col, row, at); });
        DrawPanelCell(col, row, rect);
    });
}

ZorControl::TColor TSGridExStockBase::PanelColor() const { return ZorControl::tcolorOf(GetColor()); }

bool TSGridExStockBase::MouseDown(QMouseEvent& event, bool doubleClick)
{
    if (doubleClick)
        TSGridExBase::mouseDoubleClickEvent(&event);
    else
        TSGridExBase::mousePressEvent(&event);
    SetRelaVisible(false);
    const QPoint at = event.position().toPoint();
    const classlib::TGridCoord cell = MouseToCell(at.x(), at.y());
    // IsBotDataRow takes the row first, unlike the CheckDraw methods. A single press, or a double
    // click off the tab area, ends here with true.
    if (!doubleClick || cell.X < 0 || !IsBotDataRow(cell.Y, cell.X))
        return true;
    return TPanelTabArea::DoubleClick(*this, *this);
}

void TSGridExStockBase::mousePressEvent(QMouseEvent* event)
{
    GuardedHandler(GridPanelUnit, "MouseDown", [&] { (void)MouseDown(*event, false); });
}

void TSGridExStockBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    GuardedHandler(GridPanelUnit, "MouseDown", [&] { (void)MouseDown(*event, true); });
}

void TSGridExStockBase::keyPressEvent(QKeyEvent* event)
{
    GuardedHandler(GridPanelUnit, "KeyPress", [&] {
        TSGridExBase::keyPressEvent(event);
        KeyPress(event->key());
    });
}

}  // namespace GraphKit::GridPanels
