// The hint balloon control: quadrants and placement, sizes, the text and
// picture contents with the scroll box, closing and the package's icons.
#include "StatusBarL2/controls/HintBalloonControl.h"
#include "StatusBarL2/controls/detail/BalloonIcons.h"

#include "EventWait.h"
#include "MouseEvents.h"
#include "TestFont.h"

#include "classlib/DelphiFormat.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace StatusBarL2;
using namespace StatusBarL2Test;

// The primary screen's full rectangle. The placement tests derive their spots and expected corners
// from it, so they hold on whatever screen size the test platform offers.
QRect screen() { return QGuiApplication::primaryScreen()->geometry(); }

// The largest panel a balloon pointing at spot may have.
QSize maxPanelAt(QPoint spot)
{
    // A spot is passed as a target rectangle without extent, which puts it on the same footing as
    // a control's rectangle. The room is worked out first, and the panel limit then follows from
    // that room.
    return ZorControl::maxPanelSize(ZorControl::balloonRoom(QRect(spot, QSize(0, 0)), screen()));
}

// Builds a fill routine that adds no content and only gives the panel a size, so the window's size
// depends on nothing but the panel, the tail and the outline. The size is captured by value
// because the routine may run after the argument is gone.
TBalloonFillRoutine panelOf(QSize size)
{
    return [size](TZorHintBalloon& balloon) { balloon.Panel().resize(size); };
}

// Delivers the pending deleteLater requests at once. Without this a released balloon would still
// exist while the test checks its QPointer, since no event loop runs between the statements.
void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class HintBalloonTest : public testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::useTestFont(); }
    // Closing is a static call that reaches the balloons of every control, so a test that leaves
    // one open does not disturb the counts or visibility seen by the next test. This body runs
    // before the member hint is destroyed.
    ~HintBalloonTest() override { TZorHintBalloonControl::CloseHintBalloons(); }

    // Valid only while the control has a balloon: LastBalloon is null before the first show and
    // again after closing, and this dereferences it unchecked.
    TZorHintBalloon& shown() const { return *hint.LastBalloon(); }
    QPoint centre() const { return screen().center(); }
    void showPanel(QSize panel, QPoint spot, TZorHintBalloonArrowPosition requested)
    {
        // With no control given, x and y are screen coordinates and the tip goes to that spot.
        hint.ShowCustomHintBalloon(panelOf(panel), QString(), spot.x(), spot.y(), nullptr, requested);
    }

    TZorHintBalloonControl hint;
};

TEST_F(HintBalloonTest, ANewControlHasTheDesignedDefaults)
{
    // Zero stands for no time limit, so a balloon shown with the defaults stays until something
    // else closes it.
    EXPECT_EQ(hint.GetDuration(), 0);
    EXPECT_EQ(hint.GetAnimationSpeed(), 300u);
    EXPECT_EQ(hint.GetAnimationType(), batNone);
    EXPECT_EQ(hint.LastBalloon(), nullptr);
    EXPECT_FALSE(hint.GetVisible());
}

struct PlacementCase {
    const char* name;
    TZorHintBalloonArrowPosition requested;
    TZorHintBalloonArrowPosition position;
    // The window's top-left relative to the tip, for a panel of 100 x 50.
    QPoint fromTip;
    // The panel's y inside the window: 0 when the balloon stands above the spot, since the tail
    // hangs below the panel, and 22 when it stands below, since the tail then takes the top rows.
    int panelTop;
};

class BalloonPlacement : public HintBalloonTest, public testing::WithParamInterface<PlacementCase> {};

// Above: 101 x (50 + 20 - 1) = 101 x 69; below: 101 x (22 + 50 + 1) = 101 x 73.
TEST_P(BalloonPlacement, ARequestedQuadrantWithRoomIsKeptAndTheTipLiesOnTheSpot)
{
    const PlacementCase& c = GetParam();
    showPanel({100, 50}, centre(), c.requested);
    EXPECT_EQ(shown().ShownPosition(), c.position);
    // The tip is 20 pixels in from one side of the window. For above left the window is 101 wide,
    // so its left edge is 101 - 20 = 81 left of the spot and its top is the full height of 69
    // above it. For below right the left edge is 20 left of the spot and the top only 2 above it.
    EXPECT_EQ(shown().geometry().topLeft() - centre(), c.fromTip);
    EXPECT_EQ(shown().size(), ZorControl::isAbove(c.position) ? QSize(101, 69) : QSize(101, 73));
    EXPECT_EQ(shown().Panel().pos(), QPoint(0, c.panelTop));
}

INSTANTIATE_TEST_SUITE_P(
    All, BalloonPlacement,
    testing::Values(PlacementCase{"TopLeft", bapTopLeft, bapTopLeft, {-(101 - 20), -69}, 0},
                    PlacementCase{"TopRight", bapTopRight, bapTopRight, {-20, -69}, 0},
                    PlacementCase{"BottomLeft", bapBottomLeft, bapBottomLeft, {-(101 - 20), -2}, 22},
                    PlacementCase{"BottomRight", bapBottomRight, bapBottomRight, {-20, -2}, 22}),
    [](const auto& info) { return info.param.name; });

TEST_F(HintBalloonTest, NearTheBottomRightCornerOnlyAboveLeftHasRoom)
{
    // Only 5 pixels remain to the right and below, too few for a panel of 100 x 50. The three
    // quadrants that need either side drop out, and the requested one is among them.
    const QPoint spot = screen().bottomRight() - QPoint(5, 5);
    showPanel({100, 50}, spot, bapBottomRight);
    EXPECT_EQ(shown().ShownPosition(), bapTopLeft);
    EXPECT_EQ(shown().geometry().topLeft(), spot - QPoint(101 - 20, 69));
}

TEST_F(HintBalloonTest, TheQuadrantsAreTriedInTheCyclicOrder)
{
    // Above right lacks room on the right and above: below left comes next.
    showPanel({100, 50}, screen().topRight() + QPoint(-5, 5), bapTopRight);
    EXPECT_EQ(shown().ShownPosition(), bapBottomLeft);
    // Below left lacks room below: below right lacks it too, above left follows.
    showPanel({100, 50}, screen().bottomRight() - QPoint(5, 5), bapBottomLeft);
    // The order wraps round: below right is the last quadrant and above left the first, so a
    // search that starts at below left still reaches it.
    EXPECT_EQ(shown().ShownPosition(), bapTopLeft);
}

TEST_F(HintBalloonTest, APanelThatFitsNowhereTakesTheLargestQuadrant)
{
    // The spot is 100 pixels from the left and top edges, so on a screen of usual size the
    // greatest room lies to the right and below. That quadrant wins over the requested one, since
    // no quadrant can hold 5000 x 5000.
    const QPoint spot = screen().topLeft() + QPoint(100, 100);
    showPanel({5000, 5000}, spot, bapTopLeft);
    EXPECT_EQ(shown().ShownPosition(), bapBottomRight);
}

TEST_F(HintBalloonTest, AControlIsPointedAtByItsCornerOnTheBalloonsSide)
{
    QWidget window;
    window.setGeometry(screen().center().x() - 50, screen().center().y() - 50, 100, 100);
    QWidget control(&window);
    control.setGeometry(30, 40, 40, 20);
    window.show();
    // The target is the control's rectangle in screen coordinates, because the balloon is a window
    // of its own and its geometry is compared in those.
    const QRect target(control.mapToGlobal(QPoint(0, 0)), control.size());
    hint.ShowCustomHintBalloon(panelOf({100, 50}), QString(), 0, 0, &control, bapTopRight);
    // Above right points at the control's top right corner. The corner is left + width, not
    // QRect::right(), which is one pixel less. From there the tip rule applies as for a plain
    // spot: 20 to the left and 69 up.
    EXPECT_EQ(shown().geometry().topLeft(), QPoint(target.left() + target.width() - 20, target.top() - 69));
    hint.ShowCustomHintBalloon(panelOf({100, 50}), QString(), 0, 0, &control, bapBottomLeft);
    // Below left points at the bottom left corner instead, so the window reaches 81 pixels to the
    // left and starts 2 pixels above the control's bottom edge.
    EXPECT_EQ(shown().geometry().topLeft(),
              QPoint(target.left() - (101 - 20), target.top() + target.height() - 2));
}

TEST_F(HintBalloonTest, AnEmptyPanelGivesTheSmallestBalloon)
{
    showPanel({0, 0}, centre(), bapTopLeft);
    // The sizes for a filled panel would give 0 + 1 = 1 wide and 0 + 20 - 1 = 19 high, so here a
    // minimum of 41 x 22 takes over.
    EXPECT_EQ(shown().size(), QSize(41, 22)) << "tail included";
    showPanel({0, 0}, centre(), bapBottomRight);
    // Below the spot the height is 22 + 0 + 1 = 23, already above the minimum, so only the width
    // is raised.
    EXPECT_EQ(shown().size(), QSize(41, 23));
}

TEST_F(HintBalloonTest, ATextBalloonCarriesItsItemsInTheParameterText)
{
    hint.ShowTextHintBalloon(bmtWarning, "Title", "it's here", 200, centre().x(), centre().y(), nullptr, bapTopLeft);
    EXPECT_EQ(shown().Param("IconeResName"), "WARNING");
    EXPECT_EQ(shown().Param("Title"), "Title");
    // The apostrophe has to survive the way into the parameter text and back, or texts with quotes
    // would arrive cut or altered.
    EXPECT_EQ(shown().Param("Text"), "it's here");
    EXPECT_EQ(shown().Param("MainPanelBestWidth"), "200");
    const QSize max = maxPanelAt(centre());
    // The limits are computed from the spot before the balloon is filled and travel as text like
    // the other items, so the fill routine needs nothing but the parameters.
    EXPECT_EQ(shown().Param("MainPanelMaxWidth").toInt(), max.width());
    EXPECT_EQ(shown().Param("MainPanelMaxHeight").toInt(), max.height());
}

TEST_F(HintBalloonTest, WithoutIconAndTitleTheTextStartsAtTenTen)
{
    hint.ShowTextHintBalloon(bmtNone, "", "short text", 200, centre().x(), centre().y(), nullptr, bapTopLeft);
    const QLabel& text = shown().TextLabel();
    EXPECT_EQ(text.pos(), QPoint(10, 10));
    // The best width is that of the whole panel: of 200 pixels the two margins of 10 take 20,
    // which leaves 180 for the text. The height is not given but follows from the wrapped text
    // plus the lower margin.
    EXPECT_EQ(text.width(), 200 - 10 - 10);
    EXPECT_TRUE(shown().Icon().pixmap().isNull());
    EXPECT_EQ(shown().Panel().size(), QSize(10 + 180 + 10, text.y() + text.height() + 10));
    EXPECT_EQ(shown().GetColor(), 0xE1FFFFu);
    EXPECT_FALSE(shown().ContentScrolls());
}

TEST_F(HintBalloonTest, TheIconLeadsTheTitleAndTheTextFollowsBelowBoth)
{
    hint.ShowTextHintBalloon(bmtInfo, "Title", "text", 200, centre().x(), centre().y(), nullptr, bapTopLeft);
    const QLabel& icon = shown().Icon();
    EXPECT_EQ(icon.geometry(), QRect(10, 10, BalloonIconSize, BalloonIconSize));
    EXPECT_FALSE(icon.pixmap().isNull());
    const QLabel& title = shown().TitleLabel();
    EXPECT_EQ(title.pos(), QPoint(10 + BalloonIconSize + 8, 12));
    EXPECT_TRUE(title.font().bold());
    // The text starts 8 pixels below whichever ends lower, the title or the icon, so neither a
    // title of several lines nor a short one beside the icon can overlap it.
    EXPECT_EQ(shown().TextLabel().y(), std::max(title.y() + title.height(), 10 + BalloonIconSize) + 8);
    EXPECT_EQ(shown().TextLabel().x(), 10);
}

TEST_F(HintBalloonTest, ATextTooLongForAnyQuadrantScrollsWithinTheMaximumPanel)
{
    // 3000 words of five characters each make 15,000 characters, too many for a panel 300 pixels
    // wide in the room of an ordinary screen.
    const QString text = QString("word ").repeated(3000);
    hint.ShowTextHintBalloon(bmtError, "Title", text, 300, centre().x(), centre().y(), nullptr, bapTopLeft);
    const QSize max = maxPanelAt(centre());
    EXPECT_TRUE(shown().ContentScrolls());
    EXPECT_LE(shown().Panel().width(), max.width());
    // The height is used up exactly, while the width need only stay within its limit. The scroll
    // box then fills the panel and the text label lives inside it, so the text moves with the
    // scrolling.
    EXPECT_EQ(shown().Panel().height(), max.height());
    EXPECT_FALSE(shown().ScrollBox().isHidden());
    EXPECT_EQ(shown().ScrollBox().geometry(), shown().Panel().rect());
    EXPECT_TRUE(shown().ScrollBox().isAncestorOf(&shown().TextLabel()));
}

TEST_F(HintBalloonTest, AHugeBestWidthStillEndsWithinTheRoom)
{
    // The width is close to the largest int, 2,147,483,647, so doubling it would overflow. It must
    // be brought down to the room before it is used in such sums.
    hint.ShowTextHintBalloon(bmtNone, "", "a few words", 2'000'000'000, centre().x(), centre().y(), nullptr,
                             bapTopLeft);
    EXPECT_LE(shown().Panel().width(), maxPanelAt(centre()).width());
}

TEST_F(HintBalloonTest, ANumberItemThatIsNoNumberFailsToTheCaller)
{
    // Three ways to fail: a best width that is a word, both numbers absent, and a maximum width
    // that is a word. A missing number is an error too and gets no default.
    for (const QString& params : {QStringLiteral("Text=x;MainPanelBestWidth=abc"), QStringLiteral("Text=x"),
                                  QStringLiteral("MainPanelMaxWidth=wide;MainPanelBestWidth=100")}) {
        EXPECT_THROW(hint.ShowCustomHintBalloon(TextFillRoutine, params, centre().x(), centre().y(), nullptr,
                                                bapTopLeft),
                     classlib::ConvertError)
            << params.toStdString();
        // The exception leaves from the middle of filling, when the balloon already exists. It
        // must be released on that path as well, or the control would count a half-filled balloon
        // as visible.
        EXPECT_FALSE(hint.GetVisible()) << "no balloon is left behind";
    }
}

TEST_F(HintBalloonTest, TheBackgroundTilesTextBalloonsOnly)
{
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::blue);
    hint.SetBackground(tile);
    hint.ShowTextHintBalloon(bmtNone, "T", "text", 150, centre().x(), centre().y(), nullptr, bapTopLeft);
    EXPECT_EQ(shown().Panel().GetTile(), tile);
    // The background is still set on the control here, so the empty tile shows that the kind of
    // balloon decides and not the order of the calls.
    hint.ShowCustomHintBalloon(panelOf({50, 50}), QString(), centre().x(), centre().y(), nullptr, bapTopLeft);
    EXPECT_TRUE(shown().Panel().GetTile().isNull());
}

class PictureBalloonTest : public HintBalloonTest {
protected:
    // Saves a plain red picture and returns its path, since picture balloons are shown by file
    // name. The name is made from the size, so a second picture of the same size replaces the
    // first.
    QString pictureOf(QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString name = folder.filePath(QStringLiteral("%1x%2.png").arg(size.width()).arg(size.height()));
        picture.save(name);
        return name;
    }
    void showPicture(const QString& name)
    {
        hint.ShowPictureHintBalloon(name, centre().x(), centre().y(), nullptr, bapTopLeft);
    }

    QTemporaryDir folder;
};

TEST_F(PictureBalloonTest, APictureThatFitsIsShownAtItsSize)
{
    showPicture(pictureOf({40, 30}));
    EXPECT_EQ(shown().Panel().size(), QSize(40, 30));
    EXPECT_EQ(shown().GetColor(), ZorControl::clWindow);
    // Looks at the panel's direct children only, so the image label must sit in the panel itself
    // and be the only label there.
    const auto images = shown().Panel().findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images.front()->geometry(), QRect(0, 0, 40, 30));
    EXPECT_EQ(images.front()->pixmap().size(), QSize(40, 30));
}

TEST_F(PictureBalloonTest, ALargePictureShrinksInProportionToTheHeightThenTheWidth)
{
    const QSize max = maxPanelAt(centre());
    // With a limit of 800 x 400, for example, the picture is 3200 x 600. Fitting the height gives
    // 400 / 600 * 3200 = 2133 wide, still too wide, so the width decides: 800 x (800 / 3200 * 600)
    // = 800 x 150. The second factor is taken from the original sides, so no rounding is carried
    // over.
    const QSize picture(4 * max.width(), max.height() * 3 / 2);
    showPicture(pictureOf(picture));
    QSize expected(qRound(double(max.height()) / picture.height() * picture.width()), max.height());
    if (expected.width() > max.width())
        expected = {max.width(), qRound(double(max.width()) / picture.width() * picture.height())};
    EXPECT_EQ(shown().Panel().size(), expected);

    showPicture(pictureOf({max.width() * 2, 10}));
    // A height of 10 needs no shrinking, so only the width step applies: the width is halved to
    // the limit, and 10 becomes 5.
    EXPECT_EQ(shown().Panel().size(), QSize(max.width(), 5));
}

TEST_F(PictureBalloonTest, AMissingOrOversizedPictureShowsAnEmptyBalloon)
{
    showPicture(folder.filePath("missing.png"));
    EXPECT_EQ(shown().size(), QSize(41, 22));
    // The width alone makes this picture oversized. It is not scaled down like the large one above
    // but left out, and the balloon opens with an empty panel.
    showPicture(pictureOf({8193, 2}));
    EXPECT_EQ(shown().Panel().size(), QSize(0, 0));
}

TEST_F(HintBalloonTest, AClickOnTheContentReleasesTheBalloon)
{
    hint.ShowTextHintBalloon(bmtInfo, "Title", "text", 150, centre().x(), centre().y(), nullptr, bapTopLeft);
    // A QPointer turns null when the balloon is deleted, which lets the test tell a hidden balloon
    // from a freed one.
    const QPointer<TZorHintBalloon> balloon = hint.LastBalloon();
    moveTo(balloon->TextLabel(), QPoint(2, 2));
    processDeferredDeletes();
    ASSERT_TRUE(balloon) << "moving over the content keeps it open";
    pressAt(balloon->TitleLabel(), QPoint(2, 2));
    // The press hides the balloon at once but frees it only with the deferred delete, so the
    // object is still there to be asked here.
    EXPECT_FALSE(balloon->isVisible());
    processDeferredDeletes();
    EXPECT_FALSE(balloon);
    EXPECT_FALSE(hint.GetVisible());
}

TEST_F(HintBalloonTest, AMoveOverTheFrameOrLosingActivationReleasesTheBalloon)
{
    showPanel({50, 50}, centre(), bapTopLeft);
    QPointer<TZorHintBalloon> balloon = hint.LastBalloon();
    // For a panel of 50 x 50 the window is 50 + 20 - 1 = 69 high, so y = 60 lies below the panel
    // in the tail's strip and the move reaches the balloon itself, not its content.
    moveTo(*balloon, QPoint(30, 60));
    processDeferredDeletes();
    EXPECT_FALSE(balloon);

    showPanel({50, 50}, centre(), bapTopLeft);
    balloon = hint.LastBalloon();
    // Sent directly, so the test does not depend on a window manager that really activates and
    // deactivates windows.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(balloon, &deactivate);
    processDeferredDeletes();
    EXPECT_FALSE(balloon);
}

TEST_F(HintBalloonTest, ADurationClosesTheBalloonAndZeroKeepsIt)
{
    showPanel({50, 50}, centre(), bapTopLeft);
    EXPECT_FALSE(shown().CloseTimerActive());

    // The duration is set before the next show because that show starts the timer. The first
    // balloon stays without one.
    hint.SetDuration(1);
    showPanel({50, 50}, centre(), bapTopLeft);
    const QPointer<TZorHintBalloon> balloon = hint.LastBalloon();
    EXPECT_TRUE(balloon->CloseTimerActive());
    EXPECT_TRUE(testsupport::waitUntil([&] { return balloon.isNull(); }));
}

TEST_F(HintBalloonTest, CloseHintBalloonsFreesEveryBalloonThatReleasesItself)
{
    TZorHintBalloonControl other;
    showPanel({50, 50}, centre(), bapTopLeft);
    // The second show does not replace the first balloon: both stay open and count, which together
    // with the other control's balloon makes the 3 expected below.
    showPanel({50, 50}, centre(), bapBottomRight);
    other.ShowCustomHintBalloon(panelOf({20, 20}), QString(), 50, 50, nullptr, bapTopLeft);
    // A page hint's balloon belongs to its component and stays.
    TZorHintBalloon pageHint;
    pageHint.SetParams("Text=page");
    pageHint.ShowHintBalloon();

    EXPECT_TRUE(hint.GetVisible());
    EXPECT_EQ(TZorHintBalloonControl::CloseHintBalloons(), 3);
    EXPECT_FALSE(hint.GetVisible());
    EXPECT_EQ(hint.LastBalloon(), nullptr);
    EXPECT_TRUE(pageHint.isVisible());
    EXPECT_EQ(TZorHintBalloonControl::CloseHintBalloons(), 0);
}

TEST_F(HintBalloonTest, AnAnimationRunsOnTheEventLoopForItsSpeed)
{
    hint.SetAnimationType(batWipeLeftToRight);
    hint.SetAnimationSpeed(200);
    showPanel({100, 50}, centre(), bapTopLeft);
    EXPECT_TRUE(shown().isVisible());
    const auto* animation = shown().findChild<QPropertyAnimation*>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    EXPECT_EQ(animation->duration(), 200);
    // A point well inside the 100 x 50 panel. The wipe works through the window's mask, so the
    // point is missing at the start and present at the end.
    const QPoint inside(50, 30);
    EXPECT_FALSE(shown().mask().contains(inside)) << "nothing is revealed yet";
    const QPointer<TZorHintBalloon> balloon = hint.LastBalloon();
    // The animation object goes away when it ends, so its absence marks the end. The balloon
    // itself stays, as the duration is still zero.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !balloon->findChild<QPropertyAnimation*>(); }));
    EXPECT_TRUE(balloon->mask().contains(inside));
    // The bottom left pixel is beside the tail, which is near the right for above left, so it
    // belongs to the window's rectangle but not to its outline.
    EXPECT_FALSE(balloon->mask().contains(QPoint(0, balloon->height() - 1))) << "the outline is the mask again";
}

TEST_F(HintBalloonTest, NoSpeedMeansNoAnimation)
{
    hint.SetAnimationType(batBlend);
    hint.SetAnimationSpeed(0);
    showPanel({100, 50}, centre(), bapTopLeft);
    EXPECT_EQ(shown().findChild<QPropertyAnimation*>(), nullptr);
    // A blend works on the opacity, so skipping it must leave the window fully opaque rather than
    // at a starting value.
    EXPECT_EQ(shown().windowOpacity(), 1.0);
}

TEST(BalloonIcons, TheThreeMessageIconsAreDrawnOnTransparentSquares)
{
    // The mixed spelling of the three names is deliberate: an icon is found whatever the case of
    // its name.
    const QImage info = balloonIcon(u"INFO");
    const QImage error = balloonIcon(u"error");
    const QImage warning = balloonIcon(u"Warning");
    for (const QImage* icon : {&info, &error, &warning}) {
        ASSERT_EQ(icon->size(), QSize(BalloonIconSize, BalloonIconSize));
        EXPECT_EQ(qAlpha(icon->pixel(0, 0)), 0);
    }
    // Left of the centre: the round bodies' blue and red, the triangle's amber.
    const QPoint body(4, 8);
    EXPECT_GT(qBlue(info.pixel(body)), 150);
    EXPECT_GT(qRed(error.pixel(body)), 150);
    // Red alone would also pass for a light or white pixel, so the blue part must be low as well.
    EXPECT_LT(qBlue(error.pixel(body)), 100);
    EXPECT_GT(qRed(warning.pixel(QPoint(5, 12))), 150);
    EXPECT_GT(qGreen(warning.pixel(QPoint(5, 12))), 150);
    EXPECT_TRUE(balloonIcon(u"QUESTION").isNull());
    EXPECT_TRUE(balloonIcon(u"").isNull());
}

}  // namespace
