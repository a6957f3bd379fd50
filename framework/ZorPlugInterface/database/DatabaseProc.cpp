/*
 * Keeps the registry of open database files and the start and end of the user database that hangs
 * on it. Start-up publishes the registry first, then opens the user database through that same
 * registry and publishes it as a service. A failure there ends in the debug log and a message to
 * the user, leaving the registry in place without a user database.
 */
#include "ZorPlugInterface/database/DatabaseProc.h"

#include "ZorPlugInterface/database/detail/DataProcDM.h"
#include "ZorPlugInterface/database/DatabaseFiles.h"
#include "ZorPlugInterface/database/SchemaScripts.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorShare100/MessageDialogs.h"

#include "classlib/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace ZorPlugInterface {

ServiceVariable<TZorDatabaseProcPools> ZorDatabaseProcPools;
ServiceVariable<IZORDatabaseProc> UserDataServices;
QString UserDataFile2 = QStringLiteral("UserData.Suc2");

namespace {

std::mutex messageBoxLock;
TDataProcMessageBox messageBox;

void showMessage(const QString& text, const QString& caption)
{
    TDataProcMessageBox show;
    {
        // The handler is copied under the lock and called after it is released, so a handler that
        // calls SetDataProcMessageBox does not deadlock on this non-recursive mutex.
        std::lock_guard lock(messageBoxLock);
        show = messageBox;
    }
    if (show)
        show(text, caption);
    else
        ZorShare100::InfoDlg(text, caption, QMessageBox::Ok, QMessageBox::Information);
}

// The system data folder, ending with '/'. Until the host assigns
// SysWorkDataPath the common application-data folder stands in.
QString systemOrCommonDataFolder()
{
    if (const auto path = SysWorkDataPath.get())
        return path->GetSysWorkDataPath();
    return classlib::zorSoftFolder() + u'/';
}

std::shared_ptr<IZORDatabaseProc> openUserDatabase(TZorDatabaseProcPools& pools)
{
    // Plain concatenation relies on the folder's closing '/': "D:/data/" gives
    // "D:/data/UserData.Suc2".
    const QString fileName = systemOrCommonDataFolder() + UserDataFile2;
    // The folder must exist first, because the database and its temporary file are both made
    // inside it.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    auto proc = OpenOrCreateDatabase(pools, fileName, 3, UserDatabaseScripts()).proc;
    WriteDebug(QStringLiteral("User database: ") + fileName);
    return proc;
}

}  // namespace

std::shared_ptr<IZORDatabaseProc> NewDatabaseProc()
{
    return std::make_shared<TDataProcDM>();
}

std::shared_ptr<IZORDatabaseProc> TZorDatabaseProcPools::GetDatabaseProc(const QString& fileName, int sessionCount)
{
    const auto procs = FProcs.Lock();
    for (const auto& proc : *procs) {
        // A match returns with its pool as it is: asking for 5 connections on a file registered
        // with 3 leaves 3.
        if (proc->GetDatabaseName().compare(fileName, Qt::CaseInsensitive) == 0)
            return proc;
    }
    auto proc = NewDatabaseProc();
    // The file name has to be set before SetSessionCount, which opens the connections on it.
    proc->ConnectDataBase(fileName);
    proc->SetSessionCount(sessionCount);
    procs->push_back(proc);
    return proc;
}

std::shared_ptr<IZORDatabaseProc> TZorDatabaseProcPools::CreateDatabaseProc(const QString& fileName, int sessionCount)
{
    auto proc = NewDatabaseProc();
    proc->CreateDataBase(fileName);
    proc->SetSessionCount(sessionCount);
    // Added last, so that a throw from either step above leaves no entry in the registry.
    FProcs.Add(proc);
    return proc;
}

void TZorDatabaseProcPools::UnRegisterDatabaseProc(const std::shared_ptr<IZORDatabaseProc>& proc)
{
    FProcs.Remove(proc);
}

void SetDataProcMessageBox(TDataProcMessageBox show)
{
    std::lock_guard lock(messageBoxLock);
    messageBox = std::move(show);
}

void DataProcDmInit()
{
    auto pools = std::make_shared<TZorDatabaseProcPools>();
    ZorDatabaseProcPools.set(pools);
    try {
        // The registry is passed directly, so the opening does not depend on reading the global
        // back.
        UserDataServices.set(openUserDatabase(*pools));
    } catch (const std::exception& error) {
        WriteDebug(QString::fromStdString(error.what()));
        showMessage(UserDataFile2 + QStringLiteral("写入权限不够!"), QStringLiteral("提示"));
        UserDataServices.reset();
    }
}

void DataProcDmFinal()
{
    ZorDatabaseProcPools.reset();
    UserDataServices.reset();
}

}  // namespace ZorPlugInterface
