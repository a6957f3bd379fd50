/*
 * Runs the status bar's window: it builds the panel, feeds quotes, theme pictures and downloaded
 * lists into the bar, and answers clicks and timers. Quote notices stay off until LoginEnd
 * subscribes and switches them on; from then on they lead through IndexDataChange to DrawIndex,
 * which picks the slot by code number. SendDataCommand asks for the lists, and the answers come
 * back through the receivers set in the constructor. The widgets are held by QPointer, and the
 * glyph bar is optional, so methods check them before use.
 */
#include "StatusBarL2/statebar/StateBarForm.h"

#include "StatusBarL2/statebar/ThemeReads.h"

#include "ZorControl/general/notice/AsynDownDataNoticeRole.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/ChinaClock.h"
#include "classlib/Paths.h"
#include "palettehub/ColorThemeInterface.h"

#include <QHBoxLayout>
#include <QScopedValueRollback>

#include <algorithm>
#include <climits>
#include <utility>

namespace StatusBarL2 {
namespace {

using ZorPlugInterface::AddressServices;

constexpr int DownloadIntervalMs = 30 * 60 * 1000;
constexpr int ReservationCheckMs = 60 * 1000;
// Used when the parameter service is absent or the stored speed is not a number.
constexpr int DefaultMarqueeSpeed = 75;
constexpr int GlyphBarWidth = 20;
constexpr int HiddenGlyphBarWidth = 2;
const QSize GlyphSize(16, 16);

// The code numbers of the two fixed slots.
constexpr int FirstSlotCode = 1;
constexpr int SecondSlotCode = 1399001;

const QString MarqueeFolder = QStringLiteral("KTLV\\资讯中心走马灯\\");
const QString ReservationFile = QStringLiteral("MyCollect.dat");
const QString VideoRight = QStringLiteral("岳通宽频");
const QString SettingsSection = QStringLiteral("走马灯和消息中心设置");
const QString SpeedName = QStringLiteral("文字滚动速度");

void ReportError(const QString& routine, const QString& message)
{
    ZorPlugInterface::ReportGuardedError(QStringLiteral("StatusBarL2"), QStringLiteral("StateBarForm"), routine,
                                         message);
}

// A theme picture; an undecodable picture file keeps the old one.
QImage ThemePicture(palettehub::IImageSet2& images, const char* key, const QImage& current)
{
    QImage read = current;
    ZorPlugInterface::RunGuarded(QStringLiteral("StatusBarL2"), QStringLiteral("StateBarForm"),
                                 QStringLiteral("ReadColor"),
                                 [&] { images.AssignImage(QString::fromLatin1(key), read); });
    return read;
}

// Without the address service the right counts as present, so the icon stays.
bool HasVideoRight()
{
    const auto addresses = AddressServices.get();
    return !addresses || addresses->GetAddressRight(addresses->GetAddressNoByName(VideoRight)) != 0;
}

// A window timer of a number of seconds: none for no seconds, as an interval
// of 0 never fires.
void StartSecondsTimer(QTimer& timer, int seconds)
{
    if (seconds <= 0)
        return;
    // The cap is 2147483 seconds; a larger count times 1000 would overflow int.
    timer.start(std::min(seconds, INT_MAX / 1000) * 1000);
}

}  // namespace

TStateBarParts DefaultStateBarParts()
{
    return {MakeQuoteStoreIndexQuotes(), MakeQplListDownloads(), MakeVideoLauncher()};
}

// Members are initialised in the order the class declares them, and configFolder_, webInfo_ and
// config_ each feed the next, so that order must stay.
TStateBarWL::TStateBarWL(int addressNo, TStateBarParts parts)
    : addressNo_(addressNo),
      parts_(std::move(parts)),
      configFolder_(SystemConfigFolder()),
      webInfo_(ReadWebInfo(configFolder_)),
      config_(TIndexConfig::FromLines(webInfo_.StateCFG)),
      reservations_(configFolder_ + ReservationFile)
{
    // Set before Timer1Timer below makes the first request, so that its answers have somewhere to
    // go.
    parts_.Downloads->SetReceivers(
        [this](const QString& file, const QByteArray& list) { LoadInfoCenter(file, list); },
        [this](const QString& file, const QByteArray& list) { msgCenter_.LoadMsgCenterData(file, list, true); });
    panel_ = new QWidget;
    panel_->setFixedHeight(PanelHeight);
    CreateGlyphBar();
    CreateStatusBar();
    auto* row = new QHBoxLayout(panel_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(bar_, 1);
    if (glyphBar_)
        row->addWidget(glyphBar_->Widget());
    // Needs both bars: ReadColor returns at once without bar_, and skips a glyph bar that does not
    // exist yet.
    ReadColor();
    CreateNotices();

    timer1_.setInterval(DownloadIntervalMs);
    connect(&timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    timer1_.start();
    connect(&tmrTV_, &QTimer::timeout, this, [this] { TmrTVTimer(); });
    tmrTV_.start(ReservationCheckMs);
    connect(&tmrSwap_, &QTimer::timeout, this, [this] { TmrSwapTimer(); });
    reservations_.Load();
    // The timer first fires after half an hour, so the first request is made by hand.
    Timer1Timer();
    DefaultDrawGraph();
}

TStateBarWL::~TStateBarWL()
{
    // The timer and the notices go first, because their handlers use this object and would
    // otherwise still draw while the widgets are being deleted.
    tmrSwap_.stop();
    AsynDownDataNoticeRole1.reset();
    AsynDownDataNoticeRole2.reset();
    AsynDownDataNoticeRole3.reset();
    // Deleting the panel also deletes its child bar_, whose QPointer then turns null. If the panel
    // is already gone, panel_ is null and the delete does nothing.
    delete panel_.data();
    glyphBar_.reset();
}

void TStateBarWL::CreateGlyphBar()
{
    // The hook may be empty; glyphBar_ then stays null and the row holds only the strip.
    if (const auto& make = StateBarHooks().MakeGlyphBar)
        glyphBar_ = make(panel_);
    RefreshStBar();
}

void TStateBarWL::CreateStatusBar()
{
    bar_ = new TZorStatusBar(panel_);
    bar_->SetOnClick([this](TZorStatusBar&, TStatBarArea area) { StatusBarClick(area); });
    bar_->SetOnRightClick([](TZorStatusBar&, TStatBarArea) { OpenInfoSettings(); });
    // Goes straight to DrawIndex, past the drawing_ check of IndexDataChange, and asks for
    // whichever code the third slot shows at that moment.
    bar_->SetOnDrawStatusEvent([this] { DrawIndex(bar_->CurrCodeNum()); });
    bar_->SetOnMouseLeave([this] { bar_->SetMouseLeaveScrolling(true); });
    // Stays in the strip until LoadInfoCenter replaces it with the titles of a marquee list.
    bar_->SetRightText(TvInfoText(configFolder_));
    bar_->setFixedHeight(TZorStatusBar::StripHeight);
}

void TStateBarWL::CreateNotices()
{
    // The role is activated last, once its key and handler are in place.
    const auto notice = [this](ZorCommandKey::TChangeKey key, bool active, std::function<void(int)> handler) {
        auto role = std::make_unique<ZorControl::TAsynDownDataNoticeRole>();
        role->SetChangeKey(key);
        role->SetOnDataChange([handler = std::move(handler)](QObject*, qint32 value) { handler(value); });
        role->SetActive(active);
        return role;
    };
    // Starts inactive; LoginEnd switches it on after subscribing.
    AsynDownDataNoticeRole1 = notice(ZorCommandKey::CKIndexData, false, [this](int code) { IndexDataChange(code); });
    AsynDownDataNoticeRole2 = notice(ZorCommandKey::CKLoginEnd, true, [this](int) { LoginEnd(); });
    AsynDownDataNoticeRole3 = notice(ZorCommandKey::CKCSH, true, [this](int value) { CshChange(value); });
}

// The rotation list of the row-2 indices; the third slot shows the first.
// Without index lines the defaults stay on row 1.
void TStateBarWL::DefaultDrawGraph()
{
    bar_->SetRotationList(config_.RotationList());
    bar_->SetCurrCodeNum(config_.FirstRotationCode());
    bar_->SetRowID(1);
    // With a highest row of 1, TmrSwapTimer stops the rotation timer.
    bar_->SetMaxRowID(config_.HighestRow());
}

// ---- Theme -----------------------------------------------------------------------

void TStateBarWL::ReadColor()
{
    if (!bar_)
        return;
    bar_->GetColor();
    const auto theme = palettehub::ColorThemeServices.get();
    const auto images = theme ? theme->GetCurImageSet() : nullptr;
    const auto colors = theme ? theme->GetCurColorSet() : nullptr;
    if (images) {
        // RefreshStBar has cut the previous list down, so the icons are read again from an empty
        // one.
        imglGlyphBar_.clear();
        ZorPlugInterface::RunGuarded(QStringLiteral("StatusBarL2"), QStringLiteral("StateBarForm"),
                                     QStringLiteral("ReadColor"),
                                     [&] { images->AddToImageList(QStringLiteral("StatusbarIcons"), imglGlyphBar_,
                                                                  GlyphSize); });
        imgInfoFormNetIndictor0_ = ThemePicture(*images, "InfoFormNetIndictor0", imgInfoFormNetIndictor0_);
        imgTVIcon_ = ThemePicture(*images, "tv", imgTVIcon_);
        imgStatusbarLeftBK2_ = ThemePicture(*images, "StatusbarLeftBK2", imgStatusbarLeftBK2_);
        imgStatusbarRightBK2_ = ThemePicture(*images, "StatusbarRight2", imgStatusbarRightBK2_);
        bar_->SetRightTitle(imgTVIcon_);
        bar_->SetBackground(imgStatusbarLeftBK2_);
        bar_->SetBackground2(imgStatusbarRightBK2_);
    }
    if (glyphBar_) {
        glyphBar_->SetColor(ThemeColor(colors.get(), "Backgd"));
        glyphBar_->SetFrameColor(ThemeColor(colors.get(), "Grid"));
        glyphBar_->SetBackground(imgStatusbarRightBK2_);
    }
    // Must follow the reading of the icons, which it trims and passes on to the glyph bar.
    RefreshStBar();
    // Comes after SetRightTitle above, so that without the right the empty picture replaces the
    // icon just set.
    if (!HasVideoRight())
        bar_->SetRightTitle(QImage());
}

// The glyph bar keeps the first and last picture of the icon strip: the
// message centre's and the network's.
void TStateBarWL::RefreshStBar()
{
    // Index 2 is removed before 1, as the other way round would shift the pictures. Of 0, 1, 2, 3
    // this leaves 0 and 3; a second call finds only two and removes nothing, so repeated calls do
    // no harm.
    if (imglGlyphBar_.size() > 2) {
        imglGlyphBar_.removeAt(2);
        imglGlyphBar_.removeAt(1);
    }
    if (!glyphBar_)
        return;
    glyphBar_->SetImages(imglGlyphBar_);
    // A message centre switched off with "0" narrows the bar to 2 pixels; the widget and its
    // buttons are still set up.
    glyphBar_->Widget()->setFixedWidth(webInfo_.MessCenter == u"0" ? HiddenGlyphBarWidth : GlyphBarWidth);
    glyphBar_->SetButtonProps(
        {{QStringLiteral("岳通解盘"), [this] { msgCenter_.ReadCenterMsg(); }}, {QStringLiteral("网络状态"), {}}});
}

void TStateBarWL::AltMsgCentState(bool show)
{
    if (glyphBar_)
        glyphBar_->AltMsgCentState(show);
}

// ---- Quotes ----------------------------------------------------------------------

void TStateBarWL::LoginEnd()
{
    // May run more than once, as CshChange also calls it: each run subscribes again and restarts
    // the rotation timer with its full period.
    parts_.Quotes->SendIndexNowData(addressNo_, config_.SubscriptionText());
    AsynDownDataNoticeRole1->SetActive(true);
    // Asked again although the constructor already did, since the product number in the file name
    // is set by the login.
    SendDataCommand();
    StartSecondsTimer(tmrSwap_, webInfo_.Speed);
}

void TStateBarWL::CshChange(int value)
{
    if (value == 0)
        LoginEnd();
}

void TStateBarWL::IndexDataChange(int codeNum)
{
    // A notice that arrives while DrawIndex is at work is dropped, so notices cannot nest drawing
    // inside drawing.
    if (!drawing_)
        DrawIndex(codeNum);
}

void TStateBarWL::DrawIndex(int codeNum)
{
    if (!bar_)
        return;
    // Restores the previous value rather than false, so a nested DrawIndex leaves the flag set
    // until the outermost one returns.
    const QScopedValueRollback drawing(drawing_, true);
    const TIndexLine* line = config_.LineOfCodeNum(codeNum);
    // A code without an index line is still drawn, with an empty name.
    const QString name = line ? line->Name : QString();
    const TIndexQuote quote = parts_.Quotes->IndexQuote(codeNum);
    if (codeNum == FirstSlotCode) {
        bar_->SetTextSH(SlotValuesOf(name, skFirst, quote));
        bar_->RefreshSH();
    } else if (codeNum == SecondSlotCode) {
        bar_->SetTextSZ(SlotValuesOf(name, skSecond, quote));
        // The fixed codes are tested before the rotating one, so a quote for either goes to its
        // own slot even when the third slot shows the same code. Quotes for other rotating indices
        // are ignored while they are not on show.
        bar_->RefreshSZ();
    } else if (codeNum == bar_->CurrCodeNum()) {
        bar_->SetText300(SlotValuesOf(name, skThird, quote));
        bar_->Refresh300();
    }
}

void TStateBarWL::TmrSwapTimer()
{
    if (!bar_)
        return;
    // With a single row there is nothing to rotate, so the timer ends itself at its first tick;
    // LoginEnd can start it again.
    if (bar_->MaxRowID() == 1)
        tmrSwap_.stop();
    else
        bar_->StartRotation();
}

// ---- Lists -----------------------------------------------------------------------

void TStateBarWL::Timer1Timer()
{
    SendDataCommand();
}

// The product number is read at each request: the login sets it, after the
// window was made.
void TStateBarWL::SendDataCommand()
{
    const QString productNo = ZorPlugInterface::MainParamValue(QStringLiteral("产品号"));
    // Product number "5" gives "DataList_5.dat". A refused name is reported and skips only the
    // marquee; the message list is requested either way.
    const QString marqueeFile = QStringLiteral("DataList_") + productNo + QStringLiteral(".dat");
    // The product number comes from the parameters: only a plain name may become a server path.
    if (classlib::isPlainPathComponent(marqueeFile))
        parts_.Downloads->RequestMarquee(MarqueeFolder + marqueeFile);
    else
        ReportError(QStringLiteral("SendDataCommand"), QStringLiteral("产品号不是文件名: ") + productNo);
    parts_.Downloads->RequestMessages(MsgCenterListFile);
}

void TStateBarWL::LoadInfoCenter()
{
    if (!lastMarqueeFile_.isEmpty())
        LoadInfoCenter(lastMarqueeFile_, lastMarqueeList_);
}

void TStateBarWL::LoadInfoCenter(const QString& file, const QByteArray& list)
{
    // Kept before any check, so that the list can be loaded again later even if it could not be
    // shown now. The overload above passes these same members, which makes the assignments
    // harmless self-assignments.
    lastMarqueeFile_ = file;
    lastMarqueeList_ = list;
    if (!bar_ || !marquee_.Load(list))
        return;
    const QString titles = marquee_.JoinedTitles();
    // Unchanged titles leave text and speed alone. As the remembered titles start empty, a first
    // list without titles also ends here and the text set at creation stays.
    if (titles == lastJoinedTitles_)
        return;
    lastJoinedTitles_ = titles;
    bar_->SetScrollSpeed(MarqueeSpeed());
    bar_->SetRightText(titles);
}

int TStateBarWL::MarqueeSpeed() const
{
    const auto params = ZorPlugInterface::UserParamServices.get();
    bool isNumber = false;
    const int speed = params ? params->GetParamValue(SettingsSection, SpeedName).toInt(&isNumber) : 0;
    // A stored 0 is a number and is passed on as it is.
    return isNumber ? speed : DefaultMarqueeSpeed;
}

void TStateBarWL::ApplyInfoSettings()
{
    // Set here as well, because LoadInfoCenter returns before its own SetScrollSpeed when the
    // titles have not changed.
    if (bar_)
        bar_->SetScrollSpeed(MarqueeSpeed());
    LoadInfoCenter();
}

// ---- Clicks ----------------------------------------------------------------------

void TStateBarWL::StatusBarClick(TStatBarArea area)
{
    // Without marquee rows the strip can still show the text of TvInfoText, so a click on it then
    // does nothing.
    if (area == TStatBarArea::sbaIcon)
        ShowX();
    else if (area == TStatBarArea::sbaScroll && marquee_.RowCount() > 0)
        MarqueeClick();
}

void TStateBarWL::MarqueeClick()
{
    // MarqueeClickOf decides from the clicked item; an action other than the two below is ignored.
    const TMarqueeClick click = MarqueeClickOf(marquee_, bar_->ClickedItem());
    if (click.Action == TMarqueeClick::caDetail) {
        if (const auto& show = StateBarHooks().ShowLampInfo)
            show(click.Detail);
    } else if (click.Action == TMarqueeClick::caAdvertising) {
        if (const auto addresses = AddressServices.get())
            addresses->EnterAddressByName(AdvertisingWindowAddress, click.AdvertisingParam);
    }
}

// ---- Video program ---------------------------------------------------------------

void TStateBarWL::ShowX()
{
    IVideoLauncher& video = *parts_.Video;
    if (!video.Exists()) {
        // The exchange sets the flag while testing it, so a missing program is logged once per
        // window, not at each click or reservation.
        if (!std::exchange(videoMissingReported_, true))
            ZorPlugInterface::WriteDebug(QStringLiteral("StatusBarL2.bpl->StateBarForm->ShowX 视频程序不在程序目录: ")
                                         + VideoProgramName);
        return;
    }
    // A running program's windows cannot be reached from here.
    if (video.IsRunning())
        return;
    const auto theme = palettehub::ColorThemeServices.get();
    const int themeNumber = theme ? theme->GetCurColorIndex() : 0;
    // The program gets the China time and the theme number counted from 1: theme index 0, also
    // used without a theme service, is passed as "1".
    video.Start({classlib::chinaNow().time().toString(QStringLiteral("HH:mm:ss")), QString::number(themeNumber + 1)});
}

void TStateBarWL::TmrTVTimer()
{
    reservations_.ReloadIfChanged();
    // TakeDue has already marked the reservation for today, so it is not tried again that day even
    // if ShowX finds the program missing or running. Several due at once are taken one per tick.
    if (reservations_.TakeDue(classlib::chinaNow()))
        ShowX();
}

// ---- The package's window ----------------------------------------------------------

std::unique_ptr<TStateBarWL>& StateBarWL()
{
    // Returned by reference so that callers can fill or reset the owner itself; it stays null
    // until one does.
    static std::unique_ptr<TStateBarWL> window;
    return window;
}

bool OpenInfoSettings()
{
    const auto& show = StateBarHooks().ShowInfoSettings;
    if (!show || !show())
        return false;
    // The window is looked up only after the dialog has closed, so one that was made or removed in
    // the meantime is treated correctly.
    if (TStateBarWL* window = StateBarWL().get())
        window->ApplyInfoSettings();
    return true;
}

}  // namespace StatusBarL2
