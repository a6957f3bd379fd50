#pragma once

#include "QMXSYShare_export.h"

#include "QMXSYShare/download/FileDownLoadThread.h"

#include "ZorControl/general/paint/Colors.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QEventLoop;
class QLabel;
class QProgressBar;

namespace QMXSYShare {

class TClickLabel;
class TPaintPanel;

// The small borderless window that downloads a research report ("请稍候,
// 正在加载数据" over a progress bar, with a close image). The caller makes it
// without an owner, sets URL and FileName, shows it, and then either runs the
// download on the main thread (DoDownFile; the caller frees the window
// afterwards) or starts it in the background (DoDownFile1; the caller keeps
// the window, which opens the report once it arrived, and frees it when the
// caller itself goes). Only a report that passes CheckReportAddress is
// downloaded, and FileName must be the local file the check names.
//
// Closing or freeing the window stops its transfer: the transfer is detached
// first, so that nothing it still reports reaches the window.
class QMXSYSHARE_EXPORT TDownProc : public QWidget {
public:
    explicit TDownProc(QWidget* parent = nullptr);
    ~TDownProc() override;

    // The address to download ("\" is read as "/") and the local file.
    QString URL;
    QString FileName;

    // Downloads on the main thread, the window repainting and its close
    // image working meanwhile. True when the report arrived, unless the
    // window had been closed when the download began.
    bool DoDownFile();
    // Starts the download in the background and returns at once.
    void DoDownFile1();
    // The synchronous transfer of DoDownFile.
    bool DownloadFile(const QString& url, const QString& fileName);

    // The bar driven by the caller: 0 of max parts (and the window not
    // stopped), a step on, full, and whether it is full.
    void SetMaxValue(int max);
    void IncProcess(int step);
    void PosToMax();
    bool IsFinished() const;
    // Lets the application handle what waits.
    void StopDown();

    // The transfer's events.
    void OnStatus(TFileDownLoadThread* sender, TDownloadStatus status);
    void OnProgress(TFileDownLoadThread* sender, qint64 progress, qint64 progressMax);
    void OnEndDownLoadData(TFileDownLoadThread* sender);
    void OnError(TFileDownLoadThread* sender, int errorCode);
    // The close image: the window is stopped and closed.
    void Img_CloseClick();

    bool Stopped() const { return FStopped; }
    // The transfer under way; null when none runs.
    TFileDownLoadThread* Thread() const { return FThread; }

    TPaintPanel* pnl_Client;
    QLabel* lbl1;
    TClickLabel* Img_Close;
    QProgressBar* rzprgrsbr1;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The report's address when it passes the checks; logs why otherwise.
    std::optional<QUrl> checkedAddress(const char* routine);
    TFileDownLoadThread* startTransfer(const QUrl& address);
    void stopTransfer();
    void pnl_ClientPaint(QPainter& painter);
    // After the transfer ended: the window hides, then opens the report.
    void MsgEndDownLoadData();
    void MsgError();
    void showBar(qint64 progress, qint64 progressMax);
    void showInvalidAddress();

    ZorControl::TColor FBarBorderColor = 0;
    ZorControl::TColor FBorderColor = 0;
    ZorControl::TColor FBackColor = 0xFFFFFF;
    bool FStopped = false;
    QPointer<TFileDownLoadThread> FThread;
    // The outcome of the synchronous transfer; the loop that waits for it.
    QEventLoop* FLoop = nullptr;
    bool FArrived = false;
};

}  // namespace QMXSYShare
