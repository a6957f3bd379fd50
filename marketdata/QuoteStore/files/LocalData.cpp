/*
 * Finds the work data folder, makes it the process's current directory and creates the tree of
 * data folders below it. A TLocalData keeps the folder it found when it was constructed, while
 * CheckPaths asks the path service again on each call.
 */
#include "QuoteStore/files/LocalData.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorShare100/Folders.h"

#include "classlib/Paths.h"

#include <QDir>

namespace QuoteStore {

QString WorkDataFolder()
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    // The service may not be assigned yet; callers get an empty string then.
    if (!paths)
        return {};
    QString folder = paths->GetSysWorkDataPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

TLocalData::TLocalData() : FWorkFolder(WorkDataFolder())
{
    // Without a known folder the current directory stays as it is.
    if (!FWorkFolder.isEmpty())
        QDir::setCurrent(FWorkFolder);
}

void TLocalData::ChangeDefaultPath()
{
    QDir::setCurrent(ZorShare100::AppPath());
}

const QStringList& TLocalData::LocalFolders()
{
    // Entries are relative and use backslashes; CheckPaths joins them to the root and passes the
    // result through localPath before use.
    static const QStringList folders{
        QStringLiteral("SecuData"),
        QStringLiteral("SecuData\\Grid"),
        QStringLiteral("SecuData\\Current"),
        QStringLiteral("SecuData\\Class"),
        QStringLiteral("SecuData\\RealTime\\Sz"),
        QStringLiteral("SecuData\\RealTime\\Sh"),
        QStringLiteral("SecuData\\Old\\Sz"),
        QStringLiteral("SecuData\\Old\\Sh"),
        QStringLiteral("SecuData\\Old\\Min\\Sz"),
        QStringLiteral("SecuData\\Old\\Min\\Sh"),
        QStringLiteral("SecuData\\Exchange\\Sz"),
        QStringLiteral("SecuData\\Exchange\\Sh"),
        QStringLiteral("SecuCode\\Def"),
        QStringLiteral("SecuData\\Exponent"),
        QStringLiteral("Config"),
        QStringLiteral("Level2\\ParaMoney\\Five\\Sh"),
        QStringLiteral("Level2\\ParaMoney\\Five\\Sz"),
    };
    return folders;
}

void TLocalData::CheckPaths()
{
    const QString root = WorkDataFolder();
    for (const QString& folder : LocalFolders())
        CheckPath(classlib::localPath(root + folder));
}

bool TLocalData::CheckPath(const QString& folder)
{
    // mkpath also creates missing parents, so a child does not depend on its parent's entry having
    // succeeded.
    return QDir(folder).exists() || QDir().mkpath(folder);
}

}  // namespace QuoteStore
