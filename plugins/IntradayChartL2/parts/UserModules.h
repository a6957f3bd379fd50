#pragma once

#include "IntradayChartL2_export.h"

#include <QString>
#include <QStringList>

namespace IntradayChartL2 {

// The entries of section "DefineModuleList" of a user-module file, as "name=value".
INTRADAYCHARTL2_EXPORT QStringList ReadDefineModuleList(const QString& file);
// The user's modules: "DefineModule_New.ini" of the work configuration folder.
INTRADAYCHARTL2_EXPORT QStringList ReadUserDefineModules();

}  // namespace IntradayChartL2
