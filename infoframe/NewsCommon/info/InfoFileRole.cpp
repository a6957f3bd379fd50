/*
 * Requests content files by key and reports the outcome by key. SendKey derives the server and
 * local paths and sends the command; the result comes through the arrived or failed callback,
 * bound to the owner's thread context, with the server path turned back into the key.
 */
#include "NewsCommon/info/InfoFileRole.h"

#include "ZorControl/general/qplfile/ContextThread.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/Paths.h"

#include <optional>

namespace NewsCommon {

TInfoFileRole::TInfoFileRole(QObject& owner, TArrived arrived, TFailed failed, QStringView topFolder)
    : topFolder_(topFolder.toString())
{
    SetComponentName(QStringLiteral("DownFileRole_comm"));
    SetDownFailTips(false);
    SetDownWaitTips(true);
    SetDownWaitStartTime(500);
    SetDownWaitTimeOut(20000);
    SetIsCompress(true);
    SetDefaultPath(QStringLiteral("\\"));
    const ZorControl::TContextThread ownerThread(owner);
    // The handler holds copies of the callback and the top folder, so it reads no member of the
    // role. A file outside the top folder has no key and is dropped.
    SetOnReciveAFile(ZorControl::FileEventOn(
        ownerThread, [arrived = std::move(arrived), top = topFolder_](const QString& serverFile,
                                                                      const QString& localFile, auto) {
            if (const std::optional<QString> key = ContentKeyOf(serverFile, top))
                arrived(*key, localFile);
        }));
    SetOnReciveAFileFail(ZorControl::FileEventOn(
        ownerThread, [failed = std::move(failed), top = topFolder_](const QString& serverFile, const QString&, auto) {
            if (const std::optional<QString> key = ContentKeyOf(serverFile, top))
                failed(*key);
        }));
}

TInfoFileRole::~TInfoFileRole()
{
    // Events are stopped while topFolder_ and the base class still exist.
    StopEvents();
}

bool TInfoFileRole::SendKey(const QString& key)
{
    const std::optional<QString> serverFile = ContentServerFile(key, topFolder_);
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    const QString dataFolder = paths ? paths->GetSysWorkDataPath() : QString();
    const std::optional<QString> localFile =
        serverFile && !dataFolder.isEmpty() ? classlib::safeJoin(dataFolder, *serverFile) : std::nullopt;
    // False means nothing was sent: an unusable key, no path service or an empty data folder. True
    // says only that the command was handed over.
    if (!localFile)
        return false;
    SetDownWaitTips(true);
    SendCommand(*serverFile, *localFile, 0, 0);
    return true;
}

}  // namespace NewsCommon
