/*
 * Checks that both readers refuse a named pipe standing where a file is expected, since opening
 * one to read can block until a writer comes.
 */
#include "TestFiles.h"

#include "QuoteStore/shapes/detail/TextLines.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace QuoteStore;

namespace {

TEST(TextLinesTest, APipeInPlaceOfAFileIsRefusedWithoutWaiting)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Shape/List.txt"));
    testsupport::makePipe(path);
    EXPECT_FALSE(ReadSmallFile(path));
    EXPECT_FALSE(ReadTextLines(path));
}

}  // namespace
