/*
 * Holds the values of one login and carries them from the stored parameters, through the login
 * sequence, back to storage. The login frame fills the fields and calls Login directly; OtherLogin
 * opens an external-account page whose answer arrives in DoLogin, which overwrites the fields and
 * enters the same Login. FLoggingIn is the shared gate that keeps a second login from starting
 * inside the first one's waits. One module-wide instance is made by CreateDMLogin, and parts set
 * with SetDMLoginParts must be in place before that call.
 */
#include "L1Login/datamodule/LoginDM.h"

#include "L1Login/datamodule/LoginDataCentre.h"
#include "L1Login/datamodule/LoginTexts.h"
#include "L1Login/otherlogin/OtherLogin.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/login/SecretParams.h"

#include <utility>

namespace L1Login {
namespace {

using palettehub::IPlugInParamServices;
using palettehub::TPlugInParamType;

const QString LoginSection = QStringLiteral("登录设置");
const QString ProxySection = QStringLiteral("代理设置");
const QString NicknameSection = QStringLiteral("登录昵称");
const QString UserNameParam = QStringLiteral("用户名");
const QString PasswordParam = QStringLiteral("密码");
const QString RememberParam = QStringLiteral("是否记住密码");
const QString AccessTokenParam = QStringLiteral("Access_Token");
const QString LoginTypeParam = QStringLiteral("Login_Type");
const QString NicknameParam = QStringLiteral("Other_Name");

std::unique_ptr<TDMLogin> dataModule;
// Kept after a data module is made, so a module created after FreeDMLogin gets the same parts
// again.
TDMLogin::TParts nextParts;

// Looked up again by each caller, which must cope with null: the parameter service need not exist.
std::shared_ptr<IPlugInParamServices> userParams()
{
    return ZorPlugInterface::UserParamServices.get();
}

QString storedFlag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Clears the flag however the scope ends.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = false; }
    // A copy would clear the flag when it died, while the first scope was still running.
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
};

// The login-type code that opens external-account page kind.
QString pageLoginType(int kind)
{
    // Pages 1, 2 and 3 give "3", "4" and "5". Any other kind, such as 0 or 4, falls back to "0",
    // the account code.
    return kind >= 1 && kind <= 3 ? QString::number(kind + 2) : QStringLiteral("0");
}

}  // namespace

TDMLogin::TDMLogin(TParts parts) : FParts(std::move(parts)), FLoginType(AccountLoginType)
{
    // Each part is filled in on its own, so a test can replace one and keep the package's other.
    if (!FParts.dataCentre)
        FParts.dataCentre = MakeQuoteStoreDataCentre();
    if (!FParts.otherLoginWindow)
        FParts.otherLoginWindow = MakeOtherLoginWindow();
    Timer1.setSingleShot(true);
    QObject::connect(&Timer1, &QTimer::timeout, [this] { Timer1Timer(); });
    // Registration goes before the read because it supplies the defaults, such as "1" for
    // remembering the password and "0" for the login type.
    RegisterSysParam();
    ReadRegisterSysParam();
    FTexts = ReadPromptTexts();
}

TDMLogin::~TDMLogin() = default;

void TDMLogin::RegisterSysParam()
{
    const auto params = userParams();
    if (!params)
        return;
    // The section is held by reference, which is fine here because the rows name constants that
    // outlive the function.
    struct TParamRow {
        const QString& section;
        const char* name;
        int kind;
        const char* value;
        const char* desc;
    };
    const TParamRow rows[] = {
        {LoginSection, "用户名", 8, "", ""},
        {LoginSection, "密码", 8, "", ""},
        {LoginSection, "是否记住密码", 4, "1", ""},
        {LoginSection, "最后一次成功登录", 4, "", ""},
        {LoginSection, "Access_Token", 8, "", ""},
        {LoginSection, "Login_Type", 8, "0", ""},
        {ProxySection, "使用代理", 4, "", ""},
        {ProxySection, "协议", 4, "", "0:http 1:Socket4 2:Socket5"},
        {ProxySection, "代理地址", 8, "", ""},
        {ProxySection, "代理端口", 8, "", ""},
        {ProxySection, "验证用户", 8, "", ""},
        {ProxySection, "验证密码", 8, "", ""},
    };
    for (const TParamRow& row : rows)
        params->RegisterParam(row.section, QString::fromUtf8(row.name), static_cast<TPlugInParamType>(row.kind),
                              QString::fromUtf8(row.value), QString::fromUtf8(row.desc));
}

// Without the parameter service the fields keep their starting values: empty texts, no remembered
// password and the account login type set by the constructor.
void TDMLogin::ReadRegisterSysParam()
{
    const auto params = userParams();
    if (!params)
        return;
    FUserName = params->GetParamValue(LoginSection, UserNameParam);
    FPassWord = ZorPlugInterface::ReadSecretParam(*params, LoginSection, PasswordParam);
    // Nothing but the exact text "1" counts as yes, matching what storedFlag writes.
    FRemPass = params->GetParamValue(LoginSection, RememberParam) == u"1";
    FAccessToken = params->GetParamValue(LoginSection, AccessTokenParam);
    FOtherName = params->GetParamValue(NicknameSection, NicknameParam);
    FLoginType = params->GetParamValue(LoginSection, LoginTypeParam);
}

bool TDMLogin::Login()
{
    // The waits inside the sequence let events through, so a second click or a page's answer can
    // arrive here before the first call has returned.
    if (FLoggingIn)
        return false;
    TFlagScope loggingIn(FLoggingIn);
    return ZorPlugInterface::Guarded(QStringLiteral("L1Login"), QStringLiteral("LoginDM"), QStringLiteral("Login"),
                                     [this] { return RunLogin(); }, false);
}

// Runs the steps in order and gives up at the first of proxy or login check that fails. The result
// is true once the files have been downloaded and the values saved.
bool TDMLogin::RunLogin()
{
    const auto login = ZorPlugInterface::ZorLoginServices.get();
    // The proxy is set up before the login check. The login service may be missing at this point,
    // so the failure text is shown just when there is one to show it.
    if (!FParts.dataCentre->SetProxy()) {
        if (login)
            login->ShowLoginInfo(QStringLiteral("登录失败: 初始化代理失败"), 0, 0);
        return false;
    }
    if (!login || !login->QPLLoginCheck())
        return false;
    // Waits with events flowing, so handlers can run in the middle of the sequence; FLoggingIn is
    // still set and turns new logins away.
    RunCshSuceCode();
    bool loggedIn = false;
    // Saving sits inside this branch so that a failed download leaves the values of the last good
    // login in storage.
    if (login->DownLoadFiles()) {
        login->ShowLoginInfo(QStringLiteral("正在保存登录信息"), 100, 99);
        SaveProxyParamList();
        if (const auto addresses = ZorPlugInterface::AddressServices.get())
            addresses->EnterAddressByName(QStringLiteral("上传用户行为数据"), QString());
        login->ShowLoginInfo(QStringLiteral("正在刷新主界面"), 100, 100);
        login->ExitLogin();
        loggedIn = true;
    }
    // Reached whether or not the download succeeded, as long as the login check has passed.
    FParts.dataCentre->RequestInit();
    SendCrier();
    return loggedIn;
}

void TDMLogin::RunCshSuceCode()
{
    FParts.dataCentre->RunBaseInit();
}

// The password is kept only encrypted, and only when the user asked for it.
void TDMLogin::SaveProxyParamList()
{
    const auto params = userParams();
    if (!params)
        return;
    params->SetParamValue(LoginSection, UserNameParam, FUserName, false);
    // When the password is not to be remembered an empty one is written, which replaces a password
    // stored by an earlier login.
    ZorPlugInterface::WriteSecretParam(*params, LoginSection, PasswordParam, FRemPass ? FPassWord : QString(), false);
    params->SetParamValue(LoginSection, RememberParam, storedFlag(FRemPass), false);
    params->SetParamValue(LoginSection, AccessTokenParam, FAccessToken, false);
    params->SetParamValue(NicknameSection, NicknameParam, FOtherName, false);
    params->SetParamValue(LoginSection, LoginTypeParam, FLoginType, false);
    // Called once, after all six values have been set.
    params->SaveToFile();
}

void TDMLogin::SendCrier()
{
    const auto platform = ZorPlugInterface::IPlatSrv.get();
    if (!platform)
        return;
    const auto params = userParams();
    // For type "0" the UIN comes from the stored parameters; for another type, such as "3", it is
    // the one the page answered with. Without parameters an account's UIN is empty here and
    // CrierText sends it as "0".
    const bool account = FLoginType == AccountLoginType;
    const QString uin = account ? (params ? params->GetParamValue(QStringLiteral("主系统"), QStringLiteral("UIN")) : QString())
                                : FUin;
    const QString text = CrierText({FLoginType, uin, ZorPlugInterface::MainParamValue(QStringLiteral("产品号")),
                                    FUserName, FRemPass});
    platform->SendAppMessage(QStringLiteral("Crier"), QStringLiteral("message_product"), text, QString(), 0, 0);
}

// The true result says that the page answered, not that the login which followed succeeded, since
// DoLogin drops Login's result.
bool TDMLogin::OtherLogin(int kind)
{
    if (FLoggingIn)
        return false;
    // A login without an account that failed in this window must not make
    // this one a login without an account too.
    FFreeUser = 0;
    FPage = ReadOtherLoginPage(kind);
    // Set before the address is built, which carries it to the page. DoLogin later replaces it
    // with the code from the page's answer.
    FLoginType = pageLoginType(kind);
    IOtherLoginWindow& window = *FParts.otherLoginWindow;
    // Comes before Navigate so that the window knows the page's host before pages from it can
    // command the window.
    window.Prepare(FPage);
    const QString address =
        OtherLoginAddress({FPage.loginUrl, TMachineReport::Current(), FAccessToken, FLoginType});
    // Both callbacks hold this module by its bare pointer, so it must outlive the window's use of
    // them.
    window.Navigate(address, [this](const TOtherLoginAnswer& answer) { DoLogin(answer); }, [this] { DoChangeURL(); });
    // Started before ShowModal, which does not return until the window closes. If the page has not
    // shown the window by then, 10000 ms by default, Timer1Timer shows it.
    Timer1.start(FPage.timeoutMs);
    return window.ShowModal();
}

void TDMLogin::DoLogin(const TOtherLoginAnswer& answer)
{
    // A page answering while another login runs is ignored, its values too:
    // the running login reads and saves this module's.
    if (FLoggingIn)
        return;
    FAccessToken = answer.accessToken;
    FOtherName = answer.nickname;
    FLoginType = answer.loginType;
    FUin = answer.uin;
    FTicket = answer.ticket;
    Login();
}

void TDMLogin::DoChangeURL()
{
    // The page has shown or closed the window itself, so the timer must not show it again later.
    Timer1.stop();
}

void TDMLogin::Timer1Timer()
{
    Timer1.stop();
    // Uses the size in FPage, which OtherLogin filled before starting the timer.
    FParts.otherLoginWindow->ShowAt(OtherLoginGeometry(FPage));
}

TDMLogin* DMLogin()
{
    return dataModule.get();
}

TDMLogin& CreateDMLogin()
{
    // The parts are copied, not moved, and a call while a module exists returns that one
    // unchanged.
    if (!dataModule)
        dataModule = std::make_unique<TDMLogin>(nextParts);
    return *dataModule;
}

void FreeDMLogin()
{
    // Pointers and references handed out by DMLogin and CreateDMLogin are dangling after this.
    dataModule.reset();
}

void SetDMLoginParts(TDMLogin::TParts parts)
{
    nextParts = std::move(parts);
}

}  // namespace L1Login
