#pragma once

#include "ZorControl/general/web/WebBrowser.h"

#include <QPointer>
#include <QWidget>

#include <memory>

// The docked advertising page ("广告管理贴窗"): a page in the main window's
// page area, which a link to "closead" closes.
namespace WebPages {

class TFrmAdvertisingTC : public QWidget {
public:
    // view: the page's view; MakeWebView's when none is given.
    explicit TFrmAdvertisingTC(std::unique_ptr<ZorControl::IWebView> view = nullptr);

    // Fills the frame.
    ZorControl::TWebBrowser* WebBrowserAdvertising;

private:
    void WebBrowserAdvertisingDocumentComplete(bool ok);
    void DocumentClick(const ZorControl::TPageClick& click);

    // A loaded page's clicks count until the next page begins to load (a
    // frame of the page leaves it shown).
    bool documentHeld_ = false;
};

// The frame while the docked page is entered.
extern QPointer<TFrmAdvertisingTC> FrmAdvertisingTC;

// Entering the docked page with an advertising parameter: kind "0" shows the
// frame in the page area with the filled address, kind "5" opens the address
// outside the program; other kinds and parameters without six fields do nothing.
void EnterDockedAdvertising(const QString& param);
// Leaving it: the browser stops and the frame goes.
void LeaveDockedAdvertising();

}  // namespace WebPages
