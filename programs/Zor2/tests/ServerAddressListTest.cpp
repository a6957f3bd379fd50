#include "host/ServerAddressList.h"

#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ServerAddressListTest, NamesNumbersOfTheList)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("ServerAddressList.ini"));
    testsupport::writeFile(fileName, "[Names]\n1=主系统:产品号\n120=行情报价\nx=not a number\n7=\n");
    host::ServerAddressList list(fileName);
    EXPECT_EQ(list.GetNameByID(1), QStringLiteral("主系统:产品号"));
    EXPECT_EQ(list.GetNameByID(120), QStringLiteral("行情报价"));
    EXPECT_EQ(list.GetNameByID(7), QString());
    EXPECT_EQ(list.GetNameByID(2), QString());
}

TEST(ServerAddressListTest, WithoutAFileNothingIsNamed)
{
    host::ServerAddressList list(QString{});
    EXPECT_EQ(list.GetNameByID(1), QString());
}

// The demo account's product may download the ex-rights file: the shipped
// list names the parameter and the stand-in server grants it, so the K-line
// charts have ex-rights entries to adjust by.
TEST(ServerAddressListTest, TheDemoProductDownloadsTheExRightsFile)
{
    const QString shippedList = QFileInfo(QStringLiteral(ZOR2_PROGRAM)).dir().filePath(QStringLiteral("ServerAddressList.ini"));
    host::ServerAddressList list(shippedList);
    int id = 0;
    for (int candidate = 1; candidate < 1000 && id == 0; ++candidate)
        if (list.GetNameByID(candidate) == QStringLiteral("数据下载:下载权数据"))
            id = candidate;
    ASSERT_NE(id, 0) << shippedList.toStdString();
    const QSettings server(QStringLiteral(SHIPPED_SERVER_CONFIG), QSettings::IniFormat);
    EXPECT_EQ(server.value(QStringLiteral("Product Standard/Param.%1").arg(id)).toString(), QStringLiteral("1"));
}

}  // namespace
