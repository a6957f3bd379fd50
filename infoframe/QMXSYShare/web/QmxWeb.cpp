/*
 * Shows a downloaded or local page in a modal window and steps in before the page opens a link.
 * IntelNavigate requests a file, whose arrival leads to Navigate, which loads it and runs the
 * dialog. Each navigation of the page passes through WebBrowserBeforeNavigate2, where the window's
 * caption decides between following, downloading and jumping. The XML helpers stand apart from
 * this path and search the document last loaded into FXml. The window deletes itself when closed,
 * so it must live on the heap.
 */
#include "QMXSYShare/web/QmxWeb.h"

#include "QMXSYShare/download/ReportFiles.h"
#include "QMXSYShare/web/LinkInterception.h"
#include "QMXSYShare/windows/detail/FormLooks.h"

#include "NewsCommon/info/InfoIntf.h"
#include "NewsCommon/share/Share.h"

#include "GraphKit/newsgrids/DialogLooks.h"
#include "ZorControl/general/panel/QmxPanelUnit.h"
#include "ZorControl/general/qplfile/ContextThread.h"
#include "ZorControl/general/web/ZorWebBrowser.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorShare100/MessageDialogs.h"
#include "classlib/Paths.h"
#include "classlib/XmlTree.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace QMXSYShare {

// The constructor doesn't set it; whoever creates the window does. The destructor clears it.
TFrmQmxWeb* FrmQmxWeb = nullptr;

namespace {

// Searches depth first in document order: the element itself, then each child with its whole
// subtree, and the first match wins. The result points into the tree and is valid only as long as
// the tree is.
const classlib::XmlElement* findElement(const classlib::XmlElement& element, const QString& name,
                                        const QString& attribute, const QString& value)
{
    if (element.name() == name && element.attribute(attribute) == value)
        return &element;
    for (const auto& child : element.children())
        if (const classlib::XmlElement* found = findElement(*child, name, attribute, value))
            return found;
    return nullptr;
}

// The address as the page wrote it, escapes decoded, so that a report's
// address after the mark reads as it was written.
QString targetText(const QUrl& url)
{
    // A backslash written as "%5C" turns back into "\" here, which InterceptLink then makes a "/";
    // "a%20b.pdf" becomes "a b.pdf".
    return QUrl::fromPercentEncoding(url.toEncoded());
}

}  // namespace

// pnl1, qmxpnlclient1 and QmxPanel1 serve as parents to the widgets after them, so they must be
// initialised first. Members are initialised in the order of their declaration, which therefore
// has to match.
TFrmQmxWeb::TFrmQmxWeb(QWidget* parent, std::unique_ptr<ZorControl::IWebView> view)
    : QDialog(parent),
      pnl1(new QWidget(this)),
      qmxpnlclient1(new ZorControl::TQmxPanel(pnl1)),
      QmxPanel1(new ZorControl::TQmxPanel(qmxpnlclient1)),
      WebBrowser(new ZorControl::TZorWebBrowser(qmxpnlclient1, std::move(view))),
      imgPanelTitle(new QLabel(this)),
      LblContent(new QLabel(QStringLiteral("没有相关资讯"), QmxPanel1))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("秋棠阁"));
    resize(682, 440);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(pnl1);
    auto* frame = new QVBoxLayout(pnl1);
    frame->setContentsMargins(10, 10, 10, 10);
    frame->addWidget(qmxpnlclient1);
    qmxpnlclient1->SetBorderColor(0x808080);  // clGray
    qmxpnlclient1->SetBorderLines(ZorControl::blAll);
    qmxpnlclient1->SetTitleBotLine(true);
    qmxpnlclient1->SetRowCount(1);
    auto* client = new QVBoxLayout(qmxpnlclient1);
    client->setContentsMargins(2, 2, 2, 2);
    client->setSpacing(0);
    client->addWidget(QmxPanel1);
    // The stretch of 1 gives the browser the height that the fixed title band leaves over.
    client->addWidget(WebBrowser, 1);
    QmxPanel1->setFixedHeight(27);
    QmxPanel1->SetBorderLines(0);
    auto* title = new QVBoxLayout(QmxPanel1);
    title->setContentsMargins(0, 0, 0, 0);
    // The stretch above the label pushes it to the bottom of the band.
    title->addStretch();
    title->addWidget(LblContent);
    LblContent->setAlignment(Qt::AlignCenter);
    QFont font = GraphKit::DialogFont(QStringLiteral("宋体"), 12);
    font.setBold(true);
    LblContent->setFont(font);
    GraphKit::SetTextColor(*LblContent, Qt::red);
    // Never laid out: the label only holds the theme's picture until SetTitle passes it to the
    // title panel.
    imgPanelTitle->hide();

    WebBrowser->SetZorWebBrowserStyle(ZorControl::WBSVisibleScrollBar | ZorControl::WBSParentKeyView |
                                      ZorControl::WBSShieldCTRLN);
    // The page's links lead on inside the window.
    WebBrowser->View().setLinkHandler(nullptr);
    // cancel is a reference: left alone, it lets the page go on to the address, and set to true it
    // stops it.
    WebBrowser->SetOnBeforeNavigate2([this](ZorControl::TZorWebBrowser* sender, const QUrl& url, bool& cancel) {
        WebBrowserBeforeNavigate2(sender, url, cancel);
    });

    InfoAsynDownFileRole1.SetComponentName(QStringLiteral("InfoAsynDownFileRole1"));
    InfoAsynDownFileRole1.SetDownFailTips(false);
    InfoAsynDownFileRole1.SetDownWaitTips(false);
    InfoAsynDownFileRole1.SetDownWaitStartTime(500);
    InfoAsynDownFileRole1.SetDownWaitTimeOut(20000);
    InfoAsynDownFileRole1.SetIsCompress(true);
    InfoAsynDownFileRole1.SetDefaultPath(QStringLiteral("\\"));
    // Of the event's values only the local file is used; it goes on to Navigate.
    InfoAsynDownFileRole1.SetOnReciveAFile(ZorControl::FileEventOn(
        ZorControl::TContextThread(*this),
        [this](const QString&, const QString& localFile, auto) { InfoAsynDownFileRole1ReciveAFile(localFile); }));
    // Comes last because it fills imgPanelTitle and centres the window, which has its size by now.
    FormCreate();
}

TFrmQmxWeb::~TFrmQmxWeb()
{
    // Another window may be the global one, so the pointer is cleared only when it names this
    // window.
    if (FrmQmxWeb == this)
        FrmQmxWeb = nullptr;
}

// The picture goes into the hidden label only; it appears on the title band at the next SetTitle.
void TFrmQmxWeb::FormCreate()
{
    GraphKit::SetThemeBackground(*this, "QMX_FromBGColor");
    LoadThemePicture("QMX_GridCaptionBK", *imgPanelTitle);
    CentreOnMainForm(*this);
}

// Returns without waiting for the file; the page is shown when InfoAsynDownFileRole1 reports its
// arrival. Without a path service, or when safeJoin yields no path, nothing is requested and no
// message appears.
void TFrmQmxWeb::IntelNavigate(const QString& serverFile)
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    const std::optional<QString> localFile =
        paths ? classlib::safeJoin(paths->GetSysWorkDataPath(), serverFile) : std::nullopt;
    if (localFile)
        InfoAsynDownFileRole1.SendCommand(serverFile, *localFile, 0, 0);
}

void TFrmQmxWeb::InfoAsynDownFileRole1ReciveAFile(const QString& localFile)
{
    Navigate(localFile);
}

void TFrmQmxWeb::Navigate(const QString& fileName)
{
    NewsCommon::NavigateLocURL(*WebBrowser, fileName);
    // Blocks until the window is closed. It is then deleted because of WA_DeleteOnClose, so no
    // member may be touched after this line, and callers must not use the window after Navigate
    // either.
    exec();
}

void TFrmQmxWeb::SetTitle(const QString& title)
{
    // FTitle keeps the title as given and only the label gets it trimmed, so the comparison is
    // with the untrimmed text.
    if (title != FTitle) {
        FTitle = title;
        LblContent->setText(title.trimmed());
    }
    // Set on each call, even with an unchanged title, so calling SetTitle again is enough to bring
    // a new picture onto the band.
    QmxPanel1->SetTitle(imgPanelTitle->pixmap().toImage());
}

bool TFrmQmxWeb::TakeLoadFile(const QString& serverFile, const QString& localFile)
{
    const bool taken = NewsCommon::InfoIntf && NewsCommon::InfoIntf->TakeIntelFile(serverFile, localFile);
    // FXml is replaced only when the file was taken; otherwise the document loaded before stays.
    // Replacing it makes elements returned by earlier DownloadFile calls invalid.
    if (taken)
        FXml = classlib::XmlReader::loadFromFile(localFile, nullptr);
    return taken;
}

const classlib::XmlElement* TFrmQmxWeb::DownloadFile(const QString& serverFile, const QString& localFile,
                                                     const QString& attrValue, const QString& nodeName,
                                                     const QString& attrName)
{
    // The result isn't needed, since the search below works on whatever FXml holds. With an empty
    // attribute value the call still loads the document, but searches nothing and shows no
    // message.
    TakeLoadFile(serverFile, localFile);
    if (attrValue.isEmpty())
        return nullptr;
    // The caller gets a pointer into FXml and must neither delete it nor keep it past the next
    // load.
    if (const classlib::XmlElement* found = FXml ? findElement(*FXml, nodeName, attrName, attrValue) : nullptr)
        return found;
    ZorShare100::InfoOk(QStringLiteral("文件[%1]格式、或节点名[%2]、或属性名[%3]、或属性值[%4] 不正确")
                            .arg(serverFile, nodeName, attrName, attrValue));
    return nullptr;
}

void TFrmQmxWeb::DownloadFile1(const QString& url, const QString& localFile)
{
    FDownForms.DownloadFile1(url, localFile);
}

void TFrmQmxWeb::WebBrowserBeforeNavigate2(ZorControl::TZorWebBrowser*, const QUrl& url, bool& cancel)
{
    // The window title decides, not the text given to SetTitle, which changes only the label. With
    // the constructor's title "秋棠阁" the window counts as no report window.
    const TLinkAction action = InterceptLink(windowTitle(), targetText(url));
    switch (action.kind) {
    case TLinkAction::TKind::Follow:
        return;
    case TLinkAction::TKind::Download:
        // The report of ".../YJBG/2024/r7.pdf" is stored as "YJBG/r7.pdf" in the work folder.
        // cancel stays untouched, so the page follows the link as well.
        DownloadFile1(action.address, ReportLocalFile(action.address));
        return;
    case TLinkAction::TKind::Jump:
        EnterRatingPage(action.codeNum);
        // The window is activated after the rating page has been entered, so that it asks for the
        // focus last. Cancelling then keeps the present page in view.
        activateWindow();
        setFocus();
        cancel = true;
        return;
    }
}

void FreeFrmQmxWeb()
{
    // The destructor sets FrmQmxWeb to null, and deleting null does nothing, so a second call is
    // harmless.
    delete FrmQmxWeb;
}

}  // namespace QMXSYShare
