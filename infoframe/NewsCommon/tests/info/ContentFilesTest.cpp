// Request keys and the server files they name.
#include "NewsCommon/info/ContentFiles.h"

#include <gtest/gtest.h>

namespace {

using namespace NewsCommon;

// The separator is a comma in a key and a backslash in a server path. 分红,000001,2009-12-31 gains
// the GGJJ folder in front and .dat behind, and each of its commas becomes one folder level.
TEST(ContentFilesTest, AKeyNamesItsServerFileAndComesBackFromIt)
{
    // Each row is checked in both directions, so the two functions must stay exact inverses for
    // these keys.
    const struct {
        QString key;
        QString serverFile;
    } cases[] = {
        {QStringLiteral("股票基本信息,600000"), QStringLiteral("GGJJ\\股票基本信息\\600000.dat")},
        {QStringLiteral("基金基本信息,510050"), QStringLiteral("GGJJ\\基金基本信息\\510050.dat")},
        {QStringLiteral("新会计制度报表清单,600000,3"),
         QStringLiteral("GGJJ\\新会计制度报表清单\\600000\\3.dat")},
        {QStringLiteral("分红,000001,2009-12-31"), QStringLiteral("GGJJ\\分红\\000001\\2009-12-31.dat")},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(ContentServerFile(entry.key), entry.serverFile) << entry.key.toStdString();
        EXPECT_EQ(ContentKeyOf(entry.serverFile), entry.key) << entry.key.toStdString();
    }
    // A second argument replaces the GGJJ folder, and it brings its own closing backslash.
    EXPECT_EQ(ContentServerFile(QStringLiteral("XWDT,600000"), u"QMX\\GGPC\\"),
              QStringLiteral("QMX\\GGPC\\XWDT\\600000.dat"));
    // On the way back the folder and the ending match in any case, while the key keeps the
    // spelling found in the path.
    EXPECT_EQ(ContentKeyOf(QStringLiteral("qmx\\ggpc\\XWDT\\600000.DAT"), u"QMX\\GGPC\\"),
              QStringLiteral("XWDT,600000"));
}

// Parts from outside input never change where a path leads.
TEST(ContentFilesTest, KeysWithPartsThatAreNoPlainPathComponentsAreRefused)
{
    // The refused parts are empty ones, dots, either kind of slash, a blank and a drive colon. One
    // bad part refuses the whole key.
    const QString refused[] = {
        QString(),
        QStringLiteral("股票基本信息,.."),
        QStringLiteral("股票基本信息,..\\..\\Config"),
        QStringLiteral("股票基本信息,../x"),
        QStringLiteral("股票基本信息,/etc/passwd"),
        QStringLiteral("股票基本信息,,600000"),
        QStringLiteral("股票基本信息,600000,"),
        QStringLiteral("股票基本信息,."),
        QStringLiteral("股票基本信息,600 000"),
        QStringLiteral("C:,600000"),
    };
    for (const QString& key : refused)
        EXPECT_EQ(ContentServerFile(key), std::nullopt) << key.toStdString();
    // A path gives no key when it lies in another folder, has another ending, has an empty name,
    // climbs with dots or lacks the folder level.
    const QString foreign[] = {
        QStringLiteral("KTLV\\XWZX\\list.dat"),
        QStringLiteral("GGJJ\\股票基本信息\\600000.txt"),
        QStringLiteral("GGJJ\\.dat"),
        QStringLiteral("GGJJ\\..\\Config\\x.dat"),
        QStringLiteral("GGJJ.dat"),
    };
    for (const QString& serverFile : foreign)
        EXPECT_EQ(ContentKeyOf(serverFile), std::nullopt) << serverFile.toStdString();
}

}  // namespace
