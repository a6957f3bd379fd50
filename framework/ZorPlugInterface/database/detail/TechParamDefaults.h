#pragma once

#include "ZorPlugInterface/database/SchemaScripts.h"

// The indicator parameter tables of the user database and their first rows:
// the factory set (MARKTYPE 0) and the same values as the user's set
// (MARKTYPE 1). The charts' README lists the values.
namespace ZorPlugInterface::detail {

TSchemaScript TechParamScript(int version);

}  // namespace ZorPlugInterface::detail
