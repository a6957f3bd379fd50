#pragma once

#include "QMXSYShare_export.h"

#include "QMXSYShare/download/DownForms.h"

#include "qpl/FileRole.h"

#include <QDialog>
#include <QString>

#include <memory>

class QLabel;
class QUrl;

namespace classlib {
class XmlElement;
}

namespace ZorControl {
class IWebView;
class TQmxPanel;
class TZorWebBrowser;
}  // namespace ZorControl

namespace QMXSYShare {

// The web window: a dialog with a browser that shows a downloaded HTML file.
// Its caption decides what the page's links do (InterceptLink): in the report
// windows a report link downloads the report, elsewhere a link ending in a
// stock code opens that stock's rating page. Closing the window frees it.
class QMXSYSHARE_EXPORT TFrmQmxWeb : public QDialog {
public:
    // view: the browser's web view; the installed engine's when none is given.
    explicit TFrmQmxWeb(QWidget* parent = nullptr, std::unique_ptr<ZorControl::IWebView> view = nullptr);
    ~TFrmQmxWeb() override;

    // Asks the server for the file (to the work data folder, at its server
    // path); once it arrived, Navigate shows it.
    void IntelNavigate(const QString& serverFile);
    // Shows the local file, when there is one, and the window modally; the
    // window may be gone when this returns.
    void Navigate(const QString& fileName);
    // A new title is shown trimmed; the title band takes the title picture.
    void SetTitle(const QString& title);
    // Whether the information service had the file at hand (it keeps none);
    // then its XML is read, a damaged one ignored.
    bool TakeLoadFile(const QString& serverFile, const QString& localFile);
    // The first element named nodeName whose attribute attrName is attrValue
    // in the file TakeLoadFile read; none for an empty attrValue. When none is
    // found the user is told which file, element or attribute was wrong.
    const classlib::XmlElement* DownloadFile(const QString& serverFile, const QString& localFile,
                                             const QString& attrValue, const QString& nodeName,
                                             const QString& attrName);
    // Downloads the report in the background, in a download window of its own.
    void DownloadFile1(const QString& url, const QString& localFile);

    // The browser's hook: intercepts the report links and the stock links.
    void WebBrowserBeforeNavigate2(ZorControl::TZorWebBrowser* sender, const QUrl& url, bool& cancel);

    const TDownForms& DownForms() const { return FDownForms; }

    QWidget* pnl1;
    ZorControl::TQmxPanel* qmxpnlclient1;
    ZorControl::TQmxPanel* QmxPanel1;
    ZorControl::TZorWebBrowser* WebBrowser;
    // Hidden: holds the title picture.
    QLabel* imgPanelTitle;
    QLabel* LblContent;
    qpl::TQPLAsynDownFileRole InfoAsynDownFileRole1;

private:
    void FormCreate();
    void InfoAsynDownFileRole1ReciveAFile(const QString& localFile);

    QString FTitle;
    std::unique_ptr<classlib::XmlElement> FXml;
    TDownForms FDownForms{QStringLiteral("uFrmQmxWeb")};
};

// The web window the package offers: set by the code that makes it, cleared
// when it goes.
extern QMXSYSHARE_EXPORT TFrmQmxWeb* FrmQmxWeb;

// What the package does when it is unloaded: frees the web window when it
// still exists. Main thread.
QMXSYSHARE_EXPORT void FreeFrmQmxWeb();

}  // namespace QMXSYShare
