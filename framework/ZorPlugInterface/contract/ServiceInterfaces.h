#pragma once

#include "ZorPlugInterface/contract/AddressItem.h"

#include "palettehub/ParamServicesInterface.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

// The services through which the host and the packages reach each other.
// Each is implemented once and published in its global variable (ServiceGlobals.h).
namespace ZorPlugInterface {

using palettehub::IPlugInParamServices;
using palettehub::TPlugInParamType;

class TAddressStack;
struct TAddressInfoItem;

// Told when the terminal moves from one address to another.
class IAddressChangeNotice {
public:
    virtual ~IAddressChangeNotice() = default;
    virtual void DoOnChanged(int fromAddressNo, int toAddressNo) = 0;
    virtual void DoOnMainFromPanelChanged(int fromAddressNo, int toAddressNo) = 0;
};

// The host's table of addresses: registration, look-up, entering and history.
class IAddressServices {
public:
    virtual ~IAddressServices() = default;
    virtual void RegisterAddress(const IAddressItemPtr& item) = 0;
    virtual void UnRegisterAddress(const IAddressItemPtr& item) = 0;
    virtual void UnRegisterAddressNo(int addressNo) = 0;
    // Registers an item that also takes UpdateAddress calls.
    virtual void RegisterUpdateAddress(const IAddressItemPtr& item) = 0;
    // Registers a command or page item in the address list.
    virtual void AddAddressItem(const IAddressItemPtr& item) = 0;
    virtual void RegisterAddressNotice(const std::shared_ptr<IAddressChangeNotice>& notice) = 0;
    virtual void UnRegisterAddressNotice(const std::shared_ptr<IAddressChangeNotice>& notice) = 0;
    virtual int GetCurAddressNo() = 0;
    virtual std::shared_ptr<TAddressInfoItem> GetCurAddressInfo() = 0;
    virtual IAddressItemPtr GetCurrentAddress() = 0;
    virtual QString GetCurAddressName() = 0;
    virtual void EnterAddress(int addressNo, const QString& param) = 0;
    virtual void EnterAddressByNo(int addressNo, const QString& param) = 0;
    virtual void EnterAddressByName(const QString& addressName, const QString& param) = 0;
    // The item registered under a number (flag 1), or nullptr.
    virtual IAddressItemPtr GetAddressItem(int addressNo, int flag) = 0;
    // The item registered under a name (flag 1), or nullptr.
    virtual IAddressItemPtr GetAddressItemByName(const QString& addressName, int flag) = 0;
    virtual bool AddressExists(const QString& addressName) = 0;
    // Re-enters the working address after the current security changed.
    virtual void ChangeCurCode(const QString& code, int a, int b) = 0;
    virtual TAddressStack& GetAddressStack() = 0;
    virtual int GetAddressNoByName(const QString& addressName) = 0;
    virtual QString GetAddressNameByNo(int addressNo) = 0;
    virtual int GetAddressNoOfMenu(const QString& name) = 0;
    // A data packet with at least AddressNo and AddressName, one row per address.
    virtual QByteArray GetAddressListData() = 0;
    virtual void SetUpdateAddress(int addressNo, bool wanted) = 0;
    virtual void ClearServerAddresses() = 0;
    virtual void AddServerAddress(int functionId, const QString& name, const QString& powerFrom,
                                  const QString& noPowerToParam, int noPowerTo, int powerTypeId) = 0;
    // 0 when the account lacks the right to the address.
    virtual int GetAddressRight(int addressNo) = 0;
};

// What the host tells the packages about itself.
class IPlugSystemInfo {
public:
    virtual ~IPlugSystemInfo() = default;
    // The package whose GetPlugInEnter is running.
    virtual QString GetCurPlugInName() = 0;
    virtual void SetCurPlugInName(const QString& name) = 0;
    // The folder that holds the Config folder.
    virtual QString GetSysPath() = 0;
    // True once the host is shutting down.
    virtual bool GetIsExit() = 0;
    // A package's pop-up or modal window has closed.
    virtual void AfterPopupClosed() = 0;
    virtual bool GetPostLoginEnabled() = 0;
    virtual QWidget* GetMainForm() = 0;
    // Shows a panel or frame of a package as the content of the main area.
    virtual void ShowPanelPage(QWidget* panel) = 0;
    virtual void ShowFramePage(QWidget* frame) = 0;
    // Themes a package's window before it is shown.
    virtual void PrepareWindow(QWidget* window) = 0;
};

class IServerAddressListServices {
public:
    virtual ~IServerAddressListServices() = default;
    // The address name, or "section:name" of a parameter, of a server-defined
    // number; empty when the number has no entry.
    virtual QString GetNameByID(int id) = 0;
};

class ISysWorkDataPath {
public:
    virtual ~ISysWorkDataPath() = default;
    virtual QString GetSysWorkDataPath() = 0;
    virtual QString GetSysWorkConfigPath() = 0;
};

// The security-code services of the data centre. Code tables and lists are
// data packets.
class ICodeNumServices {
public:
    virtual ~ICodeNumServices() = default;
    // The code table restricted to the rows that match the filter.
    virtual QByteArray GetCodeTableCDS(const classlib::FilterExpression& filter) = 0;
    // The code numbers of the board rows with MainTypeID mainId and Oldsubid subId.
    virtual QByteArray GetCodeTableSQL(const QString& mainId, const QString& subId) = 0;
    virtual QByteArray GetCodeListDataFromMarketType(int marketType) = 0;
    virtual void CloseLevel2() = 0;
    // Reads which data-source edition the account's parameters select.
    virtual void InitSysMaker() = 0;
    // The edition InitSysMaker chose: 0, 10, 20 or 30 (30: no level-2 data).
    virtual int GetSysMaker() = 0;
};

class IStartup {
public:
    virtual ~IStartup() = default;
    virtual void StepProgress() = 0;
};

class IDataWaitAdapter {
public:
    virtual ~IDataWaitAdapter() = default;
};

class IDebugServers {
public:
    virtual ~IDebugServers() = default;
    virtual void WriteDebug(const QString& text) = 0;
    virtual void WriteErrorInfo(const QString& context, const QString& text) = 0;
};

// The platform service that relays named messages between the suite's programs.
class IPlatSrvInft {
public:
    virtual ~IPlatSrvInft() = default;
    virtual void SendAppMessage(const QString& receiver, const QString& msgName, const QString& param,
                                const QString& backMsg, int a, int b) = 0;
};

class IWaitForm {
public:
    virtual ~IWaitForm() = default;
    virtual void BeginWait(const QString& caption, int max) = 0;
    virtual void SetWait(int position) = 0;
    virtual void EndWait() = 0;
};

class IPWaitForm : public virtual IWaitForm {
public:
    virtual void SetOnCancel(std::function<void()> handler) = 0;
};

class INoDataWaitForm : public virtual IWaitForm {
public:
    using IWaitForm::BeginWait;
    virtual void BeginWait(const QString& caption, int a, int b) = 0;
};

class IMessageForm {
public:
    virtual ~IMessageForm() = default;
    virtual void MessageOut(const QString& title, const QString& text, std::function<void()> onClick,
                            int timeoutMs) = 0;
    virtual void SetForm(int a, int b) = 0;
};

// The login plug-in: its frame inside the login window and the account it logs in.
class IZorLoginPlugDrive {
public:
    virtual ~IZorLoginPlugDrive() = default;
    virtual void DisplayLabel(const QString& text) = 0;
    // The plug-in's login frame, shown inside the login window.
    virtual QWidget* MakeFrame() = 0;
    virtual void MakeFrameDM() = 0;
    virtual void LoginFormShow() = 0;
    virtual void ClearFrame() = 0;
    virtual void ClearFrameDM() = 0;
    virtual bool GetIsFreeUser() = 0;
    // "0" for an ordinary account, else an account of another service.
    virtual QString GetIsOtherLogin() = 0;
    virtual QString GetLoginUin() = 0;
    virtual QString GetLoginTicket() = 0;
    virtual QString GetLoginAccessToken() = 0;
    virtual QString GetOhter_Name() = 0;
    virtual QString GetLoginUserName() = 0;
    virtual QString GetUserName() = 0;
    virtual QString Getpassword() = 0;
    virtual bool IsAutoLoginOk() = 0;
    virtual void AutoLogin() = 0;
    virtual void AfterCloseSetButton(bool enabled) = 0;
};

// The login check behind the login window.
class IZorLoginInterface {
public:
    virtual ~IZorLoginInterface() = default;
    virtual void SetWinSize(int width, int height) = 0;
    virtual int TestSpeed() = 0;
    // Shows a status text, with a percentage when max is positive.
    virtual void ShowLoginInfo(const QString& text, std::int32_t max, std::int32_t pos) = 0;
    // The user-information text of the last login answer.
    virtual QString GetUserInfoStr() = 0;
    virtual bool QPLLoginCheck() = 0;
    virtual bool DownLoadFiles() = 0;
    virtual void CancelLogin() = 0;
    virtual void StopLogin() = 0;
    virtual void ExitLogin() = 0;
    virtual void SetLoginSucceed(bool value) = 0;
    virtual bool GetLoginSucceed() = 0;
};

// Who is logged in, and logging in and out.
class ILoginUserInfo {
public:
    virtual ~ILoginUserInfo() = default;
    // Empty while nobody is logged in.
    virtual QString GetLoginUserName() = 0;
    virtual QString GetPassword() = 0;
    virtual bool CheckPower(const QString& name) = 0;
    virtual QString GetUserInfoStr() = 0;
    // The value of "key=value" in the user-information text; empty when absent.
    virtual QString GetUserInfoValue(const QString& key) = 0;
    virtual bool GetIsOnline() = 0;
    // Looks logged out until Restoration.
    virtual void Suspension() = 0;
    virtual void Restoration() = 0;
    virtual bool GetCsh() = 0;
    virtual void SetCsh(bool value) = 0;
    // Shows the login window modally; true once the user logged in.
    virtual bool Login(bool autoLogin) = 0;
    // Logs in without a window when the login plug-in can.
    virtual bool TestLogin() = 0;
    virtual void UnLogin() = 0;
    virtual void ProxySet() = 0;
};

}  // namespace ZorPlugInterface
