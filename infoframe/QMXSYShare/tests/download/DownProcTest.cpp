// The report download window against a small local web server: both roads,
// the status apart from the progress, the checks, and a window that goes
// while its transfer runs.
#include "QMXSYShare/download/ReportFiles.h"
#include "QMXSYShare/download/YJBGDownProc.h"

#include "../QmxTestSupport.h"
#include "TestFiles.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace QMXSYShare;
using qmxtest::waitUntil;
using namespace std::chrono_literals;

// The body served and the content expected on disk, so a comparison shows that the file arrived
// whole.
const QByteArray Report = "%PDF-1.4 a research report";

// Surrounds each test with a work folder, a web server, a desktop recorder and a closer of message
// boxes. Members are destroyed in reverse order, so the folder and its log outlast the server and
// the recorders.
class DownProcTest : public ::testing::Test {
protected:
    DownProcTest()
    {
        // The server picks its port when it starts to listen, so the report address can be set
        // only now that web exists.
        work.setReportBase(web.base());
        web.serve(QStringLiteral("/YJBG/r1.pdf"), Report);
    }

    // A shown download window for the address, its local file as the callers name it.
    std::unique_ptr<TDownProc> window(const QString& url, const QString& localFile = {})
    {
        auto form = std::make_unique<TDownProc>();
        form->URL = url;
        form->FileName = localFile.isEmpty() ? ReportLocalFile(url) : localFile;
        form->show();
        return form;
    }
    QString reportFile(const QString& name) const { return work.path(QStringLiteral("YJBG/") + name); }
    // A folder that does not exist also gives an empty list. A temporary file left behind would be
    // listed, so comparing the whole list also proves that the rename took place.
    QStringList reportFolder() const { return QDir(work.path(QStringLiteral("YJBG"))).entryList(QDir::Files); }

    qmxtest::WorkFolder work;
    qmxtest::WebServer web;
    qmxtest::DesktopRecorder desktop;
    qmxtest::MessageBoxes boxes;
};

// A status report is no progress: connecting reports nothing of the bar, and
// a progress of 0 of 3 says nothing of the status.
TEST_F(DownProcTest, StatusAndProgressAreSeparateReports)
{
    TDownProc form;
    const struct {
        TDownloadStatus status;
        const char16_t* text;
    } statuses[] = {
        {TDownloadStatus::FindingResource, u"请稍候,正在查找资源"},
        {TDownloadStatus::Connecting, u"请稍候,正在连接资源"},
        {TDownloadStatus::BeginDownloadData, u"请稍候,开始下载资源"},
        {TDownloadStatus::DownloadingData, u"请稍候,正在加载数据"},
        {TDownloadStatus::EndDownloadData, u"下载资源完成"},
    };
    // 1 of 7 is a mark that no status report sets, so a status that touched the bar would show up
    // in the loop.
    form.OnProgress(nullptr, 1, 7);
    for (const auto& s : statuses) {
        form.OnStatus(nullptr, s.status);
        EXPECT_EQ(form.lbl1->text(), QString::fromUtf16(s.text));
        EXPECT_EQ(form.rzprgrsbr1->value(), 1);
        EXPECT_EQ(form.rzprgrsbr1->maximum(), 7);
    }
    form.OnStatus(nullptr, TDownloadStatus::Connecting);
    for (const qint64 total : {1, 3, 5}) {
        form.OnProgress(nullptr, 0, total);
        EXPECT_EQ(form.lbl1->text(), QStringLiteral("请稍候,正在连接资源"));
        EXPECT_EQ(form.rzprgrsbr1->value(), 0);
        EXPECT_EQ(form.rzprgrsbr1->maximum(), total);
    }
    // A transfer can report more than the announced total; the bar then stays at 200.
    form.OnProgress(nullptr, 300, 200);
    EXPECT_EQ(form.rzprgrsbr1->value(), 200);
}

TEST_F(DownProcTest, TheCallersBarStopsAtItsTotal)
{
    TDownProc form;
    // Closing marks the window as stopped. SetMaxValue starts a new count: it clears that mark and
    // the finished state, so the same window can be used again.
    form.Img_CloseClick();
    ASSERT_TRUE(form.Stopped());
    form.SetMaxValue(3);
    EXPECT_FALSE(form.Stopped());
    EXPECT_FALSE(form.IsFinished());
    form.IncProcess(2);
    EXPECT_EQ(form.rzprgrsbr1->value(), 2);
    // 2 + 5 would be 7; the bar is held at 3, and reaching the total is what makes the window
    // finished.
    form.IncProcess(5);
    EXPECT_EQ(form.rzprgrsbr1->value(), 3);
    EXPECT_TRUE(form.IsFinished());
    form.SetMaxValue(4);
    form.PosToMax();
    EXPECT_TRUE(form.IsFinished());
}

// An address written with backslashes fetches the same report; it is written
// under a temporary name, renamed, and opened once it is complete.
TEST_F(DownProcTest, ABackgroundDownloadLandsInYJBGAndIsOpened)
{
    const auto form = window(web.base() + QStringLiteral("YJBG\\r1.pdf"));
    form->DoDownFile1();
    // The checks below run without handling further events, so the window must be hidden and its
    // thread released by the end of the pass that opened the file.
    ASSERT_TRUE(waitUntil([&] { return !desktop.opened.isEmpty(); }));
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(reportFile(QStringLiteral("r1.pdf")))});
    EXPECT_EQ(testsupport::readFile(reportFile(QStringLiteral("r1.pdf"))), Report);
    EXPECT_EQ(reportFolder(), QStringList{QStringLiteral("r1.pdf")});
    EXPECT_EQ(web.requested, QStringList{QStringLiteral("/YJBG/r1.pdf")});
    EXPECT_EQ(form->lbl1->text(), QStringLiteral("下载资源完成"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Thread(), nullptr);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// Nothing is fetched from another host, nor written anywhere but at the
// address's name in YJBG, nor is a program fetched; the reason is logged.
TEST_F(DownProcTest, ARefusedReportIsNeitherFetchedNorOpened)
{
    // The program is really served, so a missing file cannot be the reason that it is not fetched.
    web.serve(QStringLiteral("/YJBG/setup.exe"), "MZ");
    // The same machine under another name: the host is compared as written, not by where it leads.
    const QString localhost = QString(web.base()).replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
    const struct {
        QString url;
        QString localFile;
    } cases[] = {
        {localhost + QStringLiteral("YJBG/r1.pdf"), reportFile(QStringLiteral("r1.pdf"))},
        {web.base() + QStringLiteral("YJBG/setup.exe"), reportFile(QStringLiteral("setup.exe"))},
        {web.base() + QStringLiteral("YJBG/r1.pdf"), work.path(QStringLiteral("Config/r1.pdf"))},
        {web.base() + QStringLiteral("YJBG/r1.pdf"), reportFile(QStringLiteral("other.pdf"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString() + " -> " + c.localFile.toStdString());
        const auto form = window(c.url, c.localFile);
        form->DoDownFile1();
        qmxtest::settle();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->Thread(), nullptr);
        EXPECT_TRUE(work.logged(QStringLiteral("QMXShare.bpl->YJBGDownProc->DoDownFile1 发生错误!错误信息:report ")));
    }
    // Gives a request that was started in spite of the refusal time to reach the server before its
    // list is checked.
    qmxtest::pause(100ms);
    EXPECT_TRUE(web.requested.isEmpty());
    EXPECT_TRUE(reportFolder().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(DownProcTest, AnAddressTheServerDoesNotKnowShowsTheInvalidAddressBox)
{
    const QString url = web.base() + QStringLiteral("YJBG/none.pdf");
    const auto form = window(url);
    form->DoDownFile1();
    ASSERT_TRUE(waitUntil([&] { return !boxes.texts.isEmpty(); }));
    // The box names the address as the window was given it. The text is read from the recorder,
    // which has already closed the box.
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("无效的下载地址   ") + url});
    EXPECT_TRUE(reportFolder().isEmpty()) << "the error page is not kept";
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(DownProcTest, ADocumentLargerThanTheCapFails)
{
    // The server only announces this length and sends five bytes. The failure therefore has to
    // come from the announced size, before a large body is received.
    web.stall(QStringLiteral("/YJBG/huge.pdf"), TFileDownLoadThread::MaxFileBytes + 1);
    const auto form = window(web.base() + QStringLiteral("YJBG/huge.pdf"));
    form->DoDownFile1();
    ASSERT_TRUE(waitUntil([&] { return !boxes.texts.isEmpty(); }));
    EXPECT_TRUE(reportFolder().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// Closing the window (its close image) or freeing it stops the transfer: the
// connection is dropped, nothing is written or opened and no error shows.
TEST_F(DownProcTest, ClosingOrFreeingTheWindowAbortsItsTransfer)
{
    web.stall(QStringLiteral("/YJBG/big.pdf"));
    for (const bool freed : {false, true}) {
        SCOPED_TRACE(freed ? "freed" : "closed");
        // The counter runs on through both rounds, so each round compares with its own starting
        // value.
        const int dropped = web.droppedByClient;
        auto form = window(web.base() + QStringLiteral("YJBG/big.pdf"));
        form->DoDownFile1();
        // The bar moves once the first bytes have arrived, so the abort below hits a transfer in
        // progress and not one still connecting.
        ASSERT_TRUE(waitUntil([&] { return form->rzprgrsbr1->value() > 0; }));
        const QPointer<TFileDownLoadThread> transfer = form->Thread();
        ASSERT_TRUE(transfer);
        if (freed) {
            form.reset();
        } else {
            form->Img_CloseClick();
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(form->Thread(), nullptr);
        }
        // The window lets go of its thread at once, but the object is deleted later, from the
        // event loop. The guarded pointer turns null at that moment, and the server sees the
        // dropped connection in its own time.
        ASSERT_TRUE(waitUntil([&] { return web.droppedByClient == dropped + 1 && !transfer; }));
        // Late reports of the aborted transfer would arrive here, before the checks that nothing
        // was written, opened or shown.
        qmxtest::settle();
    }
    EXPECT_TRUE(reportFolder().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(DownProcTest, TheSynchronousRoadWaitsAndTheCloseImageCancelsIt)
{
    const auto form = window(web.base() + QStringLiteral("YJBG/r1.pdf"));
    // The file is complete when the call returns. Unlike the background road, this one opens
    // nothing itself.
    EXPECT_TRUE(form->DoDownFile());
    EXPECT_EQ(testsupport::readFile(reportFile(QStringLiteral("r1.pdf"))), Report);
    EXPECT_TRUE(desktop.opened.isEmpty()) << "the caller opens it";

    web.stall(QStringLiteral("/YJBG/big.pdf"));
    const auto stalled = window(web.base() + QStringLiteral("YJBG/big.pdf"));
    QTimer close;
    // DoDownFile handles events while it waits, which is what lets this timer fire during the
    // call. It clicks only after data has arrived. The timer is declared after the window and so
    // is destroyed before it.
    QObject::connect(&close, &QTimer::timeout, [&] {
        if (stalled->rzprgrsbr1->value() > 0)
            stalled->Img_CloseClick();
    });
    close.start(5);
    EXPECT_FALSE(stalled->DoDownFile());
    EXPECT_TRUE(work.logged(QStringLiteral("QMXShare.bpl->YJBGDownProc->DownloadFile 发生未知错误!")));
    EXPECT_TRUE(waitUntil([&] { return web.droppedByClient == 1; }));
    EXPECT_FALSE(QFile::exists(reportFile(QStringLiteral("big.pdf"))));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();

    const QString unknown = web.base() + QStringLiteral("YJBG/none.pdf");
    // The window is a temporary and is freed at the end of this statement; the box's text stays in
    // the recorder. No earlier step showed a box, so the list must hold exactly this one.
    EXPECT_FALSE(window(unknown)->DoDownFile());
    EXPECT_TRUE(waitUntil([&] { return !boxes.texts.isEmpty(); }));
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("无效的下载地址   ") + unknown});
}

TEST_F(DownProcTest, ATransferWithoutAnEndEventWaitsUntilResumed)
{
    int ends = 0;
    TFileDownLoadThread::TEvents events;
    events.OnProgress = [](TFileDownLoadThread*, qint64, qint64) {};
    events.OnError = [](TFileDownLoadThread*, int) {};
    const QString url = web.base() + QStringLiteral("YJBG/r1.pdf");
    const QPointer<TFileDownLoadThread> waiting =
        new TFileDownLoadThread(url, reportFile(QStringLiteral("r1.pdf")), events, false);
    // The last argument does not ask for suspension here; the missing end event alone keeps the
    // transfer from starting.
    EXPECT_TRUE(waiting->Suspended());
    qmxtest::pause(100ms);
    EXPECT_TRUE(web.requested.isEmpty());
    // A transfer that never started must also delete itself when terminated. Nothing owns it here,
    // and the guarded pointer shows when it is gone.
    waiting->Terminate();
    EXPECT_TRUE(waitUntil([&] { return !waiting; }));

    // The counter is captured by reference, so it has to live until the transfer has ended, which
    // the wait below ensures.
    events.OnEnd = [&ends](TFileDownLoadThread*) { ++ends; };
    const QPointer<TFileDownLoadThread> suspended =
        new TFileDownLoadThread(url, reportFile(QStringLiteral("r1.pdf")), events, true);
    qmxtest::pause(50ms);
    EXPECT_TRUE(web.requested.isEmpty());
    // This transfer has its end event and is held by the last argument alone, so Resume is enough
    // to start it. It reports its end once and then deletes itself.
    suspended->Resume();
    ASSERT_TRUE(waitUntil([&] { return ends == 1 && !suspended; }));
    EXPECT_EQ(testsupport::readFile(reportFile(QStringLiteral("r1.pdf"))), Report);
}

}  // namespace
