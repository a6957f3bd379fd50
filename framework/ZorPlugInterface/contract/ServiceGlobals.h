#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"
#include "ZorPlugInterface/contract/ServiceVariable.h"

#include <QString>

#include <array>
#include <atomic>
#include <string_view>

// The global service variables every package reads. Whoever implements a
// service assigns its variable once; the rest only read it.
namespace ZorPlugInterface {

class TProxyInfo;
class TUserBehaviorProc;

extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IAddressServices> AddressServices;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IPlugInParamServices> ParamServices;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IPlugInParamServices> UserParamServices;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IServerAddressListServices> ServerAddressListServices;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IPlugSystemInfo> PlugSystemInfo;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<ICodeNumServices> CodeNumServices;
extern ZORPLUGINTERFACE_EXPORT std::atomic<int> CurAddressState;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<ISysWorkDataPath> SysWorkDataPath;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IPWaitForm> WaitProgessOp;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IWaitForm> WaitSOp;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<INoDataWaitForm> NoDataWaitOp;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IMessageForm> MessageOutOp;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IDataWaitAdapter> DataWaitAdapter;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IStartup> Startup;
extern ZORPLUGINTERFACE_EXPORT std::atomic<bool> IsZorManage;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IDebugServers> DebugServers;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IPlatSrvInft> IPlatSrv;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IZorLoginInterface> ZorLoginServices;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IZorLoginPlugDrive> ZorLoginPlugDrive;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<ILoginUserInfo> LoginUserInfo;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<TProxyInfo> ProxyInfo;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<TUserBehaviorProc> UserBehaviorProc;
extern ZORPLUGINTERFACE_EXPORT std::atomic<bool> ExitSystem;
extern ZORPLUGINTERFACE_EXPORT const std::array<std::string_view, 6> LoginErrorNames;

// Releases every service variable; the package's finalisation calls it.
ZORPLUGINTERFACE_EXPORT void ReleaseServiceVariables();

// Writes one debug line when DebugServers is assigned.
ZORPLUGINTERFACE_EXPORT void WriteDebug(const QString& text);

// A parameter of the main section "主系统" of ParamServices; empty while it is unassigned.
ZORPLUGINTERFACE_EXPORT QString MainParamValue(const QString& name);

}  // namespace ZorPlugInterface
