/*
 * Defines the process-wide service variables and flags that the header declares, and offers two
 * helpers that tolerate a service not being assigned. The helpers fetch the service at each call
 * instead of caching it, so they follow later assignments and the release. After
 * ReleaseServiceVariables, MainParamValue returns an empty text and WriteDebug drops its line,
 * unless the service is assigned again.
 */
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorPlugInterface/contract/KeyCenterInterfaceUnit.h"
#include "ZorPlugInterface/product/ProxyInfo.h"
#include "ZorPlugInterface/login/UserBehaviorProc.h"

namespace ZorPlugInterface {

ServiceVariable<IAddressServices> AddressServices;
ServiceVariable<IPlugInParamServices> ParamServices;
ServiceVariable<IPlugInParamServices> UserParamServices;
ServiceVariable<IServerAddressListServices> ServerAddressListServices;
ServiceVariable<IPlugSystemInfo> PlugSystemInfo;
ServiceVariable<ICodeNumServices> CodeNumServices;
// A plain atomic, like IsZorManage and ExitSystem: the release below leaves its value alone.
std::atomic<int> CurAddressState{0};
ServiceVariable<ISysWorkDataPath> SysWorkDataPath;
ServiceVariable<IPWaitForm> WaitProgessOp;
ServiceVariable<IWaitForm> WaitSOp;
ServiceVariable<INoDataWaitForm> NoDataWaitOp;
ServiceVariable<IMessageForm> MessageOutOp;
ServiceVariable<IDataWaitAdapter> DataWaitAdapter;
ServiceVariable<IStartup> Startup;
std::atomic<bool> IsZorManage{false};
ServiceVariable<IDebugServers> DebugServers;
ServiceVariable<IPlatSrvInft> IPlatSrv;
ServiceVariable<IZorLoginInterface> ZorLoginServices;
ServiceVariable<IZorLoginPlugDrive> ZorLoginPlugDrive;
ServiceVariable<ILoginUserInfo> LoginUserInfo;
ServiceVariable<TProxyInfo> ProxyInfo;
ServiceVariable<TUserBehaviorProc> UserBehaviorProc;
std::atomic<bool> ExitSystem{false};

// The length is also part of the header's declaration, so adding a text means changing both.
const std::array<std::string_view, 6> LoginErrorNames = {
    "用户取消", "用户、密码错误或过期", "无法联络服务器", "验证错误", "免费用户", "重复登录"};

// Resets one variable after another in a fixed order; a new service variable has to be added to
// this list by hand, or it stays assigned after the release.
void ReleaseServiceVariables()
{
    AddressServices.reset();
    ParamServices.reset();
    UserParamServices.reset();
    ServerAddressListServices.reset();
    PlugSystemInfo.reset();
    CodeNumServices.reset();
    SysWorkDataPath.reset();
    WaitProgessOp.reset();
    WaitSOp.reset();
    NoDataWaitOp.reset();
    MessageOutOp.reset();
    DataWaitAdapter.reset();
    Startup.reset();
    DebugServers.reset();
    IPlatSrv.reset();
    ZorLoginServices.reset();
    ZorLoginPlugDrive.reset();
    LoginUserInfo.reset();
    ProxyInfo.reset();
    UserBehaviorProc.reset();
    // Declared outside ServiceGlobals.h, yet released here with the others.
    KeyCodeServices.reset();
}

QString MainParamValue(const QString& name)
{
    // Fetched once into a local, so the null test and the call use the same result even if the
    // variable is reset in between.
    const auto params = ParamServices.get();
    return params ? params->GetParamValue(QStringLiteral("主系统"), name) : QString();
}

void WriteDebug(const QString& text)
{
    // The fetched service lives only for this statement; without one the text is silently
    // discarded.
    if (const auto debug = DebugServers.get())
        debug->WriteDebug(text);
}

}  // namespace ZorPlugInterface
