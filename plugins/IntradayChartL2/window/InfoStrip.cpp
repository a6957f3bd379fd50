/*
 * Runs the information strip: its web links, its fold button and the list of related news. Its
 * events come in through eventFilter, which turns a release on a label into a web address and one
 * on the fold button into opening or closing. Opening asks the window for the news list; the
 * downloaded file comes back through RelaInfoRecv, which keeps it in news_ so that a later row
 * click can find its item there. Whether the strip is open is read from the height of panInfoForm,
 * and the kind and code of the security are asked from the window anew each time.
 */
#include "IntradayChartL2/window/InfoStrip.h"

#include "IntradayChartL2/parts/InfoStripWindow.h"
#include "IntradayChartL2/theme/ThemeWindow.h"
#include "IntradayChartL2/window/RelaInfoFiles.h"

#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/newsgrids/PanelRelaInfo.h"

#include "ZorShare100/UIUtils.h"
#include "classlib/gui/BusyCursor.h"

#include <QEvent>
#include <QLabel>
#include <QUrl>

#include <array>

namespace IntradayChartL2 {

namespace {

// Where the links lead when the settings name no address.
const QString StockPageSite = QStringLiteral("https://quote.zorsoft.example");
const QString StockNewsSite = QStringLiteral("https://news.zorsoft.example");
const QString SearchSite = QStringLiteral("https://so.zorsoft.example");
const QString LandingSite = QStringLiteral("https://www.zorsoft.example");
const QString ForumSite = QStringLiteral("https://bbs.zorsoft.example");
const QString HomeSite = QStringLiteral("https://www.zorsoft.example");

// One link's two settings, each with the address used when the setting is absent: the stock pair
// serves A and B shares, the general pair every other security.
struct TInfoLinkKeys {
    const char16_t* stockKey;
    QString stockDefault;
    const char16_t* generalKey;
    QString generalDefault;
};

// The rows must stay in the order of TInfoLink, because the enum value is the index. InfoStock,
// for example, has the value 3 and takes the fourth row.
const TInfoLinkKeys& linkKeys(TInfoLink link)
{
    static const std::array<TInfoLinkKeys, 6> keys{{
        {u"个股行情", StockPageSite + QStringLiteral("/html/stockcode/%S.html"), u"资讯",
         StockNewsSite + QStringLiteral("/?from=client")},
        {u"个股资讯", SearchSite + QStringLiteral("/searchlist.aspx?type=0&wd=%S"), u"资讯",
         StockNewsSite + QStringLiteral("/?from=client")},
        {u"个股股吧", SearchSite + QStringLiteral("/barsearch.aspx?type=4&wd=%S"), u"股吧",
         LandingSite + QStringLiteral("/?from=client")},
        {u"个股研究报告", SearchSite + QStringLiteral("/searchlist.aspx?type=2&wd=%S"), u"研究报告",
         StockNewsSite + QStringLiteral("/inparameters/?from=client")},
        {u"BBS", ForumSite, u"BBS", ForumSite},
        {u"URL402653", HomeSite, u"URL402653", HomeSite},
    }};
    return keys.at(std::size_t(link));
}

// The link labels by object name, in the order of TInfoLink.
constexpr std::array<const char*, 6> InfoLinkNames{"lblHQUrl",     "lblInfoFina",     "lblInfoStockBar",
                                                   "lblInfoStock", "lblInfoBBS",      "lblURL402653"};

}  // namespace

// Picks the setting by the kind of security and fills in the code. With code 600000 the default
// for InfoStock turns "type=2&wd=%S" into "type=2&wd=600000".
QString InfoLinkAddress(TInfoLink link, bool abShare, const QString& sixDigitCode,
                        const std::function<QString(const QString&, const QString&)>& readSetting)
{
    const TInfoLinkKeys& keys = linkKeys(link);
    // The general address is returned as read; a "%S" in it would stay.
    if (!abShare)
        return readSetting(QString::fromUtf16(keys.generalKey), keys.generalDefault);
    QString address = readSetting(QString::fromUtf16(keys.stockKey), keys.stockDefault);
    // A lower-case "%s" in a setting is replaced too. An address without the mark, such as the BBS
    // default, comes through unchanged.
    return address.replace(QLatin1String("%S"), QString::fromLatin1(QUrl::toPercentEncoding(sixDigitCode)),
                           Qt::CaseInsensitive);
}

bool OpenInfoAddress(const QString& address)
{
    return ZorShare100::TAppGlobe::ExecuteURL(nullptr, address);
}

// Labels are looked up by object name once, here, so they must already be children of panInfoForm
// when the strip is made. The parts, form and window are held by reference and must outlive it.
TInfoStrip::TInfoStrip(TChartParts& parts, const TThemeFormParts& form, IInfoStripWindow& window, TUrlOpener opener)
    : parts_(parts), form_(form), window_(window), opener_(std::move(opener))
{
    parts_.panInfoForm->installEventFilter(this);
    watchLinks();
    if (QLabel* home = parts_.panInfoForm->findChild<QLabel*>(QStringLiteral("lblURL402653")))
        home->setText(QStringLiteral("查看更多请访问 ") + window_.ReadMemIniStr(QStringLiteral("URL402653"), HomeSite));
}

TInfoStrip::~TInfoStrip() = default;

// No separate flag exists: whoever sets the height of panInfoForm to 0 has closed the strip.
bool TInfoStrip::IsOpen() const
{
    return parts_.panInfoForm->height() != 0;
}

// --- Links ---

bool TInfoStrip::CurrCodeNumIsGG() const
{
    return window_.CurrentCodeFacts().ABShare;
}

// Seven characters or more lose the first one: "1000001" gives "000001", while "600000" stays as
// it is.
QString TInfoStrip::CheckInfoFormCode() const
{
    const QString code = window_.CurrentCodeFacts().Code;
    return code.size() >= 7 ? code.mid(1) : code;
}

void TInfoStrip::openLink(TInfoLink link)
{
    const auto readSetting = [this](const QString& key, const QString& def) { return window_.ReadMemIniStr(key, def); };
    ExecuteURL(InfoLinkAddress(link, CurrCodeNumIsGG(), CheckInfoFormCode(), readSetting));
}

void TInfoStrip::watchLinks()
{
    // A label that is not found is skipped, and its link then simply gets no clicks from here.
    for (const char* name : InfoLinkNames)
        if (QLabel* label = parts_.panInfoForm->findChild<QLabel*>(QLatin1String(name)))
            label->installEventFilter(this);
    if (form_.imgInfoFormCtrl)
        form_.imgInfoFormCtrl->installEventFilter(this);
}

// The position in InfoLinkNames becomes the TInfoLink value, so both must keep the same order:
// "lblInfoStockBar" is at 2, which is InfoStockBar. An object with another name gives false and
// its event passes on.
bool TInfoStrip::clickLink(QObject* watched)
{
    const auto found = std::find_if(InfoLinkNames.begin(), InfoLinkNames.end(),
                                    [watched](const char* name) { return watched->objectName() == QLatin1String(name); });
    if (found == InfoLinkNames.end())
        return false;
    openLink(TInfoLink(found - InfoLinkNames.begin()));
    return true;
}

// Resizes and fold button events return false, so the widgets still handle them; only a release on
// a known link label is consumed.
bool TInfoStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parts_.panInfoForm) {
        if (event->type() == QEvent::Resize)
            placeStripParts();
        return false;
    }
    if (watched == form_.imgInfoFormCtrl) {
        if (event->type() == QEvent::MouseButtonRelease)
            imgInfoFormCtrlClick();
        else if (event->type() == QEvent::Enter)
            imgInfoFormCtrlMouseEnter();
        else if (event->type() == QEvent::Leave)
            imgInfoFormCtrlMouseLeave();
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease)
        return clickLink(watched);
    return false;
}

// --- The strip ---

void TInfoStrip::lblOpenInfoFormClick()
{
    const classlib::TBusyCursor busy;
    // Read before openStrip sets panelPrepared_, so that CheckLayout below runs only on the
    // opening that prepared the panel, after the grid has its place.
    const bool preparing = !panelPrepared_;
    if (IsOpen())
        closeStrip();
    else
        openStrip();
    // IsOpen is asked again after the switch, so the picture shows the new state: 4 when open, 14
    // when closed. The window is laid out next, as the strip's height has changed.
    window_.UpdateImgInfoFormCtrl(IsOpen() ? FoldOpen : FoldClosed);
    window_.Panel1Resize();
    if (preparing && panelPrepared_ && parts_.FSGridRelationBid)
        parts_.FSGridRelationBid->CheckLayout();
}

void TInfoStrip::openStrip()
{
    GraphKit::TPanelRelaInfo* panel = parts_.FPanelRelaInfo;
    // The callbacks are hooked on the first opening only; later openings find them in place.
    if (!panelPrepared_) {
        panel->SetOnRowClick([this](int row) { FRelaInfoRowClick(row); });
        panel->SetOnTabChange([this](QObject*, int, bool&) { FOnRelaInfoTabChange(); });
        panelPrepared_ = true;
        panel->SetCaptionUp(FPanelRelaInfoCaptionUp());
    }
    parts_.panInfoForm->resize(parts_.panInfoForm->width(), OpenHeight);
    placeStripParts();  // a hidden strip hears of its size only when shown
    panel->raise();
    QString serverPath;
    // The empty ID asks for the list and not for one item. If serverPath stays empty, no download
    // starts and the panel keeps what it shows.
    window_.ReqRelaInfo(QString(), serverPath);
    if (!serverPath.isEmpty())
        window_.StartRelaInfoDownload(serverPath);
    window_.NavigateCurStock();
}

// Only the height goes to 0; news_ and the prepared panel stay for the next opening.
void TInfoStrip::closeStrip()
{
    parts_.panInfoForm->resize(parts_.panInfoForm->width(), 0);
    window_.StopIndustRelationTimer();
}

// The related-stock grid on the right of the open strip, the news panel filling the rest.
void TInfoStrip::placeStripParts()
{
    // The grid has first claim on the width. In a strip 1000 wide it takes 400 from x = 600 and
    // the news gets 600; in one 300 wide it takes all 300 and the news gets 0.
    const QRect strip = parts_.panInfoForm->rect();
    const int gridWidth = std::min(RelationBidWidth, strip.width());
    if (parts_.FSGridRelationBid)
        parts_.FSGridRelationBid->setGeometry(strip.width() - gridWidth, 0, gridWidth, strip.height());
    if (parts_.FPanelRelaInfo)
        parts_.FPanelRelaInfo->setGeometry(0, 0, strip.width() - gridWidth, strip.height());
}

// Two conditions make the button dead: several K-line charts while the K-line is displayed, or a
// security with none of the six kinds set.
bool TInfoStrip::FoldButtonInactive() const
{
    if (window_.IsMultKLine() && window_.IsKLineDisplay())
        return true;
    const TInfoCodeFacts code = window_.CurrentCodeFacts();
    return !(code.Shenzhen || code.Shanghai || code.Fund || code.Bond || code.Warrant || code.Index);
}

// The strip's state is the fold button's: opening shows the news panel again.
void TInfoStrip::imgInfoFormCtrlClick()
{
    // The test guards this route only; lblOpenInfoFormClick and CheckRelationBid switch the strip
    // without asking it.
    if (FoldButtonInactive())
        return;
    if (!IsOpen())
        parts_.FPanelRelaInfo->update();
    lblOpenInfoFormClick();
}

void TInfoStrip::imgInfoFormCtrlMouseEnter()
{
    window_.UpdateImgInfoFormCtrl(IsOpen() ? FoldOpenHot : FoldClosedHot);
}

void TInfoStrip::imgInfoFormCtrlMouseLeave()
{
    window_.UpdateImgInfoFormCtrl(IsOpen() ? FoldOpen : FoldClosed);
}

// A closed strip can skip this, since openStrip calls NavigateCurStock itself.
void TInfoStrip::CheckRefreshStockInfo()
{
    if (IsOpen())
        window_.NavigateCurStock();
}

QString TInfoStrip::FPanelRelaInfoCaptionUp()
{
    if (!parts_.FPanelRelaInfo)
        return {};
    // The first kind that matches decides, so the order counts if more than one is set. A security
    // with none of the four gets the caption for single stocks.
    const TInfoCodeFacts code = window_.CurrentCodeFacts();
    if (code.Index)
        return QStringLiteral("财经资讯");
    if (code.Bond)
        return QStringLiteral("债券资讯");
    if (code.Warrant)
        return QStringLiteral("权证资讯");
    if (code.Fund)
        return QStringLiteral("基金资讯");
    return QStringLiteral("个股资讯");
}

// --- News ---

void TInfoStrip::RelaInfoRecv(const QString& file, const QByteArray& bytes)
{
    // Kept before any test, so a list that arrives while the strip is closed still replaces the
    // earlier one.
    news_ = TNewsFile{file, bytes};
    if (!IsOpen())
        return;
    const TInfoCodeFacts code = window_.CurrentCodeFacts();
    const QString requested = window_.GetRelaInfoCode();
    // The window has asked for another code than the one in front, so the panel is left alone. An
    // empty requested code does not stop the list.
    if (!requested.isEmpty() && requested != code.Code)
        return;
    // A file of another security or one that cannot be parsed leaves rows empty, and SetData then
    // clears the old lines.
    QStringList rows;
    if (RelaInfoFileMatches(file, code))
        if (const auto items = ReadRelaInfoItems(bytes))
            for (const TRelaInfoItem& item : *items)
                rows << RelaInfoRow(item);
    parts_.FPanelRelaInfo->SetData(std::make_shared<const QStringList>(rows));
}

void TInfoStrip::FRelaInfoRowClick(int row)
{
    // The security may have changed since the list was shown, so the file is matched again. The
    // saved bytes are parsed a second time; the row is a valid index because RelaInfoRecv adds one
    // row for each item in the same order.
    const TInfoCodeFacts code = window_.CurrentCodeFacts();
    if (!news_ || !RelaInfoFileMatches(news_->file, code))
        return;
    const auto items = ReadRelaInfoItems(news_->bytes);
    // With five items, rows 0 to 4 pass; -1 and 5 are ignored.
    if (!items || row < 0 || std::size_t(row) >= items->size())
        return;
    const TRelaInfoItem& item = items->at(std::size_t(row));
    TInfoRelaDetail detail;
    // The code is cut or padded to six characters: "1000001" gives "000001" and "123" gives
    // "000123". The three values go in with one arg call, so a "%1" inside a name is not replaced
    // in turn.
    detail.Caption = QStringLiteral("%1-%2（%3）")
                         .arg(FPanelRelaInfoCaptionUp(), code.Code.right(6).rightJustified(6, u'0'), code.Name);
    detail.Title = item.Title;
    detail.Source = item.Media;
    detail.Date = item.PublDate;
    // An ID that is refused leaves ServerFile empty, and the detail still opens with title, source
    // and date.
    if (IsRelaInfoId(item.ID))
        window_.ReqRelaInfo(item.ID, detail.ServerFile);
    window_.ShowInfoRelaDetail(detail);
}

}  // namespace IntradayChartL2
