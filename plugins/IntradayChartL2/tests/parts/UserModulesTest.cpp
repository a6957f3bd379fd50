// The user's module list read from a user-module file.
#include "IntradayChartL2/parts/UserModules.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(DefineModuleListTest, ReadsTheSectionInFileOrder)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("DefineModule_New.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The key b stands before a to show that the lines are not sorted, and [Other] shows that
    // reading stops at the next section.
    file.write(QStringLiteral("[DefineModuleList]\nb=2\na=1\n[Other]\nc=3\n").toUtf8());
    file.close();
    EXPECT_EQ(IntradayChartL2::ReadDefineModuleList(path), (QStringList{"b=2", "a=1"}));
    // A file that does not exist gives an empty list.
    EXPECT_TRUE(IntradayChartL2::ReadDefineModuleList(folder.filePath(QStringLiteral("none.ini"))).isEmpty());
}

}  // namespace
