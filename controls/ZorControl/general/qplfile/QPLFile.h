#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/datamodel/detail/DMRoleEvents.h"
#include "ZorControl/general/qplfile/detail/PendingDownloads.h"

#include "ZorCommandKey/HqCommandType.h"
#include "qpl/FileRole.h"

#include <QString>

#include <memory>

// The file role of the data-model framework (connection type ctCDS): a request
// downloads a server file, which is loaded into a client dataset and handed to
// the datasets; their OnBeforeFillData handlers turn it into records, since
// the role has no field mapping of its own.
namespace ZorControl {

using qpl::TCommType;
using qpl::TLocalDirType;

// The download settings a file role is configured from, and the object a
// dataset's fill handler writes a request's server file (and, for a role
// with ldCustomDir, its local file) into.
class ZORCONTROL_EXPORT TQPLAsynDownFileRoleProperty : public TDMConnectionProperty {
public:
    TQPLAsynDownFileRoleProperty(QString classKey, TCommType commType, bool isCompress, TLocalDirType localDirType);

    QString RemoteFile;
    // An absolute path: the framework names a relative one in its events as
    // given, so the file would not be found where it landed.
    QString LocalFile;
    TCommType CommType;
    bool IsCompress;
    TLocalDirType LocalDirType;
    // The key the downloaded data's record class is registered under
    // (TDMConnection::RegisterClass).
    QString ClassKey;
};

// The framework's file-download role behind a connection of type ctCDS.
// Every download keeps the request id it was asked for, so a file reaches the
// dataset that asked for it however many downloads are outstanding. Closing a
// dataset does not cancel its download: the file is still delivered.
//
// The connection's handlers are called on the calling thread (fill, from
// SendCommand) and on the framework's file thread (receive). Setting a handler
// waits for a call of it running on another thread, so none runs once it has
// been cleared.
class ZORCONTROL_EXPORT TQPLAsynDownFileRoleEh : public qpl::TQPLAsynDownFileRole, public TDMRoleEvents {
public:
    TQPLAsynDownFileRoleEh();
    ~TQPLAsynDownFileRoleEh() override;

    // Asks the fill handler for the request's files, then downloads; cancel
    // does nothing.
    void SendCommand(QObject* flag, bool cancel) override;
    // Takes the download settings; another property class is refused with
    // CUnknownType. Names the role "DownFile.<n>", n counting the roles
    // configured in the process.
    void SetProperty(std::unique_ptr<TDMConnectionProperty> property, const TDMClass*& itemClass) override;
    // Fills nothing: the datasets' OnBeforeFillData handlers read the client dataset.
    bool FillData(TDMDataItem* dest, const void* source) override;

    // The framework's receive and failure event, on its file thread: loads the
    // local file into a client dataset and hands it to the receive handler
    // with the id of the download it answers. A failed download writes one
    // debug line; a file that is no data packet is reported; neither delivers.
    void DoReceiveFile(qpl::TQPLAsynDownFileRole* sender, const QString& remoteFile, const QString& localFile,
                       ZorCommandKey::GETFILEERROR result);

private:
    void deliver(const QString& localFile, qint32 id);

    std::unique_ptr<TQPLAsynDownFileRoleProperty> property_;  // written only in SendCommand, under the fill lock
    TPendingDownloads pending_;
};

// Puts the file role's factory into the table under ctCDS; the library's
// start-up calls it once. UnInit takes it out again.
ZORCONTROL_EXPORT void QPLFileInit();
ZORCONTROL_EXPORT void QPLFileUnInit();

}  // namespace ZorControl
