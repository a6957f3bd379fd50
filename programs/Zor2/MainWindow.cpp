/*
 * Builds a frameless window from nested layouts: a top area, then a row with the page stack and
 * the right area beside it, then a bottom area, all set inside a grid of resize handles. Widgets
 * come in from outside through showPage and dockPanel. Docked panels are also noted in docked_,
 * which the destructor goes through to let them go. Changes of the window state reach changeEvent,
 * which shows or hides the handles.
 */
#include "host/MainWindow.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QWindow>

namespace host {
namespace {

using ZorPlugInterface::TDockSide;

// The corners are tested first because a corner also contains the top or bottom edge: TopEdge |
// LeftEdge would otherwise fall through to the vertical cursor.
Qt::CursorShape cursorOf(Qt::Edges edges)
{
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
        return Qt::SizeBDiagCursor;
    return edges & (Qt::TopEdge | Qt::BottomEdge) ? Qt::SizeVerCursor : Qt::SizeHorCursor;
}

// A strip along an edge or a corner of the frameless window: pressing it
// lets the window system resize the window by those edges.
class ResizeHandle : public QWidget {
public:
    ResizeHandle(Qt::Edges edges, QWidget* parent) : QWidget(parent), edges_(edges)
    {
        setObjectName(QStringLiteral("ResizeHandle"));
        setCursor(cursorOf(edges));
        // A corner has both flags and becomes a fixed square, while a side fixes only its
        // thickness and stretches along the window.
        const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
        const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
        if (vertical)
            setFixedHeight(MainWindow::ResizeBorder);
        if (horizontal)
            setFixedWidth(MainWindow::ResizeBorder);
    }

    Qt::Edges edges() const { return edges_; }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        QWindow* handle = window()->windowHandle();
        // The native handle is null until the window has been created, and startSystemResize
        // answers false where the platform can't do it. The press is then ignored, so it goes on
        // to the parent widget.
        if (event->button() == Qt::LeftButton && handle && handle->startSystemResize(edges_))
            event->accept();
        else
            event->ignore();
    }

private:
    const Qt::Edges edges_;
};

// The layout has no parent yet: the caller must add it to another layout or set it on a widget,
// which then owns it.
QBoxLayout* bareLayout(QBoxLayout::Direction direction)
{
    auto* layout = new QBoxLayout(direction);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

}  // namespace

MainWindow::MainWindow()
    : pageArea_(new QStackedWidget),
      top_(bareLayout(QBoxLayout::TopToBottom)),
      bottom_(bareLayout(QBoxLayout::TopToBottom)),
      right_(bareLayout(QBoxLayout::LeftToRight))
{
    setWindowTitle(QStringLiteral("Zor2"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);

    auto* contents = new QWidget;
    QBoxLayout* column = bareLayout(QBoxLayout::TopToBottom);
    QBoxLayout* middle = bareLayout(QBoxLayout::LeftToRight);
    // The stretch of 1 gives the page area the spare width, so the right area takes just what its
    // panels ask for. The middle row gets the spare height below in the same way.
    middle->addWidget(pageArea_, 1);
    middle->addLayout(right_);
    column->addLayout(top_);
    column->addLayout(middle, 1);
    column->addLayout(bottom_);
    contents->setLayout(column);
    setCentralWidget(framed(contents));
}

// Runs before the base class deletes the child widgets, so a panel detached here survives. A panel
// already deleted reads as null through its QPointer, and one that has since moved to another
// window is left where it is.
MainWindow::~MainWindow()
{
    for (const QPointer<QWidget>& panel : docked_) {
        if (panel && panel->window() == this)
            panel->setParent(nullptr);
    }
}

// The contents in the middle of a 3 x 3 grid whose other cells are the handles.
QWidget* MainWindow::framed(QWidget* contents)
{
    auto* frame = new QWidget;
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const Qt::Edges rows[] = {Qt::TopEdge, {}, Qt::BottomEdge};
    const Qt::Edges columns[] = {Qt::LeftEdge, {}, Qt::RightEdge};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Row 0, column 2 gives TopEdge | RightEdge, a corner; row 1, column 0 gives LeftEdge
            // alone; row 1, column 1 gives no edge, which marks the cell for the contents.
            const Qt::Edges edges = rows[row] | columns[column];
            if (edges == Qt::Edges()) {
                grid->addWidget(contents, row, column);
                continue;
            }
            // The frame owns the handle as its parent; resizeHandles_ merely borrows the pointer
            // for showResizeHandles.
            auto* handle = new ResizeHandle(edges, frame);
            grid->addWidget(handle, row, column);
            resizeHandles_.push_back(handle);
        }
    }
    return frame;
}

void MainWindow::showPage(QWidget* page)
{
    if (!page)
        return;
    // Adding a page makes the stack its parent, so this is done once; later calls just switch to
    // it.
    if (pageArea_->indexOf(page) < 0)
        pageArea_->addWidget(page);
    pageArea_->setCurrentWidget(page);
    page->show();
}

QBoxLayout* MainWindow::areaOf(TDockSide side) const
{
    switch (side) {
    case TDockSide::dsTop:
        return top_;
    case TDockSide::dsBottom:
        return bottom_;
    case TDockSide::dsRight:
        return right_;
    }
    return top_;
}

void MainWindow::dockPanel(QWidget* panel, TDockSide side)
{
    if (!panel)
        return;
    // Taking the panel out of its old area first means that docking again on the same side moves
    // it behind the others there.
    for (QBoxLayout* area : {top_, bottom_, right_})
        area->removeWidget(panel);
    // Also drops the entries of panels deleted meanwhile, so the list doesn't grow with dead
    // pointers and holds this panel once.
    std::erase_if(docked_, [panel](const QPointer<QWidget>& known) { return !known || known == panel; });
    areaOf(side)->addWidget(panel);
    docked_.emplace_back(panel);
    panel->show();
}

void MainWindow::changeEvent(QEvent* event)
{
    // The new state is already in place when this event arrives. Hidden handles take no room in
    // the grid, so the contents of a maximised or full-screen window reach the screen's edges.
    if (event->type() == QEvent::WindowStateChange)
        showResizeHandles(!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
    QMainWindow::changeEvent(event);
}

void MainWindow::showResizeHandles(bool shown)
{
    for (QWidget* handle : resizeHandles_)
        handle->setVisible(shown);
}

}  // namespace host
