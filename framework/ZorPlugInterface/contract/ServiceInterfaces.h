#pragma once

#include "ZorPlugInterface/contract/AddressItem.h"

#include "palettehub/ParamServicesInterface.h"

#include <QByteArray>
#include <QImage>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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
    // Closes the advertising page the main area shows; a host without one does nothing.
    virtual void CloseAdvertising() {}
};

// Where a package's panel sits in the main window: above the page area (the
// main menu), below it (the status strip) or at its right (the information strip).
enum class TDockSide { dsTop, dsBottom, dsRight };

// One button of the main window's caption, drawn by the package that owns
// the caption row. The strip holds frameCount frames side by side.
struct TCaptionButtonDef {
    enum Kind { kClose = 0, kMaximizeRestore = 1, kMinimize = 2 };
    enum Anchor { fromLeft = 0, fromRight = 1 };
    QImage strip;
    int frameCount = 1;
    int kind = kClose;  // 3 and above: buttons that are never drawn
    int anchor = fromRight;
    int x = 0;
    int y = 0;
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
    // Embeds a package's panel in the main window. A host without a frame
    // of its own docks nothing.
    virtual void DockPanel(QWidget*, TDockSide) {}
    // The main window's caption buttons, in the order of the window's skin.
    virtual std::vector<TCaptionButtonDef> GetCaptionButtons() { return {}; }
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

// What the data centre knows of a security's market, one flag a byte. The
// by-code question fills every byte but 22 from the security's quote object;
// the by-type question fills bytes 0 to 21 only. Bytes a question does not
// fill keep what the caller put there.
struct TMarketTypeInfo {
    bool InIndexList = false;          // by type: IsIndexCodeByType
    bool IsIndex = false;
    bool IsAStock = false;
    bool IsBStock = false;
    bool IsSh = false;
    bool IsShNoIdx = false;
    bool IsSz = false;
    bool IsSzNoIdx = false;
    bool IsFund = false;
    bool IsBond = false;
    bool IsShBond = false;
    bool IsWarrant = false;
    bool IsAHCode = false;
    bool IsMulMarket = false;
    bool IsHCode = false;
    bool IsHIndexCode = false;
    bool IsForiegnExchange = false;
    bool IsFuture = false;
    bool IsInternationalIndex = false;
    bool IsLevel2 = false;
    bool IsLevel2Index = false;        // by type: market type 33
    bool IsTopView = false;            // by type: market type 30
    bool IsAH = false;                 // from the code relations; by code only
    bool IsSubContract = false;        // by code only
    bool Reserved24 = false;           // cleared for an unknown code
    bool Reserved25 = false;           // cleared for an unknown code
};
static_assert(sizeof(TMarketTypeInfo) == 26);

// The security-code services of the data centre. A code is a code number
// (the market's prefix digit and the six-digit code) given as decimal text or
// as an integer; the integer form answers as the text form does. Unknown codes
// and text that is no number give the neutral answer (false, empty, -1, 0).
// Code tables and lists are data packets.
class ICodeNumServices {
public:
    virtual ~ICodeNumServices() = default;

    // Reads the date of the local code tables when it is not known yet.
    virtual void OpenCodeListData() = 0;
    // The six-digit code of a code number; empty for text that is no number.
    virtual QString IntCodeNumToStr(const QString& codeNum) = 0;
    virtual QString IntCodeNumToStr(int codeNum) = 0;
    // "HK" and the last five digits of a code number.
    virtual QString AHIntCodeNumToStr(const QString& codeNum) = 0;
    virtual QString AHIntCodeNumToStr(int codeNum) = 0;
    virtual QString GetCodeCNum(const QString& codeNum) = 0;
    virtual QString GetCodeCNum(int codeNum) = 0;
    virtual QString GetCodeName(const QString& codeNum) = 0;
    virtual QString GetCodeName(int codeNum) = 0;
    // The code number (text) of the security with this market type and six-digit code.
    virtual QString GetInnerCode(const QString& marketType, const QString& code) = 0;
    virtual QString GetInnerCode(int marketType, int code) = 0;
    virtual QString GetHCodeFromACode(const QString& codeNum) = 0;
    virtual QString GetHCodeFromACode(int codeNum) = 0;
    virtual QString GetACodeFromHCode(const QString& codeNum) = 0;
    virtual QString GetACodeFromHCode(int codeNum) = 0;
    virtual QString GetWarrantFromACode(const QString& codeNum) = 0;
    virtual QString GetWarrantFromACode(int codeNum) = 0;
    virtual QString GetACodeFromWarrant(const QString& codeNum) = 0;
    virtual QString GetACodeFromWarrant(int codeNum) = 0;
    // -1 for an unknown code.
    virtual int GetMarketType(const QString& codeNum) = 0;
    virtual int GetMarketType(int codeNum) = 0;

    // The security the user is looking at.
    virtual QString GetCurCodeNum() = 0;
    virtual void SetCurCodeNum(const QString& codeNum) = 0;
    virtual int GetLastCodeNum() = 0;
    virtual void SetLastCodeNum(int codeNum) = 0;
    virtual int GetCurMarketType() = 0;
    virtual int GetCurCodeNumType() = 0;
    virtual QString GetDisplayCodeNum() = 0;

    // The trading dates the local code tables belong to (yyyymmdd) and the time.
    virtual int GetLastRecDate() = 0;
    virtual void SetLastRecDate(int date) = 0;
    virtual int GetRecDate() = 0;
    virtual void SetRecDate(int date) = 0;
    virtual int GetRecTime() = 0;
    virtual void SetRecTime(int time) = 0;

    virtual double GetLastPrevClose(const QString& codeNum) = 0;
    virtual double GetLastLast5AV(const QString& codeNum) = 0;
    virtual double GetLastCirculation(const QString& codeNum) = 0;

    virtual void MarketTypeInfo(const QString& codeNum, TMarketTypeInfo& info) = 0;
    virtual void MarketTypeInfo(int codeNum, TMarketTypeInfo& info) = 0;
    virtual void MarketTypeInfoByType(int marketType, TMarketTypeInfo& info) = 0;

    // Classification: by code (text, integer) and by market type.
    virtual bool IsIndexCode(const QString& codeNum) = 0;
    virtual bool IsIndexCode(int codeNum) = 0;
    virtual bool IsIndexCodeByType(int marketType) = 0;
    virtual bool IsIndex(const QString& codeNum) = 0;
    virtual bool IsIndex(int codeNum) = 0;
    virtual bool IsIndexByType(int marketType) = 0;
    virtual bool IsAStock(const QString& codeNum) = 0;
    virtual bool IsAStock(int codeNum) = 0;
    virtual bool IsAStockByType(int marketType) = 0;
    virtual bool IsBStock(const QString& codeNum) = 0;
    virtual bool IsBStock(int codeNum) = 0;
    virtual bool IsBStockByType(int marketType) = 0;
    virtual bool IsSh(const QString& codeNum) = 0;
    virtual bool IsSh(int codeNum) = 0;
    virtual bool IsShByType(int marketType) = 0;
    virtual bool IsShNoIdx(const QString& codeNum) = 0;
    virtual bool IsShNoIdx(int codeNum) = 0;
    virtual bool IsShNoIdxByType(int marketType) = 0;
    virtual bool IsSz(const QString& codeNum) = 0;
    virtual bool IsSz(int codeNum) = 0;
    virtual bool IsSzByType(int marketType) = 0;
    virtual bool IsSzNoIdx(const QString& codeNum) = 0;
    virtual bool IsSzNoIdx(int codeNum) = 0;
    virtual bool IsSzNoIdxByType(int marketType) = 0;
    virtual bool IsFund(const QString& codeNum) = 0;
    virtual bool IsFund(int codeNum) = 0;
    virtual bool IsFundByType(int marketType) = 0;
    virtual bool IsBond(const QString& codeNum) = 0;
    virtual bool IsBond(int codeNum) = 0;
    virtual bool IsBondByType(int marketType) = 0;
    virtual bool IsShBond(const QString& codeNum) = 0;
    virtual bool IsShBond(int codeNum) = 0;
    virtual bool IsShBondByType(int marketType) = 0;
    virtual bool IsWarrant(const QString& codeNum) = 0;
    virtual bool IsWarrant(int codeNum) = 0;
    virtual bool IsWarrantByType(int marketType) = 0;
    virtual bool IsAHCode(const QString& codeNum) = 0;
    virtual bool IsAHCode(int codeNum) = 0;
    virtual bool IsAHCodeByType(int marketType) = 0;
    virtual bool IsSZAH(const QString& codeNum) = 0;
    virtual bool IsSZAH(int codeNum) = 0;
    virtual bool IsSZAHCodeByType(int marketType) = 0;
    virtual bool IsSHAH(const QString& codeNum) = 0;
    virtual bool IsSHAH(int codeNum) = 0;
    virtual bool IsSHAHCodeByType(int marketType) = 0;
    virtual bool IsMulMarket(const QString& codeNum) = 0;
    virtual bool IsMulMarket(int codeNum) = 0;
    virtual bool IsMulMarketByType(int marketType) = 0;
    virtual bool IsHCode(const QString& codeNum) = 0;
    virtual bool IsHCode(int codeNum) = 0;
    virtual bool IsHCodeByType(int marketType) = 0;
    virtual bool IsHIndexCode(const QString& codeNum) = 0;
    virtual bool IsHIndexCode(int codeNum) = 0;
    virtual bool IsHIndexCodeByType(int marketType) = 0;
    virtual bool IsForiegnExchange(const QString& codeNum) = 0;
    virtual bool IsForiegnExchange(int codeNum) = 0;
    virtual bool IsForiegnExchangeByType(int marketType) = 0;
    virtual bool IsFuture(const QString& codeNum) = 0;
    virtual bool IsFuture(int codeNum) = 0;
    virtual bool IsFutureByType(int marketType) = 0;
    virtual bool IsInternationalIndex(const QString& codeNum) = 0;
    virtual bool IsInternationalIndex(int codeNum) = 0;
    virtual bool IsInternationalIndexByType(int marketType) = 0;
    virtual bool IsLevel2(const QString& codeNum) = 0;
    virtual bool IsLevel2(int codeNum) = 0;
    virtual bool IsLevel2ByType(int marketType) = 0;
    virtual bool IsLevel2Index(const QString& codeNum) = 0;
    virtual bool IsLevel2Index(int codeNum) = 0;
    virtual bool IsLevel2IndexByCodeNum(int codeNum) = 0;
    virtual bool IsTopView(const QString& codeNum) = 0;
    virtual bool IsTopView(int codeNum) = 0;
    virtual bool IsAH(const QString& codeNum) = 0;
    virtual bool IsAH(int codeNum) = 0;
    virtual bool IsSubContract(const QString& codeNum) = 0;
    virtual bool IsSubContract(int codeNum) = 0;

    // Page-up and page-down: through the ranking page, the board or the market.
    virtual void NextCodeNum() = 0;
    virtual void PriorCodeNum() = 0;
    // The next or previous code without moving; empty when there is none.
    virtual QString GetNextCodeNum() = 0;
    virtual QString GetPriorCodeNum() = 0;

    // Code lists: integer lists hold code numbers in the order the securities were added.
    virtual int GetCodeListCount() = 0;
    virtual std::vector<int> GetCodeListByMarketType(int marketType) = 0;
    virtual std::vector<int> GetCodeListByMarketTypes(const std::vector<int>& marketTypes) = 0;
    // The code table restricted to the rows that match the filter.
    virtual QByteArray GetCodeTableCDS(const classlib::FilterExpression& filter) = 0;
    virtual QByteArray GetCodeListData() = 0;
    // The code table rows of these market types; all rows for an empty list.
    virtual QByteArray GetCodeListData(const std::vector<int>& marketTypes) = 0;
    // The code numbers of the board rows with MainTypeID mainId and Oldsubid subId.
    virtual QByteArray GetCodeTableSQL(const QString& mainId, const QString& subId) = 0;
    virtual QByteArray GetCodeTableSQLEX(const QString& subTypeId) = 0;

    // The board whose codes page-up and page-down walk through.
    virtual void SetCurBoardID(const QString& boardId, const QString& subId, const QString& customName) = 0;
    virtual void SetCurBoardID(const QByteArray& boardCodes) = 0;
    virtual QByteArray GetBoardData(const QString& boardId, const QString& subId, const QString& customName) = 0;
    virtual QString GetCurBoardID() = 0;
    virtual QString GetCurSubID() = 0;
    virtual QString GetCurBoardCustomName() = 0;
    virtual QByteArray GetBoardInfoData() = 0;
    virtual QString GetBoardFromCodeNum(int codeNum) = 0;
    virtual QString GetNBoardFromCodeNum(int codeNum) = 0;

    // Industry classifications (main types 901, and 905 for the new one).
    virtual int GetNIndustryClass(int codeNum) = 0;
    virtual QString GetNIndustryClassName(int codeNum) = 0;
    virtual QString GetNIndustryClassNamefromID(const QString& subTypeId) = 0;
    virtual QString GetNIndustryCodeNum(const QString& industryName) = 0;
    virtual int GetIndustryClass(int codeNum) = 0;
    virtual QString GetIndustryClassName(int codeNum) = 0;
    virtual QString GetIndustryClassNamefromID(int subTypeId) = 0;

    // The code relations rows of a code, and all of them.
    virtual QByteArray GetCodeNumFromList(const QString& code) = 0;
    virtual QByteArray GetCodeNumFromList(int code) = 0;
    virtual QByteArray GetAllCodeNumFromList() = 0;

    // The ranking page in display order, as code numbers in text.
    virtual void SetCurSortList(const QStringList& codeNums) = 0;
    // Forgets the ranking page when the current code is not on it.
    virtual void ChkCurSortList() = 0;
    // A six-digit code made a code number by the market of its first two digits.
    virtual QString ChangeCodeCNumToCodeNum(const QString& code) = 0;
    virtual QByteArray GetCodeListDataFromMarketType(int marketType) = 0;

    // The signed-in user's level-2 right.
    virtual void OpenLevel2() = 0;
    virtual void CloseLevel2() = 0;
    // Reads which data-source edition the account's parameters select.
    virtual void InitSysMaker() = 0;
    // The edition InitSysMaker chose: 0, 10, 20 or 30 (30: no level-2 data).
    virtual int GetSysMaker() = 0;
    virtual QString GetSysMakerStr() = 0;
    virtual void InputStockRelaData() = 0;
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
