#pragma once

#include "NewsCommon_export.h"

#include <QString>

// The files and folders of the information plug-ins below the work data
// folder, as local paths. Each is empty while the work data folder is unknown.
namespace NewsCommon {

// "Plugin\WeirInfo\", made when missing; ends with '/'.
NEWSCOMMON_EXPORT QString WeirInfoPath();
// "Plugin\WeirInfo\WeirInfo.ini".
NEWSCOMMON_EXPORT QString ConfigFile();
// "Plugin\WeirInfo\UserConfig.ini": the last navigation node of each frame kind.
NEWSCOMMON_EXPORT QString UserConfigFile();
// "Plugin\WeirInfo\CnFields.ini": the Chinese captions of data fields.
NEWSCOMMON_EXPORT QString CnFile();
// "Plugin\WeirInfo\XML\", made when missing; ends with '/'.
NEWSCOMMON_EXPORT QString InfoXmlPath();
// InfoXmlPath() + "Info.Xml".
NEWSCOMMON_EXPORT QString InfoXmlFile();
// "Config\Config.ini".
NEWSCOMMON_EXPORT QString ConfigFilesys();

}  // namespace NewsCommon
