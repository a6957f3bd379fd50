#pragma once

#include "classlib_export.h"

#include <QString>
#include <QtGlobal>

// <ZorSoft folder>/Security.ini: what the administrator may change about the
// terminal's security.
namespace classlib {

// The keys and pass phrases the terminal ships with can be replaced in section
// [Keys]. Answers the configured value of `name`, or the shipped default when
// none is set.
CLASSLIB_EXPORT QString securitySetting(const QString& name, const QString& shippedDefault);

// Caps on how much the decoders of outside bytes inflate to, so that a small
// hostile file can neither exhaust the memory nor fill the disk. Section
// [Limits], in MiB; a missing, unreadable or non-positive value means the
// default:
//   MaxInflatedStreamMiB   one compressed stream, a .suc4 table included,   256
//                          or a zip entry inflated into memory
//   MaxInflatedEntryMiB    one entry of a zip archive                       512
//   MaxInflatedArchiveMiB  all entries that one extraction writes          2048
//   MaxInflatedTextMiB     one compressed text of the information pages      64
// The values are read afresh on every call.
struct InflationLimits {
    qint64 streamBytes;
    qint64 entryBytes;
    qint64 archiveBytes;
    qint64 textBytes;
};
CLASSLIB_EXPORT InflationLimits inflationLimits();

CLASSLIB_EXPORT QString securitySettingsPath();

}  // namespace classlib
