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
    file.close();
    EXPECT_EQ(securitySetting("scramblerkey", "BlueGate"), "OtherKey");
    EXPECT_EQ(securitySetting("Empty", "Default"), "Default");
    QFile::remove(securitySettingsPath());
}
