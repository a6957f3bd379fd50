#pragma once

#include "ZorShare100_export.h"

#include <QString>

namespace ZorShare100 {

// An address as it may be written to a log: the values of the parameters
// access_token, ticket, key, password and disk_sn (names in any letter case,
// each after the start, '?', '&', ';' or '#', as a page hands a token back
// in the fragment) become "***"; empty values and everything else stay as
// they are.
ZORSHARE100_EXPORT QString RedactUrlSecrets(const QString& url);

}  // namespace ZorShare100
