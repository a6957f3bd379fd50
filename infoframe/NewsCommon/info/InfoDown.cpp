/*
 * Loads a page's content file into a data packet through one process-wide object. SendText turns
 * the key into a server path, then into a local path, and asks the virtual OptimizeCallRemoteFile
 * whether the file is there. The base class answers false, so SendText gives null unless a
 * subclass overrides that.
 */
#include "NewsCommon/info/InfoDown.h"

#include "NewsCommon/info/ContentFiles.h"
#include "NewsCommon/share/InfoPaths.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "classlib/ClientDataSet.h"
#include "classlib/Paths.h"

#include <memory>
#include <optional>

namespace NewsCommon {
namespace {

std::unique_ptr<TInfoDown> infoDown;

}  // namespace

bool TInfoDown::OptimizeCallRemoteFile(const QString&, bool, const QString&, int)
{
    return false;
}

QVariant TInfoDown::SendText(const QString& key)
{
    const std::optional<QString> serverFile = ContentServerFile(key);
    const QString cache = InfoXmlPath();
    const std::optional<QString> localFile =
        serverFile && !cache.isEmpty() ? classlib::safeJoin(cache, *serverFile) : std::nullopt;
    if (!localFile || !OptimizeCallRemoteFile(*serverFile, true, *localFile, 3000))
        return {};
    QVariant packet;
    ZorPlugInterface::RunGuarded(QStringLiteral("NewsCommon"), QStringLiteral("InfoDownInterfaceUnit"),
                                 QStringLiteral("TInfoDown.SendText"), [&] {
                                     classlib::ClientDataSet data;
                                     data.loadFromFile(*localFile);
                                     // Set last, so it holds a value only after the load
                                     // succeeded.
                                     packet = data.saveToPacket();
                                 });
    return packet;
}

TInfoDown* InfoDown()
{
    return infoDown.get();
}

void InstallInfoDown()
{
    // Replaces any earlier instance, so a pointer from InfoDown() must not be kept across this
    // call or UnInstallInfoDown.
    infoDown = std::make_unique<TInfoDown>();
}

void UnInstallInfoDown()
{
    infoDown.reset();
}

}  // namespace NewsCommon
