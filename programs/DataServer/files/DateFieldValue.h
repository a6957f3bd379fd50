#pragma once

#include "classlib/DataFields.h"

#include <QDate>
#include <QVariant>

namespace dataserver {

// The stored value of a DateTime field that holds a day: its midnight, China time.
inline QVariant dateFieldValue(QDate day)
{
    return classlib::storedValue({QString(), classlib::FieldType::DateTime}, day);
}

}  // namespace dataserver
