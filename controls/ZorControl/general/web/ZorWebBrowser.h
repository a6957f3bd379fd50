#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/events/Events.h"

#include "ZorControl/general/web/DocHostUIHandler.h"
#include "ZorControl/general/web/WebView.h"

#include "ZorPlugInterface/contract/PlugInContract.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

namespace ZorControl {

// A set of the members below.
using TZorWebBrowserStyle = std::uint8_t;
inline constexpr TZorWebBrowserStyle WBSVisibleScrollBar = 1, WBSHoldKeyEvent = 2, WBSParentKeyView = 4,
                                     WBSShieldCTRLN = 8;
inline constexpr TZorWebBrowserStyle DefaultZorWebBrowserStyle = WBSParentKeyView | WBSShieldCTRLN;

// Opens an address outside the program; true when it could.
using TUrlOpener = std::function<bool(const QUrl& url)>;

class TZorWebBrowser;
// Offered every address the browser is about to open (see
// IWebView::TNavigationHandler); setting cancel keeps it from opening it.
using TBeforeNavigate2Event = std::function<void(TZorWebBrowser* sender, const QUrl& url, bool& cancel)>;

// The browser of the pages that show web content. Its view shows no context
// menu, keeps Ctrl+N (and Ctrl with the keypad's decimal point) from opening
// anything, hands keys to its parent widget, and opens followed links outside
// the program, only for http, https and mailto; other links lead nowhere.
class ZORCONTROL_EXPORT TZorWebBrowser : public QWidget, public TDocHostUIHandler {
public:
    // view: the web view to use; MakeWebView's when none is given.
    explicit TZorWebBrowser(QWidget* parent = nullptr, std::unique_ptr<IWebView> view = nullptr);
    ~TZorWebBrowser() override;

    void Navigate(const QString& url);
    // The address of the page shown.
    QString GetUrl() const;

    TZorWebBrowserStyle GetZorWebBrowserStyle() const { return style_; }
    void SetZorWebBrowserStyle(TZorWebBrowserStyle value);
    TKeyEvent GetOnKeyDown() const { return onKeyDown_; }
    void SetOnKeyDown(TKeyEvent value) { onKeyDown_ = std::move(value); }
    TKeyEvent GetOnKeyUp() const { return onKeyUp_; }
    void SetOnKeyUp(TKeyEvent value) { onKeyUp_ = std::move(value); }
    TBeforeNavigate2Event GetOnBeforeNavigate2() const { return onBeforeNavigate2_; }
    void SetOnBeforeNavigate2(TBeforeNavigate2Event value) { onBeforeNavigate2_ = std::move(value); }
    // QDesktopServices::openUrl unless replaced.
    TUrlOpener GetUrlOpener() const { return urlOpener_; }
    void SetUrlOpener(TUrlOpener value) { urlOpener_ = std::move(value); }

    IWebView& View() { return *view_; }

    // Flags 7 (dialog, no help menu, no 3-D border), plus 8 (no scroll bars)
    // unless WBSVisibleScrollBar is in the style.
    HRESULT GetHostInfo(TDocHostUIInfo& info) override;
    // S_OK swallows the key. Otherwise (S_FALSE) the view handles the message,
    // whose key the key events may have replaced.
    HRESULT TranslateAccelerator(TKeyMessage& message) override;

private:
    bool shields(const TKeyMessage& message) const;
    void performOnParent(const TKeyMessage& message);
    bool viewKeyEvent(QKeyEvent* event);
    void openLink(const QUrl& url);
    bool beforeNavigate(const QUrl& url);
    void applyHostInfo();

    std::unique_ptr<IWebView> view_;
    TZorWebBrowserStyle style_ = DefaultZorWebBrowserStyle;
    TKeyEvent onKeyDown_;
    TKeyEvent onKeyUp_;
    TBeforeNavigate2Event onBeforeNavigate2_;
    TUrlOpener urlOpener_;
    bool replaying_ = false;
};

}  // namespace ZorControl
