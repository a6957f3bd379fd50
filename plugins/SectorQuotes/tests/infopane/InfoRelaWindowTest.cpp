// The related-information window as the information pane opens it: the text
// of an item from the work data folder's copy of its file, else downloaded.
#include "SectorQuotes/infopane/InfoRelaWindow.h"

#include "infopane/InfoPaneFakes.h"
#include "RelaInfoPackets.h"

#include "GraphKit/newsgrids/InfoRelaWindow.h"
#include "ZorControl/general/richedit/ZorRichEditUnit.h"

#include "QplFixture.h"
#include "ThemeFakes.h"

#include "ZorCommandKey/HqCommandType.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>

namespace {

using namespace SectorQuotes;
using namespace infopanetest;
using namespace qpltest;
using namespace ZorCommandKey;

const QString RelaItemPath = QStringLiteral("KTLV\\GLZX\\股票\\600000\\公告\\G1.dat");

// The fixture's server answers FILE requests with the bytes in served, or with GFE_NoFile while
// served is empty. A test therefore sets served before it opens the window and leaves it empty to
// play a missing file.
class InfoRelaWindowTest : public QplFixture {
protected:
    void SetUp() override
    {
        QplFixture::SetUp();
        // The handler reads served when a request arrives, not when it is installed, so a test
        // body can still set it after SetUp.
        server_.setHandler([this](FakeServer& server, const Received& request) {
            if (request.frame.service != u"FILE")
                return;
            qpl::TDFieldSet answer;
            if (served.isEmpty()) {
                answer.AddUInt32(u"ErrCode"_qs, GFE_NoFile);
            } else {
                answer.AddUInt32(u"ErrCode"_qs, GFE_NoError);
                // The packet goes out as it is, so the answer has to mark it as not compressed.
                answer.AddUInt32(u"Compressed"_qs, 0);
                answer.AddBytes(u"Data"_qs, served);
            }
            server.reply(request, answer);
        });
    }
    int FileRequests() const
    {
        int count = 0;
        for (const Received& received : server_.received())
            count += received.frame.service == u"FILE";
        return count;
    }
    QString Content(GraphKit::TfmInfoRela& window) const { return window.RxREContent->toPlainText(); }

    InfoServices services;
    QByteArray served;
    TInfoRelaItem item{QStringLiteral("公告"), QStringLiteral("年报"), QStringLiteral("交易所"),
                       QStringLiteral("2024-06-05"), RelaItemPath};
};

// The local and the server text differ, so the text shown tells which source was used. It is read
// straight after construction, without a wait, because a local copy must not depend on the event
// loop.
TEST_F(InfoRelaWindowTest, ALocalCopyIsShownAtOnceAndNothingIsDownloaded)
{
    WriteBelow(services.work.path(), RelaItemPath, RelaInfoContentPacket(QStringLiteral("本地全文")));
    served = RelaInfoContentPacket(QStringLiteral("服务器全文"));
    const auto window = NewInfoRelaWindow(item);
    EXPECT_EQ(Content(*window), QStringLiteral("本地全文"));
    EXPECT_EQ(window->FileName(), RelaItemPath);
    // Gives a request that was only queued the chance to reach the server before the count is
    // taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(FileRequests(), 0);
}

TEST_F(InfoRelaWindowTest, WithoutALocalCopyTheDownloadedTextIsShownWhenItArrives)
{
    served = RelaInfoContentPacket(QStringLiteral("服务器全文"));
    const auto window = NewInfoRelaWindow(item);
    EXPECT_TRUE(waitUntil([&] { return Content(*window) == QStringLiteral("服务器全文"); }));
    EXPECT_EQ(FileRequests(), 1);
}

// Nothing is put into served, so the server answers with GFE_NoFile and the failure text takes the
// place of the content.
TEST_F(InfoRelaWindowTest, AFileThatDoesNotArriveShowsTheFailure)
{
    const auto window = NewInfoRelaWindow(item);
    EXPECT_TRUE(waitUntil([&] { return Content(*window) == QStringLiteral("文件下载失败。"); }));
}

// The item's path lies in the work folder by its text, but its last folder is a link to a
// directory elsewhere that holds a readable G1.dat. Seeing the server's text proves that the link
// was not followed.
TEST_F(InfoRelaWindowTest, ALinkOutOfTheWorkFolderIsNoLocalCopy)
{
    QTemporaryDir outside;
    WriteBelow(outside.path(), QStringLiteral("G1.dat"), RelaInfoContentPacket(QStringLiteral("外部")));
    // Only the parent is created: the link needs an existing parent and cannot be made where its
    // own name is already taken.
    QDir().mkpath(services.work.filePath(QStringLiteral("KTLV/GLZX/股票/600000")));
    QFile::link(outside.path(), services.work.filePath(QStringLiteral("KTLV/GLZX/股票/600000/公告")));
    served = RelaInfoContentPacket(QStringLiteral("服务器全文"));
    const auto window = NewInfoRelaWindow(item);
    EXPECT_TRUE(waitUntil([&] { return Content(*window) == QStringLiteral("服务器全文"); }));
}

TEST_F(InfoRelaWindowTest, TheThemesTitlePictureLiesBehindTheTitle)
{
    auto theme = std::make_shared<themefakes::FakeTheme>();
    theme->images->sizes.insert(QStringLiteral("Jr_BgTitle"), QSize(10, 10));
    palettehub::ColorThemeServices.set(theme);
    // Without a file name the window has no text to fetch, which keeps the server out of the test.
    item.FileName.clear();
    const auto window = NewInfoRelaWindow(item);
    // The theme is global, so it is dropped before the checks, where a failure could no longer
    // leave it to other tests. The picture must have been taken during construction.
    palettehub::ColorThemeServices.reset();
    EXPECT_EQ(theme->images->requested, QStringList({QStringLiteral("Jr_BgTitle")}));
    EXPECT_FALSE(window->imgTil->pixmap().isNull());
    EXPECT_EQ(window->imgTil->geometry(), window->Pnl_Title->rect());
}

TEST_F(InfoRelaWindowTest, ShowingLaysOutTitleSourceAndTime)
{
    item.Title = QString(200, QChar(u'题'));
    item.Source.clear();
    item.Date.clear();
    item.FileName.clear();
    const auto window = NewInfoRelaWindow(item);
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("公告"));
    // Even a title of 200 characters gets the height of two lines plus 10: with a font height of
    // 20 the panel is 50 high.
    EXPECT_EQ(window->Pnl_Title->height(), 2 * QFontMetrics(window->LabTil->font()).height() + 10);
    EXPECT_EQ(window->Lbl_Info->text(), QStringLiteral("来源：      时间："));
    EXPECT_EQ(FileRequests(), 0);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &escape);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
