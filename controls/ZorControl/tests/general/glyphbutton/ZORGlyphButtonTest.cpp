/*
 * Drives a TZORGlyphButton with synthetic enter, leave and release events, then checks its state,
 * the order of its handlers and the pixels it paints. The colour tests start from colouredButton,
 * change one property or state, and read single pixels from a rendered image. The selection tests
 * put several buttons under one parent, because selecting a button deselects those with the same
 * parent and the same group name. Others cover handlers that free a button while its click is
 * still being processed.
 */
#include "ZorControl/general/glyphbutton/detail/ZORGlyphButton.h"

#include "GridTestSupport.h"

#include "PointerEvents.h"

#include "../KeyedPicture.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace ZorControl;

namespace {

using zorcontroltest::keyedPicture;

using GraphKitTest::leave;

// TColor holds red in the low byte and blue in the high one, so these are green, yellow and blue.
// They must stay distinct, since a test tells the looks apart by the colour alone.
constexpr TColor NormalColor = 0x00FF00;
constexpr TColor HoverColor = 0x00FFFF;
constexpr TColor SelectedColor = 0xFF0000;

void enter(QWidget& widget)
{
    // The event is sent straight to the widget, so the real pointer's position plays no part. The
    // point (1, 1) only fills the event's arguments.
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&widget, &event);
}

// Sends a release without a press before it, which is enough to select a button. The held buttons
// are given as none because a release event no longer counts its own button as held.
void release(QWidget& widget, QPoint at = QPoint(5, 6), Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), button, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(&widget, &event);
}

// A button with three plain colours and no caption, probed in a corner.
std::unique_ptr<TZORGlyphButton> colouredButton(QWidget* parent = nullptr)
{
    auto button = std::make_unique<TZORGlyphButton>(parent);
    button->SetCaption(QString());
    button->SetBgcolor(NormalColor);
    button->SetHoverBgcolor(HoverColor);
    button->SetSelBgColor(SelectedColor);
    return button;
}

TColor cornerColour(TZORGlyphButton& button)
{
    // The black underlay is none of the three colours, so a corner left unpainted can't pass for
    // one of the looks.
    return tcolorOf(shotOver(button, Qt::black).pixelColor(2, 2));
}

TEST(ZORGlyphButtonTest, StartsWithTheDesignedDefaults)
{
    TZORGlyphButton button;
    EXPECT_EQ(button.size(), QSize(150, 30));
    EXPECT_EQ(button.GetCaption(), QStringLiteral("ZORGlyphButton"));
    EXPECT_FALSE(button.GetSelected());
    EXPECT_TRUE(button.GetBgpicTransParent());
    EXPECT_EQ(button.GetBgcolor(), clBtnFace);
    EXPECT_EQ(button.GetSelBgColor(), clBtnFace);
    EXPECT_EQ(button.GetHoverBgcolor(), clBtnFace);
    EXPECT_EQ(button.GetTxtFont().color, clWhite);
    EXPECT_EQ(button.GetSeltxtFont().color, clRed);
    EXPECT_EQ(button.GetHovertxtFont().color, clWhite);
    EXPECT_TRUE(button.GetMutexGroupName().isEmpty());
}

TEST(ZORGlyphButtonTest, HoverShowsTheHoverLookOnlyWhileNotSelected)
{
    const auto button = colouredButton();
    EXPECT_EQ(cornerColour(*button), NormalColor);
    enter(*button);
    EXPECT_EQ(cornerColour(*button), HoverColor);
    leave(*button);
    EXPECT_EQ(cornerColour(*button), NormalColor);

    enter(*button);
    // Selection wins over hover: the pointer is still inside, yet the selected colour shows.
    button->SetSelected(true);
    EXPECT_EQ(cornerColour(*button), SelectedColor);
    leave(*button);  // ignored while selected: the hover flag stays set
    EXPECT_EQ(cornerColour(*button), SelectedColor);
    button->SetSelected(false);  // clears the hover flag
    EXPECT_EQ(cornerColour(*button), NormalColor);
}

TEST(ZORGlyphButtonTest, EnterAndLeaveFireTheirEvents)
{
    TZORGlyphButton button;
    std::vector<std::string> calls;
    button.SetOnMouseEnter([&](QObject* sender) { calls.push_back(sender == &button ? "enter" : "?"); });
    button.SetOnMouseLeave([&](QObject* sender) { calls.push_back(sender == &button ? "leave" : "?"); });
    enter(button);
    leave(button);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "leave"}));
}

TEST(ZORGlyphButtonTest, MouseUpSelectsBeforeOnMouseUpFires)
{
    TZORGlyphButton button;
    // Starts as false, so the test also fails if the handler never runs.
    bool selectedInHandler = false;
    Qt::MouseButton pressed = Qt::NoButton;
    Qt::KeyboardModifiers shift;
    QPoint at;
    button.SetOnMouseUp([&](QObject*, Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        // Read inside the handler to catch the state at that moment. Reading it after the release
        // would not show whether selection came first.
        selectedInHandler = button.GetSelected();
        pressed = b;
        shift = s;
        at = QPoint(x, y);
    });
    // The right button selects as well, and the button, modifiers and position must reach the
    // handler unchanged.
    release(button, QPoint(7, 9), Qt::RightButton, Qt::ShiftModifier);
    EXPECT_TRUE(selectedInHandler);
    EXPECT_EQ(pressed, Qt::RightButton);
    EXPECT_EQ(shift, Qt::ShiftModifier);
    EXPECT_EQ(at, QPoint(7, 9));
}

TEST(ZORGlyphButtonTest, ClickingOneOfAGroupDeselectsTheOthersAndReportsEachChange)
{
    // Declared before the buttons so that it is destroyed after them. Each button then leaves its
    // parent when its unique_ptr frees it, and the panel has no child left to delete a second
    // time.
    QWidget panel;
    std::array<std::unique_ptr<TZORGlyphButton>, 3> buttons;
    std::vector<int> changed;
    for (int i = 0; i < 3; ++i) {
        buttons[i] = std::make_unique<TZORGlyphButton>(&panel);
        // The index is captured by value because the loop variable is gone when the handler runs.
        // The array is captured by reference and outlives the clicks.
        buttons[i]->SetOnStatusChange([&changed, &buttons, i](QObject* sender) {
            EXPECT_EQ(sender, buttons[i].get());
            changed.push_back(i);
        });
    }
    buttons[1]->SetSelected(true);
    // Drops the report caused by the preselection, so the list holds only what the click changes.
    changed.clear();

    release(*buttons[0]);

    EXPECT_TRUE(buttons[0]->GetSelected());
    EXPECT_FALSE(buttons[1]->GetSelected());
    EXPECT_FALSE(buttons[2]->GetSelected());
    // The deselected button reports first and the clicked one last: 1, then 0.
    EXPECT_EQ(changed, (std::vector<int>{1, 0}));  // button 2 did not change

    changed.clear();
    release(*buttons[0]);  // already selected: nothing changes
    EXPECT_TRUE(changed.empty());
}

// A page may rebuild its buttons when one is chosen: the handlers may free
// the clicked button, and no event of it fires afterwards.
TEST(ZORGlyphButtonTest, AStatusHandlerMayFreeTheClickedButton)
{
    QWidget panel;
    // The QPointer turns null when the button is deleted, which lets the test see the deletion
    // without touching freed memory.
    QPointer<TZORGlyphButton> clicked = new TZORGlyphButton(&panel);
    bool mouseUp = false;
    clicked->SetOnMouseUp([&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { mouseUp = true; });
    // Runs in the middle of the release, after the selection changed and before OnMouseUp would
    // fire. The button must not use its members once this handler returns.
    clicked->SetOnStatusChange([&](QObject*) { delete clicked; });
    release(*clicked);
    EXPECT_TRUE(clicked.isNull());
    EXPECT_FALSE(mouseUp);

    clicked = new TZORGlyphButton(&panel);
    int clickedChanges = 0;
    clicked->SetOnStatusChange([&](QObject*) { ++clickedChanges; });
    auto* sibling = new TZORGlyphButton(&panel);
    // Selected before its handler is set; otherwise this change would already delete the clicked
    // button, before the release is sent.
    sibling->SetSelected(true);
    // The sibling is deselected before the clicked button reports its own change. The clicked
    // button is therefore gone by then and its counter stays at 0, while the sibling still ends up
    // deselected.
    sibling->SetOnStatusChange([&](QObject*) { delete clicked; });
    release(*clicked);
    EXPECT_TRUE(clicked.isNull());
    EXPECT_EQ(clickedChanges, 0);
    EXPECT_FALSE(sibling->GetSelected());
}

TEST(ZORGlyphButtonTest, AButtonOfAnotherGroupStaysSelected)
{
    QWidget panel;
    TZORGlyphButton first(&panel);
    TZORGlyphButton other(&panel);
    TZORGlyphButton sameGroup(&panel);
    first.SetMutexGroupName(QStringLiteral("period"));
    sameGroup.SetMutexGroupName(QStringLiteral("period"));
    other.SetMutexGroupName(QStringLiteral("Period"));  // names compare exactly
    other.SetSelected(true);
    // Selecting this one already leaves the other group's button selected, so both are selected
    // when the first is chosen.
    sameGroup.SetSelected(true);

    first.SetSelected(true);

    EXPECT_TRUE(other.GetSelected());
    EXPECT_FALSE(sameGroup.GetSelected());
}

TEST(ZORGlyphButtonTest, ButtonsOfAnotherParentAreLeftAlone)
{
    QWidget left;
    QWidget right;
    TZORGlyphButton a(&left);
    TZORGlyphButton b(&right);
    b.SetSelected(true);
    a.SetSelected(true);
    EXPECT_TRUE(b.GetSelected());

    // A button without a parent has no siblings to deselect, and selecting it must still work.
    TZORGlyphButton orphan;
    orphan.SetSelected(true);
    EXPECT_TRUE(orphan.GetSelected());
}

struct PictureCase {
    const char* name;
    bool transparent;
    TColor left;  // where the picture has its key colour
};

class ZORGlyphButtonPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ZORGlyphButtonPictureTest, AKeyedPictureLetsTheBackgroundColourShowThroughWhenTransparent)
{
    const auto button = colouredButton();
    // Only the selected look gets a picture, so the button has to be selected for it to appear.
    button->SetSelbgPicture(keyedPicture());
    button->SetBgpicTransParent(GetParam().transparent);
    button->SetSelected(true);
    // The two probes lie near the left and right ends of the 150-pixel button, one on the key
    // colour and one on the picture's blue.
    const QImage image = shot(*button);
    // The widget's own background is Bgcolor, whatever the look.
    EXPECT_EQ(tcolorOf(image.pixelColor(10, 15)), GetParam().left);
    EXPECT_EQ(image.pixelColor(140, 15), QColor(0, 0, 255));
}

// With transparency the left probe shows NormalColor and not SelectedColor, although the button is
// selected. Without it the key colour 0xFF00FF itself is painted. The lambda gives each case a
// readable test name.
INSTANTIATE_TEST_SUITE_P(Cases, ZORGlyphButtonPictureTest,
                         ::testing::Values(PictureCase{"Transparent", true, NormalColor},
                                           PictureCase{"Opaque", false, 0xFF00FF}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZORGlyphButtonTest, APictureWithAlphaDrawsWithItsOwnTransparency)
{
    const auto button = colouredButton();
    // Two pixels stretched over 150 columns meet near column 75. Probes at 10 and 140 stay clear
    // of that border, where scaling could blend the two.
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 0, 255, 255));
    // Alpha 0 lets the background colour through without a key colour, although BgpicTransParent
    // is left at its default of true.
    picture.setPixel(1, 0, qRgba(0, 0, 0, 0));
    button->SetBgPicture(picture);
    const QImage image = shot(*button);
    EXPECT_EQ(image.pixelColor(10, 15), QColor(0, 0, 255));
    EXPECT_EQ(tcolorOf(image.pixelColor(140, 15)), NormalColor);
}

TEST(ZORGlyphButtonTest, AnEmptyPictureCountsAsNone)
{
    const auto button = colouredButton();
    // A null image must not suppress the hover colour, as a real picture would by covering it.
    button->SetHoverbgPicture(QImage());
    enter(*button);
    EXPECT_EQ(cornerColour(*button), HoverColor);
}

// True when some pixel of the columns [left, right) is in colour.
bool inkInColumns(const QImage& image, int left, int right, QColor colour)
{
    // The colour must match exactly, so the blended edge pixels of smoothed text don't count. The
    // right bound is excluded, and an empty range gives false.
    for (int x = left; x < right; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

TEST(ZORGlyphButtonTest, TheCaptionIsCentredInTheCurrentFontColour)
{
    const auto button = colouredButton();
    button->SetCaption(QStringLiteral("II"));
    button->SetTxtFont(makeFont(QStringLiteral("Sans"), 12, clBlack));
    const QImage image = shot(*button);
    // The button is 150 wide with its centre at 75, so the caption's ink must lie within 20
    // columns of it. The outer strips must hold none.
    EXPECT_TRUE(inkInColumns(image, 55, 95, Qt::black));
    EXPECT_FALSE(inkInColumns(image, 0, 50, Qt::black));
    EXPECT_FALSE(inkInColumns(image, 100, 150, Qt::black));

    // 0x0000FF is red in TColor's byte order, which is why the image is searched for Qt::red.
    button->SetSeltxtFont(makeFont(QStringLiteral("Sans"), 12, 0x0000FF));
    button->SetSelected(true);
    const QImage selected = shot(*button);
    EXPECT_TRUE(inkInColumns(selected, 55, 95, Qt::red));
    // The selected background is blue, so black could only come from a caption still drawn in the
    // normal font.
    EXPECT_FALSE(inkInColumns(selected, 0, 150, Qt::black));
}

}  // namespace
