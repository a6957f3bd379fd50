/*
 * Exercises the graph root class through a subclass whose operations are empty or just count
 * calls, and the free function that draws blended lines. The tests cover the lifetime and lock of
 * the shared data module, the limits of the setters, the corner buttons, the mine boxes and the
 * choice of theme kind. Painting is checked by reading single pixels from small images. Theme
 * colours come from a global service, which a Theme object fills and empties again.
 */
#include "GraphKit/graphbase/GraphBase.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/types/ChartGlobals.h"

#include "DataCentreFixture.h"

#include "ThemeFakes.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace GraphKit;
using namespace graphkittest;

// The root class with every abstract operation empty.
class TPlainGraph : public TGraphBase {
public:
    using TGraphBase::TGraphBase;
    void SetData() override {}
    void SetTech() override {}
    // Counts calls so that a test can tell whether a setter really asked for a new layout.
    void ChangeLayout() override { ++layouts; }
    bool GetDragFlyData() override { return false; }
    void Draw() override { ++draws; }
    void MoveUp(Qt::KeyboardModifiers, int) override {}
    void MoveDown(Qt::KeyboardModifiers, int) override {}
    void EndKey() override {}
    void HomeKey() override {}
    void ReturnDownKey() override {}
    void MouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) override {}
    void MouseMove(QObject*, Qt::KeyboardModifiers, int, int) override {}
    void MouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) override {}
    void DblClick(QObject*, int, int) override {}
    void DragFlyDataCancel() override {}

    int layouts = 0;
    int draws = 0;
};

// A theme whose colour set the test fills.
struct Theme {
    // The member fake is initialised before this body runs, although it is declared further down.
    Theme() { palettehub::ColorThemeServices.set(fake); }
    // The service is global, so without the reset the fake colours would reach later tests.
    ~Theme() { palettehub::ColorThemeServices.reset(); }
    std::shared_ptr<themefakes::FakeTheme> fake = std::make_shared<themefakes::FakeTheme>();
};

QRgb pixel(const QImage& image, int x, int y)
{
    // Drops the alpha byte, so colours compare as plain 0xRRGGBB values.
    return image.pixel(x, y) & 0xFFFFFF;
}

TEST(GraphBaseTest, TheDataModuleIsMadeOnTheFirstCodeChangeAndLivesWhileAGraphHoldsIt)
{
    const DataCentre centre(false);
    ASSERT_EQ(MinuteGraphDM(), nullptr);
    // Held by pointer so that it can be destroyed while the second graph is still alive.
    // Constructing graphs does not make the module; the first SetCodeNum does.
    auto first = std::make_unique<TPlainGraph>(nullptr, Pufa);
    TPlainGraph second(nullptr, PingAn);
    EXPECT_EQ(MinuteGraphDM(), nullptr);

    first->SetCodeNum(Pufa);
    ASSERT_NE(MinuteGraphDM(), nullptr);
    // Slot 0 holds the code of the graph that changed last: Pufa here, PingAn after the second
    // graph's call.
    EXPECT_EQ(MinuteGraphDM()->GetCodeNum(0), Pufa);
    second.SetCodeNum(PingAn);
    first.reset();  // the first graph goes while the second still draws
    ASSERT_NE(MinuteGraphDM(), nullptr);
    EXPECT_EQ(MinuteGraphDM()->GetCodeNum(0), PingAn);
}

TEST(GraphBaseTest, UnderTheModuleLockACodeChangeLeavesSlotZeroButTellsItsListener)
{
    const DataCentre centre(false);
    TPlainGraph graph(nullptr, Pufa);
    graph.SetCodeNum(Pufa);
    std::vector<int> told;
    graph.OnAfterCodeNumChanged = [&](QObject*, std::int32_t code) { told.push_back(code); };
    graph.CursorPos = 7;

    // The lock protects only the module's slot. The graph still takes the new code, remembers the
    // old one, moves its cursor from 7 back to 0 and calls its listener.
    MinuteGraphDM()->SetLock(1);
    graph.SetCodeNum(PingAn);

    EXPECT_EQ(graph.CodeNum, PingAn);
    EXPECT_EQ(graph.PrevCodeNum, Pufa);
    EXPECT_EQ(graph.CursorPos, 0);
    EXPECT_EQ(told, std::vector<int>{PingAn});
    EXPECT_EQ(MinuteGraphDM()->GetCodeNum(0), Pufa);
    MinuteGraphDM()->SetLock(0);
}

TEST(GraphBaseTest, SettersKeepTheirBounds)
{
    TPlainGraph graph(nullptr, Pufa);
    EXPECT_EQ(graph.Margin, (std::array<int, 4>{60, 20, 60, 22}));
    graph.SetBoundsRect({0, 0, 400, 300});
    EXPECT_EQ(graph.layouts, 1);
    // Setting the same bounds again must not cause another layout.
    graph.SetBoundsRect({0, 0, 400, 300});
    EXPECT_EQ(graph.layouts, 1);

    graph.SetHeightMajor(1000);
    // The height is capped at what the margins leave: 300 - 20 - 22 = 258.
    EXPECT_EQ(graph.HeightMajor, 258);
    graph.SetMinuteGraphDays(0);
    EXPECT_EQ(graph.MinuteGraphDays, 1);
    EXPECT_THROW(graph.SetMargin(4, 1), std::out_of_range);
    EXPECT_THROW(static_cast<void>(graph.GetMargin(-1)), std::out_of_range);

    // Index 5 is the last slot. Outside the range the setter does nothing and the getter returns
    // an empty string, whereas the margin functions throw.
    graph.SetMultStock(6, QStringLiteral("1"));
    graph.SetMultStock(5, QStringLiteral("600000"));
    EXPECT_EQ(graph.GetMultStock(5), QStringLiteral("600000"));
    EXPECT_EQ(graph.GetMultStock(6), QString());
    EXPECT_EQ(graph.GetMultStock(-1), QString());

    graph.SetIsMajor(false);
    EXPECT_EQ(graph.DataIndex, 1);
    graph.SetActive(true);
    // The counter covers the whole test, so none of the setters above has painted.
    EXPECT_EQ(graph.draws, 1);
}

// Nine 10 x 10 icons, each filled with its own colour.
struct DockGraph {
    DockGraph()
    {
        for (int i = 0; i < 9; ++i) {
            QImage icon(10, 10, QImage::Format_RGB32);
            // The red part grows with the index, so one pixel tells which icon was drawn.
            icon.fill(QColor(i * 20, 100, 200));
            icons.push_back(icon);
        }
        canvas.fill(Qt::black);
        graph.SetDockIconList(&icons);
        graph.SetBoundsRect({0, 0, 200, 100});
    }

    std::vector<QImage> icons;
    QImage canvas{200, 100, QImage::Format_RGB32};
    // Members are built in this order and destroyed in reverse, so the graph goes before its
    // painter and the painter ends before its image is freed.
    QPainter painter{&canvas};
    TPlainGraph graph{&painter, Pufa};
};

TEST(GraphBaseTest, DockButtonsSitInTheTopRightCorner)
{
    DockGraph dock;
    // Two icons of 10 pixels with 4 between them take columns 171 to 180 and 185 to 194, which
    // leaves 5 columns free at the right edge.
    EXPECT_EQ(dock.graph.DockBtnRect, QRect(QPoint(200 - 29, 1), QPoint(194, 11)));
    EXPECT_EQ(dock.graph.DockBotRect, QRect(QPoint(-1, 24), QPoint(14, 99)));

    dock.graph.SetDockBtnType({dbtL2Bot});
    dock.graph.DrawDockBtn(0, 0);
    // With dbtL2Bot alone nothing is painted in this corner, and the canvas stays black.
    EXPECT_EQ(pixel(dock.canvas, 171, 1), 0U);

    dock.graph.SetDockBtnType({dbtL1});
    dock.graph.IsL2 = true;
    EXPECT_TRUE(dock.graph.HotDockBtnZoom(172, 5));
    EXPECT_FALSE(dock.graph.HotDockBtnL1L2(172, 5));
    EXPECT_TRUE(dock.graph.HotDockBtnL1L2(190, 5));
    // The pointer position picks the icons. At (172, 5) it is over the first button only, so zoom
    // gets its hot icon while the second button keeps its plain one.
    dock.graph.DrawDockBtn(172, 5);
    EXPECT_EQ(pixel(dock.canvas, 171, 1), dock.icons[6].pixel(0, 0) & 0xFFFFFF);  // hot zoom
    EXPECT_EQ(pixel(dock.canvas, 185, 1), dock.icons[3].pixel(0, 0) & 0xFFFFFF);  // to level 1
}

TEST(GraphBaseTest, MinesRecordTheirHitBoxes)
{
    DockGraph dock;
    // The two images differ in width and height, so a box shows which image's size it was given.
    QImage red(8, 6, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage green(5, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    dock.graph.SetMineRed(red);
    dock.graph.SetMineGreen(green);

    // Each picture starts 3 pixels left of the given x: 50 becomes column 47 and 80 becomes 77.
    EXPECT_TRUE(dock.graph.DrawMineFlag(50, true, 0, 0, 4, 11));
    EXPECT_TRUE(dock.graph.DrawMineFlag(80, false, 0, 0, 4, 12));

    EXPECT_EQ(dock.graph.MineX, (std::vector<int>{50, 80}));
    ASSERT_EQ(dock.graph.Mines.size(), 2U);
    EXPECT_EQ(dock.graph.Mines[0].Right, 47 + 8);  // a price mine takes the red size
    EXPECT_EQ(dock.graph.Mines[0].Index, 11);
    EXPECT_EQ(dock.graph.Mines[1].Bottom, 32 + 4);
    // Picture and box use different images: the first mine is painted green with a box 8 wide, the
    // red width, and the second is painted red with a box 4 high, the green height.
    EXPECT_EQ(pixel(dock.canvas, 47, 32), QColor(Qt::green).rgb() & 0xFFFFFF);
    EXPECT_EQ(pixel(dock.canvas, 77, 32), QColor(Qt::red).rgb() & 0xFFFFFF);
}

TEST(GraphBaseTest, TheThemeKindFollowsTheCodeColourFirst)
{
    Theme theme;
    TPlainGraph graph(nullptr, Pufa);
    theme.fake->colors->colors[QStringLiteral("Backgd")] = 0;
    EXPECT_EQ(graph.NowtThemeColorType(), tctBlack);
    // The code colour is tested before the background, so this gives tctBlue although Backgd is
    // still black.
    graph.ThemeColors.CodeNum = 0xC86E00;
    EXPECT_EQ(graph.NowtThemeColorType(), tctBlue);
    graph.ThemeColors.CodeNum = 0;
    theme.fake->colors->colors[QStringLiteral("Backgd")] = 0xFFFFFF;
    EXPECT_EQ(graph.NowtThemeColorType(), tctRed);
}

struct LineCanvas {
    explicit LineCanvas(int penWidth = 1)
    {
        // Theme background and image are both black, so a blend towards the background gives plain
        // greys that are easy to predict.
        theme.fake->colors->colors[QStringLiteral("Backgd")] = 0x000000;
        image.fill(Qt::black);
        painter.setPen(QPen(QColor(255, 255, 255), penWidth));
    }
    Theme theme;
    QImage image{40, 40, QImage::Format_RGB32};
    QPainter painter{&image};
};

TEST(GraphBaseTest, AntialiasedLinesBlendTheirTwoPixelsTowardsTheBackground)
{
    LineCanvas canvas;
    QPoint pen(2, 2);
    // The pen is passed by reference and ends up at the target, so the next call continues from
    // there.
    AntialiasedLineTo(canvas.painter, pen, 22, 12);  // half a pixel down per step
    EXPECT_EQ(pen, QPoint(22, 12));
    EXPECT_EQ(pixel(canvas.image, 2, 2), 0xFFFFFFU);
    EXPECT_EQ(pixel(canvas.image, 22, 12), 0xFFFFFFU);
    // At x = 3 the ideal line lies half-way between rows 2 and 3.
    const int upper = qRed(canvas.image.pixel(3, 2));
    const int lower = qRed(canvas.image.pixel(3, 3));
    EXPECT_NEAR(upper, 128, 2);
    EXPECT_NEAR(lower, 128, 2);
    // The two weights complement each other: half of 255 goes to each row, and the sum stays
    // within one of full white.
    EXPECT_NEAR(upper + lower, 255, 1);
    EXPECT_EQ(pixel(canvas.image, 3, 5), 0U);
}

TEST(GraphBaseTest, AxisAndDiagonalLinesAreSolid)
{
    LineCanvas canvas;
    QPoint pen(5, 30);
    AntialiasedLineTo(canvas.painter, pen, 25, 30);
    AntialiasedLineTo(canvas.painter, pen, 25, 10);
    AntialiasedLineTo(canvas.painter, pen, 5, 30);  // back along a diagonal
    // The first two probes lie on the horizontal and the vertical line, the last two on the
    // diagonal, where x + y is 35. The pixel just below the diagonal stays black, so no blending
    // took place.
    for (const QPoint probe : {QPoint(15, 30), QPoint(25, 20), QPoint(15, 20), QPoint(6, 29)})
        EXPECT_EQ(pixel(canvas.image, probe.x(), probe.y()), 0xFFFFFFU) << probe.x() << ',' << probe.y();
    EXPECT_EQ(pixel(canvas.image, 15, 21), 0U);
}

TEST(GraphBaseTest, ALineToAFarPointDrawsOnlyWhatTheCanvasShows)
{
    LineCanvas canvas;
    QPoint pen(0, 0);
    // The coordinates still fit in an int, but walking two billion steps would take far too long,
    // so the line has to be cut to the 40 x 40 canvas first.
    AntialiasedLineTo(canvas.painter, pen, 2'000'000'000, 1'000'000'000);  // half a pixel down per step
    EXPECT_EQ(pen, QPoint(2'000'000'000, 1'000'000'000));
    // The ideal row at x = 20 is 10. Both neighbouring rows are added up because cutting the line
    // may shift a little of the weight to row 9.
    EXPECT_GT(qRed(canvas.image.pixel(20, 10)) + qRed(canvas.image.pixel(20, 9)), 200);
    EXPECT_EQ(pixel(canvas.image, 20, 30), 0U);

    QPoint away(-1'000'000, 5);
    AntialiasedLineTo(canvas.painter, away, -1'000'000, 3'000'000);  // never on the canvas
    EXPECT_EQ(pixel(canvas.image, 0, 20), 0U);
}

TEST(GraphBaseTest, AWidePenFillsABandAcrossTheLine)
{
    LineCanvas canvas(3);
    QPoint pen(2, 20);
    AntialiasedLineTo(canvas.painter, pen, 30, 24);
    // The line falls 4 rows over 28 columns, so at x = 16 its centre is 20 + 14 * 4 / 28 = 22. A
    // pen 3 wide then fills rows 21 to 23 completely.
    EXPECT_EQ(pixel(canvas.image, 16, 22), 0xFFFFFFU);
    EXPECT_EQ(pixel(canvas.image, 16, 21), 0xFFFFFFU);
    EXPECT_EQ(pixel(canvas.image, 16, 23), 0xFFFFFFU);
    EXPECT_EQ(pixel(canvas.image, 16, 30), 0U);
}

}  // namespace
