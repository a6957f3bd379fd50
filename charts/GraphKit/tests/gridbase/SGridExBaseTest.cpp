/*
 * Checks the base grid's caption fonts, its bare starting state, its visibility callback and that
 * mouse presses stop at it. The font test looks at the canvas through a probe subclass whose
 * fields mean something only once a paint has run, so its expectations follow a call to shot().
 * The other tests use the plain grid, alone or as the child of another widget.
 */
#include "GraphKit/gridbase/SGridExBase.h"

#include "GridTestSupport.h"
#include "PointerEvents.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace GraphKit {
namespace {

// Records the painter's font, pen and brush as the grid paints.
class FontProbe : public TSGridExBase {
public:
    QFont font;
    QColor pen;
    // Starts as a solid brush, so the expectation of NoBrush cannot pass unless a paint has run.
    Qt::BrushStyle brush = Qt::SolidPattern;

protected:
    void Paint(QPainter& painter) override
    {
        // The base has to paint first: the fields copy what it leaves on the canvas.
        TSGridExBase::Paint(painter);
        font = Canvas().font();
        pen = Canvas().pen().color();
        brush = Canvas().brush().style();
    }
};

TEST(SGridExBase, MiniCaptionFontIsKeptForTheCanvas)
{
    FontProbe grid;
    grid.SetMiniCaptionFont(ZorControl::clRed);
    showAt(grid, 100, 50);
    shot(grid);
    EXPECT_EQ(grid.font.family(), QStringLiteral("宋体"));
    EXPECT_EQ(grid.font.pointSize(), 9);
    EXPECT_FALSE(grid.font.bold() || grid.font.italic() || grid.font.underline() || grid.font.strikeOut());
    EXPECT_EQ(grid.pen, QColor(Qt::red));
    EXPECT_EQ(grid.brush, Qt::NoBrush);

    grid.SetNormalCaptionFont(ZorControl::clWhite);
    shot(grid);
    EXPECT_EQ(grid.font.pointSize(), 11);
}

TEST(SGridExBase, StartsWithoutLinesScrollBarsOrDefaultDrawing)
{
    TSGridExBase grid;
    EXPECT_FALSE(grid.GetDefaultDrawing());
    EXPECT_EQ(grid.GetOptions(), classlib::TGridOptions{});
    EXPECT_EQ(grid.GetGridLineWidth(), 0);
    EXPECT_EQ(grid.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid.frameShape(), QFrame::NoFrame);
}

TEST(SGridExBase, ReportsVisibilityChanges)
{
    QWidget parent;
    auto* grid = new TSGridExBase(&parent);
    parent.show();
    int reports = 0;
    // Set after the parent is shown, so that first show is not counted; hide and show then make 2.
    grid->OnVisibleChanged = [&](QObject* sender) {
        EXPECT_EQ(sender, grid);
        ++reports;
    };
    grid->hide();
    grid->show();
    EXPECT_EQ(reports, 2);
}

// Counts the presses that reach it.
class PressCounter : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

TEST(SGridExBase, KeepsItsClicksFromItsParent)
{
    PressCounter parent;
    auto* grid = new TSGridExBase(&parent);
    grid->setGeometry(0, 0, 100, 50);
    parent.show();
    GraphKitTest::clickAt(*grid->viewport(), {10, 10});
    // Qt's default double-click handler calls mousePressEvent, so a double click passed on to the
    // parent would be counted too.
    GraphKitTest::sendMouse(*grid->viewport(), QEvent::MouseButtonDblClick, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(parent.presses, 0);
}

}  // namespace
}  // namespace GraphKit
