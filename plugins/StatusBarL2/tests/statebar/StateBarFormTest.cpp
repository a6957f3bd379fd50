// The status-bar window: its indices after the login, the slots it draws,
// the rotation, the marquee and its clicks, the video program, the
// reservations, the theme and the hooks into the package's other parts.
#include "StatusBarL2/statebar/StateBarForm.h"

#include "StatusBarL2/messages/MsgCentGlobals.h"

#include "StatusBarFakes.h"

#include "EventWait.h"
#include "QStringPrinting.h"
#include "ServiceFakes.h"
#include "TestFiles.h"

#include "ZorControl/general/paint/Fonts.h"
#include "classlib/ChinaClock.h"
#include "classlib/DataFields.h"
#include "classlib/DataPacket.h"
#include "classlib/IniFile.h"
#include "palettehub/ParamServices.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace StatusBarL2 {
namespace {

using namespace statusbarfakes;
using servicefakes::Assigned;
using namespace ZorPlugInterface;

// Comes back as the part before the bar in the recorded subscriptions, such as 42|19000001.
constexpr int AddressNo = 42;
// Section and name must match what the window reads from the user's parameters, or it falls back
// to speed 75.
const QString SettingsSection = QStringLiteral("走马灯和消息中心设置");
const QString SpeedName = QStringLiteral("文字滚动速度");

struct MarqueeRow {
    QString id;
    QString title;
    int type;
    QString typeName;
};

// Builds the packet a download would deliver. Source and time are the same for all rows, and the
// detail test expects exactly these.
QByteArray MarqueeList(const std::vector<MarqueeRow>& rows)
{
    using classlib::FieldType;
    classlib::DataPacket packet;
    packet.fields = {{"ID", FieldType::String},    {"InfoTitle", FieldType::String},
                     {"Type", FieldType::Integer}, {"TypeName", FieldType::String},
                     {"Media", FieldType::String}, {"InfoPublDate", FieldType::DateTime}};
    const double published = classlib::toDelphiDateTime(QDateTime(QDate(2024, 6, 14), QTime(10, 0), classlib::chinaZone()));
    for (const MarqueeRow& row : rows)
        packet.rows.push_back({row.id, row.title, row.type, row.typeName, QStringLiteral("岳通资讯"), published});
    return classlib::writeDataPacket(packet);
}

// One row of type 1 and one of type 2, so the two items lead to the two different click results.
const std::vector<MarqueeRow> TitleRows = {{"N1", "第一条新闻", 1, ""},
                                           {"GG01", "开通提醒", 2, "1;0;服务;600;420;http://127.0.0.1/ad"}};

// An address service without the right to the video program when asked.
class Addresses : public servicefakes::RecordingAddressServices {
public:
    int GetAddressRight(int addressNo) override
    {
        // Refuses the video program's address alone, and only once the flag is set. The flag can
        // change after the window is made, but the test must then call ReadColor for the window to
        // ask again.
        return noVideoRight && addressNo == numbers.value("岳通宽频", -1) ? 0 : 1;
    }
    bool noVideoRight = false;
};

// Sends a press without a release, straight to the widget, so the window need not be shown. The
// point is in the widget's own coordinates.
void Click(QWidget& widget, QPoint point, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), widget.mapToGlobal(QPointF(point)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

// Sets up a temporary data folder, the parameter, address and debug services, and the record
// shared with the fakes. A test writes its files and parameters first and then calls make(),
// because the window reads them and sends its first requests while it is being built.
class StateBarFormTest : public ::testing::Test {
protected:
    StateBarFormTest()
    {
        // The product number becomes part of the marquee's file name: 50 gives DataList_50.dat.
        params_->SetParamValue("主系统", "产品号", "50", false);
    }
    // Runs before the members are destroyed, so a clock that refers to a test's local variable is
    // gone before the window is.
    ~StateBarFormTest() override { classlib::setChinaClock({}); }

    QString config() const { return folder_.path() + QStringLiteral("/Config/"); }
    void writeWebInfo(const QByteArray& text) { testsupport::writeFile(config() + "WebInfo.Txt", text); }

    // Builds the window on fakes that write to record_. The fixed width of 1200 gives the tests
    // known places to click, such as x = 1195 for the icon at the right end.
    TStateBarWL& make()
    {
        window_ = std::make_unique<TStateBarWL>(AddressNo, FakeParts(record_));
        window_->StatusBar()->resize(1200, TZorStatusBar::StripHeight);
        return *window_;
    }
    TZorStatusBar& bar() { return *window_->StatusBar(); }

    void receiveMarquee(const QByteArray& list)
    {
        // Plays the finished download through the receiver the window registered. It is empty
        // until make() has run, and calling it then would throw.
        record_->marqueeReceiver(QStringLiteral("KTLV\\资讯中心走马灯\\DataList_50.dat"), list);
    }

    // Scrolls the marquee text to start at position and clicks item's first characters.
    void clickItem(int item, int position = 10)
    {
        // Each tick moves the text left, so the position falls. If it is already at or below the
        // wanted value, nothing moves, and a second click in the same test uses the text where it
        // stands.
        while (bar().MarqueePosition() > position)
            bar().MarqueeTick();
        // The text's left end in the strip's coordinates, from the marquee's area and the current
        // position.
        int x = bar().MarqueeRect().left() + bar().MarqueePosition() + 21;
        // Adds the width of each earlier item with its gap. For item 2 the loop runs once, for
        // index 0; for item 1 it does not run.
        for (int i = 0; i + 1 < item; ++i)
            x += ZorControl::textWidth(bar().font(), bar().MarqueeItemList()[i] + MarqueeItemGap, &MeasureDevice());
        // Four pixels further lands inside the first character instead of on the border between
        // two items.
        Click(bar(), {x + 4, 10});
    }

    QTemporaryDir folder_;
    // Shared with the fakes, so the test can still read and change it after the window has taken
    // them over.
    std::shared_ptr<Record> record_ = std::make_shared<Record>();
    std::shared_ptr<palettehub::TParamServices> params_ =
        std::make_shared<palettehub::TParamServices>(folder_.filePath("Zor.dat"));
    std::shared_ptr<palettehub::TParamServices> userParams_ =
        std::make_shared<palettehub::TParamServices>(folder_.filePath("ZorUser.dat"));
    std::shared_ptr<Addresses> addresses_ = std::make_shared<Addresses>();
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    // The Assigned members put the fakes into the global services, which is where the window looks
    // them up.
    Assigned<ISysWorkDataPath> paths_{SysWorkDataPath,
                                      std::make_shared<servicefakes::FolderWorkPaths>(folder_.path())};
    Assigned<IPlugInParamServices> mainParams_{ParamServices, params_};
    Assigned<IPlugInParamServices> userParamsAssigned_{UserParamServices, userParams_};
    Assigned<IAddressServices> addressesAssigned_{AddressServices, addresses_};
    Assigned<IDebugServers> debugAssigned_{DebugServers, debug_};
    // Declared last so that it is destroyed first, while the services and the folder above it
    // still exist.
    std::unique_ptr<TStateBarWL> window_;
};

TEST_F(StateBarFormTest, WithoutStateCFGTheDefaultsShowAndNeverTurn)
{
    make();
    // No WebInfo.Txt was written, so the built-in indices apply, with a single code for the third
    // slot.
    EXPECT_EQ(bar().RotationList(), QStringList{"000300"});
    EXPECT_EQ(bar().CurrCodeNum(), 300);
    EXPECT_EQ(bar().MaxRowID(), 1);
    EXPECT_EQ(record_->marqueeRequests, QStringList{"KTLV\\资讯中心走马灯\\DataList_50.dat"}) << "at creation";
    EXPECT_EQ(record_->messageRequests, QStringList{"KTLV\\消息中心\\DataList.dat"});

    window_->LoginEnd();
    // The codes are the market number followed by the six-digit code: market 19 and 000001 give
    // 19000001, market 9 and 399001 give 9399001.
    EXPECT_EQ(record_->subscriptions, QStringList{"42|19000001,9399001,19000300"});
    // The login asks for the marquee a second time, after the request made at creation.
    EXPECT_EQ(record_->marqueeRequests.size(), 2);
    ASSERT_TRUE(window_->SwapRunning());
    // The timer does start after the login. It is the first tick that finds nothing to turn to and
    // stops it.
    window_->TmrSwapTimer();
    EXPECT_FALSE(window_->SwapRunning()) << "row 1 alone: the timer stops for good";
    EXPECT_FALSE(bar().Scrolling());
}

TEST_F(StateBarFormTest, TheDataCentresInitialisationSubscribesOnlyWhenItSucceeded)
{
    make();
    // 0 means success here, and any subscription made on 1 would show up in the record.
    window_->CshChange(1);
    EXPECT_TRUE(record_->subscriptions.isEmpty());
    window_->CshChange(0);
    EXPECT_EQ(record_->subscriptions.size(), 1);
}

TEST_F(StateBarFormTest, EachIndexGoesToItsSlot)
{
    writeWebInfo(ShippedStateCFG);
    // Quotes are keyed by number: a code of market 19 is its plain value, 000300 giving 300, and
    // one of market 9 has 1000000 added, 399001 giving 1399001.
    record_->quotes = {{1, {3010.5f, 3000.f, 2.5e11f}},
                       {1399001, {9990.f, 10000.f, 3e11f}},
                       {300, {3500.f, 3500.f, 1e11f}},
                       {1399005, {6000.f, 5900.f, 1e10f}}};
    make();
    window_->LoginEnd();
    // All five configured codes are subscribed, including the row-2 ones that are not on show at
    // the moment.
    EXPECT_EQ(record_->subscriptions, QStringList{"42|19000001,9399001,19000300,9399005,9399006"});
    window_->IndexDataChange(1);
    window_->IndexDataChange(1399001);
    window_->IndexDataChange(300);
    EXPECT_EQ(bar().SlotValues(0), SlotValuesOf("上证", skFirst, record_->quotes[1]));
    EXPECT_EQ(bar().SlotValues(1), SlotValuesOf("深证", skSecond, record_->quotes[1399001]));
    EXPECT_EQ(bar().SlotValues(2), SlotValuesOf("沪深", skThird, record_->quotes[300]));
    window_->IndexDataChange(1399005);
    EXPECT_EQ(bar().SlotValues(2).Name, "沪深") << "a row-2 index that is not the current one is not drawn";
    // A number that is in none of the rows must leave the slots as they are.
    window_->IndexDataChange(600000);
    EXPECT_EQ(bar().SlotValues(0).Name, "上证");
}

TEST_F(StateBarFormTest, ANoticeArrivingWhileASlotIsDrawnIsDropped)
{
    record_->quotes = {{1, {3010.5f, 3000.f, 2.5e11f}}, {1399001, {9990.f, 10000.f, 3e11f}}};
    make();
    // The fake runs this while the window reads the quote for index 1, so the second notice
    // arrives in the middle of the first one's drawing.
    record_->onQuoteRead = [this](int codeNum) {
        if (codeNum == 1)
            window_->IndexDataChange(1399001);
    };
    window_->IndexDataChange(1);
    EXPECT_EQ(bar().SlotValues(0).Name, "上证");
    // The price is still 0, so the nested notice was neither drawn at once nor kept for later.
    EXPECT_FLOAT_EQ(bar().SlotValues(1).Price, 0.f);
    // Without the callback the same notice is drawn, which shows that the drawing mark was cleared
    // again after the first one.
    record_->onQuoteRead = {};
    window_->IndexDataChange(1399001);
    EXPECT_FLOAT_EQ(bar().SlotValues(1).Price, 9990.f);
}

TEST_F(StateBarFormTest, TheThirdSlotTurnsThroughTheRowTwoIndices)
{
    // Two row-2 indices are the least that lets the third slot turn. The file must exist before
    // make().
    writeWebInfo("[StateCFG]\n1=上证,000001,19\n1=深证,399001,9\n2=沪深,000300,19\n2=中小,399005,9\n"
                 "[StateScrollSpeed]\nSpeed=3\n");
    record_->quotes = {{300, {3500.f, 3490.f, 1e11f}}, {1399005, {6000.f, 6010.f, 1e10f}}};
    make();
    window_->LoginEnd();
    EXPECT_TRUE(window_->SwapRunning());
    // The tests call the timer's handler directly instead of waiting for its interval.
    window_->TmrSwapTimer();
    // The change is scrolled in over several steps, so the current index is checked when the
    // scrolling has ended.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !bar().Scrolling(); }));
    EXPECT_EQ(bar().CurrCodeNum(), 1399005);
    EXPECT_EQ(bar().SlotValues(2), SlotValuesOf("中小", skThird, record_->quotes[1399005]));
    // 300 has just been turned away, so its notice must not overwrite the index now on show.
    window_->IndexDataChange(300);
    EXPECT_EQ(bar().SlotValues(2).Name, "中小");
    // The second turn goes from the last row-2 index back to the first.
    window_->TmrSwapTimer();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !bar().Scrolling(); }));
    EXPECT_EQ(bar().CurrCodeNum(), 300);
    EXPECT_EQ(bar().SlotValues(2).Name, "沪深");
    // With a second index to turn to, the timer keeps running, unlike with the defaults.
    EXPECT_TRUE(window_->SwapRunning());
}

TEST_F(StateBarFormTest, TheMarqueeShowsTheTitlesAtTheUsersSpeed)
{
    make();
    receiveMarquee(MarqueeList(TitleRows));
    // Each title is followed by the gap of three blanks, the last one too.
    EXPECT_EQ(bar().RightText(), "第一条新闻   开通提醒   ");
    // The interval is 100 less the speed: 75 gives 25, 80 gives 20 and 90 gives 10.
    EXPECT_EQ(bar().MarqueeInterval(), 25) << "75 without a setting";

    // Moves the text away from its starting place, so that a restart would be noticed.
    for (int tick = 0; tick < 30; ++tick)
        bar().MarqueeTick();
    const int position = bar().MarqueePosition();
    // The new speed is stored before the same titles arrive again. It is not taken up then,
    // because unchanged titles leave the running marquee alone.
    userParams_->SetParamValue(SettingsSection, SpeedName, "90", false);
    receiveMarquee(MarqueeList(TitleRows));
    EXPECT_EQ(bar().MarqueePosition(), position) << "unchanged titles keep the marquee where it is";
    EXPECT_EQ(bar().MarqueeInterval(), 25);

    receiveMarquee(MarqueeList({{"N2", "另一条", 1, ""}}));
    EXPECT_EQ(bar().RightText(), "另一条   ");
    // Changed titles take up the stored speed of 90, and the text starts again at the right edge
    // of its area.
    EXPECT_EQ(bar().MarqueeInterval(), 10);
    EXPECT_EQ(bar().MarqueePosition(), bar().MarqueeRect().width());

    // A list that cannot be read leaves the last good titles on show.
    receiveMarquee("not a list");
    EXPECT_EQ(bar().RightText(), "另一条   ");
}

TEST_F(StateBarFormTest, AMarqueeClickOpensTheDetailOrTheAdvertisingWindow)
{
    std::vector<TLampInfoRequest> details;
    // Declared after details, so the hook that refers to it is cleared before it goes away.
    AssignedHooks hooks({.ShowLampInfo = [&](const TLampInfoRequest& request) { details.push_back(request); }});
    make();
    receiveMarquee(MarqueeList(TitleRows));

    // The first row has type 1, so the click passes its data to the detail hook.
    clickItem(1);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].Caption, "走马灯信息");
    EXPECT_EQ(details[0].Title, "第一条新闻");
    EXPECT_EQ(details[0].Source, "岳通资讯");
    EXPECT_EQ(details[0].Date, "2024-06-14 10:00:00");
    EXPECT_EQ(details[0].FileName, "KTLV\\资讯中心走马灯\\N1.dat");

    // The second row has type 2, so its parameter goes to the address service and no further
    // detail opens.
    clickItem(2);
    EXPECT_EQ(addresses_->entered, QStringList{"广告管理弹出窗|1;0;服务;600;420;http://127.0.0.1/ad"});
    EXPECT_EQ(details.size(), 1u);
}

TEST_F(StateBarFormTest, AClickBeyondTheLastItemIsIgnored)
{
    std::vector<TLampInfoRequest> details;
    AssignedHooks hooks({.ShowLampInfo = [&](const TLampInfoRequest& request) { details.push_back(request); }});
    make();
    receiveMarquee(MarqueeList(TitleRows));
    // The text has nearly left: the marquee's area reaches 40 pixels past its end.
    const int textWidth = ZorControl::textWidth(bar().font(), bar().RightText(), &MeasureDevice());
    // Stops when the end of the text is at most 30 pixels from the left edge of the area. The
    // empty strip behind the text can then be clicked.
    while (bar().MarqueePosition() > -textWidth + 30)
        bar().MarqueeTick();
    Click(bar(), {bar().MarqueeRect().left() + bar().MarqueePosition() + textWidth + 35, 10});
    // The click is still counted, as item 3, but the list has two rows and so there is nothing to
    // open.
    EXPECT_EQ(bar().ClickedItem(), 3);
    EXPECT_TRUE(details.empty());
    EXPECT_TRUE(addresses_->entered.isEmpty());
}

TEST_F(StateBarFormTest, ARightClickOpensTheSettingsAndTakesTheSpeedOnOk)
{
    bool confirm = false;
    int opened = 0;
    // The return value stands for the dialog's OK. Both variables are held by reference, so the
    // test can change the answer between clicks.
    AssignedHooks hooks({.ShowInfoSettings = [&] {
        ++opened;
        return confirm;
    }});
    // Starts with no window in the global, which may hold one only once this test puts it there.
    StateBarWL() = nullptr;
    make();
    userParams_->SetParamValue(SettingsSection, SpeedName, "80", false);
    Click(bar(), {300, 10}, Qt::RightButton);
    EXPECT_EQ(opened, 1);
    // The dialog was not confirmed, so the stored speed of 80 is not taken up.
    EXPECT_EQ(bar().MarqueeInterval(), 25);

    // OpenInfoSettings() is given no window, so the window is moved to the global before the
    // confirmed click. From here window_ is empty and bar() must not be called.
    StateBarWL() = std::move(window_);
    confirm = true;
    Click(*StateBarWL()->StatusBar(), {300, 10}, Qt::RightButton);
    EXPECT_EQ(opened, 2);
    // The confirmed speed of 80 gives an interval of 20 at once, without a new list.
    EXPECT_EQ(StateBarWL()->StatusBar()->MarqueeInterval(), 20);
    userParams_->SetParamValue(SettingsSection, SpeedName, "abc", false);
    EXPECT_TRUE(OpenInfoSettings());
    EXPECT_EQ(StateBarWL()->StatusBar()->MarqueeInterval(), 25) << "75 when not a number";
    // Destroys the window while the fixture's services are still assigned. Left in the global, it
    // would outlive them.
    StateBarWL().reset();
}

TEST_F(StateBarFormTest, TheIconStartsTheVideoProgramOnlyWhenItIsThere)
{
    // The theme must be in place before make(), because its picture gives the icon the width that
    // can be clicked.
    const AssignedTheme theme(StatusBarTheme());
    make();
    // The strip is 1200 wide and the icon 16, so x = 1195 falls on the icon at the right end.
    const QPoint icon(1195, 10);
    Click(bar(), icon);
    Click(bar(), icon);
    EXPECT_TRUE(record_->videoStarts.isEmpty());
    EXPECT_EQ(debug_->lines().filter("ProPrevanta").size(), 1) << "a missing program is reported once";

    classlib::setChinaClock([] { return QDateTime(QDate(2024, 6, 14), QTime(20, 5, 7), classlib::chinaZone()); });
    // The program gets the theme's colour index plus one, so index 2 appears as the 3 after the
    // time.
    std::dynamic_pointer_cast<themefakes::FakeTheme>(palettehub::ColorThemeServices.get())->colorIndex = 2;
    record_->videoExists = true;
    Click(bar(), icon);
    EXPECT_EQ(record_->videoStarts, QStringList{"20:05:07 3"});
    // The fake marks itself as running when started, and the second click finds it so.
    Click(bar(), icon);
    EXPECT_EQ(record_->videoStarts.size(), 1) << "a running program is not started again";
}

TEST_F(StateBarFormTest, AReservationStartsTheVideoProgramOnceADay)
{
    // The reservations are read from the same Config folder as WebInfo.Txt, and the file is in
    // place before the window is made.
    testsupport::writeFile(config() + "MyCollect.dat", "[我的预订]\n晚间节目=20:00:00-21:00:00^频道一\n");
    record_->videoExists = true;
    QDateTime now(QDate(2024, 6, 14), QTime(19, 59), classlib::chinaZone());
    // The clock reads now by reference, so assigning to it moves the window's time.
    classlib::setChinaClock([&now] { return now; });
    make();
    const auto check = [&](const QDateTime& moment) {
        now = moment;
        // Marks the program as ended before each check. Otherwise a missing second start could be
        // due to the running program instead of the reservation.
        record_->videoRunning = false;
        window_->TmrTVTimer();
    };
    // 19:59 is a minute before the span, so nothing starts. The next check, 60 seconds on, is at
    // 20:00 and does.
    check(now);
    EXPECT_TRUE(record_->videoStarts.isEmpty());
    check(now.addSecs(60));
    EXPECT_EQ(record_->videoStarts.size(), 1);
    check(now.addSecs(60));
    // 20:31 is still inside the span, but the reservation has been used up for this day.
    check(now.addSecs(1800));
    EXPECT_EQ(record_->videoStarts.size(), 1);
    // The following day the reservation is due again, at whatever moment inside the span the first
    // check falls.
    check(QDateTime(QDate(2024, 6, 15), QTime(20, 30), classlib::chinaZone()));
    EXPECT_EQ(record_->videoStarts.size(), 2);
}

TEST_F(StateBarFormTest, TheThemeGivesThePicturesAndTheGlyphBarItsTwoButtons)
{
    FakeGlyphBar* glyphBar = nullptr;
    // The window owns the returned bar. The test keeps a plain pointer to it, valid as long as the
    // window lives.
    AssignedHooks hooks({.MakeGlyphBar = [&](QWidget* parent) {
        auto made = std::make_unique<FakeGlyphBar>(parent);
        glyphBar = made.get();
        return made;
    }});
    const AssignedTheme theme(StatusBarTheme());
    make();
    ASSERT_NE(glyphBar, nullptr);
    EXPECT_EQ(bar().IconWidth(), 16);
    ASSERT_EQ(glyphBar->images.size(), 2) << "the first and last of the four";
    // The fake strip gives its pictures the hues 0, 60, 120 and 180, so 0 and 180 prove that the
    // first and the fourth were taken.
    EXPECT_EQ(glyphBar->images[0].toImage().pixel(0, 0), QColor::fromHsv(0, 255, 255).rgb());
    EXPECT_EQ(glyphBar->images[1].toImage().pixel(0, 0), QColor::fromHsv(180, 255, 255).rgb());
    EXPECT_EQ(glyphBar->Widget()->width(), 20);
    // These are the theme's Backgd and Grid colours.
    EXPECT_EQ(glyphBar->color, 0x101010u);
    EXPECT_EQ(glyphBar->frameColor, 0x202020u);
    EXPECT_EQ(glyphBar->background.size(), QSize(100, 23));
    ASSERT_EQ(glyphBar->props.size(), 2u);
    EXPECT_EQ(glyphBar->props[0].Hint, "岳通解盘");
    EXPECT_EQ(glyphBar->props[1].Hint, "网络状态");
    EXPECT_EQ(window_->Panel1()->height(), 23);

    // Changes the right on the existing window. ReadColor asks for it again, so the icon goes
    // without a new window being built.
    addresses_->noVideoRight = true;
    window_->ReadColor();
    EXPECT_EQ(bar().IconWidth(), 0) << "without the right the icon is blanked";
}

TEST_F(StateBarFormTest, AHiddenMessageCentreLeavesTheGlyphBarTwoPixelsWide)
{
    // Switches the message centre off in the settings file, which has to be written before the
    // window is made.
    writeWebInfo("[MessCenter]\nMessCenter=0\n");
    FakeGlyphBar* glyphBar = nullptr;
    AssignedHooks hooks({.MakeGlyphBar = [&](QWidget* parent) {
        auto made = std::make_unique<FakeGlyphBar>(parent);
        glyphBar = made.get();
        return made;
    }});
    make();
    ASSERT_NE(glyphBar, nullptr);
    // With the two buttons the width is 20, as the theme test shows.
    EXPECT_EQ(glyphBar->Widget()->width(), 2);
}

// A message of 25 minutes ago blinks the glyph bar's first button without a
// notice; the button opens the list, which reads it, and with nothing left
// pending both lists are asked for again.
TEST_F(StateBarFormTest, TheMessageListGoesToTheMessageCentreWhichBlinksTheGlyphBar)
{
    const QDateTime now(QDate(2024, 6, 14), QTime(10, 30), classlib::chinaZone());
    classlib::setChinaClock([now] { return now; });
    // These lists are global and could hold IDs from an earlier test, which would make M1 count as
    // known or read.
    MsgCent().GMsgCentDateList.clear();
    MsgCent().GMsgCentHistList.clear();
    FakeGlyphBar* glyphBar = nullptr;
    AssignedHooks hooks({.MakeGlyphBar = [&](QWidget* parent) {
        auto made = std::make_unique<FakeGlyphBar>(parent);
        glyphBar = made.get();
        return made;
    }});
    make();
    ASSERT_NE(glyphBar, nullptr);
    classlib::DataPacket packet;
    packet.fields = {{"ID", classlib::FieldType::String},
                     {"Type", classlib::FieldType::Integer},
                     {"InfoTitle", classlib::FieldType::String},
                     {"Content", classlib::FieldType::Memo},
                     {"InfoPublDate", classlib::FieldType::DateTime}};
    // Published at 10:05 against a clock of 10:30.
    packet.rows.push_back({"M1", 9, "午间点评", "正文", classlib::toDelphiDateTime(now.addSecs(-25 * 60))});
    record_->messageReceiver(MsgCenterListFile, classlib::writeDataPacket(packet));
    EXPECT_TRUE(window_->MsgCenter().IsBlinking());
    // The message is listed as received but not yet as read.
    EXPECT_EQ(MsgCent().GMsgCentDateList, QStringList{"M1"});
    EXPECT_TRUE(MsgCent().GMsgCentHistList.isEmpty()) << "no notice";

    const qsizetype requests = record_->messageRequests.size();
    // Queued before the click, because a modal list holds up OnClick until it is closed. The timer
    // fires inside the list's own event loop and closes it.
    QTimer::singleShot(0, [] {
        if (QWidget* list = QApplication::activeModalWidget())
            list->close();
    });
    // The first button is the message centre's, and pressing it both shows the list and counts the
    // message as read.
    glyphBar->props[0].OnClick();
    EXPECT_FALSE(window_->MsgCenter().IsBlinking());
    ASSERT_FALSE(glyphBar->msgCentStates.empty());
    EXPECT_TRUE(glyphBar->msgCentStates.back()) << "the picture stays shown";
    EXPECT_EQ(MsgCent().GMsgCentHistList, QStringList{"M1"});
    // Nothing is pending after the reading, so the window asks for the message list once more.
    EXPECT_EQ(record_->messageRequests.size(), requests + 1);
    // Empties the global list again for the tests that follow.
    MsgCent().GMsgCentHistList.clear();
}

TEST_F(StateBarFormTest, AProductNumberThatIsNoPlainNameAsksForNoMarquee)
{
    // Replaces the fixture's 50 before the window is made, since the first request goes out during
    // creation.
    params_->SetParamValue("主系统", "产品号", "../1", false);
    make();
    EXPECT_TRUE(record_->marqueeRequests.isEmpty());
    // The message list's file name has no product number in it, so that request still goes out.
    EXPECT_EQ(record_->messageRequests.size(), 1);
}

}  // namespace
}  // namespace StatusBarL2
