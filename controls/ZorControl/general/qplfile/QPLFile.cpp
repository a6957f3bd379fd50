/*
 * Downloads server files for the data model and delivers them as client datasets. SendCommand lets
 * the fill handler name the files, records the request id in pending_ and starts the download. The
 * framework's event later reaches DoReceiveFile, which takes that id back, checks the outcome and
 * has deliver load the file and fire the receive handler. SetProperty supplies the download
 * settings, and QPLFileInit registers the factory that creates these roles.
 */
#include "ZorControl/general/qplfile/QPLFile.h"

#include "ZorControl/general/datamodel/detail/DMCommon.h"
#include "ZorControl/general/datamodel/detail/DMConst.h"

#include "ZorPlugInterface/contract/Guard.h"

#include "classlib/ClientDataSet.h"

#include <QFileInfo>

#include <atomic>

namespace ZorControl {

using DMCommon::WriteError;
using namespace ZorCommandKey;

namespace {

// Counts the roles configured in the process, for their component names.
std::atomic<int> downloadNames = 0;

// A local copy that is already the newest counts as success, so it is delivered like a fresh
// download.
bool succeeded(GETFILEERROR result)
{
    return result == GFE_NoError || result == GFE_LocalNewest;
}

}  // namespace

TQPLAsynDownFileRoleProperty::TQPLAsynDownFileRoleProperty(QString classKey, TCommType commType, bool isCompress,
                                                           TLocalDirType localDirType)
    : CommType(commType), IsCompress(isCompress), LocalDirType(localDirType), ClassKey(std::move(classKey))
{
}

TQPLAsynDownFileRoleEh::TQPLAsynDownFileRoleEh()
    : property_(std::make_unique<TQPLAsynDownFileRoleProperty>(QString(), qpl::ctInfoPub, false, qpl::ldExeDir))
{
    // Success and failure share one handler, since DoReceiveFile tells them apart by result.
    const auto receive = [this](TQPLAsynDownFileRole* sender, const QString& remoteFile, const QString& localFile,
                                GETFILEERROR result) { DoReceiveFile(sender, remoteFile, localFile, result); };
    SetOnReciveAFile(receive);
    SetOnReciveAFileFail(receive);
}

TQPLAsynDownFileRoleEh::~TQPLAsynDownFileRoleEh()
{
    // The handlers capture this and use pending_, so events must end before the members are
    // destroyed.
    StopEvents();
}

bool TQPLAsynDownFileRoleEh::FillData(TDMDataItem*, const void*)
{
    return true;
}

void TQPLAsynDownFileRoleEh::SetProperty(std::unique_ptr<TDMConnectionProperty> property,
                                         const TDMClass*& itemClass)
{
    const auto* settings = dynamic_cast<const TQPLAsynDownFileRoleProperty*>(property.get());
    // A null property fails the cast too and is refused in the same way.
    if (!settings) {
        itemClass = nullptr;
        WriteError(CUnknownType);
        return;
    }
    itemClass = TDMConnection::GetRegisterClass(settings->ClassKey);
    SetCommType(settings->CommType);
    // The atomic increment gives each configured role its own number, starting at DownFile.1; a
    // refused property uses none up.
    SetComponentName(QStringLiteral("DownFile.%1").arg(++downloadNames));
    SetIsCompress(settings->IsCompress);
    SetLocalDirType(settings->LocalDirType);
}

void TQPLAsynDownFileRoleEh::SendCommand(QObject* flag, bool cancel)
{
    if (cancel)
        return;
    // Held to the end of the call, because property_ is shared by all requests and remoteFile
    // refers into it.
    std::lock_guard filling(FillLock());
    // Cleared so that a handler that sets only one name does not inherit the other from the
    // previous request.
    property_->RemoteFile.clear();
    property_->LocalFile.clear();
    qint32 id = 0;
    bool cancelled = false;
    FireDataFilled(property_.get(), flag, id, cancelled);
    if (cancelled)
        return;
    const QString& remoteFile = property_->RemoteFile;
    // Only a custom directory uses the handler's local name. Otherwise the entry is stored with an
    // empty one, which Take falls back to whatever path the event names.
    const bool named = GetLocalDirType() == qpl::ldCustomDir;
    // Recorded before asking, since the file may arrive before the call returns.
    pending_.Add(remoteFile, named ? property_->LocalFile : QString(), id);
    if (named)
        TQPLAsynDownFileRole::SendCommand(remoteFile, property_->LocalFile, 0, 0);
    else
        TQPLAsynDownFileRole::SendCommand(remoteFile, 0, 0);
}

void TQPLAsynDownFileRoleEh::DoReceiveFile(qpl::TQPLAsynDownFileRole* sender, const QString& remoteFile,
                                           const QString& localFile, GETFILEERROR result)
{
    // The download is no longer outstanding, whatever its outcome.
    auto* role = dynamic_cast<TQPLAsynDownFileRoleEh*>(sender);
    // Taken before the outcome is checked: an entry left behind by a failed download would hand
    // its old id to a later download of the same file.
    const std::optional<qint32> id = role ? role->pending_.Take(remoteFile, localFile) : std::nullopt;
    if (!succeeded(result) || !QFileInfo::exists(localFile)) {
        WriteError("TQPLAsynDownFileRoleEh.DoReceiveFile Error:%s", {localFile});
        return;
    }
    if (!role) {
        WriteError(CUnCompatibleType);
        return;
    }
    // A file that matches no pending request is dropped without a message.
    if (id)
        deliver(localFile, *id);
}

void TQPLAsynDownFileRoleEh::deliver(const QString& localFile, qint32 id)
{
    classlib::ClientDataSet data;
    const bool loaded = ZorPlugInterface::RunGuarded(QStringLiteral("ZorControl"), QStringLiteral("QPLFile"),
                                                     QStringLiteral("TQPLAsynDownFileRoleEh.DoReceiveFile"),
                                                     [&] { data.loadFromFile(localFile); });
    if (!loaded)
        return;
    // data is local to this call, so the receive handler must not keep the pointer after it
    // returns.
    FireDataReceived(&data, nullptr, id);
}

void QPLFileInit()
{
    // Each call of the factory creates a separate role, with its own settings and pending
    // downloads.
    SetCreateMethod(ctCDS, [] { return std::make_shared<TQPLAsynDownFileRoleEh>(); });
}

void QPLFileUnInit()
{
    SetCreateMethod(ctCDS, nullptr);
}

}  // namespace ZorControl
