// The outlook bar: header and client rectangles, the hosted controls, the
// selection through clicks, vetoes, visibility and deletion, and items bound
// to actions.
#include "StatusBarL2/controls/ZorOutlookBar.h"
#include "StatusBarL2/controls/detail/OutlookLayout.h"

#include "MouseEvents.h"
#include "ServiceFakes.h"
#include "TestFont.h"

#include <QAction>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace StatusBarL2;
using namespace StatusBarL2Test;

// One arrangement of headers with its expected rectangles. The lists visible and headerTops run in
// parallel, and selected counts hidden sections too, so it is an index into both lists.
struct LayoutCase {
    std::vector<bool> visible;
    int selected;
    std::vector<int> headerTops;  // -1 for a hidden header
    QRect client;
    QRect hosted;
};

class OutlookLayout : public testing::TestWithParam<LayoutCase> {};

// A bar of 100 x 300: client rectangle (1, 1, 99, 299), and the class
// library's client height is its bottom edge, 299; headers 20 high.
TEST_P(OutlookLayout, HeadersUpToTheSelectedOneStandAtTheTopTheOthersAtTheBottom)
{
    const LayoutCase& c = GetParam();
    const TOutlookLayout layout = layoutOutlookHeaders(QRect(1, 1, 98, 298), 20, c.visible, c.selected);
    ASSERT_EQ(layout.headers.size(), c.headerTops.size());
    for (std::size_t i = 0; i < c.headerTops.size(); ++i)
        EXPECT_EQ(layout.headers[i], c.headerTops[i] < 0 ? QRect(-1, -1, 0, 0) : QRect(1, c.headerTops[i], 98, 20))
            << i;
    EXPECT_EQ(layout.selectedClient, c.client);
    int upTo = 0;
    int after = 0;
    // Counts only visible headers, the selected one among those at the top. For {false, true,
    // true} with section 2 selected this gives 2 and 0, so the control starts at 2 * 20 = 40 and
    // is 299 - 40 = 259 high.
    for (std::size_t i = 0; i < c.visible.size(); ++i)
        (int(i) <= c.selected ? upTo : after) += c.visible[i] ? 1 : 0;
    EXPECT_EQ(hostedControlRect(100, 299, 20, upTo, after), c.hosted);
}

INSTANTIATE_TEST_SUITE_P(
    All, OutlookLayout,
    testing::Values(
        // Headers 1-21 and 21-41, the client area 41-279, the last header 279-299; the
        // control at (0, 40), 100 wide and 299 - 20 - 40 = 239 high.
        LayoutCase{{true, true, true}, 1, {1, 21, 279}, {1, 41, 98, 238}, {0, 40, 100, 239}},
        LayoutCase{{true, true, true}, 0, {1, 259, 279}, {1, 21, 98, 238}, {0, 20, 100, 239}},
        LayoutCase{{true, true, true}, 2, {1, 21, 41}, {1, 61, 98, 238}, {0, 60, 100, 239}},
        LayoutCase{{false, true, true}, 2, {-1, 1, 21}, {1, 41, 98, 258}, {0, 40, 100, 259}},
        LayoutCase{{true, false, true}, 0, {1, -1, 279}, {1, 21, 98, 258}, {0, 20, 100, 259}},
        LayoutCase{{true}, 0, {1}, {1, 21, 98, 278}, {0, 20, 100, 279}}));

// A bar of 100 x 300 with three sections, each hosting a control.
class OutlookBarTest : public testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::useTestFont(); }

    OutlookBarTest()
    {
        bar.SetButtonFont(testsupport::testFont(9));
        for (int i = 0; i < 3; ++i)
            bar.Add().SetCaption(QStringLiteral("Section %1").arg(i));
        // The controls are members of the fixture and not allocated singly, which is why the
        // destructor has to take them back from the bar.
        for (int i = 0; i < 3; ++i)
            bar.GetIcons(i).SetControl(&hosted[i]);
        // The handlers are set last, so what the bar does while it is being filled is not
        // recorded.
        bar.OnChange = [this](QObject*) { ++changes; };
        bar.OnActiveControlShow = [this](QObject* control) { events.push_back("show " + nameOf(control)); };
        bar.OnActiveControlHide = [this](QObject* control) { events.push_back("hide " + nameOf(control)); };
    }
    // A QWidget deletes its children, and these controls are members that must not be deleted that
    // way. Each is therefore detached before the bar goes.
    ~OutlookBarTest() override
    {
        for (QWidget& control : hosted)
            control.setParent(nullptr);
    }

    // Recognises a control by its address and gives its section number. Anything else, null
    // included, becomes "?", so an unexpected sender shows up in the recorded events.
    std::string nameOf(QObject* control) const
    {
        for (int i = 0; i < 3; ++i)
            if (control == &hosted[i])
                return std::to_string(i);
        return "?";
    }
    QPoint headerCentre(int section) const { return bar.GetIcons(section).HeaderRect().center(); }

    // Declared before the bar and so destroyed after it, which keeps the controls valid while the
    // bar is taken down.
    QWidget hosted[3];
    TZorOutlookBar bar;
    int changes = 0;
    std::vector<std::string> events;
};

TEST_F(OutlookBarTest, ANewBarHasTheDesignedDefaults)
{
    TZorOutlookBar fresh;
    EXPECT_EQ(fresh.size(), QSize(100, 300));
    EXPECT_EQ(fresh.ClientRect(), QRect(1, 1, 98, 298));
    EXPECT_EQ(fresh.GetCount(), 0);
    // Without sections there is nothing to select, and -1 says so. The same value returns after
    // Clear.
    EXPECT_EQ(fresh.GetSelectedButton(), -1);
    EXPECT_EQ(fresh.GetButtonHeight(), QFontMetrics(fresh.GetButtonFont()).height() + 8);
    EXPECT_EQ(fresh.GetColor(), ZorControl::clBtnShadow);
    EXPECT_EQ(fresh.GetItemHightlightColor(), clNone);
    EXPECT_TRUE(fresh.GetStripAccChar());
    EXPECT_EQ(fresh.GetSpacing(), 10);
    EXPECT_EQ(fresh.GetTopSpacing(), 4);
    EXPECT_EQ(fresh.GetFrameStyle(), fsButton);
    EXPECT_EQ(fresh.GetScrollDelay(), 5);
}

TEST_F(OutlookBarTest, TheFirstSectionAddedIsSelectedWithoutOnChange)
{
    EXPECT_EQ(bar.GetSelectedButton(), 0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(bar.GetButtonHeight(), QFontMetrics(testsupport::testFont(9)).height() + 8);
    EXPECT_EQ(bar.GetIcons(2).CreationIndex(), 2);
}

TEST_F(OutlookBarTest, TheBarLaysOutItsHeadersAndPlacesTheSelectedControl)
{
    // The header height depends on the font, so it is read from the bar and the expected
    // rectangles are built from it.
    const int h = bar.GetButtonHeight();
    bar.SetSelectedButton(1);
    EXPECT_EQ(bar.GetIcons(0).HeaderRect(), QRect(1, 1, 98, h));
    EXPECT_EQ(bar.GetIcons(1).HeaderRect(), QRect(1, 1 + h, 98, h));
    EXPECT_EQ(bar.GetIcons(2).HeaderRect(), QRect(1, 299 - h, 98, h));
    EXPECT_EQ(bar.GetSelectedClientRect(), QRect(1, 1 + 2 * h, 98, 299 - h - (1 + 2 * h)));
    // The control does not fill exactly the client rectangle above. It starts one pixel higher, at
    // 2 * h instead of 1 + 2 * h, and takes the full width of 100 instead of 98, so it covers the
    // frame at the sides.
    EXPECT_EQ(hosted[1].geometry(), QRect(0, 2 * h, 100, 299 - h - 2 * h));
    EXPECT_FALSE(hosted[1].isHidden());
    EXPECT_TRUE(hosted[0].isHidden());
    EXPECT_EQ(bar.GetActiveControl(), &hosted[1]);
}

TEST_F(OutlookBarTest, AHeaderClickSelectsItsSectionAndSwapsTheHostedControls)
{
    bar.SetSelectedButton(0);
    // Starts the record afresh, so that only the click's own effects are compared.
    events.clear();
    changes = 0;
    clickAt(bar, headerCentre(2));
    EXPECT_EQ(bar.GetSelectedButton(), 2);
    EXPECT_EQ(changes, 1);
    // The old control is hidden before the new one is shown. The order is part of what a handler
    // can rely on.
    EXPECT_EQ(events, (std::vector<std::string>{"hide 0", "show 2"}));
    EXPECT_TRUE(hosted[0].isHidden());
}

TEST_F(OutlookBarTest, AVetoKeepsTheSelectionAndFiresNothingElse)
{
    bar.SetSelectedButton(1);
    events.clear();
    changes = 0;
    int asked = 0;
    bar.OnChanging = [&](QObject* sender, bool& canChange) {
        EXPECT_EQ(sender, &bar);
        ++asked;
        // The answer goes back through the reference. It is asked for once per click, although a
        // click consists of two events, and a refusal leaves the index, the hosted control and
        // OnChange untouched.
        canChange = false;
    };
    clickAt(bar, headerCentre(2));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(bar.GetSelectedButton(), 1);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(OutlookBarTest, HidingTheSelectedSectionMovesToThePreviousOrElseTheNext)
{
    bar.SetSelectedButton(2);
    bar.GetIcons(2).SetVisible(false);
    // The search goes backwards first: from section 2 to section 1.
    EXPECT_EQ(bar.GetSelectedButton(), 1);
    EXPECT_EQ(bar.GetIcons(2).HeaderRect(), QRect(-1, -1, 0, 0));
    EXPECT_EQ(bar.GetVisibleCount(), 2);

    // Section 2 is still hidden at this point. With section 0 hidden as well only section 1
    // remains, and the search has to turn forwards to find it.
    bar.SetSelectedButton(0);
    bar.GetIcons(0).SetVisible(false);
    EXPECT_EQ(bar.GetSelectedButton(), 1) << "the first has no previous one";
    EXPECT_EQ(bar.GetVisibleCount(), 1);
}

TEST_F(OutlookBarTest, DeletingSectionsKeepsTheSelectionOnItsSectionWithoutOnChange)
{
    bar.SetSelectedButton(2);
    changes = 0;
    bar.Delete(2);
    EXPECT_EQ(bar.GetSelectedButton(), 1) << "the selected last section leaves the previous one";
    // Sections 0 and 1 are left, with 1 selected. Removing 0 moves the selected section to index
    // 0, so the number changes while the section stays the same, and OnChange keeps silent.
    bar.Delete(0);
    EXPECT_EQ(bar.GetSelectedButton(), 0) << "a section before the selected one lowers it";
    EXPECT_EQ(bar.GetIcons(0).GetCaption(), "Section 1");
    // Indexes outside the list are ignored, above and below alike.
    bar.Delete(5);
    bar.Delete(-1);
    EXPECT_EQ(bar.GetCount(), 1);
    EXPECT_EQ(changes, 0);
    bar.Clear();
    EXPECT_EQ(bar.GetSelectedButton(), -1);
}

TEST_F(OutlookBarTest, SelectionValuesOutsideTheSectionsChangeNothingOrGoToTheFirst)
{
    bar.SetSelectedButton(2);
    changes = 0;
    // Sections run from 0 to 2, so 3 is one past the end and is ignored. The next call names the
    // current section and is no change either.
    bar.SetSelectedButton(3);
    bar.SetSelectedButton(2);
    EXPECT_EQ(bar.GetSelectedButton(), 2);
    EXPECT_EQ(changes, 0);
    // Negative values are treated differently from those too large: they select the first section
    // and count as a real change.
    bar.SetSelectedButton(-7);
    EXPECT_EQ(bar.GetSelectedButton(), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(OutlookBarTest, ItemsAndArrowsAreHitOnlyWhereARectangleWasFilled)
{
    TZorOutlookItem& item = bar.GetIcons(0).Add();
    // Both results start with values the call must overwrite, so a miss that left them alone would
    // be noticed.
    TZorHitResult hit = hrSection;
    int index = 7;
    bar.HitTest(50, 150, hit, index);
    EXPECT_EQ(hit, hrNone);
    EXPECT_EQ(index, -1);

    std::optional<int> clicked;
    bar.OnItemClick = [&](QObject*, int i) { clicked = i; };
    bool allow = false;
    bar.OnChanging = [&](QObject*, bool& canChange) { canChange = allow; };
    // The rectangles are set by hand. Before that the item has none, and the hit test above found
    // nothing although the item existed.
    item.SetIconRect(QRect(10, 100, 32, 32));
    // The text begins where the icon ends, at 100 + 32 = 132. The point (20, 110) is thus on the
    // icon alone and (20, 140) on the text alone.
    item.SetTextRect(QRect(10, 132, 80, 16));
    bar.HitTest(20, 110, hit, index);
    EXPECT_EQ(hit, hrIcon);
    EXPECT_EQ(index, 0);
    clickAt(bar, QPoint(20, 110));
    // OnChanging guards item clicks as well as changes of section: refused, the click never
    // reaches OnItemClick.
    EXPECT_FALSE(clicked) << "vetoed";
    allow = true;
    clickAt(bar, QPoint(20, 110));
    EXPECT_EQ(clicked, 0);

    std::optional<int> textClicked;
    bar.OnItemTextClick = [&](QObject*, int i) { textClicked = i; };
    clickAt(bar, QPoint(20, 140));
    EXPECT_EQ(textClicked, 0);
}

TEST_F(OutlookBarTest, OnlyOtherButtonsThanTheLeftReachTheMouseEvents)
{
    std::vector<Qt::MouseButton> downs;
    std::vector<Qt::MouseButton> ups;
    bar.OnMouseDown = [&](QObject*, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        downs.push_back(button);
    };
    bar.OnMouseUp = [&](QObject*, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) { ups.push_back(button); };
    clickAt(bar, headerCentre(2));
    // Goes to another header than the left click did, so the selection still standing at 2 shows
    // that the right button raises the events without selecting.
    clickAt(bar, headerCentre(1), Qt::RightButton);
    EXPECT_EQ(downs, std::vector<Qt::MouseButton>{Qt::RightButton});
    EXPECT_EQ(ups, std::vector<Qt::MouseButton>{Qt::RightButton});
    EXPECT_EQ(bar.GetSelectedButton(), 2);
}

TEST_F(OutlookBarTest, AnOwnerHandlerThatFailsIsReportedAndTheBarGoesOn)
{
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    // Kept as a named object so that the recording service stays in place until the end of the
    // test; a temporary would be gone before the click.
    const servicefakes::Assigned<ZorPlugInterface::IDebugServers> assigned(ZorPlugInterface::DebugServers, debug);
    bar.OnChange = [](QObject*) { throw std::runtime_error("owner failed"); };
    clickAt(bar, headerCentre(2));
    // The selection is already changed when OnChange runs, so a handler that throws does not undo
    // it.
    EXPECT_EQ(bar.GetSelectedButton(), 2);
    ASSERT_EQ(debug->lines().size(), 1);
    // The report names the method in which the handler failed. It is MouseUp because a header
    // click takes effect on release and not on the press.
    EXPECT_TRUE(debug->lines().front().startsWith("StatusBarL2.bpl->unTZorOutlook->MouseUp"))
        << debug->lines().front().toStdString();
}

TEST_F(OutlookBarTest, APressedHeaderSinksIntoAFrame)
{
    QImage face(4, 4, QImage::Format_RGB32);
    // One colour all over makes every face pixel predictable, wherever the picture is cut or
    // repeated.
    face.fill(Qt::green);
    bar.SetBtnBitmap(face);
    bar.resize(100, 300);
    // Pressed but not released, so the picture below is taken while the header is down.
    pressAt(bar, headerCentre(0));
    const QImage pressed = bar.grab().toImage();
    const QRect header = bar.GetIcons(0).HeaderRect();
    // Dark at the top left and light at the bottom right gives the sunken look. The header of
    // section 2 is not pressed, and its corner still shows the face.
    EXPECT_EQ(pressed.pixel(header.topLeft()), bar.palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(pressed.pixel(header.bottomRight()), bar.palette().color(QPalette::Light).rgb());
    EXPECT_EQ(pressed.pixel(bar.GetIcons(2).HeaderRect().topLeft()), QColor(Qt::green).rgb());
}

TEST_F(OutlookBarTest, ASectionAssignedTakesTheCaptionAndCopiesTheItems)
{
    TZorOutlookItems source(nullptr);
    source.SetCaption("Copied");
    TZorOutlookItem& item = source.Add();
    item.SetCaption("one");
    item.SetImageIndex(3);
    // Gives the target an item of its own first. The count of 1 afterwards shows that assigning
    // replaces the old items and does not append to them.
    bar.GetIcons(1).Add();
    bar.SetIcons(1, source);
    ASSERT_EQ(bar.GetIcons(1).Count(), 1);
    EXPECT_EQ(bar.GetIcons(1).GetCaption(), "Copied");
    EXPECT_EQ(bar.GetIcons(1).Item(0).GetCaption(), "one");
    EXPECT_EQ(bar.GetIcons(1).Item(0).GetImageIndex(), 3);
}

class OutlookItemActionTest : public OutlookBarTest {
protected:
    OutlookItemActionTest() { action.setText("Open"); }

    // Initialised after the base fixture, whose constructor has already made the sections. The
    // action is declared later still and so destroyed first, while the item and the bar exist.
    TZorOutlookItem& item = bar.GetIcons(0).Add();
    QAction action;
};

TEST_F(OutlookItemActionTest, AnItemTakesTheActionsValuesAndFollowsItsChanges)
{
    // Disabled before it is bound, so the item must take the action's present state when it is set
    // and not only follow later changes.
    action.setEnabled(false);
    item.SetAction(&action);
    EXPECT_EQ(item.GetAction(), &action);
    EXPECT_EQ(item.GetCaption(), "Open");
    EXPECT_FALSE(item.GetEnabled());
    action.setText("Close");
    action.setVisible(false);
    EXPECT_EQ(item.GetCaption(), "Close");
    EXPECT_FALSE(item.GetVisible());
}

TEST_F(OutlookItemActionTest, AClickTriggersTheActionUnlessTheItemHasItsOwnHandler)
{
    int triggered = 0;
    QObject::connect(&action, &QAction::triggered, [&] { ++triggered; });
    item.SetAction(&action);
    item.Click();
    EXPECT_EQ(triggered, 1);

    int own = 0;
    // An own handler takes the place of the action's trigger and is not called in addition to it:
    // the second click leaves triggered at 1.
    item.SetOnClick([&](TZorOutlookItem&) { ++own; });
    item.Click();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(triggered, 1);
}

TEST_F(OutlookItemActionTest, CheckingDefaultsKeepsWhatTheItemChanged)
{
    item.SetCaption("Mine");
    item.SetEnabled(false);
    action.setText("Theirs");
    // With true the action's values fill in only what the item has not changed. Its own caption
    // and disabled state stay, although the action has another text and is enabled.
    item.ActionChange(action, true);
    EXPECT_EQ(item.GetCaption(), "Mine");
    EXPECT_FALSE(item.GetEnabled());
}

TEST_F(OutlookItemActionTest, AnActionDestroyedIsForgotten)
{
    // Made on the heap so that it can be destroyed while the item is still bound to it.
    auto* doomed = new QAction("Gone");
    item.SetAction(doomed);
    delete doomed;
    EXPECT_EQ(item.GetAction(), nullptr);
    // The item must drop its pointer when the action goes, or this click would reach a deleted
    // object. The caption taken over earlier remains.
    item.Click();
    EXPECT_EQ(item.GetCaption(), "Gone");
}

TEST_F(OutlookItemActionTest, AnItemOfNoBarTakesNoAction)
{
    // A section made without a bar. Its items refuse an action altogether: neither the pointer nor
    // the caption is taken.
    TZorOutlookItems loose(nullptr);
    TZorOutlookItem& looseItem = loose.Add();
    looseItem.SetAction(&action);
    EXPECT_EQ(looseItem.GetAction(), nullptr);
    EXPECT_EQ(looseItem.GetCaption(), "");
}

}  // namespace
