#pragma once

#include "classlib/IniFile.h"
#include "classlib/Paths.h"
#include "classlib/SecuritySettings.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace testsupport {

inline constexpr qint64 MiB = 1024 * 1024;

// Sets keys of the security settings' [Limits] section, in MiB, for the life
// of the object; each test program has a data root of its own.
class InflationCaps {
public:
    InflationCaps(std::initializer_list<std::pair<QString, int>> capsInMiB)
    {
        QDir().mkpath(classlib::zorSoftFolder());
        classlib::IniFile settings(classlib::securitySettingsPath());
        for (const auto& [key, mebibytes] : capsInMiB)
            settings.writeInteger(QStringLiteral("Limits"), key, mebibytes);
        EXPECT_TRUE(settings.updateFile());
    }
    InflationCaps(const InflationCaps&) = delete;
    InflationCaps& operator=(const InflationCaps&) = delete;
    ~InflationCaps() { QFile::remove(classlib::securitySettingsPath()); }
};

}  // namespace testsupport
