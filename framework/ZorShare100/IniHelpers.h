#pragma once

#include "ZorShare100_export.h"

#include <QDateTime>
#include <QString>

// One-shot access to ini files: every call opens the file, reads or writes one
// value and closes it again; a write is saved at once (std::runtime_error when
// it cannot be). A missing file, section or key reads as the default.
namespace ZorShare100 {

ZORSHARE100_EXPORT QString ReadIniStr(const QString& fileName, const QString& section, const QString& ident,
                                      const QString& defaultValue);
ZORSHARE100_EXPORT void WriteIniStr(const QString& fileName, const QString& section, const QString& ident,
                                    const QString& value);
ZORSHARE100_EXPORT int ReadIniInt(const QString& fileName, const QString& section, const QString& ident,
                                  int defaultValue);
ZORSHARE100_EXPORT void WriteIniInt(const QString& fileName, const QString& section, const QString& ident,
                                    int value);
// A China-time value written as "yyyy-mm-dd", optionally followed by a blank
// and "hh:mm" or "hh:mm:ss"; the default when the text is no such date.
ZORSHARE100_EXPORT QDateTime ReadIniDTime(const QString& fileName, const QString& section, const QString& ident,
                                          const QDateTime& defaultValue);

}  // namespace ZorShare100
