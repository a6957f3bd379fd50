// The notice windows: the taskbar's side, where a notice stands, how it
// slides in steps, the keeper's one notice at a time, what holds and closes a
// notice, and the message centre's notice with its close mark.
#include "MsgCentFixture.h"

#include "StatusBarL2/messages/MsgCenterPopup.h"

#include "ZorControl/general/richedit/ZorRichEditUnit.h"

#include <QApplication>
#include <QMouseEvent>

namespace msgcenttest {
namespace {

// Works up from plain geometry to live windows. The first tests give free functions rectangles and
// numbers: which side the taskbar is on, where a notice stands, and how thick it is after some
// milliseconds. The next ones let a TPlimoPopUp keeper create notices and follow them from opening
// through waiting to being freed. The last ones do the same with the message centre's notice,
// whose close mark also stores the notice's key in the user parameters. All notices share
// MsgCent(): its ThisList holds the open ones, and its GAllowClose holds back every closing while
// it is false.
TEST(TaskbarEdge, TheSideWhereTheAvailableGeometryFallsShort)
{
    const QRect screen(0, 0, 1920, 1080);
    // Each case compares the available rectangle with the 1920 x 1080 screen. The row with
    // QRect(0, 32, 1920, 1000) leaves 32 pixels free at the top and 48 at the bottom and must
    // answer bottom. Equal rectangles and a null one give no side at all.
    const std::pair<QRect, int> cases[] = {
        {QRect(0, 0, 1920, 1040), EdgeBottom}, {QRect(0, 40, 1920, 1040), EdgeTop},
        {QRect(60, 0, 1860, 1080), EdgeLeft},  {QRect(0, 0, 1860, 1080), EdgeRight},
        {screen, EdgeUnknown},                 {QRect(0, 32, 1920, 1000), EdgeBottom},
        {QRect(), EdgeUnknown},
    };
    for (const auto& [available, edge] : cases) {
        SCOPED_TRACE(edge);
        EXPECT_EQ(TaskbarEdge(screen, available), edge);
    }
    EXPECT_EQ(TaskbarEdge(QRect(), screen), EdgeUnknown);
}

TEST(NoticePlace, TheNoticeSitsInTheCornerNextToTheTaskbar)
{
    const QRect available(0, 0, 1920, 1040);
    // The work area loses another 20 pixels at its bottom, so 1040 becomes 1020 and all the later
    // tops are counted from 1020.
    const QRect work = NoticeWorkArea(available);
    EXPECT_EQ(work, QRect(0, 0, 1920, 1020));
    const QSize size(330, 175);
    // The margins are 4 pixels sideways and 2 up or down. The usual corner is bottom right: left
    // 1920 - 4 - 330 = 1586, top 1020 - 2 - 175 = 843. Only a left taskbar moves the notice to x =
    // 4 and only a top one to y = 2; an unknown side counts as the bottom.
    const std::pair<int, QRect> cases[] = {
        {EdgeBottom, QRect(1920 - 4 - 330, 1020 - 2 - 175, 330, 175)},
        {EdgeUnknown, QRect(1920 - 4 - 330, 1020 - 2 - 175, 330, 175)},
        {EdgeRight, QRect(1920 - 4 - 330, 1020 - 2 - 175, 330, 175)},
        {EdgeLeft, QRect(4, 1020 - 2 - 175, 330, 175)},
        {EdgeTop, QRect(1920 - 4 - 330, 2, 330, 175)},
    };
    for (const auto& [edge, rect] : cases) {
        SCOPED_TRACE(edge);
        EXPECT_EQ(NoticeRect({edge, work, 4, 2}, size), rect);
    }
    // A work area away from the origin shows that its own offset is added: the right end is 100 +
    // 800 = 900, and the top is 50 + 2 = 52.
    EXPECT_EQ(NoticeRect({EdgeTop, QRect(100, 50, 800, 600), 0, 2}, size), QRect(900 - 330, 52, 330, 175));
}

// The side next to the taskbar stays fixed and the opposite side moves. At the bottom the lower
// end stays at 200 + 175 = 375, so one pixel starts at 374 and ten start at 365. At the right the
// end stays at 430, so ten pixels start at 420.
TEST(NoticePlace, ANoticeGrowsAwayFromTheTaskbar)
{
    const QRect full(100, 200, 330, 175);
    EXPECT_EQ(NoticeExtentRect(EdgeBottom, full, 1), QRect(100, 374, 330, 1));
    EXPECT_EQ(NoticeExtentRect(EdgeUnknown, full, 10), QRect(100, 365, 330, 10));
    EXPECT_EQ(NoticeExtentRect(EdgeTop, full, 10), QRect(100, 200, 330, 10));
    EXPECT_EQ(NoticeExtentRect(EdgeLeft, full, 10), QRect(100, 200, 10, 175));
    EXPECT_EQ(NoticeExtentRect(EdgeRight, full, 10), QRect(420, 200, 10, 175));
    // An extent larger than the notice is cut to the full rectangle, so a step that overshoots
    // can't enlarge the window.
    EXPECT_EQ(NoticeExtentRect(EdgeBottom, full, 999), full);
    EXPECT_EQ(NoticeExtentRect(EdgeRight, full, 999), full);
}

TEST(NoticeSteps, ThicknessMovesByTheSpeedEvery25Milliseconds)
{
    // The count is the distance divided by the speed, rounded up: 174 / 9 = 19.3 gives 20 steps,
    // and so does 175 / 9. No distance means no step.
    EXPECT_EQ(NoticeStepCount(1, 175, 9), 20);
    EXPECT_EQ(NoticeStepCount(175, 0, 9), 20);
    EXPECT_EQ(NoticeStepCount(1, 10, 9), 1);
    EXPECT_EQ(NoticeStepCount(5, 5, 9), 0);
    EXPECT_EQ(NoticeStepCount(1, 175, 0), 174) << "a speed below 1 moves a pixel";
    struct Case {
        int from, to, speed, elapsed, extent;
    };
    // Only whole periods of 25 ms count, so 24 ms is still the start. At 499 ms there are 19
    // steps: 1 + 19 * 9 = 172. The twentieth would give 181 and stops at 175. Shrinking mirrors
    // this: 175 - 171 = 4 at 475 ms, then 0. A negative time counts as no step.
    for (const Case c : {Case{1, 175, 9, 0, 1}, Case{1, 175, 9, 24, 1}, Case{1, 175, 9, 25, 10},
                         Case{1, 175, 9, 499, 172}, Case{1, 175, 9, 500, 175}, Case{1, 175, 9, 100000, 175},
                         Case{175, 0, 9, 25, 166}, Case{175, 0, 9, 475, 4}, Case{175, 0, 9, 500, 0},
                         Case{1, 175, 50, 75, 151}, Case{1, 175, 9, -5, 1}}) {
        SCOPED_TRACE(c.elapsed);
        EXPECT_EQ(NoticeStepExtent(c.from, c.to, c.speed, c.elapsed), c.extent);
    }
}

class PlimoPopUpTest : public MsgCentServicesFixture {
protected:
    // The keeper gets a factory instead of a finished window and decides whether a notice may
    // open. The result is null while one of its notices is still open, so callers check it before
    // use.
    static TfmAncePlimoPopUp* Open(TPlimoPopUp& keeper)
    {
        return keeper.ShowPopUp([] { return new TfmAncePlimoPopUp; });
    }

};

// The slide is a property animation of the geometry: any moment of it shows
// the step that moment has reached, without waiting.
TEST_F(PlimoPopUpTest, TheSlideSetsTheGeometryOfTheStepReached)
{
    // The notice is declared before both slides, so the slides are destroyed before the widget
    // they move.
    TfmAncePlimoPopUp notice;
    const QRect full(500, 300, 330, 175);
    // From 1 to 175 at speed 9 takes 20 steps of 25 ms, which is where the duration of 500 comes
    // from.
    TNoticeSlide slide(&notice, EdgeBottom, full, 1, 175, 9);
    EXPECT_EQ(slide.duration(), 500);
    EXPECT_EQ(slide.propertyName(), QByteArray("geometry"));
    slide.start();
    // A stopped property animation writes nothing to its target, so it has to be started; the
    // pause then keeps the real clock from moving it between the checks.
    slide.pause();
    // 30 ms holds one whole step: 1 + 9 = 10 pixels, with the top at 475 - 10 = 465. 260 ms holds
    // ten steps, so 91 pixels.
    slide.setCurrentTime(30);
    EXPECT_EQ(notice.geometry(), QRect(500, 465, 330, 10));
    slide.setCurrentTime(260);
    EXPECT_EQ(notice.geometry(), QRect(500, 475 - 91, 330, 91));
    slide.setCurrentTime(500);
    EXPECT_EQ(notice.geometry(), full);
    TNoticeSlide back(&notice, EdgeBottom, full, 175, 0, 9);
    back.start();
    back.pause();
    back.setCurrentTime(500);
    EXPECT_EQ(notice.geometry(), QRect(500, 474, 330, 1)) << "a pixel thick at the end; it closes then";
}

TEST_F(PlimoPopUpTest, TheKeeperShowsOneNoticeAtATimeWithItsSettings)
{
    // A keeper nobody has configured carries these defaults, and scrolling is on among them; tests
    // that want a notice at full size at once have to switch it off.
    TPlimoPopUp keeper;
    EXPECT_EQ(keeper.GetWidth(), 200);
    EXPECT_EQ(keeper.GetHeight(), 100);
    EXPECT_EQ(keeper.GetScrollSpeed(), 9);
    EXPECT_EQ(keeper.GetTimeOut(), 5);
    EXPECT_EQ(keeper.GetOptions(), plimoCascadePopups | plimoAllowScroll);
    EXPECT_EQ(keeper.GetPopupMarge(), 2);
    EXPECT_EQ(keeper.GetPopupStartX(), 0);
    EXPECT_EQ(keeper.GetPopupStartY(), 2);
    // The scroll speed is held between 1 and 50, so a speed of 0 can't leave a notice standing
    // still.
    keeper.SetScrollSpeed(0);
    EXPECT_EQ(keeper.GetScrollSpeed(), 1);
    keeper.SetScrollSpeed(60);
    EXPECT_EQ(keeper.GetScrollSpeed(), 50);
    keeper.SetWidth(330);
    keeper.SetHeight(175);
    keeper.SetTimeOut(3);
    // Leaving out plimoAllowScroll drops the slide, so the size and the waiting state can be
    // checked straight after opening.
    keeper.SetOptions(plimoCascadePopups);

    TfmAncePlimoPopUp* first = Open(keeper);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->size(), QSize(330, 175));
    EXPECT_EQ(first->GetTimeOut(), 3);
    EXPECT_EQ(first->GetScrollSpeed(), 50);
    EXPECT_FALSE(first->GetAllowScroll());
    EXPECT_TRUE(first->IsWaiting()) << "without scrolling the time-out starts at once";
    EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);
    // A notice must not take the focus from the window the user is working in.
    EXPECT_TRUE(first->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(MsgCent().ThisList.Windows(), QList<QWidget*>{first});

    EXPECT_EQ(Open(keeper), nullptr) << "one of its notices is open";
    // The keeper lets go of its notice without closing it. The next one may open beside it, so
    // ThisList then holds two windows while OpenNotice() names only the newer.
    keeper.ReSertFormPos();
    TfmAncePlimoPopUp* second = Open(keeper);
    ASSERT_TRUE(second);
    EXPECT_EQ(keeper.OpenNotice(), second);
    EXPECT_EQ(MsgCent().ThisList.Windows().size(), 2);
}

TEST_F(PlimoPopUpTest, ANoticeGrowsOutThenWaits)
{
    TPlimoPopUp keeper;
    TfmAncePlimoPopUp* notice = Open(keeper);
    ASSERT_TRUE(notice);
    // The default options allow scrolling, so directly after opening there is a slide and the
    // time-out hasn't begun. Waiting starts once the notice has its full rectangle.
    EXPECT_TRUE(notice->Slide());
    EXPECT_FALSE(notice->IsWaiting());
    EXPECT_TRUE(MsgCentWaitUntil([&] { return notice->IsWaiting(); }));
    EXPECT_EQ(notice->geometry(), notice->FullRect());
}

TEST_F(PlimoPopUpTest, TheMouseHoldsANoticeOpenTillItLeaves)
{
    TPlimoPopUp keeper;
    keeper.SetOptions({});
    keeper.SetTimeOut(1);
    // The notice deletes itself, so only a QPointer can be asked later whether it still exists.
    const QPointer<TfmAncePlimoPopUp> notice = Open(keeper);
    ASSERT_TRUE(notice);
    // Clearing the flag by hand stands for the mouse resting on a notice. The 1300 ms below
    // outlast the time-out of one second, so at least one attempt to close has been refused by
    // then.
    MsgCent().GAllowClose = false;
    EXPECT_FALSE(MsgCentWaitUntil([&] { return !notice; }, std::chrono::milliseconds(1300)));
    EXPECT_TRUE(notice->IsWaiting()) << "asks again at the next time-out";
    MsgCent().GAllowClose = true;
    EXPECT_TRUE(Freed()) << "shrinks, closes and frees itself";
    // The keeper forgets a notice that has freed itself and keeps no dangling pointer to it.
    EXPECT_EQ(keeper.OpenNotice(), nullptr);
}

TEST_F(PlimoPopUpTest, ADoubleClickClosesAndFreesANotice)
{
    TPlimoPopUp keeper;
    TfmAncePlimoPopUp* notice = Open(keeper);
    ASSERT_TRUE(notice);
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The event is handled before sendEvent returns. The raw pointer may be dead once the notice
    // has closed, so it isn't touched again.
    QApplication::sendEvent(notice, &click);
    EXPECT_TRUE(Freed());
}

TEST_F(PlimoPopUpTest, TheOpenNoticesAreFreedAtTheEnd)
{
    TPlimoPopUp keeper;
    const QPointer<TfmAncePlimoPopUp> notice = Open(keeper);
    // FreeAll deletes at once: the QPointer is already null on the next line, without the event
    // loop having run.
    MsgCent().ThisList.FreeAll();
    EXPECT_FALSE(notice);
}

// ---- the message centre's notice

TEST(ClosedNotices, TheTenthKeyPushesOutTheOldest)
{
    QStringList keys;
    for (int i = 1; i <= 10; ++i)
        keys = WithClosedNotice(keys, QString::number(i));
    EXPECT_EQ(keys.size(), 10);
    EXPECT_EQ(keys.first(), QStringLiteral("1"));
    EXPECT_EQ(keys.last(), QStringLiteral("10")) << "appended while fewer than ten";
    // With ten keys stored, the new one goes to the front and the last in the list drops out. Here
    // "11" leads and "10" is gone, while "1" to "9" each move one place down.
    keys = WithClosedNotice(keys, QStringLiteral("11"));
    EXPECT_EQ(keys, (QStringList{"11", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

class MsgCenterPopupTest : public MsgCentServicesFixture {
protected:
    // Opens through the message centre's shared keeper, so a second call gives null while the
    // first notice is open. The title also serves as the key, which lets tests look for it in the
    // stored list. The factory moves onClick away, so it can run only once for each call.
    TfmMsgCenterPopup* Show(const QString& title, std::function<void()> onClick = {})
    {
        return dynamic_cast<TfmMsgCenterPopup*>(MsgCentPopupKeeper().ShowPopUp([&]() -> TfmAncePlimoPopUp* {
            auto* notice = new TfmMsgCenterPopup;
            notice->SetMessage(title, QStringLiteral("正文"));
            notice->SetKey(title);
            notice->SetOnClick(std::move(onClick));
            return notice;
        }));
    }

    // The point is in the widget's own coordinates, and the global position is worked out from it.
    static void Press(QWidget* widget, QPoint at, QEvent::Type type = QEvent::MouseButtonPress)
    {
        QMouseEvent press(type, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }

    // Reads all ten numbered slots and keeps the empty ones as empty strings, so the result has
    // ten entries and shows gaps too.
    QStringList StoredKeys() const
    {
        QStringList keys;
        for (int i = 1; i <= 10; ++i)
            keys << params->GetParamValue(QStringLiteral("弹出消息历史列表"), QStringLiteral("弹出消息编号%1").arg(i));
        return keys;
    }
};

TEST_F(MsgCenterPopupTest, TheNoticeIsATitleBandOverTheText)
{
    TfmMsgCenterPopup* notice = Show(QStringLiteral("标题"));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->FullRect().size(), QSize(330, 175));
    // The band lies inside the frame of one pixel: it starts at 1, 1 and is 330 - 2 = 328 wide.
    // The text follows directly below it.
    EXPECT_EQ(notice->TitleBand()->geometry(), QRect(1, 1, 328, TfmMsgCenterPopup::TitleHeight));
    EXPECT_EQ(notice->Text()->geometry().top(), 1 + TfmMsgCenterPopup::TitleHeight);
    EXPECT_EQ(notice->Text()->toPlainText(), QStringLiteral("正文"));
    EXPECT_TRUE(notice->Text()->isReadOnly());
    EXPECT_FALSE(notice->Text()->GetAutoURLDetect());
}

TEST_F(MsgCenterPopupTest, TheNoticeHasAOnePixelFrameOfColourValue204)
{
    TfmMsgCenterPopup notice;
    notice.resize(330, 175);
    // grab() paints the widget without showing it, so no keeper and no slide are needed. The
    // points lie in the outermost pixels of the four sides, 329 and 174 being the last column and
    // row.
    const QImage picture = notice.grab().toImage();
    for (const QPoint at : {QPoint(0, 100), QPoint(329, 100), QPoint(165, 0), QPoint(165, 174)})
        EXPECT_EQ(picture.pixelColor(at), QColor(204, 0, 0)) << at.x() << "," << at.y();
}

TEST_F(MsgCenterPopupTest, TheCloseMarkRecordsTheNoticeAmongTheLastTenAndCloses)
{
    // Slot 4 is left empty on purpose. The empty slot is dropped when the list is read, leaving
    // nine keys, so "5" to "10" each move up one and the new key takes the tenth slot.
    for (int i = 1; i <= 10; ++i)
        params->SetParamValue(QStringLiteral("弹出消息历史列表"), QStringLiteral("弹出消息编号%1").arg(i),
                              i == 4 ? QString() : QString::number(i), false);
    const QPointer<TfmMsgCenterPopup> notice = Show(QStringLiteral("新"));
    ASSERT_TRUE(notice);
    Press(notice->TitleBand(), notice->CloseMarkRect().center());
    EXPECT_EQ(StoredKeys(), (QStringList{"1", "2", "3", "5", "6", "7", "8", "9", "10", "新"}))
        << "nine non-empty keys: the new one is appended";
    // The keeper shows one notice at a time, so the first must be gone before the next can open.
    EXPECT_TRUE(Freed());

    const QPointer<TfmMsgCenterPopup> next = Show(QStringLiteral("再"));
    ASSERT_TRUE(next);
    // Now ten keys are stored, so the new one goes to the front and "新", which stood last, drops
    // out.
    next->CloseByMark();
    EXPECT_EQ(StoredKeys(), (QStringList{"再", "1", "2", "3", "5", "6", "7", "8", "9", "10"}));
}

TEST_F(MsgCenterPopupTest, PressingTheTitleElsewhereKeepsTheNotice)
{
    TfmMsgCenterPopup* notice = Show(QStringLiteral("标题"));
    ASSERT_TRUE(notice);
    Press(notice->TitleBand(), QPoint(10, 10));
    // Lets a closing that was only queued take effect, as otherwise the notice would look kept
    // just because nothing had run yet.
    QApplication::processEvents();
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(StoredKeys().join(QString()), QString());
}

TEST_F(MsgCenterPopupTest, AMouseDownOrDoubleClickOnTheTextOpensTheMessageCentre)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
        SCOPED_TRACE(int(type));
        // Frees the keeper for the second round, where the notice of the first round may still be
        // open.
        MsgCentPopupKeeper().ReSertFormPos();
        int opened = 0;
        TfmMsgCenterPopup* notice = Show(QStringLiteral("标题"), [&] { ++opened; });
        ASSERT_TRUE(notice);
        // A text edit gets its mouse events through its viewport, so the press is sent there and
        // not to the edit itself.
        Press(notice->Text()->viewport(), QPoint(10, 10), type);
        // The click is passed on later from the event loop: the count is still 0 when sendEvent
        // returns and reaches 1 only while waiting.
        EXPECT_EQ(opened, 0) << "not inside the notice's own event";
        EXPECT_TRUE(MsgCentWaitUntil([&] { return opened == 1; }));
    }
}

TEST_F(MsgCenterPopupTest, TheMouseOverTitleOrTextHoldsTheNotices)
{
    TfmMsgCenterPopup* notice = Show(QStringLiteral("标题"));
    ASSERT_TRUE(notice);
    for (QWidget* part : {notice->TitleBand(), notice->Text()->viewport()}) {
        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QApplication::sendEvent(part, &enter);
        EXPECT_FALSE(MsgCent().GAllowClose);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(part, &leave);
        EXPECT_TRUE(MsgCent().GAllowClose);
    }
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QApplication::sendEvent(notice->TitleBand(), &enter);
    // The test sends no leave event before hiding. Hiding must set the shared flag back itself, or
    // it would keep every other notice open as well.
    notice->hide();
    EXPECT_TRUE(MsgCent().GAllowClose) << "a hidden notice holds nothing";
}

}  // namespace
}  // namespace msgcenttest
