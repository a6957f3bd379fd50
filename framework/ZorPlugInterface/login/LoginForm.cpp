/*
 * Takes the account supplied by the login package through to a set-up terminal. CheckLogin sends
 * the request through TDMLoginSrv, spins a local event loop until the answer flag is set or time
 * runs out, and on result 0 applies rights, titles, UIN, directory URL type and menu.
 * DownLoadFiles is a separate step that loads and enters the init packages. FLoginSucceed holds
 * the outcome, which the package can read and set through the service. CreateDMLoginForm publishes
 * one shared module as ZorLoginServices; constructing it also imports an old Config.ini if one is
 * found.
 */
#include "ZorPlugInterface/login/LoginForm.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/detail/ParamSections.h"
#include "ZorPlugInterface/login/LoginSrvDM.h"
#include "ZorPlugInterface/login/LoginWindow.h"
#include "ZorPlugInterface/login/detail/AccountKinds.h"
#include "ZorPlugInterface/packages/PlugInServices.h"
#include "ZorPlugInterface/login/PowerDataTran.h"
#include "ZorPlugInterface/product/ProxyInfo.h"
#include "ZorPlugInterface/login/SecretParams.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/login/UserBehaviorProc.h"
#include "ZorPlugInterface/ui/ZorMenuInterface.h"

#include "ZorShare100/Scrambler.h"
#include "classlib/ChinaClock.h"
#include "classlib/DataFields.h"
#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"
#include "classlib/Gbk.h"
#include "classlib/IniFile.h"
#include "classlib/Paths.h"
#include "classlib/gui/ApplicationGui.h"
#include "qpl/Directory.h"
#include "qpl/LoginResults.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

namespace ZorPlugInterface {
namespace {

using namespace std::chrono_literals;

const QString ProxySection = QStringLiteral("代理设置");
// Lowest byte value that counts as non-ASCII: 129 (0x81) is where GBK lead bytes begin, so a
// Chinese character has at least one byte in this range.
constexpr int NoUpperAscii = 129;

// Kept as a plain millisecond count so that it can be atomic; LoginAnswerTimeout turns it back
// into a duration.
std::atomic<std::chrono::milliseconds::rep> answerTimeout{std::chrono::milliseconds(10s).count()};
std::shared_ptr<TDMLoginForm> loginForm;

QString configIniPath()
{
    const auto systemInfo = PlugSystemInfo.get();
    if (!systemInfo)
        return {};
    return classlib::localPath(QDir(systemInfo->GetSysPath()).filePath(QStringLiteral("Config/Config.ini")));
}

// Case is ignored. An unknown type gives an empty text, which importConfigIni takes as "leave the
// protocol parameter alone".
QString protocolOf(const QString& proxyType)
{
    const QString type = proxyType.toLower();
    if (type == u"socks4")
        return QStringLiteral("1");
    if (type == u"socks5")
        return QStringLiteral("2");
    if (type == u"http")
        return QStringLiteral("0");
    return {};
}

// Moves the settings of an old installation's Config.ini into the user's
// parameters once; the passwords end up encrypted.
void importConfigIni()
{
    // Without the user parameters the file is left in place, so a later construction of the module
    // can still import it.
    const QString path = configIniPath();
    const auto params = UserParamServices.get();
    if (path.isEmpty() || !params || !QFile::exists(path))
        return;
    const classlib::IniFile ini(path);
    const auto read = [&](const char* section, const char* key, const QString& fallback = {}) {
        return ini.readString(QString::fromLatin1(section), QString::fromLatin1(key), fallback);
    };
    const auto write = [&](const QString& section, const char* name, const QString& value) {
        params->SetParamValue(section, QString::fromUtf8(name), value, false);
    };
    // Decrypt works on GBK bytes, so the text is converted to GBK before it and back afterwards;
    // WriteSecretParam then stores the password in the new form.
    const QString password =
        classlib::fromGbk(ZorShare100::Decrypt(classlib::toGbk(read("Login", "PassWord"))));
    write(loginSection(), "用户名", read("Login", "Username"));
    WriteSecretParam(*params, loginSection(), QStringLiteral("密码"), password, false);
    write(loginSection(), "是否记住密码", QStringLiteral("1"));
    write(ProxySection, "使用代理", read("Proxy", "ProxyActive", QStringLiteral("0")));
    if (const QString protocol = protocolOf(read("Proxy", "ProxyType")); !protocol.isEmpty())
        write(ProxySection, "协议", protocol);
    write(ProxySection, "代理地址", read("Proxy", "ProxyAddr"));
    write(ProxySection, "代理端口", read("Proxy", "ProxyPort"));
    write(ProxySection, "验证用户", read("Proxy", "ProxyUserName"));
    WriteSecretParam(*params, ProxySection, QStringLiteral("验证密码"), read("Proxy", "ProxyPassword"), false);
    // Saving comes before the removal, so the old file still holds the settings if the process
    // ends in between. The missing file is also what stops a second import.
    params->SaveToFile();
    QFile::remove(path);
}

bool hasUpperAscii(const QString& text)
{
    // The cast to unsigned char matters where char is signed: the GBK byte 0xD6 would compare as
    // -42 and pass as ASCII, while as 214 it is at or above 129 and is found.
    const QByteArray bytes = classlib::toGbk(text);
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) >= NoUpperAscii; });
}

// The date part of a date-time text, as days since 1899-12-30.
std::optional<double> delphiDateOf(const QString& dateTime)
{
    // Cuts the text at the first space and converts the part before it. A text that is no date
    // gives nullopt instead of an exception, so an odd or empty server time cannot stop the login.
    try {
        const QDate date = classlib::strToDate(dateTime.section(u' ', 0, 0));
        return classlib::toDelphiDateTime(QDateTime(date, QTime(0, 0), classlib::chinaZone()));
    } catch (const classlib::ConvertError&) {
        return std::nullopt;
    }
}

// The menu service finishes its menu (OnEndLoadMenu) once, after the login
// that loaded it: a later login finds the menu loaded already. The service is
// known by its address only: a reference kept here would outlive the package
// that made it.
void loadMainMenu()
{
    const auto menu = MenuServices.get();
    if (!menu)
        return;
    menu->LoadMainMenuByParam(mainSection(), QStringLiteral("菜单模板"));
    static const IManuServices* finished = nullptr;
    // exchange stores the current address and yields the previous one in a single step, so a menu
    // service that replaced the earlier one gets its own OnEndLoadMenu.
    if (std::exchange(finished, menu.get()) != menu.get())
        menu->OnEndLoadMenu();
}

// The login package's answer; empty without the package.
QString driveText(QString (IZorLoginPlugDrive::*ask)())
{
    const auto drive = ZorLoginPlugDrive.get();
    return drive ? (*drive.*ask)() : QString();
}

}  // namespace

// The import runs before CreateDMLoginForm assigns ZorLoginServices, so users of the service meet
// the module with the old settings already moved.
TDMLoginForm::TDMLoginForm() : QPL_OTHERSLoginDM(std::make_unique<qpl::TQPLOthers>())
{
    QPL_OTHERSLoginDM->SetAPPMessageID(0);
    QPL_OTHERSLoginDM->SetLogonTimeout(10);
    CreateDMLoginSrv();
    importConfigIni();
}

// Counterpart of MakeFrameDM in PrepareGuessLogin: the package is told to drop what it made there
// before this module goes.
TDMLoginForm::~TDMLoginForm()
{
    if (const auto drive = ZorLoginPlugDrive.get())
        drive->ClearFrameDM();
}

// Does nothing while no login window exists, as in a silent login; TLoginWL::PrepareFrame takes
// over the frame's size later in that case.
void TDMLoginForm::SetWinSize(int width, int height)
{
    if (TLoginWL* window = LoginWL())
        window->setFixedSize(width, height);
}

void TDMLoginForm::ShowLoginInfo(const QString& text, std::int32_t max, std::int32_t pos)
{
    if (const auto drive = ZorLoginPlugDrive.get())
        drive->DisplayLabel(LoginInfoText(text, max, pos));
}

QString TDMLoginForm::GetUserInfoStr()
{
    const TDMLoginSrv* loginSrv = DMLoginSrv();
    return loginSrv ? loginSrv->GetUserInfoStr() : QString();
}

// Returns false so that a check can show its message, clear the success flag and leave in one
// return statement.
bool TDMLoginForm::Fail(const QString& text)
{
    FLoginSucceed = false;
    ShowLoginInfo(text, 0, 0);
    return false;
}

bool TDMLoginForm::QPLLoginCheck()
{
    // Runs inside the event handling of the login package's frame, which no
    // exception may leave.
    return Guarded(QStringLiteral("ZorPlugInterface"), QStringLiteral("LoginForm"), QStringLiteral("QPLLoginCheck"),
                   [this] { return CheckLogin(); }, false);
}

// Order matters here: reset the state of the previous login, validate, clear the finish flag,
// send, wait, note the statistics, then apply or log out. TDMLoginSrv lives on between logins, so
// what is not reset here may still hold the earlier login's values.
bool TDMLoginForm::CheckLogin()
{
    TDMLoginSrv& loginSrv = CreateDMLoginSrv();
    FLoginSucceed = true;
    // -1 replaces the result of an earlier login; otherwise an answer without an ErrorCode would
    // leave an old 0 standing and pass as a success.
    loginSrv.SetLoginResult(-1);
    // With cached-values mode off, the getters below ask the package again instead of repeating
    // the account of the last attempt.
    loginSrv.SetIsKeyNotice(false);
    // The account comes from the login package's frame only.
    const auto drive = ZorLoginPlugDrive.get();
    if (!drive) {
        // Set directly, not through Fail, since without the package there is no label to show a
        // message on.
        FLoginSucceed = false;
        return false;
    }
    // Only a typed account is validated. A free user's name is built from the machine identifier,
    // and another login kind sends a UIN and ticket, so neither depends on the name and password
    // fields being filled.
    const bool ownAccount = !drive->GetIsFreeUser() && drive->GetIsOtherLogin() == ordinaryAccount();
    if (ownAccount && !ValidateAccount(loginSrv))
        return false;

    if (const auto behavior = UserBehaviorProc.get())
        behavior->SetLoginType(GetLoginType() ? TLoginType::LTPreview : TLoginType::LTRegister);
    ShowLoginInfo(QStringLiteral("请等待，正在验证用户身份..."), 0, 0);
    // Must come before SendQPLLogin: the flag may still be true from an earlier login, and
    // clearing it after sending could wipe out an answer that has already come.
    loginSrv.SetLoginFinish(false);
    // Asking caches the plug-in's answers for this login.
    loginSrv.GetLoginType();
    loginSrv.GetAccessToken();
    loginSrv.GetOtherName();
    loginSrv.SendQPLLogin();
    if (!WaitForAnswer(loginSrv))
        return Fail(QStringLiteral("登录失败: 验证用户身份超时"));

    // Runs for refused logins too, and before QPLLogout, which empties the request's user name
    // that the statistics take.
    NoteAnswerForStatistics(loginSrv);
    // Anything but 0 is a refusal, including the -1 that remains when the answer could not be
    // read; the cast hands that one to LoginResultText as 4294967295.
    if (loginSrv.GetLoginResult() != 0) {
        Fail(qpl::LoginResultText(static_cast<std::uint32_t>(loginSrv.GetLoginResult())));
        loginSrv.QPLLogout();
        return false;
    }
    ApplyLogin(loginSrv);
    return true;
}

// Reports the first failing check only, in the order name missing, name not ASCII, password
// missing. Surrounding spaces do not count, matching SendQPLLogin, which trims both texts before
// it uses them.
bool TDMLoginForm::ValidateAccount(TDMLoginSrv& loginSrv)
{
    const QString userName = loginSrv.GetUserName().trimmed();
    if (userName.isEmpty())
        return Fail(QStringLiteral("请输入帐户!"));
    if (hasUpperAscii(userName))
        return Fail(QStringLiteral("帐户不能含有中文字符!"));
    if (loginSrv.GetPassword().trimmed().isEmpty())
        return Fail(QStringLiteral("请输入密码!"));
    return true;
}

// Keeps the user interface alive, so that the answer can arrive.
bool TDMLoginForm::WaitForAnswer(TDMLoginSrv& loginSrv)
{
    QElapsedTimer started;
    started.start();
    // Read once per wait, so a change through SetLoginAnswerTimeout takes effect from the next
    // login.
    const std::chrono::milliseconds timeout = LoginAnswerTimeout();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    // The flag is set by the answer handler on this same thread, which can run only while the loop
    // dispatches events. The timer looks at it about once a millisecond. User input is dispatched
    // as well, so other main-thread handlers may run before this method returns.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (loginSrv.GetLoginFinish() || std::chrono::milliseconds(started.elapsed()) > timeout)
            loop.quit();
    });
    poll.start();
    // An answer handled during SendQPLLogin has already set the flag, and the loop is then not
    // entered.
    if (!loginSrv.GetLoginFinish())
        loop.exec();
    // The flag decides, not the clock, so an answer that arrives just as the time runs out still
    // counts.
    return loginSrv.GetLoginFinish();
}

void TDMLoginForm::NoteAnswerForStatistics(TDMLoginSrv& loginSrv)
{
    const auto behavior = UserBehaviorProc.get();
    if (!behavior)
        return;
    behavior->SetLoginCompUserName(loginSrv.GetLoginCompUserName());
    // When the server's last-login time cannot be read as a date, the date the statistics already
    // hold is written back unchanged.
    behavior->SetLoginDate(delphiDateOf(loginSrv.GetLastTime()).value_or(behavior->GetLoginDate()));
    behavior->SetNATIP(loginSrv.GetAddress());
}

// Runs after a result of 0 only. The rights are put into the parameters first; the titles, UIN and
// URL type, which use main parameter values, and the menu, loaded by a parameter, come after them.
void TDMLoginForm::ApplyLogin(TDMLoginSrv& loginSrv)
{
    ApplyRights(loginSrv);
    ApplyTitles();
    ApplyUIN(loginSrv);
    SetDirectoryUrlType();
    if (const auto codeNums = CodeNumServices.get()) {
        // The maker has to be initialised before it is read on the next line, as the decision
        // about CloseLevel2 rests on it.
        codeNums->InitSysMaker();
        if (codeNums->GetSysMaker() == 30)
            codeNums->CloseLevel2();
    }
    loadMainMenu();
    // The proxy settings are stored at this point because a login has just succeeded with them in
    // place.
    if (const auto proxy = ProxyInfo.get())
        proxy->SaveToDatabase();
}

void TDMLoginForm::ApplyRights(TDMLoginSrv& loginSrv)
{
    // Decodes the two packets of the answer into one TPowerDataTran, products from FuncRight and
    // parameters from ParaRight, and only then transfers the result to ParamServices, so both
    // lists must be loaded before the last call.
    TPowerDataTran rights;
    ShowLoginInfo(QStringLiteral("请等待，正在加载权限..."), 0, 0);
    rights.LoadProductPowerListFromStream(loginSrv.GetFuncRight());
    rights.LoadParamsPowerListFromStream(loginSrv.GetParaRight());
    ShowLoginInfo(QStringLiteral("请等待，正在设置权限..."), 0, 0);
    if (const auto params = ParamServices.get())
        rights.SetParamServices(*params);
}

void TDMLoginForm::ApplyTitles()
{
    const QString title = MainParamValue(QStringLiteral("产品名称"));
    QGuiApplication::setApplicationDisplayName(title);
    // The main form may not exist yet at login time; the display name set above does not depend on
    // it.
    if (QWidget* mainForm = classlib::Application::mainForm())
        mainForm->setWindowTitle(title);
    if (const auto userParams = UserParamServices.get()) {
        userParams->SetParamValue(mainSection(), QStringLiteral("产品名称"), title, false);
        userParams->SetParamValue(mainSection(), QStringLiteral("产品号"), MainParamValue(QStringLiteral("产品号")), true);
    }
}

void TDMLoginForm::ApplyUIN(TDMLoginSrv& loginSrv)
{
    // The answer's UIN wins; CalcUIN builds a substitute when the answer had none. The same value
    // goes to the statistics and to the user parameters, so the two agree.
    const QString uin = loginSrv.GetUIN().isEmpty() ? loginSrv.CalcUIN() : loginSrv.GetUIN();
    if (const auto behavior = UserBehaviorProc.get())
        behavior->SetLoginUserName(uin);
    if (const auto userParams = UserParamServices.get())
        userParams->SetParamValue(mainSection(), QStringLiteral("UIN"), uin, true);
}

// Builds the URL type from a base and a network suffix, both from ZorApp.ini. For a paid product
// with no URLTYPE entry, Operator 2 and a line "2=T" under NetWork, the result is "VIP" + "T" =
// "VIPT". Without proxy information the key "0" is looked up, and a missing key adds nothing.
void TDMLoginForm::SetDirectoryUrlType()
{
    const auto paths = SysWorkDataPath.get();
    if (!paths)
        return;
    const classlib::IniFile ini(paths->GetSysWorkConfigPath() + QStringLiteral("ZorApp.ini"));
    const bool free = MainParamValue(QStringLiteral("产品号")) == freeProductNo();
    const QString section = free ? QStringLiteral("Free") : QStringLiteral("SALE");
    const QString dirServer = ini.readString(section, QStringLiteral("DIRSERVERNAME"), QStringLiteral("qpl.rs.dirsvc"));
    const QString urlType =
        ini.readString(section, QStringLiteral("URLTYPE"), free ? QStringLiteral("AAA") : QStringLiteral("VIP"));
    const auto proxy = ProxyInfo.get();
    const QString suffix =
        ini.readString(QStringLiteral("NetWork"), QString::number(proxy ? proxy->Operator : 0), QString());
    QPL_OTHERSLoginDM->SetUrlTypeAsyn(dirServer, urlType + suffix);
}

bool TDMLoginForm::DownLoadFiles()
{
    FLoginSucceed = true;
    return RunGuarded(QStringLiteral("ZorPlugInterface"), QStringLiteral("LoginForm"), QStringLiteral("DownLoadFiles"),
                      [&] {
                          // The list is refreshed before it is loaded, so that LoadAndEnterInitBpl
                          // works on the current set of packages.
                          RefreshInitPlugInPackages();
                          LoadAndEnterInitBpl();
                      });
}

void TDMLoginForm::LoadAndEnterInitBpl()
{
    TPlugInPackages* list = GetInitPlugInPackages();
    // Makes repeated calls harmless: a list that was entered once is not loaded or entered again.
    if (list->IsEntered())
        return;
    const QString text = QStringLiteral("正在加载系统文件");
    ShowLoginInfo(text, 100, 0);
    // This stage reports its own texts and counts through the callback; the fixed scale of 100
    // used around it applies to entering.
    list->LoadPlugIn([this](const QString& desc, int count, int pos) { ShowLoginInfo(desc, count, pos); }, false);
    list->First();
    ShowLoginInfo(text, 100, 10);
    const int count = list->LibCount();
    for (int b = 1; !list->Eof(); ++b) {
        // Entering fills the range from 10 to 80. With 4 packages the first shows 1 / 4 * 70 =
        // 17.5, cut to 17, plus 10 = 27, and the last 70 + 10 = 80. The division is done in double
        // because b / count in integers would stay 0 until the last package.
        ShowLoginInfo(text, 100, static_cast<int>(static_cast<double>(b) / count * 70) + 10);
        list->LoadLibEnterOne();
        list->Next();
    }
    // Marked after the loop, so an exception from a package skips this and the next call does not
    // take the list as done.
    list->SetEntered();
    ShowLoginInfo(text, 100, 90);
}

// Closes the dialog with Rejected, where ExitLogin closes it with Accepted; the code that ran the
// dialog tells the two apart by this result. Neither does anything in a silent login, which has no
// window.
void TDMLoginForm::CancelLogin()
{
    if (TLoginWL* window = LoginWL())
        window->done(QDialog::Rejected);
}

void TDMLoginForm::ExitLogin()
{
    if (TLoginWL* window = LoginWL())
        window->done(QDialog::Accepted);
}

bool TDMLoginForm::GetLoginType()
{
    const auto drive = ZorLoginPlugDrive.get();
    return drive && drive->GetIsFreeUser();
}

QString TDMLoginForm::GetLoginUserName()
{
    return driveText(&IZorLoginPlugDrive::GetLoginUserName);
}

QString TDMLoginForm::GetUserName()
{
    return driveText(&IZorLoginPlugDrive::GetUserName);
}

QString TDMLoginForm::GetPassword()
{
    return driveText(&IZorLoginPlugDrive::Getpassword);
}

bool TDMLoginForm::AutoLoginOk()
{
    // The package is asked only after its frame and frame DM have been made, even though no window
    // shows them yet.
    PrepareGuessLogin();
    const auto drive = ZorLoginPlugDrive.get();
    return drive && drive->IsAutoLoginOk();
}

void TDMLoginForm::PrepareGuessLogin()
{
    if (const auto drive = ZorLoginPlugDrive.get()) {
        drive->MakeFrame();
        drive->MakeFrameDM();
    }
}

QString TDMLoginForm::GetServerAddr(const QString& key)
{
    return UserInfoValue(GetUserInfoStr(), key);
}

TDMLoginForm* DMLoginForm()
{
    return loginForm.get();
}

TDMLoginForm& CreateDMLoginForm()
{
    // The local pointer and ZorLoginServices are given the same shared object, so callers of
    // either reach one module and one success flag.
    if (!loginForm) {
        loginForm = std::make_shared<TDMLoginForm>();
        ZorLoginServices.set(loginForm);
    }
    return *loginForm;
}

void FreeDMLoginForm()
{
    // The service is withdrawn first, so nobody can fetch the module through it while it is being
    // destroyed.
    ZorLoginServices.reset();
    loginForm.reset();
}

std::chrono::milliseconds LoginAnswerTimeout()
{
    return std::chrono::milliseconds(answerTimeout.load());
}

void SetLoginAnswerTimeout(std::chrono::milliseconds timeout)
{
    answerTimeout = timeout.count();
}

QString LoginInfoText(const QString& text, std::int32_t max, std::int32_t pos)
{
    if (max <= 0)
        return text;
    // The division is done in double, as pos / max in integers would be 0 below the maximum. For
    // pos 1 and max 8 this is 12.5, which half to even makes 12; pos 3 gives 37.5 and so 38. The
    // 64-bit result is needed because pos may far exceed max: 2147483647 over 1 is 214748364700
    // percent.
    const std::int64_t percent = classlib::roundToInt<std::int64_t>(static_cast<double>(pos) / max * 100);
    return text + QStringLiteral(" %1%").arg(percent);
}

QString UserInfoValue(const QString& userInfo, const QString& key)
{
    // The "=" belongs to the prefix, so key "ip" does not match "ipx=1". Case counts.
    const QString prefix = key + u'=';
    const QStringList lines = userInfo.split(u'&');
    // Searching from the end makes the last duplicate win: for key "a", "a=1&b=2&a=3" gives "3".
    // Everything after the first "=" is the value, so "a=x=y" gives "x=y".
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (line->startsWith(prefix))
            return line->mid(prefix.size());
    }
    return {};
}

}  // namespace ZorPlugInterface
