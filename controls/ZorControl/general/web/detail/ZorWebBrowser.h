#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/events/Events.h"

#include "ZorControl/general/web/detail/WebView.h"

#include "ZorPlugInterface/contract/PlugInContract.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

namespace ZorControl {

using ZorPlugInterface::TShiftState;

// The answers of the browser's host handler.
using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = std::int32_t(0x80004001);

// A set of the members below.
using TZorWebBrowserStyle = std::uint8_t;
inline constexpr TZorWebBrowserStyle WBSVisibleScrollBar = 1, WBSHoldKeyEvent = 2, WBSParentKeyView = 4,
                                     WBSShieldCTRLN = 8;
inline constexpr TZorWebBrowserStyle DefaultZorWebBrowserStyle = WBSParentKeyView | WBSShieldCTRLN;

// What the host tells the browser about its look.
struct TDocHostUIInfo {
    std::uint32_t cbSize = 0;
    std::uint32_t dwFlags = 0;
    std::uint32_t dwDoubleClick = 0;
};
static_assert(sizeof(TDocHostUIInfo) == 12);
inline constexpr std::uint32_t DOCHOSTUIFLAG_DIALOG = 1, DOCHOSTUIFLAG_DISABLE_HELP_MENU = 2,
                               DOCHOSTUIFLAG_NO3DBORDER = 4, DOCHOSTUIFLAG_SCROLL_NO = 8;

// A key going down or up in the view, as the host sees it: the virtual-key
// code (which the host may replace), the shift state, and the Qt key and text
// of the event (cleared when the key is replaced).
struct TKeyMessage {
    enum TKind { KeyDown, KeyUp } kind = KeyDown;
    std::uint16_t key = 0;
    TShiftState shift = 0;
    int qtKey = 0;
    QString text;
};

// Opens an address outside the program; true when it could.
using TUrlOpener = std::function<bool(const QUrl& url)>;

// The browser of the pages that show web content. Its view shows no context
// menu, keeps Ctrl+N (and Ctrl with the keypad's decimal point) from opening
// anything, hands keys to its parent widget, and opens followed links outside
// the program, only for http, https and mailto; other links lead nowhere.
class ZORCONTROL_EXPORT TZorWebBrowser : public QWidget {
public:
    // view: the web view to use; a QTextBrowser view when none is given.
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
    // QDesktopServices::openUrl unless replaced.
    TUrlOpener GetUrlOpener() const { return urlOpener_; }
    void SetUrlOpener(TUrlOpener value) { urlOpener_ = std::move(value); }

    IWebView& View() { return *view_; }

    // The host handler's answers.
    // S_OK: the browser shows no context menu.
    HRESULT ShowContextMenu();
    // Flags 7 (dialog, no help menu, no 3-D border), plus 8 (no scroll bars)
    // unless WBSVisibleScrollBar is in the style.
    virtual HRESULT GetHostInfo(TDocHostUIInfo& info);
    HRESULT ShowUI();
    HRESULT HideUI();
    HRESULT UpdateUI();
    HRESULT EnableModeless(bool enable);
    HRESULT OnDocWindowActivate(bool activate);
    HRESULT OnFrameWindowActivate(bool activate);
    HRESULT ResizeBorder();
    // S_OK swallows the key. Otherwise (S_FALSE) the view handles the message,
    // whose key the key events may have replaced.
    virtual HRESULT TranslateAccelerator(TKeyMessage& message);
    HRESULT GetOptionKeyPath(QString& keyPath);
    HRESULT GetDropTarget(QObject*& target);
    HRESULT GetExternal(QObject*& external);
    HRESULT TranslateUrl(const QString& url, QString& translated);
    HRESULT FilterDataObject(QObject*& filtered);

private:
    bool shields(const TKeyMessage& message) const;
    void performOnParent(const TKeyMessage& message);
    bool viewKeyEvent(QKeyEvent* event);
    void openLink(const QUrl& url);
    void applyHostInfo();

    std::unique_ptr<IWebView> view_;
    TZorWebBrowserStyle style_ = DefaultZorWebBrowserStyle;
    TKeyEvent onKeyDown_;
    TKeyEvent onKeyUp_;
    TUrlOpener urlOpener_;
    bool replaying_ = false;
};

}  // namespace ZorControl
