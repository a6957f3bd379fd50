#include "GraphKit/hintwindow/HintInstaller.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QWidget>

namespace {

using namespace GraphKit;

// A control with a tool-tip and a host handler that picks the style for it.
class HintInstallerTest : public ::testing::Test {
protected:
    HintInstallerTest()
    {
        control.setToolTip(QStringLiteral("Title\tbody"));
        control.resize(100, 40);
        control.show();
    }
    ~HintInstallerTest() override { G_ZorHintWinType = hwtNormal; }

    bool askForHint() { return askForHint(control); }
    static bool askForHint(QWidget& widget)
    {
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), QPoint(300, 200));
        return QApplication::sendEvent(&widget, &event);
    }

    TZorHintWinType style = hwtMine;
    std::vector<QWidget*> asked;
    TZorHintInstaller installer{[this](QWidget& hinted) {
        asked.push_back(&hinted);
        G_ZorHintWinType = style;
    }};
    QWidget control;
};

TEST_F(HintInstallerTest, ShowsTheToolTipInTheHintWindowInTheHostsStyle)
{
    askForHint();
    EXPECT_EQ(asked, std::vector<QWidget*>{&control});
    EXPECT_TRUE(installer.Window().isVisible());
    EXPECT_EQ(installer.Window().Caption(), "Title\tbody");
    // the two-part style sits 8 pixels right of and 26 below the usual place under the pointer
    EXPECT_EQ(installer.Window().geometry().topLeft(), QPoint(308, 200 + TZorHintInstaller::CursorMargin + 26));
}

TEST_F(HintInstallerTest, BalloonStyleShowsNothing)
{
    style = hwtBalloon;
    askForHint();
    EXPECT_FALSE(installer.Window().isVisible());
}

TEST_F(HintInstallerTest, PressEndsTheHint)
{
    askForHint();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(305, 205), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&control, &press);
    EXPECT_FALSE(installer.Window().isVisible());
}

// Qt passes a tool-tip request that a widget leaves unhandled on to its parent.
TEST_F(HintInstallerTest, AChildWithoutToolTipShowsItsParentsHint)
{
    QWidget child(&control);
    child.show();
    askForHint(child);
    EXPECT_EQ(asked, std::vector<QWidget*>{&control});
    EXPECT_TRUE(installer.Window().isVisible());
    EXPECT_EQ(installer.Window().Caption(), "Title\tbody");
}

}  // namespace
