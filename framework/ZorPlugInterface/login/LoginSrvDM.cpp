/*
 * Sends the login request and holds what came back. SendQPLLogin chooses the credentials by
 * account kind and hands them to the TQPLLogin component, whose callback stores the answer's
 * fields and then raises the finish flag the login check polls. The account getters ask the login
 * package and remember its answers, or repeat the remembered ones in cached-values mode. One
 * module serves the process and is reused from login to login, so fields keep their values until
 * an answer or a setter replaces them.
 */
#include "ZorPlugInterface/login/LoginSrvDM.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/login/detail/AccountKinds.h"
#include "ZorPlugInterface/product/ProductVersion.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorShare100/MachineId.h"
#include "ZorShare100/Md5.h"
#include "classlib/ChinaClock.h"
#include "classlib/StringList.h"
#include "qpl/Login.h"

namespace ZorPlugInterface {
namespace {

constexpr int LoginMessageId = 10012;

std::unique_ptr<TDMLoginSrv> loginSrv;

// MD5 over the UTF-8 bytes, written as 32 upper-case hex digits; used for the password and for the
// machine identifier.
QString digestOf(const QString& text)
{
    return ZorShare100::MD5UpperHex(text.toUtf8());
}

// The drive's answer when a drive exists (it is kept in cache), else the cache.
template <typename Ask>
QString driveOrCache(bool cachedOnly, QString& cache, Ask ask)
{
    // The cache is overwritten on each answer from the package. If the package is gone later, the
    // last answer is still returned.
    if (cachedOnly)
        return cache;
    if (const auto drive = ZorLoginPlugDrive.get())
        cache = ask(*drive);
    return cache;
}

// Splits the number by division: 20240315 / 10000 = 2024, 20240315 / 100 % 100 = 3, and 20240315 %
// 100 = 15. A number that is no calendar date, such as 0, gives an invalid QDate.
QDate dateOfYyyymmdd(std::uint32_t value)
{
    return QDate(static_cast<int>(value / 10000), static_cast<int>(value / 100 % 100), static_cast<int>(value % 100));
}

}  // namespace

TDMLoginSrv::TDMLoginSrv() : QPL_Login(std::make_unique<qpl::TQPLLogin>())
{
    QPL_Login->SetComponentName(QStringLiteral("QPL_LOGINACTIVE"));
    QPL_Login->SetXMLModelFileName(QStringLiteral("qpl_fix4.4.xml"));
    QPL_Login->SetAPPMessageID(LoginMessageId);
    QPL_Login->SetIsFreeUser(0);
    QPL_Login->SetInstallVer(QStringLiteral("5.0"));
    // The callbacks capture this. That holds because QPL_Login is the last member and so is
    // destroyed first, while the fields the callbacks write still exist.
    QPL_Login->SetQPLOnAuthBackEven(
        [this](qpl::TQPLCComponent*, const qpl::TDMessage& message) { QPL_LoginQPLOnAuthBackEven(message); });
    QPL_Login->SetQPLOnLogoutEven([this](qpl::TQPLCComponent*) { QPL_LoginQPLOnLogoutEven(); });
}

// Defined here and not in the header, where TQPLLogin is only declared: destroying the unique_ptr
// needs the complete type.
TDMLoginSrv::~TDMLoginSrv() = default;

void TDMLoginSrv::SendQPLLogin()
{
    // Three kinds of account are told apart, free user first. A free user with a serial ending in
    // 345678 logs in as "F345678"; another login kind sends its UIN behind "***" with the ticket
    // as password, undigested; an ordinary account sends its name and the password's digest.
    // Without the package the cached name and password are used.
    const QString machineId = ZorShare100::GetIdeSerialNumber();
    const auto drive = ZorLoginPlugDrive.get();
    const bool freeUser = drive && drive->GetIsFreeUser();
    const QString version = MajorMinorVersion(UpgradeVersion());
    QString userName;
    QString password;
    if (freeUser) {
        userName = QStringLiteral("F") + machineId.right(6);
        password = digestOf(GetPassword().trimmed());
    } else if (drive && drive->GetIsOtherLogin() != ordinaryAccount()) {
        userName = (QStringLiteral("***") + drive->GetLoginUin()).trimmed();
        password = drive->GetLoginTicket().trimmed();
    } else {
        userName = GetUserName().trimmed();
        password = digestOf(GetPassword().trimmed());
    }
    QPL_Login->Login(userName, password, freeUser, version, digestOf(machineId));
}

void TDMLoginSrv::QPLLogout()
{
    QPL_Login->Logout();
}

void TDMLoginSrv::QPL_LoginQPLOnAuthBackEven(const qpl::TDMessage& message)
{
    // A malformed answer is reported; the check then sees the result it had.
    RunGuarded(QStringLiteral("ZorPlugInterface"), QStringLiteral("LoginSrvDM"),
               QStringLiteral("QPL_LoginQPLOnAuthBackEven"), [&] { ReadAnswer(message); });
    // Set after the fields are stored, and also when reading failed, so that WaitForAnswer ends at
    // once instead of running into its timeout.
    FLoginFinish = true;
}

// Most fields keep their earlier value when the answer lacks them. UIN, address and server date do
// not: they are emptied or set to today's date in China.
void TDMLoginSrv::ReadAnswer(const qpl::TDMessage& message)
{
    const auto has = [&](const char* name) { return message.IsHasField(QString::fromLatin1(name)); };
    const auto text = [&](const char* name) { return message.GetUtf8(QString::fromLatin1(name)); };
    const auto number = [&](const char* name) { return message.GetUInt32(QString::fromLatin1(name)); };

    // The field is comma text; its first item is kept, or an empty text when the list is empty.
    if (has("HDSerial"))
        FHDSerial = classlib::fromCommaText(text("HDSerial")).value(0);
    if (has("ErrorCode"))
        FLoginResult = static_cast<std::int32_t>(number("ErrorCode"));
    if (has("ErrorDscr"))
        FErrorDscr = text("ErrorDscr");
    if (has("CA"))
        FCA = text("CA");
    if (has("LastTime"))
        FLastTime = text("LastTime");
    if (has("Ticket"))
        FTicket = text("Ticket");
    // Cleared when absent, because CalcUIN prefers a non-empty FUIN and would otherwise return the
    // previous account's.
    FUIN = has("UIN") ? text("UIN") : QString();
    if (has("LogonMsgType"))
        FLogonMsgType = number("LogonMsgType");
    FServerDate = has("ServerTime") ? dateOfYyyymmdd(number("ServerTime")) : classlib::chinaToday();
    FAddress = has("Address") ? text("Address") : QString();
    if (has("RightDataList")) {
        ReadRights(message.GetSequence(QStringLiteral("RightDataList")));
        // A success whose rights list leaves no function rights is turned into error 1006, and
        // CheckLogin then refuses it. This needs ErrorCode and the rights to have been read
        // already.
        if (FLoginResult == 0 && FFuncRight.isEmpty())
            FLoginResult = 1006;
    }
}

void TDMLoginSrv::ReadRights(const qpl::TDSequence& list)
{
    // The three packets may be spread over several entries. An entry without a field leaves the
    // stream as it is, and of several entries with the same field the last one wins.
    for (const qpl::TDFieldSet& entry : list.entries()) {
        const auto copy = [&](const QString& name, QByteArray& stream) {
            if (entry.IsHasField(name))
                stream = entry.GetBytes(name);
        };
        copy(QStringLiteral("FuncRight"), FFuncRight);
        copy(QStringLiteral("ParaRight"), FParaRight);
        copy(QStringLiteral("PersonRight"), FPersonRight);
    }
}

void TDMLoginSrv::QPL_LoginQPLOnLogoutEven()
{
    if (const auto addresses = AddressServices.get())
        addresses->EnterAddressByName(QStringLiteral("登出"), QStringLiteral("logout"));
}

QString TDMLoginSrv::GetUserName()
{
    return driveOrCache(FIsKeyNotice, FUserName, [](IZorLoginPlugDrive& drive) { return drive.GetUserName(); });
}

QString TDMLoginSrv::GetPassword()
{
    return driveOrCache(FIsKeyNotice, FPassword, [](IZorLoginPlugDrive& drive) { return drive.Getpassword(); });
}

QString TDMLoginSrv::GetLoginType()
{
    // Without a package, and before any was asked, this is the "0" FLoginType starts with.
    return driveOrCache(FIsKeyNotice, FLoginType, [](IZorLoginPlugDrive& drive) { return drive.GetIsOtherLogin(); });
}

QString TDMLoginSrv::GetOtherName()
{
    return driveOrCache(FIsKeyNotice, FOtherName, [](IZorLoginPlugDrive& drive) { return drive.GetOhter_Name(); });
}

QString TDMLoginSrv::GetAccessToken()
{
    return driveOrCache(FIsKeyNotice, FAccessToken,
                        [](IZorLoginPlugDrive& drive) { return drive.GetLoginAccessToken(); });
}

// For the free product the result is "F" and the last six characters of the serial, the same form
// SendQPLLogin uses as a free user's name. Otherwise those six follow the request's user name:
// "bob" and 345678 give "bob345678". Call it before a logout, which empties that name.
QString TDMLoginSrv::CalcUIN()
{
    if (!FUIN.isEmpty())
        return FUIN;
    const QString suffix = ZorShare100::GetIdeSerialNumber().right(6);
    return MainParamValue(QStringLiteral("产品号")) == freeProductNo() ? QStringLiteral("F") + suffix : QPL_Login->GetUserName() + suffix;
}

QString TDMLoginSrv::GetLoginCompUserName() const
{
    return QPL_Login->GetUserName();
}

TDMLoginSrv* DMLoginSrv()
{
    return loginSrv.get();
}

TDMLoginSrv& CreateDMLoginSrv()
{
    if (!loginSrv)
        loginSrv = std::make_unique<TDMLoginSrv>();
    return *loginSrv;
}

// Freeing TDMLoginForm does not free this module, so the answer's texts and rights stay readable
// after the login window has closed, until this call.
void FreeDMLoginSrv()
{
    loginSrv.reset();
}

}  // namespace ZorPlugInterface
