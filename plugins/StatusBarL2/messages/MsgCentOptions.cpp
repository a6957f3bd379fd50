/*
 * Reads the message centre's settings from the per-user parameter store and registers starting
 * values for some of them. The store is fetched anew on each call and may be unassigned; the
 * readers then fall back to defaults and registration does nothing. Only the time-out is kept, in
 * the shared MsgCent() globals, while the other options are read afresh whenever they are asked
 * for.
 */
#include "StatusBarL2/messages/MsgCentOptions.h"

#include "StatusBarL2/messages/MsgCentGlobals.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/UserFeedback.h"

#include <algorithm>
#include <exception>

namespace StatusBarL2 {

namespace {

// The kind the store gives the message options.
constexpr int MsgCentParamKind = 4;
constexpr int DefaultMsgCenterTimeout = 5;
constexpr int ShortestMsgCenterTimeout = 1;
constexpr int LongestMsgCenterTimeout = 20;

const QString MsgCentOptionOn = QStringLiteral("1");

}  // namespace

// The names are also the keys in the store, and position n - 1 belongs to message Type n, so
// neither spelling nor order can change on its own.
const std::array<QString, MsgCentTypeCount>& MsgCentTypeNames()
{
    static const std::array<QString, MsgCentTypeCount> names{QStringLiteral("实时解盘"), QStringLiteral("每日焦点"),
                                                             QStringLiteral("交易所紧急公告"),
                                                             QStringLiteral("系统消息")};
    return names;
}

TMsgCentOptions ReadMsgCentOptions()
{
    TMsgCentOptions options;
    const auto params = ZorPlugInterface::UserParamServices.get();
    if (!params)
        return options;
    for (int type = 0; type < MsgCentTypeCount; ++type)
        options.types[type] = params->GetParamValue(MsgCentTypeSection, MsgCentTypeNames()[type]) == MsgCentOptionOn;
    options.noPopups = params->GetParamValue(MsgCentTypeSection, MsgCentNoPopupName) == MsgCentOptionOn;
    return options;
}

// " 8 " gives 8, "0" gives 1 and "90" gives 20. Text such as "3.5", or a number too big for an
// int, fails to parse and gives 5 rather than a limit.
int MsgCenterTimeoutOf(const QString& typed)
{
    bool isNumber = false;
    const int seconds = typed.trimmed().toInt(&isNumber);
    if (!isNumber)
        return DefaultMsgCenterTimeout;
    return std::clamp(seconds, ShortestMsgCenterTimeout, LongestMsgCenterTimeout);
}

int ReadMsgCenterTimeout()
{
    const auto params = ZorPlugInterface::UserParamServices.get();
    return MsgCenterTimeoutOf(params ? params->GetParamValue(MsgCentTimeoutSection, MsgCentTimeoutName) : QString());
}

// Changes the global only; the popup keeper has to be given the new value through SetTimeOut.
int ReloadMsgCenterTimeout()
{
    return MsgCent().GMsgCenterTimeout = ReadMsgCenterTimeout();
}

void RegisterMsgCentParams()
{
    const auto params = ZorPlugInterface::UserParamServices.get();
    if (!params)
        return;
    // A standard exception skips the remaining registrations but does not reach the package's
    // entry.
    try {
        const auto kind = palettehub::TPlugInParamType(MsgCentParamKind);
        for (const QString& name : MsgCentTypeNames())
            params->RegisterParam(MsgCentTypeSection, name, kind, MsgCentOptionOn, QString());
        params->RegisterParam(MsgCentAutoCloseSection, MsgCentAutoCloseName, kind, MsgCentOptionOn, QString());
    } catch (const std::exception& error) {
        ZorPlugInterface::RunZorUserFeedback(QStringLiteral("wnSBarInfoOpt -->") + QString::fromUtf8(error.what()));
    }
}

}  // namespace StatusBarL2
