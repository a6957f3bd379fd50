#pragma once

#include "ZorShare100_export.h"

#include <QString>

namespace ZorShare100 {

// The pinyin initials of a security's short name (浦发银行 -> "PFYH"), the key
// users type to find it: upper-case letters, at most 10 of them after an
// optional "S*ST" prefix. ASCII letters, digits and ( ) / - pass unchanged.
ZORSHARE100_EXPORT QString GetPinyin(const QString& name);

}  // namespace ZorShare100
