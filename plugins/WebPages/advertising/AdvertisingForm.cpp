/*
 * Shows advertising pages in a sliding corner window or a pop-up and carries out what those pages
 * ask for. A parameter is parsed, the window sized and given its filled address, then shown
 * according to its kind. From then on the page drives it: clicks lead to sign-up, closing or a new
 * login, and navigation to a command address binds an account instead of loading. Sign-up answers
 * come back through a callback and open the result page. The two window pointers are shared by the
 * entry and cleanup functions.
 */
#include "WebPages/advertising/AdvertisingForm.h"

#include "WebPages/advertising/OutsidePages.h"
#include "WebPages/advertising/SlideIn.h"

#include "ZorControl/general/web/PageCommands.h"
#include "ZorControl/general/web/WebSafety.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/login/UserBehaviorProc.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"
#include "ZorShare100/LogRedaction.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace WebPages {

// The windows delete themselves when closed; QPointer then turns null, so a null check is enough
// to know whether one still exists.
QPointer<TFmAdvertisingDC> FmDianziKefuDC;
QPointer<TFmAdvertisingDC> FmAdvertisingDC;

namespace {

using ZorPlugInterface::WriteDebug;

const QString LoginSection = QStringLiteral("登录设置");
const QString MobileElement = QStringLiteral("mobile");
const QString ProductIdElement = QStringLiteral("productid");
const QString AdIdElement = QStringLiteral("adid");
const QString ResultPageElement = QStringLiteral("resultPage");
const QString SwitchUserAddress = QStringLiteral("切换用户");
const QString CloseFlagOn = QStringLiteral("1");
const QString PreviewPhoneRemembered = QStringLiteral("1");
// Longer values of a page are cut (phone text) or refused (bound account).
constexpr qsizetype MaxPhoneText = 32;
constexpr qsizetype MaxBindValue = 2048;
// The corner window's top stands this far above the main window's bottom edge.
constexpr int SlideInBottomGap = 50;

// A missing element reads as an empty string, which is no number, so the result is empty rather
// than 0.
std::optional<int> integerValue(const ZorControl::TPageClick& click, const QString& name)
{
    bool ok = false;
    const int value = click.values.value(name).trimmed().toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// The main window's position and client size; the screen's work area without one.
QRect mainFormRect()
{
    if (const auto host = ZorPlugInterface::PlugSystemInfo.get())
        if (const QWidget* main = host->GetMainForm())
            return {main->pos(), main->size()};
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void bringMainFormToFront()
{
    if (const auto host = ZorPlugInterface::PlugSystemInfo.get())
        if (QWidget* main = host->GetMainForm()) {
            main->raise();
            main->activateWindow();
        }
}

int clientSide(std::optional<int> asked, int current)
{
    // A page may not ask for less than 1 or more than the maximum; without a request the current
    // side stays.
    return asked ? std::clamp(*asked, 1, TFmAdvertisingDC::MaxClientSide) : current;
}

// The phone number a page offered is the next login's user name, without password.
void rememberPhoneForNextLogin(const QString& phone)
{
    const auto params = ZorPlugInterface::UserParamServices.get();
    if (!params)
        return;
    params->SetParamValue(LoginSection, QStringLiteral("用户名"), phone, false);
    // The stored password belonged to the former user name and is cleared with the change, so the
    // two are not paired at the next login.
    params->SetParamValue(LoginSection, QStringLiteral("密码"), QString(), false);
    params->SetParamValue(LoginSection, QStringLiteral("是否记住密码"), PreviewPhoneRemembered, false);
    params->SaveToFile();
}

bool isPreviewLogin()
{
    const auto behavior = ZorPlugInterface::UserBehaviorProc.get();
    // Without the service the login does not count as a preview.
    return behavior && behavior->GetLoginType() == ZorPlugInterface::TLoginType::LTPreview;
}

void showByKind(TFmAdvertisingDC& window, const QString& kind, const QString& address)
{
    // Kind 1 is framed and modeless, 2 framed and modal, 3 frameless and modeless, 4 frameless and
    // modal. An unknown kind leaves the window hidden.
    const bool frameless = kind == u"3" || kind == u"4";
    const bool modal = kind == u"2" || kind == u"4";
    if (kind == OutsideKind) {
        OpenPageOutside(address);
        return;
    }
    if (!frameless && !modal && kind != u"1")
        return;
    // Flags and modality are set before show(): changing a flag hides a visible window, and a
    // changed modality takes effect at the next show.
    window.setWindowFlag(Qt::FramelessWindowHint, frameless);
    window.setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    window.show();
    window.raise();
    window.activateWindow();
}

void enterSlideIn(const TAdvertisingParam& fields)
{
    // An existing window is reused and loads the new page; if it is still visible it stays where
    // it is, without sliding in again.
    if (!FmDianziKefuDC)
        FmDianziKefuDC = new TFmAdvertisingDC();
    TFmAdvertisingDC& window = *FmDianziKefuDC;
    window.SetSlideIn(true);
    window.Prepare(fields);
    window.Navigate(FillAddressTemplate(fields.addressTemplate, CurrentTemplateValues()));
    if (window.isVisible())
        return;
    const QRect main = mainFormRect();
    // Starts just right of the main window. With the main window at 0,0 sized 1000 by 700 and a
    // window 200 high, that is x 1000, y 700 - 200 - 50 = 450.
    window.move(main.left() + main.width(), main.top() + main.height() - window.height() - SlideInBottomGap);
    window.show();
    window.SlideIn();
}

void enterPopUp(const TAdvertisingParam& fields)
{
    if (FmAdvertisingDC) {
        // The old window may be the one whose page asked for this.
        FmAdvertisingDC->hide();
        // Deletion waits for the event loop, because a callback of the old window may still be
        // running further up the stack.
        FmAdvertisingDC->deleteLater();
    }
    auto* window = new TFmAdvertisingDC();
    FmAdvertisingDC = window;
    window->SetSlideIn(false);
    window->Prepare(fields);
    // Needs the size that Prepare has just set; moved earlier, the window would be off centre.
    window->move(mainFormRect().center() - window->rect().center());
    TFilledAddress page = FillAddressTemplate(fields.addressTemplate, CurrentTemplateValues());
    // An address opened outside this window goes without the login type and access token.
    if (fields.kind != OutsideKind)
        AppendLoginBinding(page, CachedLoginBinding());
    window->Navigate(page);
    showByKind(*window, fields.kind, page.address);
}

}  // namespace

// Blanks around the number are allowed. Digits are compared as ASCII, so full-width ones fail;
// empty text passes the digit check but not the length.
bool IsValidPhone(const QString& text)
{
    static const QStringList prefixes{QStringLiteral("13"), QStringLiteral("15"), QStringLiteral("18"),
                                      QStringLiteral("14")};
    const QString phone = text.trimmed();
    const bool digits = std::all_of(phone.cbegin(), phone.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return phone.size() == 11 && digits && prefixes.contains(phone.left(2));
}

// Both parts can be passed in; without a sign-up request the default one is made.
TFmAdvertisingDC::TFmAdvertisingDC(std::unique_ptr<ZorControl::IWebView> view, std::unique_ptr<ISignUpRequest> signUp)
    : WebBrowserAdvertising(new ZorControl::TWebBrowser(nullptr, std::move(view))),
      QPLRegister1(signUp ? std::move(signUp) : MakeQplSignUpRequest())
{
    setWindowFlags(Qt::Dialog);
    // Any close, by the user or by the page, thereby ends in the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(DesignedClientWidth, DesignedClientHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The browser was created without a parent; adding it to the layout makes this window its
    // owner.
    layout->addWidget(WebBrowserAdvertising);
    WebBrowserAdvertising->SetOnBeforeNavigate(
        [this](const QUrl& url) { return WebBrowserAdvertisingBeforeNavigate(url); });
    // A click counts only between a successful load and the start of the next one.
    WebBrowserAdvertising->SetOnLoadStarted([this] { documentHeld_ = false; });
    WebBrowserAdvertising->SetOnDocumentComplete([this](bool ok) { WebBrowserAdvertisingDocumentComplete(ok); });
    WebBrowserAdvertising->SetOnDocumentClick({MobileElement, ProductIdElement, AdIdElement, ResultPageElement},
                                              [this](const ZorControl::TPageClick& click) { DocumentClick(click); });
    QPLRegister1->SetOnAnswer([this](std::optional<int> errorCode) { QPLOnRegBackEven(errorCode); });
}

TFmAdvertisingDC::~TFmAdvertisingDC()
{
    if (closeFlag_ != CloseFlagOn)
        return;
    // Runs through RunGuarded because an exception leaving a destructor would end the program.
    ZorPlugInterface::RunGuarded(QStringLiteral("WebPages"), QStringLiteral("AdvertisingForm"),
                                 QStringLiteral("FormDestroy"), [] {
                                     if (const auto addresses = ZorPlugInterface::AddressServices.get())
                                         addresses->CloseAdvertising();
                                 });
}

void TFmAdvertisingDC::Prepare(const TAdvertisingParam& param)
{
    closeFlag_ = param.closeFlag;
    setWindowTitle(param.caption);
    resize(clientSide(param.width, width()), clientSide(param.height, height()));
}

void TFmAdvertisingDC::Navigate(const TFilledAddress& page)
{
    // Added before navigating, since the before-navigate handler logs the address with this list.
    // Earlier secrets stay, as a reused window can still meet its older addresses.
    secrets_ << page.secrets;
    secrets_.removeDuplicates();
    WebBrowserAdvertising->Navigate(page.address);
}

void TFmAdvertisingDC::SlideIn()
{
    if (slide_)
        slide_->stop();
    // The stopped predecessor deletes itself, having been started with DeleteWhenStopped.
    slide_ = new TSlideInAnimation(*this);
    slide_->start(QAbstractAnimation::DeleteWhenStopped);
}

void TFmAdvertisingDC::closeEvent(QCloseEvent* event)
{
    // Cleared first, so clicks still arriving from the page while it closes are ignored.
    documentHeld_ = false;
    WebBrowserAdvertising->Stop();
    QWidget::closeEvent(event);
}

bool TFmAdvertisingDC::WebBrowserAdvertisingBeforeNavigate(const QUrl& url)
{
    WriteDebug(OpenedPageLog + LoggableAddress(url.toString(), secrets_));
    // Pages send commands by navigating to a special address. Such a navigation is cancelled with
    // false and the command carried out, so the page shown stays.
    const std::optional<QString> bind =
        ZorControl::PageCommandText(ZorControl::PageAddressText(url), BindCommandPrefix);
    if (!bind)
        return true;
    BindAccount(*bind);
    return false;
}

void TFmAdvertisingDC::WebBrowserAdvertisingDocumentComplete(bool ok)
{
    documentHeld_ = ok;
}

void TFmAdvertisingDC::DocumentClick(const ZorControl::TPageClick& click)
{
    if (!documentHeld_)
        return;
    // The phone text follows any click, not just buttons. A page without the element leaves the
    // former text, while an empty element clears it.
    if (const auto mobile = click.values.constFind(MobileElement); mobile != click.values.cend())
        phoneText_ = mobile->left(MaxPhoneText);
    if (click.tag != QLatin1String("button"))
        return;
    if (click.name == QLatin1String("register") && click.type == QLatin1String("submit"))
        RegisterClick(click);
    if (click.name == QLatin1String("closead") && click.type == QLatin1String("button"))
        close();
    if (click.name == QLatin1String("relogin") && click.type == QLatin1String("button"))
        ReloginClick();
}

void TFmAdvertisingDC::RegisterClick(const ZorControl::TPageClick& click)
{
    if (!IsValidPhone(phoneText_)) {
        using namespace ZorPlugInterface::ZorMessageBox;
        Zor_MessageBox(BadPhoneMessage, QString(), mbOk, mbIconInfo);
        return;
    }
    // Nothing is sent unless both numbers and the result page can be read, so the answer has a
    // page to lead to.
    const std::optional<int> productId = integerValue(click, ProductIdElement);
    const std::optional<int> adId = integerValue(click, AdIdElement);
    const std::optional<QString> resultPage = ResultPageOf(click.values.value(ResultPageElement));
    if (!productId || !adId || !resultPage) {
        WriteDebug(QStringLiteral("web pages: sign-up not sent, the page lacks a number productid or adid, "
                                  "or a web page as resultPage"));
        return;
    }
    // Stored before sending, because the answer handler builds its address from it.
    resultPage_ = *resultPage;
    QPLRegister1->SendQPLRegister(phoneText_.trimmed(), *productId, *adId, QString());
}

void TFmAdvertisingDC::ReloginClick()
{
    // Checked before close(), as the check reads the address of the page shown.
    if (!PageMayAct(QStringLiteral("relogin")))
        return;
    close();
    // The members can still be read after close(): Qt defers the deletion to the event loop.
    if (isPreviewLogin())
        rememberPhoneForNextLogin(phoneText_.trimmed());
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->EnterAddressByName(SwitchUserAddress, QString());
}

void TFmAdvertisingDC::BindAccount(const QString& commandText)
{
    if (!PageMayAct(QStringLiteral("ktlv.bind")))
        return;
    const QHash<QString, QString> pairs = ZorControl::PageCommandPairs(commandText);
    const QString loginType = pairs.value(QStringLiteral("login_type"));
    // With opt 2 the stored token is emptied, whatever token the command carries.
    const QString accessToken =
        pairs.value(QStringLiteral("opt")) == u"2" ? QString() : pairs.value(QStringLiteral("access_token"));
    // One overlong value refuses the whole command, so type and token are not stored half changed.
    if (loginType.size() > MaxBindValue || accessToken.size() > MaxBindValue) {
        WriteDebug(QStringLiteral("web pages: ktlv.bind ignored, a value is too long"));
        return;
    }
    const auto params = ZorPlugInterface::UserParamServices.get();
    if (!params)
        return;
    params->SetParamValue(LoginSection, QStringLiteral("Access_Token"), accessToken, false);
    params->SetParamValue(LoginSection, QStringLiteral("Login_Type"), loginType, false);
    params->SaveToFile();
}

void TFmAdvertisingDC::QPLOnRegBackEven(std::optional<int> errorCode)
{
    if (!errorCode) {
        WriteDebug(QStringLiteral("web pages: a sign-up answer without ErrorCode"));
        return;
    }
    // The code is appended as plain text: a result page ending in "?code=" and error 0 give
    // "?code=0".
    WebBrowserAdvertising->Navigate(resultPage_ + QString::number(*errorCode));
}

// Read as a link of the page shown is: relative to it. Only a web page: the
// page must not make the window open a local file or run a script.
std::optional<QString> TFmAdvertisingDC::ResultPageOf(const QString& value) const
{
    const QString written = value.trimmed();
    if (written.isEmpty())
        return std::nullopt;
    // On a page in folder "a", "r.html" becomes "a/r.html" of the same host; a full address stands
    // for itself. The scheme is checked after resolving, because a relative link has none of its
    // own.
    const QUrl page = WebBrowserAdvertising->View().url().resolved(QUrl(written));
    const QString scheme = page.scheme().toLower();
    if ((scheme != u"http" && scheme != u"https") || page.host().isEmpty())
        return std::nullopt;
    return page.toString(QUrl::FullyEncoded);
}

bool TFmAdvertisingDC::PageMayAct(const QString& what) const
{
    // Judged by the page shown at this moment, not by the one first opened, since links may have
    // led elsewhere.
    const QUrl page = WebBrowserAdvertising->View().url();
    if (ZorControl::IsAllowedWebHost(page, ZorControl::ReadAllowedWebHosts()))
        return true;
    WriteDebug(QStringLiteral("web pages: %1 ignored, the page %2 is not of an allowed host")
                   .arg(what, ZorShare100::RedactUrlSecrets(page.toString())));
    return false;
}

void EnterAdvertisingWindow(const QString& param)
{
    bringMainFormToFront();
    const std::optional<TAdvertisingParam> fields = ReadAdvertisingParam(param);
    // An unreadable parameter opens nothing, though the main window has already come to the front.
    if (!fields)
        return;
    if (fields->kind == SlideInKind)
        enterSlideIn(*fields);
    else
        enterPopUp(*fields);
}

void FreeAdvertisingWindows()
{
    // Deletes at once rather than through the event loop, which may no longer run at unload.
    // Deleting null does nothing, and both pointers are null afterwards.
    delete FmDianziKefuDC.data();
    delete FmAdvertisingDC.data();
}

}  // namespace WebPages
