// The frameless main window, its docked panels and its caption buttons, offscreen.
#include "host/CaptionButtons.h"
#include "host/MainWindow.h"
#include "host/SystemInfo.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ServiceFakes.h"
#include "ThemeFakes.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QStackedWidget>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ZorPlugInterface;
using host::MainWindow;
using servicefakes::Assigned;

namespace {

// A shown window, laid out.
class MainWindowTest : public testing::Test {
protected:
    // The size is fixed before the window is shown, so that the tests can reckon with 800 by 600.
    MainWindowTest()
    {
        window.resize(800, 600);
        window.show();
    }

    // The widget's place in the window.
    QRect placeOf(const QWidget* widget) const
    {
        // Mapped through all parents, since a panel or handle may lie in a nested widget whose own
        // coordinates start elsewhere.
        return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    }

    // The nested layouts settle through posted layout requests.
    void layOut() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }

    MainWindow window;
};

TEST_F(MainWindowTest, IsFramelessWithoutAMenuBarOrStatusBar)
{
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    // findChild searches the whole tree of children and creates nothing by looking.
    EXPECT_EQ(window.findChild<QMenuBar*>(), nullptr);
    EXPECT_EQ(window.findChild<QStatusBar*>(), nullptr);
}

TEST_F(MainWindowTest, PanelsDockAroundThePageArea)
{
    auto* menu = new QLabel(QStringLiteral("menu"));
    auto* status = new QLabel(QStringLiteral("status"));
    auto* information = new QLabel(QStringLiteral("information"));
    // Fixed sizes make the layout predictable: what the panels and the border do not take is left
    // to the page area.
    menu->setFixedHeight(60);
    status->setFixedHeight(24);
    information->setFixedWidth(90);
    window.dockPanel(menu, TDockSide::dsTop);
    window.dockPanel(status, TDockSide::dsBottom);
    window.dockPanel(information, TDockSide::dsRight);
    // A null panel must be ignored; the sums below would not come out if it took any room.
    window.dockPanel(nullptr, TDockSide::dsTop);
    layOut();

    const QRect pages = placeOf(window.pageArea());
    EXPECT_TRUE(menu->isVisible() && status->isVisible() && information->isVisible());
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so neighbours
    // without a gap differ by one. The same holds for right().
    EXPECT_EQ(placeOf(menu).bottom() + 1, pages.top());
    EXPECT_EQ(placeOf(menu).width(), window.width() - 2 * MainWindow::ResizeBorder) << "across the window";
    EXPECT_EQ(placeOf(status).top(), pages.bottom() + 1);
    EXPECT_EQ(placeOf(information).left(), pages.right() + 1);
    EXPECT_EQ(placeOf(information).top(), pages.top());
    EXPECT_EQ(placeOf(information).height(), pages.height());
    // With a height of 600 this is 516 less the two borders.
    EXPECT_EQ(pages.height(), window.height() - 2 * MainWindow::ResizeBorder - 60 - 24);

    // Docked again, a panel moves.
    window.dockPanel(status, TDockSide::dsTop);
    layOut();
    EXPECT_EQ(placeOf(status).top(), placeOf(menu).bottom() + 1) << "after the panels docked there before";
    EXPECT_EQ(placeOf(status).bottom() + 1, placeOf(window.pageArea()).top());
}

// The package frees its panel itself, before or after the window.
TEST(MainWindowPanels, ADockedPanelIsItsPackagesToFree)
{
    // A QPointer turns null when its object is deleted, so it shows after the window's end whether
    // the label survived.
    QPointer<QLabel> kept = new QLabel;
    QPointer<QLabel> freed = new QLabel;
    {
        MainWindow window;
        window.dockPanel(kept, TDockSide::dsTop);
        window.dockPanel(freed, TDockSide::dsBottom);
        // Deleted while still docked; the window must cope with the panel's absence when it is
        // destroyed itself.
        delete freed.data();
    }
    ASSERT_TRUE(kept);
    // A widget deletes its children with itself, so the window must have let go of the panel
    // before that.
    EXPECT_EQ(kept->parent(), nullptr);
    delete kept.data();
}

TEST_F(MainWindowTest, EdgesAndCornersResizeUnlessMaximised)
{
    const QList<QWidget*> handles = window.findChildren<QWidget*>(QStringLiteral("ResizeHandle"));
    // Four edges and four corners.
    ASSERT_EQ(handles.size(), 8);
    QMap<Qt::CursorShape, int> cursors;
    for (const QWidget* handle : handles) {
        EXPECT_TRUE(handle->isVisible());
        const QRect place = placeOf(handle);
        // The last column of a window 800 wide is 799, hence the - 1.
        EXPECT_TRUE(place.left() == 0 || place.top() == 0 || place.right() == window.width() - 1
                    || place.bottom() == window.height() - 1)
            << "along an edge";
        EXPECT_TRUE(place.width() == MainWindow::ResizeBorder || place.height() == MainWindow::ResizeBorder);
        ++cursors[handle->cursor().shape()];
    }
    // Two handles for each cursor: top and bottom, left and right, and the two pairs of opposite
    // corners.
    EXPECT_EQ(cursors, (QMap<Qt::CursorShape, int>{
                           {Qt::SizeVerCursor, 2}, {Qt::SizeHorCursor, 2}, {Qt::SizeFDiagCursor, 2}, {Qt::SizeBDiagCursor, 2}}));

    // A maximised window hides its handles, and the same ones must come back with the normal size.
    window.showMaximized();
    for (const QWidget* handle : handles)
        EXPECT_FALSE(handle->isVisible());
    window.showNormal();
    for (const QWidget* handle : handles)
        EXPECT_TRUE(handle->isVisible());
}

// The system information docks through the window and says so in the log.
TEST(SystemInfoDocking, DocksThroughTheMainWindow)
{
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    // In place before the panel is docked, so that the log line reaches the recorder.
    Assigned<IDebugServers> assigned(DebugServers, debug);
    MainWindow window;
    host::SystemInfo info(&window);
    // The log line names the plug-in set here, so this comes before DockPanel.
    info.SetCurPlugInName(QStringLiteral("L2MainMenu"));
    auto* panel = new QLabel;
    info.DockPanel(panel, TDockSide::dsTop);
    EXPECT_EQ(panel->window(), &window);
    EXPECT_EQ(debug->lines(), QStringList{QStringLiteral("Docked the panel of L2MainMenu at the top of the main window")});
}

// Each picture a strip of the name's colour, one name's file undecodable.
class StripImages : public themefakes::FakeImageSet {
public:
    void AssignImage(const QString& name, QImage& target) override
    {
        // Tested before the colours, so a broken name throws even though it has a colour.
        if (name == broken)
            throw std::runtime_error("not a bitmap");
        // An unknown name leaves the target as it was, which is how a missing picture looks to the
        // caller.
        if (!colours.contains(name))
            return;
        // Four frames of 28 by 20 side by side.
        target = QImage(112, 20, QImage::Format_RGB32);
        target.fill(colours.value(name));
    }

    QMap<QString, QColor> colours{{"CaptionBtnClose", Qt::red},
                                  {"CaptionBtnMaximise", Qt::green},
                                  {"CaptionBtnMinimise", Qt::blue},
                                  {"CaptionBtnRestore", Qt::yellow}};
    QString broken;
};

// Close, maximise, minimise, restore: side by side from the right end, the
// restore button where the maximise button is.
TEST(CaptionButtons, AreTheThemesStripsInTheSkinsOrder)
{
    StripImages images;
    const std::vector<TCaptionButtonDef> buttons = host::CaptionButtonsOf(&images);
    ASSERT_EQ(buttons.size(), 4u);
    // The distances grow by one frame, 112 / 4 = 28: 30, 58, 86. Restore shares both kind and
    // place with maximise.
    const struct {
        QColor colour;
        int kind;
        int x;
    } expected[] = {{Qt::red, 0, 30}, {Qt::green, 1, 58}, {Qt::blue, 2, 86}, {Qt::yellow, 1, 58}};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        const TCaptionButtonDef& button = buttons[i];
        EXPECT_EQ(button.strip.size(), QSize(112, 20));
        EXPECT_EQ(button.strip.pixelColor(5, 5), expected[i].colour);
        EXPECT_EQ(button.frameCount, 4);
        EXPECT_EQ(button.kind, expected[i].kind);
        EXPECT_EQ(button.anchor, TCaptionButtonDef::fromRight);
        EXPECT_EQ(button.x, expected[i].x);
        EXPECT_EQ(button.y, 5);
        // The distance runs from the right end to the button's left edge, so it must be at least
        // the button's width: at 30, a button 28 wide ends 2 before the end.
        EXPECT_GE(button.x, button.strip.width() / button.frameCount) << "the button lies within the caption";
    }
}

TEST(CaptionButtons, AMissingOrBrokenPictureLeavesItsStripEmpty)
{
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    Assigned<IDebugServers> assigned(DebugServers, debug);
    StripImages images;
    // Two different failures: minimise is simply not there, while close throws when it is asked
    // for.
    images.colours.remove(QStringLiteral("CaptionBtnMinimise"));
    images.broken = QStringLiteral("CaptionBtnClose");
    const std::vector<TCaptionButtonDef> buttons = host::CaptionButtonsOf(&images);
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_TRUE(buttons[0].strip.isNull());
    EXPECT_FALSE(buttons[1].strip.isNull());
    EXPECT_TRUE(buttons[2].strip.isNull());
    // Only the thrown error is logged, with its text; the missing picture passes silently. Neither
    // keeps the other buttons from being made.
    EXPECT_EQ(debug->lines(), QStringList{QStringLiteral("The caption button CaptionBtnClose has no picture: not a bitmap")});

    // Without an image set there are still four buttons with their places, only without pictures.
    const std::vector<TCaptionButtonDef> withoutTheme = host::CaptionButtonsOf(nullptr);
    ASSERT_EQ(withoutTheme.size(), 4u);
    EXPECT_TRUE(withoutTheme[3].strip.isNull());
    EXPECT_EQ(withoutTheme[3].x, 58);
}

// The system information hands out the current theme's buttons.
TEST(CaptionButtons, ComeFromTheCurrentTheme)
{
    auto theme = std::make_shared<themefakes::FakeTheme>();
    auto images = std::make_shared<StripImages>();
    theme->images = images;
    palettehub::ColorThemeServices.set(theme);
    // No main window is needed to hand out the buttons.
    host::SystemInfo info(nullptr);
    const std::vector<TCaptionButtonDef> buttons = info.GetCaptionButtons();
    // The theme is global, so it is taken back before the first ASSERT, which could leave the test
    // early and pass the theme on to later tests.
    palettehub::ColorThemeServices.reset();
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[2].strip.pixelColor(0, 0), QColor(Qt::blue));
}

}  // namespace
