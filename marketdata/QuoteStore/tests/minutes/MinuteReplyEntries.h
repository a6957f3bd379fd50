#pragma once

#include "qpl/FieldSet.h"

namespace quotestoretest {

// An index minute of a reply whose every number is level.
inline qpl::TDFieldSet IndexMinute(double level)
{
    qpl::TDFieldSet entry;
    for (const char* name : {"Price", "NPrice", "Volume", "Amount", "UpCount", "DownCount"})
        entry.AddDecimal(QString::fromLatin1(name), level);
    return entry;
}

}  // namespace quotestoretest
