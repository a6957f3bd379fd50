/*
 * Checks the first menu row in its second part as the window's caption: it paints the title
 * buttons and the logo, and passes mouse input on to the window. The fixture loads a small menu,
 * then the theme's pictures, and each test draws the row or sends it mouse events. Results are
 * read from the pixels drawn and from window_->calls, where the fixture's window notes what it was
 * asked to do. Mouse handling depends on EnableCaptionButtons having been called, while the
 * drawing does not.
 */
#include "ThemedRows.h"

using namespace rowsfixture;

namespace {

// Whether any pixel of the picture has the colour.
bool CaptionRowHolds(const QImage& picture, const QColor& colour)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == colour)
                return true;
    return false;
}

class CaptionRow : public ThemedRows {
protected:
    CaptionRow()
    {
        add(add(nullptr, QStringLiteral("系统")), QStringLiteral("关于"));
        add(add(nullptr, QStringLiteral("行情")), QStringLiteral("沪深"));
        panel_.LoadMenuItem(root_);
        panel_.ReloadColorTheme();
    }

    // Each grab paints the row anew, so changes made to window_ before the call show in the
    // picture.
    QImage row() { return first().grab().toImage(); }
    // A point right of the last tab and clear of the logo and the buttons.
    QPoint captionPoint() { return QPoint(first().LastTabRight() + 5, 20); }
};

}  // namespace

TEST_F(CaptionRow, AFullSetOfButtonsAndTheLogoAreDrawnRightOfTheTabs)
{
    const QImage drawn = row();
    const int width = first().width();
    // The buttons start 12, 24 and 36 pixels from the right end; the extra 5 lands inside the
    // button, clear of its edge.
    EXPECT_EQ(drawn.pixelColor(width - 12 + 5, 5), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(width - 24 + 5, 5), QColor(Qt::green)) << "maximise, while the window is normal";
    EXPECT_EQ(drawn.pixelColor(width - 36 + 5, 5), QColor(Qt::blue));
    // The tabs end before the logo: the width less minimise's left edge, the logo and 10 pixels.
    EXPECT_EQ(first().GetEndMargin(), 36 + 60 + 10);
    // The logo halfway between the last tab and minimise, centred across the row.
    const int logoLeft = (first().LastTabRight() + width - 36 - 60) / 2;
    // Example for the place: with the last tab ending at 138 and a width of 400, the logo starts
    // at (138 + 400 - 96) / 2 = 221 and ends before 281, leaving 83 pixels on either side up to
    // minimise at 364.
    EXPECT_EQ(drawn.pixelColor(logoLeft, 7), pictureColor("ZorLogoImg7"));
    // The opposite corner of a logo 60 wide and 20 high, from row 7 to row 26; the two checks
    // after it look just outside the first corner.
    EXPECT_EQ(drawn.pixelColor(logoLeft + 59, 26), pictureColor("ZorLogoImg7"));
    EXPECT_NE(drawn.pixelColor(logoLeft - 1, 7), pictureColor("ZorLogoImg7"));
    EXPECT_NE(drawn.pixelColor(logoLeft, 6), pictureColor("ZorLogoImg7"));

    window_->maximized = true;
    window_->active = false;
    const QImage maximized = row();
    // Restore is yellow and stands where green maximise stood; a darkening of 160 marks the
    // inactive frame, as 120 marks the hover frame.
    EXPECT_EQ(maximized.pixel(width - 24 + 5, 5), QColor(Qt::yellow).darker(160).rgb()) << "restore, inactive";
    EXPECT_FALSE(first().CaptionButtons().At(1).Visible());
    EXPECT_EQ(maximized.pixel(width - 12 + 5, 5), QColor(Qt::red).darker(160).rgb());
}

TEST_F(CaptionRow, FewerThanFourButtonsDrawNeitherButtonsNorLogo)
{
    host_->buttons.pop_back();
    panel_.ReloadColorTheme();
    const QImage drawn = row();
    // The whole picture is searched, so a button or logo drawn at a wrong place would be noticed
    // too.
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), pictureColor("ZorLogoImg7")})
        EXPECT_FALSE(CaptionRowHolds(drawn, colour)) << colour.name().toStdString();
    // Without a full set the tabs stop at a margin of 100, not at the 36 + 60 + 10 = 106 that
    // buttons and logo need.
    EXPECT_EQ(first().GetEndMargin(), 100);
}

TEST_F(CaptionRow, TheRowIsTheCaptionOnlyOnceSwitchedOn)
{
    row();
    mouse(first(), QEvent::MouseButtonPress, captionPoint());
    EXPECT_TRUE(window_->calls.isEmpty());

    panel_.EnableCaptionButtons();
    mouse(first(), QEvent::MouseButtonPress, captionPoint());
    // The toggle leaves the window maximised, and the next press and double click build on that.
    mouse(first(), QEvent::MouseButtonDblClick, captionPoint());
    EXPECT_EQ(window_->calls, (QStringList{QStringLiteral("move"), QStringLiteral("toggle")}));
    // Maximised, a press does not move the window; a double click restores it.
    mouse(first(), QEvent::MouseButtonPress, captionPoint());
    mouse(first(), QEvent::MouseButtonDblClick, captionPoint());
    EXPECT_EQ(window_->calls, (QStringList{QStringLiteral("move"), QStringLiteral("toggle"), QStringLiteral("toggle")}));
    // A press on a tab or with another button is no caption press.
    window_->calls.clear();
    mouse(first(), QEvent::MouseButtonPress, centreOf(first(), QStringLiteral("行情")));
    mouse(first(), QEvent::MouseButtonPress, captionPoint(), Qt::RightButton);
    EXPECT_TRUE(window_->calls.isEmpty());
}

TEST_F(CaptionRow, ButtonsActWhenReleasedOverThemAndLightUpUnderTheMouse)
{
    panel_.EnableCaptionButtons();
    row();
    const int width = first().width();
    TCaptionButtons& buttons = first().CaptionButtons();
    mouse(first(), QEvent::MouseMove, QPoint(width - 36 + 5, 5), Qt::NoButton);
    EXPECT_EQ(buttons.Hot(), &buttons.At(2));
    EXPECT_EQ(buttons.At(2).Look(), TCaptionButton::TLook::Hover);
    EXPECT_EQ(row().pixel(width - 36 + 5, 5), QColor(Qt::blue).darker(120).rgb());
    mouse(first(), QEvent::MouseMove, captionPoint(), Qt::NoButton);
    EXPECT_EQ(buttons.Hot(), nullptr);
    EXPECT_EQ(buttons.At(2).Look(), TCaptionButton::TLook::Normal);

    mouse(first(), QEvent::MouseButtonPress, QPoint(width - 12 + 5, 5));
    EXPECT_EQ(buttons.At(0).Look(), TCaptionButton::TLook::Pressed);
    EXPECT_TRUE(window_->calls.isEmpty()) << "a press on a button is no caption press";
    // The release alone decides what runs: the one press was on close, yet the releases over
    // maximise and minimise act as well.
    for (const int x : {12, 24, 36})
        mouse(first(), QEvent::MouseButtonRelease, QPoint(width - x + 5, 5));
    EXPECT_EQ(window_->calls,
              (QStringList{QStringLiteral("close"), QStringLiteral("toggle"), QStringLiteral("minimize")}));
}
