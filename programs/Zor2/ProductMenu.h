#pragma once

#include "host_export.h"

#include <QString>
#include <QStringList>

namespace palettehub {
class IPlugInParamServices;
}
namespace ZorPlugInterface {
class IAddressServices;
}

namespace host {

// The product's main menu in the system parameter store: the menu template
// the login loads (blob "主系统"/"菜单模板", a menu data packet) and the lists
// of theme files whose sets the parameter service loads (memos "配色皮肤文件表"
// and "字体文件表", comma texts).

// Gives the store what it lacks of the three: the template from the file
// (the shipped Config/MenuTemplate.dat of the system folder), and the shipped
// colour and font sets as the lists. A stored value is never replaced; a
// template file that is missing, larger than MostTemplateBytes or no data
// packet installs no template. Answers the names installed.
inline constexpr qint64 MostTemplateBytes = 1024 * 1024;
HOST_EXPORT QStringList InstallProductMenu(palettehub::IPlugInParamServices& params, const QString& templateFile);

// The template's entries name their addresses; this gives each entry the
// number its address has in this run (the names' numbers are the run's own).
// The numbered template is not saved for its own sake.
HOST_EXPORT void NumberMenuTemplate(palettehub::IPlugInParamServices& params,
                                    ZorPlugInterface::IAddressServices& addresses);

}  // namespace host
