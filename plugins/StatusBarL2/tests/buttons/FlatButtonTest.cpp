// The flat button: its glyph strip and state images, the shared image lists,
// the group machine, the mouse and the frame pictures.
#include "StatusBarL2/buttons/FlatButton.h"

#include "StatusBarL2/tests/buttons/MouseInput.h"

#include <QEnterEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace StatusBarL2 {
namespace {

using namespace statusbartest;

// Drives the button and its glyph object with small painted pictures and synthetic events, then
// reads the result from getters, state images or pixels of a grabbed widget. The glyph tests work
// without a parent widget, the group tests share three sibling buttons and their click counters,
// and the face tests look at one button on a green parent, where green means that nothing was
// painted. The image lists hang on one cache common to the glyphs of the process, so the cache
// tests need glyphs of earlier tests to be gone.
constexpr QRgb Magenta = 0xFFFF00FF;
// Four distinct colours, so the colour at a cell's centre tells which cell was shown.
const QList<QColor> CellColors{Qt::red, Qt::green, Qt::blue, Qt::cyan};

// A strip of count 16 x 16 cells, each a colour of CellColors framed in magenta.
QImage Strip(int count, int cell = 16)
{
    // The format has no alpha, so transparency can only come from a colour in the picture.
    QImage strip(count * cell, cell, QImage::Format_RGB32);
    strip.fill(Magenta);
    QPainter canvas(&strip);
    // A 16 pixel cell is coloured from 2 to 13 both ways: (8, 8) gives the cell's colour, and the
    // corners stay magenta.
    for (int i = 0; i < count; ++i)
        canvas.fillRect(i * cell + 2, 2, cell - 4, cell - 4, CellColors[i % CellColors.size()]);
    return strip;
}

QImage Plain(QSize size, QColor color)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

TEST(ButtonGlyph, TakesNumGlyphsFromTheStripWidth)
{
    struct Case {
        QSize size;
        int before;
        int after;
    };
    // Width over height gives the count if it divides evenly: 64 / 16 = 4. The 5 cells of 80 x 16
    // are more than four and give 1. A width of 50 is no multiple of 16, and an empty picture has
    // no cells, so both keep the old count.
    for (const Case& c : {Case{{64, 16}, 1, 4}, Case{{80, 16}, 2, 1}, Case{{50, 16}, 3, 3}, Case{{32, 16}, 1, 2},
                          Case{{16, 16}, 4, 1}, Case{{0, 0}, 2, 2}}) {
        TZorFlatButton button;
        // Set before the picture and different from a derived result, so that a kept count and a
        // derived one can be told apart.
        button.SetNumGlyphs(c.before);
        button.SetGlyph(Plain(c.size, Qt::red));
        EXPECT_EQ(button.GetNumGlyphs(), c.after) << c.size.width() << "x" << c.size.height();
    }
}

TEST(ButtonGlyph, KeepsNumGlyphsWithinOneToFour)
{
    TZorFlatButton button;
    // Values out of range are moved to the nearest limit, unlike a margin below -1, which is
    // ignored.
    button.SetNumGlyphs(7);
    EXPECT_EQ(button.GetNumGlyphs(), 4);
    button.SetNumGlyphs(0);
    EXPECT_EQ(button.GetNumGlyphs(), 1);
}

// Which cell of the strip each face state shows, by NumGlyphs: down needs three
// cells and exclusive four; otherwise the up cell stands in.
TEST(ButtonGlyph, ShowsTheCellOfEachStateByNumGlyphs)
{
    using S = TButtonState;
    struct Case {
        int numGlyphs;
        S state;
        int cell;
    };
    for (const Case& c : {Case{1, S::bsUp, 0}, Case{1, S::bsDown, 0}, Case{1, S::bsExclusive, 0},
                          Case{2, S::bsDisabled, 1}, Case{2, S::bsDown, 0}, Case{2, S::bsExclusive, 0},
                          Case{3, S::bsDown, 2}, Case{3, S::bsExclusive, 0}, Case{4, S::bsExclusive, 3},
                          Case{4, S::bsDisabled, 1}}) {
        TButtonGlyph glyph;
        // No count is set here: the glyph takes it from the strip, 48 x 16 giving three cells.
        glyph.SetGlyph(Strip(c.numGlyphs));
        const QImage image = glyph.StateImage(c.state);
        // Stops at a wrong size, since the pixel reads below need a whole 16 x 16 cell.
        ASSERT_EQ(image.size(), QSize(16, 16));
        EXPECT_EQ(image.pixelColor(8, 8), CellColors[c.cell]) << c.numGlyphs << " glyphs, state " << int(c.state);
        EXPECT_EQ(qAlpha(image.pixel(0, 15)), 0) << "the strip's bottom-left colour is transparent";
    }
}

TEST(ButtonGlyph, EmbossesASingleGlyphWhenDisabled)
{
    TButtonGlyph glyph;
    glyph.SetGlyph(Strip(1));
    const QImage disabled = glyph.StateImage(TButtonState::bsDisabled);
    // With one cell there is no disabled picture to show, so the image is derived from the up cell
    // and must lose its red.
    EXPECT_NE(disabled.pixelColor(8, 8), CellColors[0]);
    EXPECT_EQ(qAlpha(disabled.pixel(0, 0)), 0);
    // (2, 2) is the top-left corner of the coloured square, where the embossing draws its dark
    // edge; rgba() makes the comparison cover the alpha as well.
    EXPECT_EQ(disabled.pixel(2, 2), QGuiApplication::palette().color(QPalette::Dark).rgba());
}

TEST(ButtonGlyph, AnEmptyGlyphBuildsNoImage)
{
    TButtonGlyph glyph;
    // -1 stands for no image, and asking for one must not create a list either.
    EXPECT_EQ(glyph.CreateButtonGlyph(TButtonState::bsUp), -1);
    EXPECT_EQ(glyph.List(), nullptr);
}

TEST(GlyphCache, SharesOneListPerCellSizeAndReusesFreedSlots)
{
    // Held by pointer so that it can be destroyed in mid-test while the other glyphs live on.
    auto first = std::make_unique<TButtonGlyph>();
    TButtonGlyph second;
    TButtonGlyph larger;
    first->SetGlyph(Strip(2));
    second.SetGlyph(Strip(1));
    larger.SetGlyph(Strip(1, 20));
    // Indices run through the shared list: the two states of first take 0 and 1, so second gets 2.
    // The 20 pixel cell of larger needs a list of its own.
    EXPECT_EQ(first->CreateButtonGlyph(TButtonState::bsUp), 0);
    EXPECT_EQ(first->CreateButtonGlyph(TButtonState::bsDisabled), 1);
    EXPECT_EQ(second.CreateButtonGlyph(TButtonState::bsUp), 2);
    larger.CreateButtonGlyph(TButtonState::bsUp);
    EXPECT_EQ(first->List(), second.List());
    EXPECT_NE(first->List(), larger.List());
    EXPECT_EQ(TButtonGlyph::Cache()->ListCount(), 2);

    // Destroying first gives back slots 0 and 1. Count() then reports 1, the slots in use and not
    // the highest index, which is still 2.
    first.reset();
    EXPECT_EQ(second.List()->Count(), 1);
    TButtonGlyph third;
    third.SetGlyph(Strip(1));
    EXPECT_EQ(third.CreateButtonGlyph(TButtonState::bsUp), 0) << "the lowest freed slot";

    // Dropping the picture releases its slots; larger was the only user of the 20 pixel list.
    larger.SetGlyph(QImage());
    EXPECT_EQ(TButtonGlyph::Cache()->ListCount(), 1) << "an emptied list is freed";
}

TEST(GlyphCache, GoesWithTheLastGlyph)
{
    {
        // The inner scope ends the last glyph's life before the check that the cache is gone. A
        // glyph still alive elsewhere would keep it.
        TButtonGlyph glyph;
        glyph.SetGlyph(Strip(1));
        glyph.CreateButtonGlyph(TButtonState::bsUp);
        EXPECT_NE(TButtonGlyph::Cache(), nullptr);
    }
    EXPECT_EQ(TButtonGlyph::Cache(), nullptr);
}

// Three buttons of one parent; clicks count per button.
class FlatButtonGroup : public ::testing::Test {
protected:
    FlatButtonGroup()
    {
        for (int i = 0; i < 3; ++i) {
            // The parent owns the buttons and deletes them with the fixture; the vector only
            // points to them.
            auto* button = new TZorFlatButton(&parent);
            // Steps of 30 keep buttons of the default width 22 apart.
            button->move(30 * i, 0);
            // i is captured by value, so each handler keeps counting for its own button after the
            // loop has moved on.
            button->SetOnClick([this, i](QObject* sender) {
                ++clicks[i];
                EXPECT_EQ(sender, buttons[i]);
            });
            buttons.push_back(button);
        }
    }
    void joinGroup(int groupIndex)
    {
        for (TZorFlatButton* button : buttons)
            button->SetGroupIndex(groupIndex);
    }
    // In order of creation, so one comparison checks the whole group.
    std::vector<bool> downs() const
    {
        std::vector<bool> result;
        for (TZorFlatButton* button : buttons)
            result.push_back(button->GetDown());
        return result;
    }

    QWidget parent;
    std::vector<TZorFlatButton*> buttons;
    int clicks[3] = {};
};

TEST_F(FlatButtonGroup, OutsideAGroupNothingStaysDown)
{
    // The buttons start without a group, where SetDown(true) is ignored and a click leaves the
    // button up but still reaches the handler.
    buttons[0]->SetDown(true);
    EXPECT_FALSE(buttons[0]->GetDown());
    click(*buttons[0]);
    EXPECT_FALSE(buttons[0]->GetDown());
    EXPECT_EQ(buttons[0]->GetState(), TButtonState::bsUp);
    EXPECT_EQ(clicks[0], 1);
}

TEST_F(FlatButtonGroup, OneButtonOfTheGroupIsDown)
{
    joinGroup(1);
    click(*buttons[0]);
    EXPECT_EQ(downs(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(buttons[0]->GetState(), TButtonState::bsExclusive);
    click(*buttons[2]);
    EXPECT_EQ(downs(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(buttons[0]->GetState(), TButtonState::bsUp);
    // Setting a button down in code raises its neighbour just as a click does.
    buttons[1]->SetDown(true);
    EXPECT_EQ(downs(), (std::vector<bool>{false, true, false}));
    // One per mouse click: being raised by another button does not count as a click.
    EXPECT_EQ(clicks[0] + clicks[2], 2);
}

TEST_F(FlatButtonGroup, ADownButtonGoesUpOnlyWithAllowAllUp)
{
    joinGroup(1);
    click(*buttons[1]);
    // The second click on the down button leaves it down but still calls the handler, hence the
    // count of 2 below.
    click(*buttons[1]);
    EXPECT_TRUE(buttons[1]->GetDown());
    buttons[1]->SetDown(false);
    EXPECT_TRUE(buttons[1]->GetDown());
    EXPECT_EQ(clicks[1], 2);

    // Set on one button and read from another: the permission belongs to the group, so button 1
    // can now be clicked up.
    buttons[0]->SetAllowAllUp(true);
    EXPECT_TRUE(buttons[1]->GetAllowAllUp()) << "the group takes it over";
    click(*buttons[1]);
    EXPECT_FALSE(buttons[1]->GetDown());
    EXPECT_EQ(buttons[1]->GetState(), TButtonState::bsUp);
}

TEST_F(FlatButtonGroup, OtherGroupsStayAsTheyAre)
{
    joinGroup(1);
    buttons[2]->SetGroupIndex(2);
    buttons[0]->SetDown(true);
    buttons[2]->SetDown(true);
    // Raises button 0, which shares group 1, and leaves button 2 down in group 2.
    buttons[1]->SetDown(true);
    EXPECT_EQ(downs(), (std::vector<bool>{false, true, true}));
}

TEST_F(FlatButtonGroup, AReleaseOnTheRowBelowStillClicks)
{
    TZorFlatButton& button = *buttons[0];
    struct Case {
        QPoint at;
        bool clicks;
    };
    const int w = button.width();
    const int h = button.height();
    // With the default 22 x 23 face, y 23 still counts as inside and 24 does not, while x 22 is
    // already outside. The press itself is at (1, 1) each time.
    for (const Case& c : {Case{{0, h}, true}, Case{{w - 1, h}, true}, Case{{0, h + 1}, false},
                          Case{{w, 0}, false}, Case{{-1, 0}, false}, Case{{0, -1}, false}}) {
        // The counter runs on over the loop, so only the difference belongs to this release.
        const int before = clicks[0];
        click(button, c.at);
        EXPECT_EQ(clicks[0] - before, c.clicks ? 1 : 0) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(button.GetState(), TButtonState::bsUp);
    }
}

TEST_F(FlatButtonGroup, DraggingOutAndBackSwitchesThePressedFace)
{
    TZorFlatButton& button = *buttons[0];
    press(button, {2, 2});
    EXPECT_EQ(button.GetState(), TButtonState::bsDown);
    // y 40 is below the button: the face goes up while the press is still held, and comes down
    // again on the way back.
    move(button, {2, 40});
    EXPECT_EQ(button.GetState(), TButtonState::bsUp);
    move(button, {2, 2});
    EXPECT_EQ(button.GetState(), TButtonState::bsDown);
    // Released outside, so the press ends without a click.
    release(button, {2, 40});
    EXPECT_EQ(clicks[0], 0);
}

TEST_F(FlatButtonGroup, ADoubleClickReachesItsHandlerOnlyWhenDown)
{
    joinGroup(1);
    int doubleClicks = 0;
    buttons[0]->SetOnDblClick([&](QObject*) { ++doubleClicks; });
    sendMouse(*buttons[0], QEvent::MouseButtonDblClick, {2, 2});
    // Ends the press outside the button. A release inside would be a click and set the button
    // down, spoiling the next step.
    release(*buttons[0], {30, 30});
    EXPECT_EQ(doubleClicks, 0);
    buttons[0]->SetDown(true);
    sendMouse(*buttons[0], QEvent::MouseButtonDblClick, {2, 2});
    EXPECT_EQ(doubleClicks, 1);
}

TEST(FlatButton, IgnoresMarginsBelowMinusOne)
{
    TZorFlatButton button;
    EXPECT_EQ(button.GetMargin(), -1);
    button.SetMargin(3);
    // -2 is dropped and the 3 stays; -1 is a valid value, meaning centred, and is taken below.
    button.SetMargin(-2);
    EXPECT_EQ(button.GetMargin(), 3);
    button.SetMargin(-1);
    button.SetSpacing(-1);
    EXPECT_EQ(button.GetMargin(), -1);
    EXPECT_EQ(button.GetSpacing(), -1);
}

TEST(FlatButton, StartsAsTheClassLibrarysButton)
{
    TZorFlatButton button;
    EXPECT_EQ(button.geometry(), QRect(0, 0, 22, 23));
    EXPECT_EQ(button.GetSpacing(), 4);
    EXPECT_TRUE(button.GetTransparent());
    EXPECT_FALSE(button.GetFlat());
    EXPECT_EQ(button.GetLayout(), TButtonLayout::blGlyphLeft);
    EXPECT_EQ(button.GetNumGlyphs(), 1);
    EXPECT_EQ(button.GetGlyph().width(), 0);
}

// A flat button on a green parent, with a red glyph at its centre.
class FlatButtonFace : public ::testing::Test {
protected:
    FlatButtonFace()
    {
        parent.resize(40, 40);
        parent.setAutoFillBackground(true);
        // The parent fills itself with green, which shows wherever the transparent button paints
        // nothing.
        parent.setPalette(QPalette(Qt::green));
        button = new TZorFlatButton(&parent);
        button->move(Origin);
        button->SetFlat(true);
        button->SetCaption(QStringLiteral("AB"));
        button->SetMargin(2);
        QImage glyph(10, 10, QImage::Format_RGB32);
        glyph.fill(Qt::red);
        // The bottom-left pixel names the transparent colour. Without this magenta one the red
        // itself would vanish.
        glyph.setPixel(0, 9, Magenta);
        button->SetGlyph(glyph);
    }
    // The glyph lies at (3, 7) to (12, 16): the flat face's inset and the
    // margin from the left, centred from top to bottom.
    QColor glyphCentre() { return shownColor(parent, Origin + GlyphCentre); }
    // Sends the enter event by hand, so the button turns hot without a real pointer over it.
    void hover()
    {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(button->mapToGlobal(QPoint(2, 2))));
        QApplication::sendEvent(button, &enter);
    }

    static constexpr QPoint Origin{5, 5};
    // Relative to the button: the glyph's corner (3, 7) plus half of its 10 pixels.
    static constexpr QPoint GlyphCentre{8, 12};
    QWidget parent;
    TZorFlatButton* button;
};

// Blue on its left half, magenta (transparent) on its right.
QImage FramePicture(QSize size)
{
    // The bottom-left pixel is blue here and yet must show: frame pictures have magenta as their
    // transparent colour, not the colour of that corner as glyph strips do.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Magenta);
    // The temporary painter ends with this statement, so the picture is no longer being painted on
    // when it is returned.
    QPainter(&picture).fillRect(0, 0, size.width() / 2, size.height(), Qt::blue);
    return picture;
}

TEST_F(FlatButtonFace, APressedButtonShowsOnlyItsFrameDownPicture)
{
    // Proves that the glyph shows before the press; otherwise its absence afterwards would mean
    // nothing.
    ASSERT_EQ(glyphCentre(), QColor(Qt::red));
    button->SetGlyphFrameDown(FramePicture({22, 23}));
    press(*button, {2, 2});
    ASSERT_EQ(button->GetState(), TButtonState::bsDown);
    const QImage shown = parent.grab().toImage();
    const QRect face(Origin, button->size());
    for (int y = face.top(); y <= face.bottom(); ++y)
        for (int x = face.left(); x <= face.right(); ++x) {
            // Half of 22 is 11, so the left 11 columns are blue. The right ones must be the
            // parent's green, with no trace of glyph or caption.
            const QColor expected = x - face.left() < 11 ? QColor(Qt::blue) : QColor(Qt::green);
            ASSERT_EQ(shown.pixelColor(x, y), expected) << "at " << x << "," << y;
        }
}

TEST_F(FlatButtonFace, AHotButtonShowsItsFrameUpPicture)
{
    button->SetGlyphFrameUp(Plain({30, 30}, Qt::blue));
    hover();
    EXPECT_EQ(glyphCentre(), QColor(Qt::blue));
    // (21, 22) is the last pixel of the 22 x 23 face, and (22, 23) the first one diagonally
    // outside it.
    EXPECT_EQ(shownColor(parent, Origin + QPoint(21, 22)), QColor(Qt::blue)) << "cut to the button, not scaled";
    EXPECT_EQ(shownColor(parent, Origin + QPoint(22, 23)), QColor(Qt::green));
}

TEST_F(FlatButtonFace, AHotButtonWithOnlyAFrameDownPictureDrawsItsGlyph)
{
    button->SetGlyphFrameDown(Plain({22, 23}, Qt::blue));
    hover();
    EXPECT_EQ(glyphCentre(), QColor(Qt::red));
    EXPECT_EQ(shownColor(parent, Origin + QPoint(1, 1)), QColor(Qt::green)) << "nothing behind the glyph";
}

TEST_F(FlatButtonFace, AnExclusiveButtonDrawsItsGlyphOneDownAndRight)
{
    // This picture belongs to the pressed state: the green expected below shows that the exclusive
    // state does not draw it.
    button->SetGlyphFrameDown(Plain({22, 23}, Qt::blue));
    button->SetGroupIndex(1);
    button->SetDown(true);
    EXPECT_EQ(button->GetState(), TButtonState::bsExclusive);
    const QImage shown = parent.grab().toImage();
    const QPoint glyphTopLeft = Origin + GlyphCentre - QPoint(5, 5);
    EXPECT_EQ(shown.pixelColor(glyphTopLeft), QColor(Qt::green)) << "the glyph moved by (1, 1)";
    EXPECT_EQ(shown.pixelColor(glyphTopLeft + QPoint(1, 1)), QColor(Qt::red));
}

TEST_F(FlatButtonFace, AnOpaqueFlatButtonFillsItsFace)
{
    button->SetTransparent(false);
    // Colours are given as 0xBBGGRR, so this is blue.
    button->SetColor(0xFF0000);
    EXPECT_EQ(shownColor(parent, Origin + QPoint(1, 1)), QColor(Qt::blue));
}

// The speed button follows the mouse only while flat; the flat button always.
TEST(FlatButtonEdition, OnlyTheFlatButtonFollowsTheMouseWhileNotFlat)
{
    QWidget parent;
    TZorFlatButton speed(&parent, TFlatButtonEdition::ButtonsSys);
    TZorFlatButton flat(&parent);
    for (TZorFlatButton* button : {&speed, &flat}) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        // The enter event comes before SetFlat(true). The speed button, not yet flat, lets it pass
        // and is not hot afterwards, while the flat button remembers it.
        QApplication::sendEvent(button, &enter);
        button->SetGlyphFrameUp(Plain({22, 23}, Qt::blue));
        button->SetFlat(true);
    }
    EXPECT_EQ(flat.grab().toImage().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_NE(speed.grab().toImage().pixelColor(1, 1), QColor(Qt::blue));
}

TEST(FlatButton, ClicksOnItsAcceleratorWhileShown)
{
    QWidget window;
    auto* button = new TZorFlatButton(&window);
    button->SetCaption(QStringLiteral("&Go"));
    int clicks = 0;
    button->SetOnClick([&](QObject*) { ++clicks; });
    // A child counts as visible only once its window is shown.
    window.show();
    // Built by hand and sent straight to the button, so no key press or active window is needed.
    QShortcutEvent shortcut(QKeySequence(QStringLiteral("Alt+G")), 0);
    QApplication::sendEvent(button, &shortcut);
    EXPECT_EQ(clicks, 1);
    // A disabled button must not click, even when the event reaches it directly.
    button->setEnabled(false);
    QApplication::sendEvent(button, &shortcut);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace StatusBarL2
