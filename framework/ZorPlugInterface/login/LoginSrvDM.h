#pragma once

#include "ZorPlugInterface_export.h"

#include "qpl/FieldSet.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>

namespace qpl {
class TQPLLogin;
}

namespace ZorPlugInterface {

// The login message to the maker's authentication service and its answer,
// kept for the login check and the rights. Lives on the main thread, where the
// answer and the server's logout arrive.
class ZORPLUGINTERFACE_EXPORT TDMLoginSrv {
public:
    TDMLoginSrv();
    ~TDMLoginSrv();
    TDMLoginSrv(const TDMLoginSrv&) = delete;
    TDMLoginSrv& operator=(const TDMLoginSrv&) = delete;

    // Sends the account of GetUserName/GetPassword (or of the login plug-in's
    // ticket) with the machine digest and the installed version.
    void SendQPLLogin();
    void QPLLogout();
    // Stores every field of the answer, then sets the answer-received flag.
    void QPL_LoginQPLOnAuthBackEven(const qpl::TDMessage& message);
    // The server logged the account out: enters the address "登出".
    void QPL_LoginQPLOnLogoutEven();

    // In cached-values mode the cached texts; else the login package's answers,
    // which are cached.
    QString GetUserName();
    QString GetPassword();
    // "0" for an ordinary account.
    QString GetLoginType();
    QString GetOtherName();
    QString GetAccessToken();
    // Cached-values mode: the getters above answer the cached texts only.
    bool GetIsKeyNotice() const { return FIsKeyNotice; }
    void SetIsKeyNotice(bool value) { FIsKeyNotice = value; }

    // 0 is success; -1 while no answer came.
    std::int32_t GetLoginResult() const { return FLoginResult; }
    void SetLoginResult(std::int32_t value) { FLoginResult = value; }
    bool GetLoginFinish() const { return FLoginFinish; }
    void SetLoginFinish(bool value) { FLoginFinish = value; }
    QString GetUserInfoStr() const { return FUserInfoStr; }
    void SetUserInfoStr(const QString& value) { FUserInfoStr = value; }

    // The answer's UIN, else one made from the machine identifier.
    QString CalcUIN();
    // The user name of the last login request; empty after a logout.
    QString GetLoginCompUserName() const;

    QString GetErrorDscr() const { return FErrorDscr; }
    QString GetCA() const { return FCA; }
    QString GetLastTime() const { return FLastTime; }
    QString GetHDSerial() const { return FHDSerial; }
    QString GetTicket() const { return FTicket; }
    // The "UIN" of the last answer; empty when it had none.
    QString GetUIN() const { return FUIN; }
    // The client's network address as the server saw it.
    QString GetAddress() const { return FAddress; }
    std::uint32_t GetLogonMsgType() const { return FLogonMsgType; }
    QDate GetServerDate() const { return FServerDate; }
    // Compressed data packets of the account's rights.
    const QByteArray& GetFuncRight() const { return FFuncRight; }
    const QByteArray& GetParaRight() const { return FParaRight; }
    const QByteArray& GetPersonRight() const { return FPersonRight; }

private:
    void ReadAnswer(const qpl::TDMessage& message);
    void ReadRights(const qpl::TDSequence& list);

    bool FIsKeyNotice = false;
    std::int32_t FLoginResult = -1;
    bool FLoginFinish = false;
    QString FErrorDscr;
    QString FCA;
    QString FLastTime;
    QString FHDSerial;
    QString FTicket;
    QString FUIN;
    QString FAddress;
    std::uint32_t FLogonMsgType = 0;
    QDate FServerDate;
    QString FUserInfoStr;
    QByteArray FFuncRight;
    QByteArray FParaRight;
    QByteArray FPersonRight;
    QString FUserName;
    QString FPassword;
    QString FLoginType = QStringLiteral("0");
    QString FAccessToken;
    QString FOtherName;
    std::unique_ptr<qpl::TQPLLogin> QPL_Login;
};

// The process's login module; nullptr until CreateDMLoginSrv. Main thread only.
ZORPLUGINTERFACE_EXPORT TDMLoginSrv* DMLoginSrv();
// Creates the module when it does not exist.
ZORPLUGINTERFACE_EXPORT TDMLoginSrv& CreateDMLoginSrv();
ZORPLUGINTERFACE_EXPORT void FreeDMLoginSrv();

}  // namespace ZorPlugInterface
