// The information strip: its links, opening and closing, the news panel's
// lines from a downloaded list and the detail of a clicked line.
#include "InfoFileFixtures.h"

#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/InfoStripWindow.h"
#include "IntradayChartL2/theme/ThemeWindow.h"
#include "IntradayChartL2/window/InfoStrip.h"
#include "IntradayChartL2/window/InfoStripParts.h"

#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/newsgrids/PanelRelaInfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

namespace {

using IntradayChartL2::TInfoCodeFacts;
using IntradayChartL2::TInfoLink;
using IntradayChartL2::TInfoRelaDetail;
using IntradayChartL2::TInfoStrip;

// The facts below are one security of each kind. Tests switch between them by assigning
// window.code, as the strip asks for the current facts through CurrentCodeFacts.
const TInfoCodeFacts MoutaiFacts{.Code = QStringLiteral("600519"), .Name = QStringLiteral("贵州茅台"), .ABShare = true,
                            .Shanghai = true};
// The Shenzhen codes here carry a leading 1 before their six digits, while links and file paths
// use the six digits alone: "1000001" becomes "000001".
const TInfoCodeFacts PingAnFacts{.Code = QStringLiteral("1000001"), .Name = QStringLiteral("平安银行"), .ABShare = true,
                            .Shenzhen = true};
// The index code is the bare number "1", without leading zeros.
const TInfoCodeFacts CompositeFacts{.Code = QStringLiteral("1"), .Name = QStringLiteral("上证指数"), .Index = true,
                               .Shanghai = true};
const TInfoCodeFacts ShanghaiFundFacts{.Code = QStringLiteral("510050"), .Name = QStringLiteral("50ETF"), .Fund = true,
                                  .Shanghai = true};
const TInfoCodeFacts ShenzhenBondFacts{.Code = QStringLiteral("1123001"), .Name = QStringLiteral("转债"), .Bond = true,
                                  .Shenzhen = true};
const TInfoCodeFacts WarrantFacts{.Code = QStringLiteral("580026"), .Name = QStringLiteral("权证"), .Warrant = true,
                             .Shanghai = true};
// No kind flag is set, which is what makes the fake window below give no news path for this code.
const TInfoCodeFacts HongKongFacts{.Code = QStringLiteral("3000700"), .Name = QStringLiteral("腾讯控股")};

// Must equal what StripWindow::ReqRelaInfo builds for MoutaiFacts with an empty id, because the
// strip compares a received path with the one it expects.
const QString MoutaiList = QStringLiteral("KTLV\\GLZX\\股票\\600519\\600519.Dat");

// Stands in for the window around the strip. Actions go into one list in the order they arrive, so
// tests can check the sequence; the fold picture and the shown detail keep only their last value.
class StripWindow : public IntradayChartL2::IInfoStripWindow {
public:
    TInfoCodeFacts CurrentCodeFacts() const override { return code; }
    bool IsKLineDisplay() const override { return kLineDisplay; }
    bool IsMultKLine() const override { return multKLine; }
    // The settings stay empty in these tests, so the strip gets the default it passes in.
    QString ReadMemIniStr(const QString& key, const QString& def) const override { return settings.value(key, def); }
    void ReqRelaInfo(const QString& id, QString& serverPath) override
    {
        calls << QStringLiteral("ReqRelaInfo(%1)").arg(id);
        // Remembers which security the request was for. A test that changes code afterwards makes
        // the request stale, since GetRelaInfoCode still returns the old one.
        relaInfoCode = code.Code;
        // A code of no known kind has no news: both the remembered code and the path are emptied,
        // and an empty path tells the strip not to start a download.
        if (!(code.ABShare || code.Index || code.Bond || code.Fund || code.Warrant)) {
            relaInfoCode.clear();
            serverPath.clear();
            return;
        }
        const QString folder = QStringLiteral("KTLV\\GLZX\\股票\\%1\\").arg(code.Code.right(6));
        // An empty id names the security's news list, any other id a single item in the same
        // folder. For 600519 that is 600519\600519.Dat and, with id 2024061401,
        // 600519\2024061401.Dat.
        serverPath = folder + (id.isEmpty() ? code.Code.right(6) : id) + QStringLiteral(".Dat");
    }
    QString GetRelaInfoCode() const override { return relaInfoCode; }
    void StartRelaInfoDownload(const QString& path) override { calls << QStringLiteral("Start(%1)").arg(path); }
    void NavigateCurStock() override { calls << QStringLiteral("NavigateCurStock"); }
    void Panel1Resize() override { calls << QStringLiteral("Panel1Resize"); }
    void StopIndustRelationTimer() override { calls << QStringLiteral("StopIndustRelationTimer"); }
    void UpdateImgInfoFormCtrl(int index) override { picture = index; }
    void ShowInfoRelaDetail(const TInfoRelaDetail& shown) override { detail = shown; }

    TInfoCodeFacts code = MoutaiFacts;
    bool kLineDisplay = false;
    bool multKLine = false;
    QMap<QString, QString> settings;
    QString relaInfoCode;
    QStringList calls;
    // No picture has been set yet; -1 lets a test tell this from a picture index.
    int picture = -1;
    // Empty until a detail is shown. Tests reset it to prove that a later click showed nothing.
    std::optional<TInfoRelaDetail> detail;
};

// Builds a news list in which all items share one id, time and source. The blanks around the
// source are there for the detail test, which expects them trimmed.
QByteArray newsList(const QStringList& titles, const QString& id = QStringLiteral("2024061401"))
{
    std::vector<QVariantList> records;
    for (const QString& title : titles)
        records.push_back({title, windowtest::ChinaMoment(2024, 6, 14, 9, 45), QStringLiteral(" 证券时报 "), id});
    return windowtest::NewsListFile(records);
}

class InfoStripTest : public ::testing::Test {
protected:
    // The strip starts with height 0, its closed state. The widgets must exist before TInfoStrip
    // is built, so it sits in an optional and is created last, in the constructor body.
    InfoStripTest()
    {
        host.resize(1000, 600);
        strip = new QWidget(&host);
        strip->resize(1000, 0);
        parts.panInfoForm = strip;
        parts.FPanelRelaInfo = new GraphKit::TPanelRelaInfo(strip);
        parts.FSGridRelationBid = new GraphKit::TSGridRelationBid(strip);
        form = IntradayChartL2::MakeInfoStripParts(*strip);
        // Replaces the opening of a link: the address is only recorded, and true reports success.
        infoStrip.emplace(parts, form, window, [this](const QString& address) {
            opened << address;
            return true;
        });
    }

    // A panel without data and one with an empty list both give an empty result, so the tests
    // cannot tell them apart.
    QStringList shownLines() const
    {
        const auto& data = parts.FPanelRelaInfo->GetData();
        return data ? *data : QStringList();
    }

    QWidget host;
    QWidget* strip = nullptr;
    IntradayChartL2::TChartParts parts;
    IntradayChartL2::TThemeFormParts form;
    StripWindow window;
    QStringList opened;
    // Declared last and so destroyed first, while the widgets, parts and window it was given still
    // exist.
    std::optional<TInfoStrip> infoStrip;
};

// Links without an entry in the settings fall back to built-in addresses, and those differ between
// a share and any other security.
TEST(InfoLinkAddressTest, TheSettingsAddressOfTheLinkWithTheCodeOfAShare)
{
    // The quote address holds the placeholder in both cases, "%S" and "%s"; for a share both are
    // replaced by the code.
    const QMap<QString, QString> settings{
        {QStringLiteral("个股行情"), QStringLiteral("https://quote.test/%S.html?c=%s")},
        {QStringLiteral("资讯"), QStringLiteral("https://news.test/?code=%S")},
    };
    const auto read = [&settings](const QString& key, const QString& def) { return settings.value(key, def); };
    // The code is percent-encoded before it is put in, so "A&B C/" becomes "A%26B%20C%2F" and
    // cannot break up the query. InfoBBS and URL402653 have fixed addresses without the code, even
    // for a share.
    const struct {
        TInfoLink link;
        bool abShare;
        QString code;
        QString address;
    } cases[] = {
        {TInfoLink::HQUrl, true, QStringLiteral("600519"), QStringLiteral("https://quote.test/600519.html?c=600519")},
        {TInfoLink::HQUrl, true, QStringLiteral("A&B C/"), QStringLiteral("https://quote.test/A%26B%20C%2F.html?c=A%26B%20C%2F")},
        // The general key keeps its "%S": only a share's address takes the code.
        {TInfoLink::HQUrl, false, QStringLiteral("510050"), QStringLiteral("https://news.test/?code=%S")},
        {TInfoLink::InfoFina, true, QStringLiteral("000001"),
         QStringLiteral("https://so.zorsoft.example/searchlist.aspx?type=0&wd=000001")},
        {TInfoLink::InfoStockBar, true, QStringLiteral("000001"),
         QStringLiteral("https://so.zorsoft.example/barsearch.aspx?type=4&wd=000001")},
        {TInfoLink::InfoStockBar, false, QStringLiteral("1"), QStringLiteral("https://www.zorsoft.example/?from=client")},
        {TInfoLink::InfoStock, true, QStringLiteral("600519"),
         QStringLiteral("https://so.zorsoft.example/searchlist.aspx?type=2&wd=600519")},
        {TInfoLink::InfoStock, false, QStringLiteral("1"),
         QStringLiteral("https://news.zorsoft.example/inparameters/?from=client")},
        {TInfoLink::InfoBBS, true, QStringLiteral("600519"), QStringLiteral("https://bbs.zorsoft.example")},
        {TInfoLink::URL402653, false, QStringLiteral("1"), QStringLiteral("https://www.zorsoft.example")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntradayChartL2::InfoLinkAddress(c.link, c.abShare, c.code, read), c.address)
            << int(c.link) << ' ' << c.code.toStdString();
}

// Records what the desktop is asked to open, for the schemes it might open.
class DesktopRecorder {
public:
    // While a handler is set, QDesktopServices::openUrl calls setSource on the browser and
    // launches no program. The schemes that should be refused are registered as well, so one that
    // got through would be recorded and fail the test.
    DesktopRecorder()
    {
        // QTextBrowser serves as the receiver because it already has a slot that takes a QUrl and
        // a signal that reports it.
        QObject::connect(&receiver_, &QTextBrowser::sourceChanged,
                         [this](const QUrl& url) { opened << url.toString(); });
        for (const QString& scheme : schemes())
            QDesktopServices::setUrlHandler(scheme, &receiver_, "setSource");
    }
    // The handlers are global to the process and point at receiver_, so they must be removed
    // before it is destroyed.
    ~DesktopRecorder()
    {
        for (const QString& scheme : schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }
    // The connected lambda holds this and the handlers hold the address of receiver_, so a copy
    // would not be wired up.
    DesktopRecorder(const DesktopRecorder&) = delete;
    DesktopRecorder& operator=(const DesktopRecorder&) = delete;

    QStringList opened;

private:
    static QStringList schemes()
    {
        return {QStringLiteral("http"), QStringLiteral("https"),      QStringLiteral("mailto"),
                QStringLiteral("file"), QStringLiteral("javascript"), QStringLiteral("ftp")};
    }
    QTextBrowser receiver_;
};

TEST(OpenInfoAddressTest, OnlyWebAndMailAddressesOpen)
{
    // A bare address with an "@" gets "mailto:" put in front, but an "@" inside an https address
    // does not make it mail. A path without a scheme and an empty text are refused.
    const struct {
        QString address;
        QString opened;  // empty: refused
    } cases[] = {
        {QStringLiteral("https://quote.test/600519.html"), QStringLiteral("https://quote.test/600519.html")},
        {QStringLiteral("http://quote.test/?a=1"), QStringLiteral("http://quote.test/?a=1")},
        {QStringLiteral("service@zorsoft.example"), QStringLiteral("mailto:service@zorsoft.example")},
        {QStringLiteral("mailto:service@zorsoft.example"), QStringLiteral("mailto:service@zorsoft.example")},
        {QStringLiteral("https://user@quote.test/"), QStringLiteral("https://user@quote.test/")},
        {QStringLiteral("file:///etc/passwd"), QString()},
        {QStringLiteral("javascript:alert(1)"), QString()},
        {QStringLiteral("ftp://quote.test/list.txt"), QString()},
        {QStringLiteral("/usr/bin/xterm"), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        // A new recorder for each case starts with an empty list, so nothing carries over from the
        // case before.
        DesktopRecorder desktop;
        // The return value must agree with what the desktop was asked: true for an opened address,
        // false for a refused one.
        EXPECT_EQ(IntradayChartL2::OpenInfoAddress(c.address), !c.opened.isEmpty()) << c.address.toStdString();
        EXPECT_EQ(desktop.opened, c.opened.isEmpty() ? QStringList() : QStringList{c.opened})
            << c.address.toStdString();
    }
}

TEST_F(InfoStripTest, ALinkOpensItsAddressForTheCurrentSecurity)
{
    // The share's link carries its six digits without the leading 1; the fund gets the general
    // news address with no code in it.
    window.code = PingAnFacts;
    infoStrip->lblInfoFinaClick();
    window.code = ShanghaiFundFacts;
    infoStrip->lblInfoFinaClick();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("https://so.zorsoft.example/searchlist.aspx?type=0&wd=000001"),
                                   QStringLiteral("https://news.zorsoft.example/?from=client")}));
}

TEST_F(InfoStripTest, AClickOnALinkLabelOpensIt)
{
    auto* label = strip->findChild<QLabel*>(QStringLiteral("lblInfoStock"));
    ASSERT_NE(label, nullptr);
    // The release alone triggers the link; no press is sent before it. sendEvent delivers it
    // directly, so the address is recorded by the time the call returns.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(label, &release);
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://so.zorsoft.example/searchlist.aspx?type=2&wd=600519")});
}

TEST_F(InfoStripTest, TheHomeLinkNamesTheHomeSite)
{
    EXPECT_EQ(strip->findChild<QLabel*>(QStringLiteral("lblURL402653"))->text(),
              QStringLiteral("查看更多请访问 https://www.zorsoft.example"));
}

// A code that is already six digits long passes unchanged; "1000001" loses its first digit.
TEST_F(InfoStripTest, CheckInfoFormCodeDropsTheShenzhenOne)
{
    EXPECT_EQ(infoStrip->CheckInfoFormCode(), QStringLiteral("600519"));
    window.code = PingAnFacts;
    EXPECT_EQ(infoStrip->CheckInfoFormCode(), QStringLiteral("000001"));
}

TEST_F(InfoStripTest, OpeningGivesTheStripItsHeightAndAsksForTheNewsList)
{
    infoStrip->lblOpenInfoFormClick();
    EXPECT_TRUE(infoStrip->IsOpen());
    EXPECT_EQ(strip->height(), TInfoStrip::OpenHeight);
    EXPECT_EQ(infoStrip->InfoFormCtrlTag(), 1);
    // The order is part of the check: the path is requested with an empty id, the download of that
    // path starts, then the window moves to the current stock and lays itself out again.
    EXPECT_EQ(window.calls, (QStringList{QStringLiteral("ReqRelaInfo()"), QStringLiteral("Start(%1)").arg(MoutaiList),
                                         QStringLiteral("NavigateCurStock"), QStringLiteral("Panel1Resize")}));
    EXPECT_EQ(window.picture, TInfoStrip::FoldOpen);
    EXPECT_EQ(parts.FPanelRelaInfo->GetCaptionUp(), QStringLiteral("个股资讯"));
    // The news panel fills the strip left of the related-stock grid.
    EXPECT_EQ(parts.FPanelRelaInfo->geometry(), QRect(0, 0, 1000 - TInfoStrip::RelationBidWidth, TInfoStrip::OpenHeight));
    EXPECT_EQ(parts.FSGridRelationBid->geometry(),
              QRect(1000 - TInfoStrip::RelationBidWidth, 0, TInfoStrip::RelationBidWidth, TInfoStrip::OpenHeight));
}

TEST_F(InfoStripTest, ClosingTakesTheHeightAndStopsTheRelatedTimerButKeepsThePanel)
{
    infoStrip->lblOpenInfoFormClick();
    // Drops the calls made by opening, so the list below holds those of closing alone.
    window.calls.clear();
    // A QPointer turns null when its widget is deleted, so the last check shows that closing hides
    // the panel's space but does not destroy the panel.
    const QPointer<QWidget> panel = parts.FPanelRelaInfo;
    infoStrip->lblOpenInfoFormClick();
    EXPECT_FALSE(infoStrip->IsOpen());
    EXPECT_EQ(strip->height(), 0);
    EXPECT_EQ(infoStrip->InfoFormCtrlTag(), 0);
    EXPECT_EQ(window.calls, (QStringList{QStringLiteral("StopIndustRelationTimer"), QStringLiteral("Panel1Resize")}));
    EXPECT_EQ(window.picture, TInfoStrip::FoldClosed);
    EXPECT_TRUE(panel);
}

TEST_F(InfoStripTest, ASecurityWithoutNewsOpensWithoutADownload)
{
    window.code = HongKongFacts;
    infoStrip->lblOpenInfoFormClick();
    EXPECT_TRUE(infoStrip->IsOpen());
    // Only the download is ruled out; the other calls of opening may still be there, so the list
    // is searched and not compared.
    EXPECT_FALSE(window.calls.join(u' ').contains(QStringLiteral("Start(")));
}

TEST_F(InfoStripTest, TheFoldButtonTogglesTheStripExceptWhereItDoesNotApply)
{
    infoStrip->imgInfoFormCtrlClick();
    EXPECT_TRUE(infoStrip->IsOpen());
    infoStrip->imgInfoFormCtrlClick();
    EXPECT_FALSE(infoStrip->IsOpen());

    // The fold button ignores a code without a kind, although lblOpenInfoFormClick does open the
    // strip for the same code.
    window.code = HongKongFacts;
    infoStrip->imgInfoFormCtrlClick();
    EXPECT_FALSE(infoStrip->IsOpen()) << "a Hong Kong code";
    window.code = MoutaiFacts;
    // Both flags together block the button. Below, with kLineDisplay off and multKLine still on,
    // it works again.
    window.multKLine = window.kLineDisplay = true;
    infoStrip->imgInfoFormCtrlClick();
    EXPECT_FALSE(infoStrip->IsOpen()) << "the K-line combination";
    window.kLineDisplay = false;
    infoStrip->imgInfoFormCtrlClick();
    EXPECT_TRUE(infoStrip->IsOpen());
}

TEST_F(InfoStripTest, TheFoldButtonLightsUnderThePointer)
{
    // Entering picks the lit form of the present state and leaving restores the plain one, so the
    // same move gives FoldClosedHot here and FoldOpenHot once the strip is open.
    infoStrip->imgInfoFormCtrlMouseEnter();
    EXPECT_EQ(window.picture, TInfoStrip::FoldClosedHot);
    infoStrip->imgInfoFormCtrlMouseLeave();
    EXPECT_EQ(window.picture, TInfoStrip::FoldClosed);
    infoStrip->lblOpenInfoFormClick();
    infoStrip->imgInfoFormCtrlMouseEnter();
    EXPECT_EQ(window.picture, TInfoStrip::FoldOpenHot);
}

TEST_F(InfoStripTest, TheNewsCaptionFollowsTheKindOfSecurity)
{
    // A code with no kind flag gets the same caption as a share.
    const struct {
        const TInfoCodeFacts& code;
        QString caption;
    } cases[] = {
        {CompositeFacts, QStringLiteral("财经资讯")}, {ShenzhenBondFacts, QStringLiteral("债券资讯")},
        {WarrantFacts, QStringLiteral("权证资讯")},   {ShanghaiFundFacts, QStringLiteral("基金资讯")},
        {MoutaiFacts, QStringLiteral("个股资讯")},    {HongKongFacts, QStringLiteral("个股资讯")},
    };
    for (const auto& c : cases) {
        window.code = c.code;
        EXPECT_EQ(infoStrip->FPanelRelaInfoCaptionUp(), c.caption) << c.code.Code.toStdString();
    }
}

TEST_F(InfoStripTest, TheOpenStripShowsTheCurrentSecuritysNews)
{
    infoStrip->lblOpenInfoFormClick();
    // The bracketed tag and the blank after it are cut from the title: "[公告] 年报" is shown as "年报",
    // followed by a tab and the time in China.
    infoStrip->RelaInfoRecv(MoutaiList, newsList({QStringLiteral("[公告] 年报"), QStringLiteral("分红实施")}));
    EXPECT_EQ(shownLines(), (QStringList{QStringLiteral("年报\t2024-06-14 09:45:00"),
                                         QStringLiteral("分红实施\t2024-06-14 09:45:00")}));
    // Another security's list, or bytes that are no list, empty the panel.
    infoStrip->RelaInfoRecv(QStringLiteral("KTLV\\GLZX\\股票\\600000\\600000.Dat"), newsList({QStringLiteral("x")}));
    EXPECT_TRUE(shownLines().isEmpty());
    // Fills the panel again first, so that the empty panel below is the work of the unreadable
    // bytes and not left over from the other security's list.
    infoStrip->RelaInfoRecv(MoutaiList, newsList({QStringLiteral("年报")}));
    infoStrip->RelaInfoRecv(MoutaiList, QByteArrayLiteral("garbage"));
    EXPECT_TRUE(shownLines().isEmpty());
}

TEST_F(InfoStripTest, ANewsListIsIgnoredWhileTheStripIsClosedOrTheRequestIsStale)
{
    // While the strip is closed the list is dropped, even though its path is that of the current
    // security.
    infoStrip->RelaInfoRecv(MoutaiList, newsList({QStringLiteral("年报")}));
    EXPECT_TRUE(shownLines().isEmpty()) << "closed";
    infoStrip->lblOpenInfoFormClick();
    // The path received next matches the new security, so only the remembered request code, still
    // 600519, shows that the answer belongs to an earlier request.
    window.code = PingAnFacts;  // the request was MoutaiFacts's
    infoStrip->RelaInfoRecv(QStringLiteral("KTLV\\GLZX\\股票\\000001\\000001.Dat"), newsList({QStringLiteral("年报")}));
    EXPECT_TRUE(shownLines().isEmpty()) << "stale";
}

TEST_F(InfoStripTest, ALineClickOpensTheDetailOfItsItem)
{
    infoStrip->lblOpenInfoFormClick();
    infoStrip->RelaInfoRecv(MoutaiList, newsList({QStringLiteral(" [公告] 年报 "), QStringLiteral("分红实施")}));
    window.calls.clear();
    // Rows count from 0, so this is the second item. The caption joins the news caption, the code
    // and the name.
    infoStrip->FRelaInfoRowClick(1);
    ASSERT_TRUE(window.detail);
    EXPECT_EQ(window.detail->Caption, QStringLiteral("个股资讯-600519（贵州茅台）"));
    EXPECT_EQ(window.detail->Title, QStringLiteral("分红实施"));
    EXPECT_EQ(window.detail->Source, QStringLiteral("证券时报"));
    EXPECT_EQ(window.detail->Date, QStringLiteral("2024-06-14 09:45:00"));
    // The item's file lies in the security's folder and is named after the item's id.
    EXPECT_EQ(window.detail->ServerFile, QStringLiteral("KTLV\\GLZX\\股票\\600519\\2024061401.Dat"));
    // The strip only asks for the path; it starts no download of the detail itself.
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("ReqRelaInfo(2024061401)")});

    window.detail.reset();
    // The list has two items, rows 0 and 1, so row 2 must be ignored and not read past the end.
    infoStrip->FRelaInfoRowClick(2);
    EXPECT_FALSE(window.detail) << "past the last item";
}

TEST_F(InfoStripTest, AnItemIdThatIsNoPlainNameGivesNoDetailFile)
{
    infoStrip->lblOpenInfoFormClick();
    // The id becomes a file name inside the security's folder, and each of these would lead out of
    // it.
    for (const QString& id : {QStringLiteral("..\\..\\..\\Config\\qpl"), QStringLiteral("../x"), QStringLiteral("..")}) {
        infoStrip->RelaInfoRecv(MoutaiList, newsList({QStringLiteral("年报")}, id));
        window.calls.clear();
        window.detail.reset();
        infoStrip->FRelaInfoRowClick(0);
        ASSERT_TRUE(window.detail) << id.toStdString();
        EXPECT_EQ(window.detail->Title, QStringLiteral("年报"));
        // The detail still opens with the title from the list, but its path stays empty and
        // ReqRelaInfo is not even called for such an id.
        EXPECT_TRUE(window.detail->ServerFile.isEmpty()) << id.toStdString();
        EXPECT_TRUE(window.calls.isEmpty()) << id.toStdString();
    }
}

TEST_F(InfoStripTest, ALineClickOnAnotherSecuritysListOpensNothing)
{
    infoStrip->lblOpenInfoFormClick();
    infoStrip->RelaInfoRecv(MoutaiList, newsList({QStringLiteral("年报")}));
    // The panel still holds the list of 600519 after the switch, so a click must compare the
    // list's security with the current one before it shows anything.
    window.code = PingAnFacts;
    infoStrip->FRelaInfoRowClick(0);
    EXPECT_FALSE(window.detail);
}

}  // namespace
