/*
 * Builds the plug-ins' file and folder paths from the work data folder, which is asked for at each
 * call, so a folder that becomes known later is picked up. The file getters only compose a name;
 * the two folder getters also create the folder.
 */
#include "NewsCommon/share/InfoPaths.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/Paths.h"

#include <QDir>

namespace NewsCommon {
namespace {

// The Windows-style path below the work data folder.
QString workDataFile(const QString& relative)
{
    // An unknown folder yields an empty path, not one relative to the current directory. Folder
    // and relative part are joined without adding a separator.
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    const QString folder = paths ? paths->GetSysWorkDataPath() : QString();
    return folder.isEmpty() ? QString() : classlib::localPath(folder + relative);
}

QString madeFolder(const QString& relative)
{
    QString folder = workDataFile(relative);
    if (folder.isEmpty())
        return folder;
    // Missing parent folders are made too, and an existing folder is no error.
    QDir().mkpath(folder);
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

}  // namespace

QString WeirInfoPath()
{
    return madeFolder(QStringLiteral("Plugin\\WeirInfo\\"));
}

QString ConfigFile()
{
    return workDataFile(QStringLiteral("Plugin\\WeirInfo\\WeirInfo.ini"));
}

QString UserConfigFile()
{
    return workDataFile(QStringLiteral("Plugin\\WeirInfo\\UserConfig.ini"));
}

QString CnFile()
{
    return workDataFile(QStringLiteral("Plugin\\WeirInfo\\CnFields.ini"));
}

QString InfoXmlPath()
{
    return madeFolder(QStringLiteral("Plugin\\WeirInfo\\XML\\"));
}

QString InfoXmlFile()
{
    // Asking for the file therefore also creates its folder.
    const QString folder = InfoXmlPath();
    return folder.isEmpty() ? folder : classlib::localPath(folder + QStringLiteral("Info.Xml"));
}

QString ConfigFilesys()
{
    return workDataFile(QStringLiteral("Config\\Config.ini"));
}

}  // namespace NewsCommon
