#include "host/ServerAddressList.h"

#include "TestFiles.h"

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

}  // namespace
