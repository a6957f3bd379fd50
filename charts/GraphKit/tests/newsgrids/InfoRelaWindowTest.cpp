/*
 * Feeds news packets to the detail window and to the function that extracts the article text, from
 * a local file or a stream. Files live in a temporary folder that is removed with the fixture.
 */
#include "GraphKit/newsgrids/InfoRelaWindow.h"

#include "RelaInfoPackets.h"

#include "ZorControl/general/richedit/ZorRichEditUnit.h"

#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace GraphKit {
namespace {

class InfoRelaWindowTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
};

TEST_F(InfoRelaWindowTest, TheArticleIsTheFirstRecordsContentFromFileOrStream)
{
    const QString local = folder.filePath(QStringLiteral("news.dat"));
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RelaInfoContentPacket(QStringLiteral("从文件")));
    // Closing flushes the packet to disk before it is read back.
    file.close();
    EXPECT_EQ(InfoDetailArticle(local, std::nullopt), QStringLiteral("从文件"));
    // A given stream wins over the readable file, and a broken one shows the failure text instead
    // of falling back to the file.
    EXPECT_EQ(InfoDetailArticle(local, RelaInfoContentPacket(QStringLiteral("从流"))), QStringLiteral("从流"));
    EXPECT_EQ(InfoDetailArticle(local, QByteArray("broken")), QStringLiteral("文件下载失败。"));
}

// The stream alone is not enough: its packet is valid, but the missing local file still counts as
// a failure.
TEST_F(InfoRelaWindowTest, AStreamWithoutALocalFileShowsTheFailure)
{
    TfmInfoRela window({.IsStream = true});
    window.CtrlReciveFile(folder.filePath(QStringLiteral("none.dat")), RelaInfoContentPacket(QStringLiteral("x")));
    EXPECT_EQ(window.RxREContent->toPlainText(), QStringLiteral("文件下载失败。"));
}

TEST_F(InfoRelaWindowTest, ATitleWiderThanTheBandDoublesItsHeight)
{
    TfmInfoRela window({.IsStream = true});
    window.SetCurTitle(QString(200, QChar(u'题')));
    window.SetCurSource(QStringLiteral("交易所"));
    window.SetCurDate(QStringLiteral("2024-06-05"));
    window.show();
    EXPECT_EQ(window.Pnl_Title->height(), 2 * QFontMetrics(window.LabTil->font()).height() + 10);
    EXPECT_EQ(window.Lbl_Info->text(), QStringLiteral("来源：交易所      时间：2024-06-05"));
}

}  // namespace
}  // namespace GraphKit
