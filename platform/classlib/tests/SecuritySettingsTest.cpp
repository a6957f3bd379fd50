/*
 * Checks how settings are read from the file at securitySettingsPath and when the defaults apply.
 * Both tests use that one path, so each removes the file first and again at its end.
 */
#include "classlib/SecuritySettings.h"

#include "classlib/Paths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace classlib;

TEST(SecuritySettings, ShippedDefaultUntilConfigured)
{
    QFile::remove(securitySettingsPath());
    EXPECT_EQ(securitySetting("ScramblerKey", "BlueGate"), "BlueGate");

    ASSERT_TRUE(QDir().mkpath(zorSoftFolder()));
    QFile file(securitySettingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Keys]\nScramblerKey=OtherKey\nEmpty=\n");
    // Closing flushes the buffered text, so that the lookups that follow can read it.
    file.close();
    // Keys are found whatever their letter case, and a key with an empty value counts as not
    // configured.
    EXPECT_EQ(securitySetting("scramblerkey", "BlueGate"), "OtherKey");
    EXPECT_EQ(securitySetting("Empty", "Default"), "Default");
    QFile::remove(securitySettingsPath());
}

TEST(SecuritySettings, InflationLimitsInMiBWithGenerousDefaults)
{
    // 64 bits wide because 2048 * MiB is 2^31, one more than a 32-bit int holds.
    constexpr qint64 MiB = 1024 * 1024;
    QFile::remove(securitySettingsPath());
    const InflationLimits defaults = inflationLimits();
    EXPECT_EQ(defaults.streamBytes, 256 * MiB);
    EXPECT_EQ(defaults.entryBytes, 512 * MiB);
    EXPECT_EQ(defaults.archiveBytes, 2048 * MiB);
    EXPECT_EQ(defaults.textBytes, 64 * MiB);

    ASSERT_TRUE(QDir().mkpath(zorSoftFolder()));
    QFile file(securitySettingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The 0 for entries must fall back to 512 MiB, while 4096 shows that a limit may be raised
    // above its default of 2048.
    file.write("[Limits]\nMaxInflatedStreamMiB=1\nMaxInflatedEntryMiB=0\nMaxInflatedArchiveMiB=4096\n"
               "MaxInflatedTextMiB=2\n");
    file.close();
    const InflationLimits configured = inflationLimits();
    EXPECT_EQ(configured.streamBytes, 1 * MiB);
    EXPECT_EQ(configured.entryBytes, 512 * MiB) << "not positive: the default";
    EXPECT_EQ(configured.archiveBytes, 4096 * MiB);
    EXPECT_EQ(configured.textBytes, 2 * MiB);
    QFile::remove(securitySettingsPath());
}
