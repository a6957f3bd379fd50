// The glyph bar: buttons from an image list, right-aligned, with their hints
// and handlers, the blinking message icon and the network icon.
#include "StatusBarL2/buttons/GlyphBar.h"

#include "StatusBarL2/tests/buttons/MouseInput.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace StatusBarL2 {
namespace {

using namespace statusbartest;

// A picture of one colour with a transparent corner, as the theme's icons have.
QImage Icon(QColor color, QSize size = {16, 16})
{
    QImage icon(size, QImage::Format_ARGB32);
    icon.fill(color);
    // A raw 0 is alpha 0, which makes the bottom-left pixel transparent.
    icon.setPixel(0, size.height() - 1, 0);
    return icon;
}

std::shared_ptr<TGlyphImageList> Icons(const QList<QColor>& colors)
{
    // The position in the list decides the button: the first image goes to the leftmost one.
    auto list = std::make_shared<TGlyphImageList>();
    for (const QColor& color : colors)
        list->Images << Icon(color);
    return list;
}

QColor GlyphCentre(TZorFlatButton& button)
{
    // Read from the button's up image, so the bar need not be shown; (8, 8) is the middle of a 16
    // pixel icon.
    return button.Glyph().StateImage(TButtonState::bsUp).pixelColor(8, 8);
}

std::vector<int> ButtonLefts(const TZorGlyphBar& bar)
{
    std::vector<int> lefts;
    for (const TZorFlatButton* button : bar.Buttons())
        lefts.push_back(button->x());
    return lefts;
}

TEST(GlyphBar, StartsEmptyWithTheStatusBarsLook)
{
    TZorGlyphBar bar;
    EXPECT_EQ(bar.size(), QSize(128, 20));
    EXPECT_EQ(bar.GetColor(), ZorControl::clBlack);
    EXPECT_EQ(bar.GetFrameColor(), ZorControl::clRed);
    EXPECT_EQ(bar.property("Tag").toInt(), 99);
    EXPECT_TRUE(bar.Buttons().empty());
}

TEST(GlyphBar, RightAlignsOneFlatButtonPerImage)
{
    TZorGlyphBar bar;
    bar.resize(20, 20);
    // Qt holds back the resize event of a hidden widget, so the bar is shown before the resizes
    // that must move its buttons.
    bar.show();
    bar.SetImages(Icons({Qt::red, Qt::green}));
    ASSERT_EQ(bar.Buttons().size(), 2u);
    // Placed from the right: 20 - 2 - 16 = 2 for the last button, and 18 less for the one before,
    // which starts left of the bar.
    EXPECT_EQ(ButtonLefts(bar), (std::vector<int>{-16, 2}));
    for (TZorFlatButton* button : bar.Buttons()) {
        EXPECT_EQ(button->geometry().size(), QSize(16, 16));
        EXPECT_EQ(button->y(), 3);
        EXPECT_TRUE(button->GetFlat());
        EXPECT_TRUE(button->GetTransparent());
        EXPECT_EQ(button->property("Tag").toInt(), 99);
        EXPECT_EQ(button->parentWidget(), &bar);
    }
    EXPECT_EQ(GlyphCentre(*bar.Buttons()[0]), QColor(Qt::red));
    EXPECT_EQ(qAlpha(bar.Buttons()[0]->Glyph().StateImage(TButtonState::bsUp).pixel(0, 15)), 0);

    // The same sum with a width of 2 gives 2 - 18 = -16 and then -34; the buttons are neither
    // hidden nor squeezed.
    bar.resize(2, 20);
    EXPECT_EQ(ButtonLefts(bar), (std::vector<int>{-34, -16})) << "both off the bar";
    bar.resize(128, 20);
    EXPECT_EQ(ButtonLefts(bar), (std::vector<int>{92, 110}));
}

TEST(GlyphBar, AnEmptyListGivesNoButtons)
{
    TZorGlyphBar bar;
    bar.SetImages(Icons({Qt::red}));
    // An empty list removes the button made before, and so does a null list.
    bar.SetImages(Icons({}));
    EXPECT_TRUE(bar.Buttons().empty());
    bar.SetImages(nullptr);
    EXPECT_TRUE(bar.Buttons().empty());
}

TEST(GlyphBar, ButtonsTakeThePropertiesAsFarAsBothGo)
{
    struct Case {
        int props;
        std::vector<QString> hints;
    };
    // With three properties for two buttons the third is left over; with fewer, the remaining
    // buttons have no hint and no handler.
    for (const Case& c : {Case{3, {"0", "1"}}, Case{1, {"0", ""}}, Case{0, {"", ""}}}) {
        TZorGlyphBar bar;
        std::vector<QObject*> clicked;
        TZorGlyphButtonProps props;
        for (int i = 0; i < c.props; ++i)
            props.push_back({QString::number(i), [&clicked](QObject* sender) { clicked.push_back(sender); }});
        // Properties come before the images here, and after them in the next test: both orders
        // must work.
        bar.SetButtonProps(props);
        bar.SetImages(Icons({Qt::red, Qt::green}));
        std::vector<QString> hints;
        for (TZorFlatButton* button : bar.Buttons()) {
            hints.push_back(button->toolTip());
            click(*button);
        }
        EXPECT_EQ(hints, c.hints) << c.props << " properties";
        EXPECT_EQ(clicked.size(), std::min<std::size_t>(c.props, 2));
        if (!clicked.empty()) {
            // The handler gets the clicked button as its sender, not the bar.
            EXPECT_EQ(clicked.front(), bar.Buttons().front());
        }
    }
}

TEST(GlyphBar, KeepsThePropertiesAcrossARebuild)
{
    TZorGlyphBar bar;
    bar.SetImages(Icons({Qt::red}));
    // The second entry has no button yet. The bar keeps it and applies it when the longer list
    // brings a second button.
    bar.SetButtonProps({{QStringLiteral("岳通解盘"), {}}, {QStringLiteral("网络状态"), {}}});
    EXPECT_EQ(bar.Buttons()[0]->toolTip(), QStringLiteral("岳通解盘"));
    bar.SetImages(Icons({Qt::red, Qt::green}));
    EXPECT_EQ(bar.Buttons()[1]->toolTip(), QStringLiteral("网络状态"));
}

TEST(GlyphBar, BlinksTheFirstButton)
{
    TZorGlyphBar bar;
    bar.SetImages(Icons({Qt::red, Qt::green}));
    TZorFlatButton& first = *bar.Buttons().front();
    // A second round shows that blanking does not lose the icon: it comes back from the image list
    // each time.
    for (int round = 0; round < 2; ++round) {
        bar.AltMsgCentState(false);
        const QImage blank = first.Glyph().StateImage(TButtonState::bsUp);
        // The blank picture keeps the icon's size and is transparent throughout, so the button
        // does not lose its glyph area.
        ASSERT_EQ(blank.size(), QSize(16, 16));
        EXPECT_EQ(blank.pixelColor(8, 8).alpha(), 0);
        EXPECT_EQ(blank.pixelColor(15, 0).alpha(), 0);
        bar.AltMsgCentState(true);
        EXPECT_EQ(GlyphCentre(first), QColor(Qt::red));
    }
    // The blinking must not touch the other button.
    EXPECT_EQ(GlyphCentre(*bar.Buttons().back()), QColor(Qt::green));
}

TEST(GlyphBar, ShowsTheNetworkOnTheLastButton)
{
    TZorGlyphBar bar;
    bar.SetImages(Icons({Qt::red, Qt::green, Qt::blue}));
    bar.SetNetBrokenBmp(Icon(Qt::gray));
    TZorFlatButton& last = *bar.Buttons().back();
    bar.AltNetState(false);
    EXPECT_EQ(GlyphCentre(last), QColor(Qt::gray));
    // Back online, the last button gets its own list image again, the blue one.
    bar.AltNetState(true);
    EXPECT_EQ(GlyphCentre(last), QColor(Qt::blue));
    EXPECT_EQ(GlyphCentre(*bar.Buttons().front()), QColor(Qt::red));
}

TEST(GlyphBar, WithoutAnImageListIgnoresTheStates)
{
    TZorGlyphBar bar;
    bar.SetNetBrokenBmp(Icon(Qt::gray));
    // There is no first or last button to change, so both calls must return without reaching for
    // one.
    bar.AltMsgCentState(true);
    bar.AltNetState(false);
    EXPECT_TRUE(bar.Buttons().empty());
}

TEST(GlyphBar, RebuildsOnlyForItsOwnListOnScreen)
{
    TZorGlyphBar bar;
    const auto list = Icons({Qt::red});
    bar.SetImages(list);
    // A QPointer turns null when its object is deleted, which shows whether the bar was rebuilt.
    const QPointer<TZorFlatButton> before = bar.Buttons().front();
    bar.ImageListChange(list.get());
    EXPECT_FALSE(before.isNull()) << "no window yet";
    bar.show();
    // Same content but another object: the bar compares the list's address, not its images.
    const auto other = Icons({Qt::red});
    bar.ImageListChange(other.get());
    EXPECT_FALSE(before.isNull());
    bar.ImageListChange(list.get());
    // No event loop runs between the call and this check, so the old button must be deleted at
    // once and not later.
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(bar.Buttons().size(), 1u);
}

TEST(GlyphBar, PaintsItsColourOrBackgroundWithARightEdge)
{
    TZorGlyphBar bar;
    bar.resize(30, 20);
    // Green reads the same in 0xBBGGRR and 0xRRGGBB order.
    bar.SetColor(0x00FF00);
    EXPECT_EQ(shownColor(bar, {5, 5}), QColor(Qt::green));
    // In a bar 30 wide, x 29 is the last column. Its line is drawn without being asked for, while
    // the one at x 0 needs SetLeftFrame.
    EXPECT_EQ(shownColor(bar, {29, 5}), QColor(Qt::black));
    EXPECT_EQ(shownColor(bar, {0, 5}), QColor(Qt::green));
    bar.SetLeftFrame(true);
    QImage background(3, 3, QImage::Format_RGB32);
    background.fill(Qt::blue);
    bar.SetBackground(background);
    // (5, 5) lies outside the 3 x 3 picture, so blue there proves the stretching.
    EXPECT_EQ(shownColor(bar, {5, 5}), QColor(Qt::blue)) << "stretched over the bar";
    EXPECT_EQ(shownColor(bar, {0, 5}), QColor(Qt::black));
}

}  // namespace
}  // namespace StatusBarL2
