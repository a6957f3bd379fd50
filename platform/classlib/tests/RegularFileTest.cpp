/*
 * Checks that openRegularFile and readRegularFile accept regular files, also through a link, and
 * refuse pipes, folders, devices and missing files. The second also takes a size bound.
 */
#include "TestFiles.h"

#include "classlib/RegularFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace classlib {
namespace {

TEST(RegularFileTest, OnlyARegularFileIsOpened)
{
    QTemporaryDir folder;
    const QString regular = folder.filePath(QStringLiteral("data.txt"));
    testsupport::writeFile(regular, "data");
    const QString link = folder.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(regular, link));
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    testsupport::makePipe(pipe);

    // The link counts as what it leads to, so both paths give the same contents.
    for (const QString& path : {regular, link}) {
        QFile file(path);
        ASSERT_TRUE(openRegularFile(file)) << path.toStdString();
        EXPECT_EQ(file.readAll(), "data");
    }
    // An ordinary open of a pipe for reading can wait forever for a writer, and /dev/zero has no
    // end, so these must be turned down rather than read.
    for (const QString& path : {pipe, folder.path(), QStringLiteral("/dev/zero"), folder.filePath(QStringLiteral("none"))}) {
        QFile file(path);
        EXPECT_FALSE(openRegularFile(file)) << path.toStdString();
        EXPECT_FALSE(file.isOpen()) << path.toStdString();
    }
}

TEST(RegularFileTest, ReadsARegularFileOfAtMostTheBoundWhole)
{
    QTemporaryDir folder;
    const QString regular = folder.filePath(QStringLiteral("data.txt"));
    testsupport::writeFile(regular, "data");
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    testsupport::makePipe(pipe);

    // The bound is inclusive: four bytes pass with 4, and with 3 nothing is returned rather than
    // the first three.
    EXPECT_EQ(readRegularFile(regular, 4), QByteArray("data"));
    EXPECT_EQ(readRegularFile(regular, 3), std::nullopt);
    for (const QString& path : {pipe, folder.path(), QStringLiteral("/dev/zero"), folder.filePath(QStringLiteral("none"))})
        EXPECT_EQ(readRegularFile(path, 1 << 20), std::nullopt) << path.toStdString();
}

}  // namespace
}  // namespace classlib
