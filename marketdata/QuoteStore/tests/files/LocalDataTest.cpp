/*
 * Runs TLocalData against a temporary folder registered as the work path, so what it creates can
 * be inspected on disk. CheckPaths builds the fixed folder tree and must be repeatable without
 * touching files already there, while CheckPath makes a single nested path and reports failure.
 * Constructing a TLocalData also changes the current directory of the whole process, which
 * outlives the object.
 */
#include "ServiceFakes.h"

#include "QuoteStore/files/LocalData.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace QuoteStore;

namespace {

class LocalDataTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder.path())};

    // Keeps the order of LocalFolders(), so comparing the two lists for equality proves that no
    // folder is missing. The names use backslashes, which are turned into slashes before the disk
    // is asked.
    QStringList subfolders() const
    {
        QStringList found;
        QDir root(folder.path());
        for (const QString& relative : TLocalData::LocalFolders()) {
            if (QFileInfo(root.filePath(QString(relative).replace(u'\\', u'/'))).isDir())
                found << relative;
        }
        return found;
    }
};

TEST_F(LocalDataTest, CheckPathsCreatesTheWholeTreeOnAFreshFolder)
{
    ASSERT_EQ(TLocalData::LocalFolders().size(), 17);
    TLocalData::CheckPaths();
    EXPECT_EQ(subfolders(), TLocalData::LocalFolders());
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("Level2/ParaMoney/Five/Sz"))).isDir());
}

TEST_F(LocalDataTest, CheckPathsLeavesAnExistingTreeAndItsFilesAlone)
{
    TLocalData::CheckPaths();
    const QString kept = folder.filePath(QStringLiteral("SecuData/Old/Sz/000001.Dat"));
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    TLocalData::CheckPaths();
    EXPECT_EQ(subfolders(), TLocalData::LocalFolders());
    EXPECT_EQ(QFileInfo(kept).size(), 1);
}

TEST_F(LocalDataTest, CheckPathReportsAFolderItCannotMake)
{
    // A plain file stands where a parent folder would be needed, so nothing can be created below
    // it.
    const QString blocker = folder.filePath(QStringLiteral("plain"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(TLocalData::CheckPath(blocker + QStringLiteral("/below")));
    EXPECT_TRUE(TLocalData::CheckPath(folder.filePath(QStringLiteral("a/b/c"))));
}

TEST_F(LocalDataTest, CreationMakesTheWorkFolderTheCurrentDirectory)
{
    const QString before = QDir::currentPath();
    const TLocalData local;
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(folder.path()).canonicalPath());
    EXPECT_TRUE(local.WorkFolder().endsWith(u'/'));
    // The temporary folder is deleted after the test, so the process must not be left standing in
    // it.
    QDir::setCurrent(before);
}

}  // namespace
