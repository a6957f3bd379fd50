#pragma once

#include "WebPages/advertising/AddressTemplate.h"
#include "WebPages/advertising/AdvertisingParam.h"
#include "WebPages/advertising/SignUpRequest.h"

#include "ZorControl/general/web/WebBrowser.h"
#include "ZorControl/general/web/WebSafety.h"

#include <QAbstractAnimation>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QCloseEvent;

// The pop-up advertising windows ("广告管理弹出窗"): a window, a borderless
// or a modal one, or the corner window that slides in. Their pages sign
// phone numbers up, close the window, switch the user and bind an external
// account to the login ("http://ktlv.bind/?").
namespace WebPages {

inline const QString BindCommandPrefix = QStringLiteral("http://ktlv.bind/?");
inline const QString OpenedPageLog = QStringLiteral("帐号管理打开网页-->");
inline const QString BadPhoneMessage = QStringLiteral("手机号码格式不正确，请重新输入");

// A phone number the sign-up takes: 11 digits, trimmed, starting 13, 14, 15 or 18.
bool IsValidPhone(const QString& text);

class TFmAdvertisingDC : public QWidget {
public:
    static constexpr int DesignedClientWidth = 384;
    static constexpr int DesignedClientHeight = 281;
    // The largest client side a parameter may ask for.
    static constexpr int MaxClientSide = ZorControl::MaxPageWindowSide;

    // view: the page's view, MakeWebView's when none is given; signUp: the
    // sign-up, the message framework's when none is given.
    explicit TFmAdvertisingDC(std::unique_ptr<ZorControl::IWebView> view = nullptr,
                              std::unique_ptr<ISignUpRequest> signUp = nullptr);
    // Closes the docked advertising page too when the close flag is "1".
    ~TFmAdvertisingDC() override;

    bool IsSlideIn() const { return slideIn_; }
    void SetSlideIn(bool value) { slideIn_ = value; }
    QString CloseFlag() const { return closeFlag_; }
    // Close flag, caption and client size of a parameter.
    void Prepare(const TAdvertisingParam& param);
    // Opens a filled address; its secrets stay out of the log.
    void Navigate(const TFilledAddress& page);
    // Slides the shown window in from where it stands.
    void SlideIn();
    // The last value of the page's "mobile" element.
    QString PhoneText() const { return phoneText_; }

    ZorControl::TWebBrowser* WebBrowserAdvertising;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool WebBrowserAdvertisingBeforeNavigate(const QUrl& url);
    void WebBrowserAdvertisingDocumentComplete(bool ok);
    void DocumentClick(const ZorControl::TPageClick& click);
    void RegisterClick(const ZorControl::TPageClick& click);
    void ReloginClick();
    void BindAccount(const QString& commandText);
    void QPLOnRegBackEven(std::optional<int> errorCode);
    // The result-page address of a page's "resultPage" value; none unless it is a web page.
    std::optional<QString> ResultPageOf(const QString& value) const;
    // Whether the page shown comes from an allowed host; else logs what it asked.
    bool PageMayAct(const QString& what) const;

    std::unique_ptr<ISignUpRequest> QPLRegister1;
    // A loaded page's clicks count until the next page begins to load (a
    // frame of the page or a refused command leaves it shown).
    bool documentHeld_ = false;
    bool slideIn_ = false;
    QString closeFlag_;
    QString phoneText_;
    QString resultPage_;
    QStringList secrets_;
    QPointer<QAbstractAnimation> slide_;
};

// The corner window of kind "6", reused while it lives.
extern QPointer<TFmAdvertisingDC> FmDianziKefuDC;
// The window of every other kind, made anew at each entering.
extern QPointer<TFmAdvertisingDC> FmAdvertisingDC;

// Entering the pop-up address with an advertising parameter.
void EnterAdvertisingWindow(const QString& param);
// Frees both windows.
void FreeAdvertisingWindows();

}  // namespace WebPages
