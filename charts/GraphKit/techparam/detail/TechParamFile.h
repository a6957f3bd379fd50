#pragma once

#include "GraphKit/techparam/TechParamData.h"
#include "GraphKit_export.h"

#include <QByteArray>

// The parameter file "DifinePara.dat", little-endian: the entry count; per
// entry its value and label counts (8 bytes); per entry its name, full name
// and coordinate attribute as short strings of 8, 16 and 4 GBK bytes (31
// bytes); then every entry's value items (16 bytes each), then every entry's
// labels (18 bytes each).
namespace GraphKit::detail {

GRAPHKIT_EXPORT QByteArray TechParamFileBytes(const TTechParamSet& set);

}  // namespace GraphKit::detail
