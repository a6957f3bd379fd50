#pragma once

#include <QString>
#include <QStringList>

namespace IntradayChartL2 {

// The entries of section "DefineModuleList" of a user-module file, as "name=value".
QStringList ReadDefineModuleList(const QString& file);
// The user's modules: "DefineModule_New.ini" of the work configuration folder.
QStringList ReadUserDefineModules();

}  // namespace IntradayChartL2
