/*
 * Shows a small frameless window that downloads one report and reports its progress. DoDownFile1
 * returns at once and opens the report when it has arrived; DoDownFile waits in a nested event
 * loop and answers whether it arrived. Both check the address first and share the transfer's
 * callbacks, where FLoop tells the two roads apart. FThread names the current transfer, and
 * closing or destroying the window detaches and stops it. SetMaxValue, IncProcess and PosToMax let
 * a caller move the bar by hand instead.
 */
#include "QMXSYShare/download/YJBGDownProc.h"

#include "QMXSYShare/download/ReportFiles.h"
#include "QMXSYShare/windows/detail/FormLooks.h"

#include "GraphKit/newsgrids/DialogLooks.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"
#include "classlib/Paths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>

#include <algorithm>
#include <climits>

namespace QMXSYShare {
namespace {

using ZorPlugInterface::ZorMessageBox::Zor_MessageBox;

const QString Unit = QStringLiteral("QMXShare.bpl->YJBGDownProc->");
const QString Waiting = QStringLiteral("请稍候,正在加载数据");
// What the failure of a transfer says, as the class library's download action said it.
const QString TransferFailure = QStringLiteral("Error downloading URL");

// A status without a text gives an empty string, on which OnStatus leaves the label as it is.
QString statusText(TDownloadStatus status)
{
    switch (status) {
    case TDownloadStatus::FindingResource:
        return QStringLiteral("请稍候,正在查找资源");
    case TDownloadStatus::Connecting:
        return QStringLiteral("请稍候,正在连接资源");
    case TDownloadStatus::BeginDownloadData:
        return QStringLiteral("请稍候,开始下载资源");
    case TDownloadStatus::DownloadingData:
        return Waiting;
    case TDownloadStatus::EndDownloadData:
        return QStringLiteral("下载资源完成");
    }
    return {};
}

// The bar counts in int, so a size of 3000000000 becomes 2147483647 instead of wrapping to a
// negative number.
int barValue(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, INT_MAX));
}

// Brings paths to one spelling, so that checkedAddress can compare them as text.
QString cleanLocalPath(const QString& path)
{
    return QDir::cleanPath(classlib::localPath(path));
}

}  // namespace

TDownProc::TDownProc(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint),
      pnl_Client(new TPaintPanel(this)),
      lbl1(new QLabel(Waiting, pnl_Client)),
      Img_Close(new TClickLabel(pnl_Client)),
      rzprgrsbr1(new QProgressBar(pnl_Client))
{
    setFixedSize(285, 69);
    pnl_Client->setGeometry(rect());
    pnl_Client->OnPaint = [this](QPainter& painter) { pnl_ClientPaint(painter); };
    lbl1->setGeometry(32, 19, 230, 16);
    lbl1->setFont(GraphKit::DialogFont(QStringLiteral("宋体"), 13));
    Img_Close->setGeometry(262, 6, 16, 15);
    Img_Close->setCursor(Qt::PointingHandCursor);
    Img_Close->setScaledContents(true);
    Img_Close->OnClick = [this] { Img_CloseClick(); };
    rzprgrsbr1->setGeometry(34, 46, 218, 11);
    rzprgrsbr1->setTextVisible(false);
    // Qt shows a range of 0 to 0 as a busy bar, which suits the time before the size is known.
    rzprgrsbr1->setRange(0, 0);
    rzprgrsbr1->setValue(0);
}

TDownProc::~TDownProc()
{
    stopTransfer();
    if (FLoop)
        FLoop->quit();
}

// ---- the two roads

void TDownProc::DoDownFile1()
{
    // A second call replaces the transfer still running from the first.
    stopTransfer();
    const std::optional<QUrl> address = checkedAddress("DoDownFile1");
    if (!address) {
        close();
        return;
    }
    // The transfer begins from the event loop, so FThread is set before the first event compares
    // its sender with it.
    FThread = startTransfer(*address);
}

bool TDownProc::DoDownFile()
{
    FStopped = false;
    return DownloadFile(URL, FileName);
}

bool TDownProc::DownloadFile(const QString& url, const QString& fileName)
{
    // A stop left over from before the call does not prevent the transfer, but the answer is then
    // false even if the file arrives. DoDownFile clears the flag for that reason.
    const bool stoppedAtStart = FStopped;
    URL = url;
    FileName = fileName;
    const std::optional<QUrl> address = checkedAddress("DownloadFile");
    if (!address)
        return false;
    QEventLoop loop;
    // While FLoop is set, OnEndDownLoadData and OnError just leave the loop, so on this road the
    // report is not opened here. It is cleared after exec because the loop is a local object.
    FLoop = &loop;
    FArrived = false;
    FThread = startTransfer(*address);
    loop.exec();
    FLoop = nullptr;
    if (FArrived)
        return !stoppedAtStart;
    // The wording matters below: the text for a stop lacks TransferFailure, so a stopped download
    // is logged without a message box.
    const QString error = FStopped ? QStringLiteral("the download was stopped")
                                   : QStringLiteral("%1 %2").arg(TransferFailure, AddressForLog(*address));
    ZorPlugInterface::WriteDebug(Unit + QStringLiteral("DownloadFile 发生未知错误!") + error);
    if (!FStopped && error.contains(TransferFailure))
        showInvalidAddress();
    return false;
}

std::optional<QUrl> TDownProc::checkedAddress(const char* routine)
{
    // Changed in the member itself, so showInvalidAddress also shows the address with forward
    // slashes.
    URL.replace(u'\\', u'/');
    QString refusal;
    std::optional<TReportFile> report = CheckReportAddress(URL, &refusal);
    // The caller's FileName must be the very file the check derived from the address; another path
    // is refused even when the address itself passes.
    if (report && cleanLocalPath(FileName) != QDir::cleanPath(report->localFile)) {
        refusal = QStringLiteral("report %1 refused: %2 is not its file in the report folder")
                      .arg(AddressForLog(report->address), classlib::fileNameOf(FileName));
        report.reset();
    }
    if (report)
        return report->address;
    ZorPlugInterface::WriteDebug(Unit + QLatin1String(routine) + QStringLiteral(" 发生错误!错误信息:") + refusal);
    return std::nullopt;
}

// The callbacks hold a bare this, so a transfer must be detached before the window goes;
// stopTransfer does that. With the last three callbacks set and no suspension asked for, it needs
// no Resume.
TFileDownLoadThread* TDownProc::startTransfer(const QUrl& address)
{
    TFileDownLoadThread::TEvents events;
    events.OnStatus = [this](TFileDownLoadThread* sender, TDownloadStatus status) { OnStatus(sender, status); };
    events.OnProgress = [this](TFileDownLoadThread* sender, qint64 progress, qint64 progressMax) {
        OnProgress(sender, progress, progressMax);
    };
    events.OnEnd = [this](TFileDownLoadThread* sender) { OnEndDownLoadData(sender); };
    events.OnError = [this](TFileDownLoadThread* sender, int errorCode) { OnError(sender, errorCode); };
    return new TFileDownLoadThread(address.toString(), cleanLocalPath(FileName), std::move(events), false);
}

// Detached first: the transfer's end, which the abort brings about at once,
// reaches nobody.
void TDownProc::stopTransfer()
{
    if (!FThread)
        return;
    // Terminate aborts a running transfer at once, while one still waiting for its first turn ends
    // in Execute. Both free themselves later, so nothing is deleted here.
    TFileDownLoadThread* transfer = FThread;
    FThread.clear();
    transfer->Detach();
    transfer->Terminate();
}

// ---- the transfer's events

void TDownProc::OnStatus(TFileDownLoadThread*, TDownloadStatus status)
{
    if (const QString text = statusText(status); !text.isEmpty())
        lbl1->setText(text);
}

void TDownProc::OnProgress(TFileDownLoadThread*, qint64 progress, qint64 progressMax)
{
    showBar(progress, progressMax);
}

void TDownProc::OnEndDownLoadData(TFileDownLoadThread* sender)
{
    // Ignores a transfer that is no longer the current one.
    if (sender != FThread)
        return;
    FThread.clear();
    if (FLoop) {
        FArrived = true;
        FLoop->quit();
        return;
    }
    // Queued so that the transfer's callback returns before the window closes and a message box
    // may open. Qt drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(this, [this] { MsgEndDownLoadData(); }, Qt::QueuedConnection);
}

void TDownProc::OnError(TFileDownLoadThread* sender, int)
{
    if (sender != FThread)
        return;
    FThread.clear();
    if (FLoop) {
        FLoop->quit();
        return;
    }
    QMetaObject::invokeMethod(this, [this] { MsgError(); }, Qt::QueuedConnection);
}

void TDownProc::MsgEndDownLoadData()
{
    // FThread is already clear by now, so this close has no transfer to stop.
    close();
    const QString report = cleanLocalPath(FileName);
    if (const QString refusal = ReportOpenRefusal(report); !refusal.isEmpty()) {
        ZorPlugInterface::WriteDebug(Unit + QStringLiteral("MsgEndDownLoadData 发生错误!错误信息:") + refusal);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(report)))
        Zor_MessageBox(QStringLiteral("打开文件出错，请确认是否安装好阅读软件"), QStringLiteral("提示信息"), 0, 128);
}

void TDownProc::MsgError()
{
    close();
    // The user may have clicked the window away between the error and this queued call, and then
    // no message is wanted.
    if (!FStopped)
        showInvalidAddress();
}

void TDownProc::showInvalidAddress()
{
    Zor_MessageBox(QStringLiteral("无效的下载地址   ") + URL, QString(), 0, 16);
}

// ---- the bar

void TDownProc::showBar(qint64 progress, qint64 progressMax)
{
    // The range goes first because the value is capped to it. With an unknown size both are 0 and
    // the bar stays busy, whatever number of bytes has come in.
    rzprgrsbr1->setRange(0, barValue(progressMax));
    rzprgrsbr1->setValue(std::min(barValue(progress), rzprgrsbr1->maximum()));
}

void TDownProc::SetMaxValue(int max)
{
    FStopped = false;
    showBar(0, max);
}

void TDownProc::IncProcess(int step)
{
    // The step is capped at the end: at 8 of 10, a step of 5 gives 10. Qt would ignore a value
    // beyond the range.
    if (!IsFinished())
        rzprgrsbr1->setValue(std::min(rzprgrsbr1->value() + step, rzprgrsbr1->maximum()));
}

void TDownProc::PosToMax()
{
    rzprgrsbr1->setValue(rzprgrsbr1->maximum());
}

// A bar that was never given a maximum stands at 0 of 0 and counts as finished, so IncProcess does
// nothing before SetMaxValue.
bool TDownProc::IsFinished() const
{
    return rzprgrsbr1->value() >= rzprgrsbr1->maximum();
}

// Stops nothing by itself: it lets pending events run, so that a click on Img_Close is handled
// while the caller is busy in a loop.
void TDownProc::StopDown()
{
    QApplication::processEvents();
}

// ---- the window

void TDownProc::showEvent(QShowEvent* event)
{
    // Read anew at each show, with the present colour handed over as the fallback.
    FBarBorderColor = ThemeColorValue("JrDownBarBorder", FBarBorderColor);
    FBorderColor = ThemeColorValue("JrDownBorderColor", FBorderColor);
    FBackColor = ThemeColorValue("JrDownBackColor", FBackColor);
    LoadThemePicture("JrDownClose", *Img_Close);
    GraphKit::SetTextColor(*lbl1, ZorControl::colorOf(ThemeColorValue("JrDownFontColor", ZorControl::clBlack)));
    const auto css = [](const char* key, ZorControl::TColor fallback) {
        return ZorControl::colorOf(ThemeColorValue(key, fallback)).name();
    };
    rzprgrsbr1->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: %1; }"
                                             "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, "
                                             "y2:0, stop:0 %2, stop:1 %3); }")
                                  .arg(css("JrDownBackColor", FBackColor), css("JrDownBarColor", 0xC08000),
                                       css("JrDownBarSpColor", 0xFFC040)));
    CentreOnMainForm(*this);
    QWidget::showEvent(event);
}

void TDownProc::closeEvent(QCloseEvent* event)
{
    stopTransfer();
    // The transfer was detached just above and can no longer end the loop through OnError, so
    // DownloadFile would wait forever without this.
    if (FLoop)
        FLoop->quit();
    QWidget::closeEvent(event);
}

void TDownProc::Img_CloseClick()
{
    // Marks the end as the user's wish, which keeps DownloadFile and MsgError from reporting an
    // invalid address.
    FStopped = true;
    close();
}

// The panel in its colours, and a frame two pixels around the bar.
void TDownProc::pnl_ClientPaint(QPainter& painter)
{
    painter.fillRect(pnl_Client->rect(), ZorControl::colorOf(FBackColor));
    painter.setPen(ZorControl::colorOf(FBorderColor));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size, so
    // the rectangle is made smaller to keep them on the panel.
    painter.drawRect(pnl_Client->rect().adjusted(0, 0, -1, -1));
    const QRect bar = rzprgrsbr1->geometry();
    // With the bar at 34, 46 and 218 by 11 in size, the frame runs from 32, 44 to 254, 58. The
    // bar's own last pixel is at 251, 56.
    const int left = bar.left() - 2;
    const int top = bar.top() - 2;
    const int right = bar.left() + bar.width() + 2;
    const int bottom = bar.top() + bar.height() + 1;
    painter.setPen(ZorControl::colorOf(FBarBorderColor));
    const QPoint frame[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    painter.drawPolyline(frame, 5);
}

}  // namespace QMXSYShare
