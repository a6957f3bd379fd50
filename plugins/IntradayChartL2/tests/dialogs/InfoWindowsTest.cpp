// The read-only information windows: the indicator notes.
#include "IntradayChartL2/dialogs/TechInfoDlg.h"
#include "ZorControl/general/richedit/ZorRichEditUnit.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace IntradayChartL2;

TEST(TechInfoTest, NotesLoadAsTextAndAMissingFileIsAnError)
{
    QTemporaryDir folder;
    QFile notes(folder.filePath(QStringLiteral("DDX.rtf")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("{\\rtf1 line\\par}");
    // Closing flushes the buffered bytes to disk, so that LoadNotes reads the complete text when
    // it opens the file by name.
    notes.close();
    TFrmInfo window;
    QString error;
    ASSERT_TRUE(window.LoadNotes(notes.fileName(), &error));
    EXPECT_EQ(window.RzRichEdit->toPlainText(), QStringLiteral("line\n\n"));
    // A failed load must report both ways: a false result and a message in error for the caller to
    // show.
    EXPECT_FALSE(window.LoadNotes(folder.filePath(QStringLiteral("none.rtf")), &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
