#pragma once

#include "qpl/FieldSet.h"

#include <QStringList>

namespace quotestoretest {

// The names of the fields, in their order.
inline QStringList FieldNames(const qpl::TDFieldSet& fields)
{
    QStringList names;
    for (const qpl::Field& field : fields.fields())
        names << field.name;
    return names;
}

}  // namespace quotestoretest
