#pragma once

#include "QMXSYShare_export.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkReply;
class QSaveFile;

namespace QMXSYShare {

// Where a transfer stands, numbered as the operating system's download
// service numbers its binding states.
enum class TDownloadStatus : quint32 {
    FindingResource = 1,
    Connecting = 2,
    BeginDownloadData = 4,
    DownloadingData = 5,
    EndDownloadData = 6,
};

// Downloads one web address (http or https) to one local file. The transfer
// runs on Qt's network thread; its events arrive on the thread that made it,
// the status and the progress as separate events. The file is written under
// a temporary name and renamed once complete; a failed or aborted transfer
// leaves no file and keeps an older one. The object frees itself once the
// transfer ended (or was terminated before it began).
class QMXSYSHARE_EXPORT TFileDownLoadThread : public QObject {
public:
    using TStatusEvent = std::function<void(TFileDownLoadThread* sender, TDownloadStatus status)>;
    // ProgressMax is 0 while the size is unknown.
    using TProgressEvent = std::function<void(TFileDownLoadThread* sender, qint64 progress, qint64 progressMax)>;
    using TEndEvent = std::function<void(TFileDownLoadThread* sender)>;
    // ErrorCode: a QNetworkReply::NetworkError; OperationCanceledError once terminated.
    using TErrorEvent = std::function<void(TFileDownLoadThread* sender, int errorCode)>;

    struct TEvents {
        TStatusEvent OnStatus;
        TProgressEvent OnProgress;
        TEndEvent OnEnd;
        TErrorEvent OnError;
    };

    // The most a transfer writes; a larger file fails.
    static constexpr qint64 MaxFileBytes = 128 * 1024 * 1024;
    // A transfer that receives nothing for this long fails.
    static constexpr int StallTimeoutMs = 30000;

    // Starts from the event loop, after the caller has kept the object,
    // unless createSuspended is set or the progress, end or error event is
    // missing: then it waits for Resume.
    TFileDownLoadThread(const QString& url, const QString& fileName, TEvents events, bool createSuspended);
    ~TFileDownLoadThread() override;

    bool Suspended() const { return FSuspended; }
    void Resume();
    // Stops the transfer; it ends with OperationCanceledError.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // No event is raised any more.
    void Detach() { FEvents = {}; }

    const QUrl& URL() const { return FURL; }
    const QString& FileName() const { return FFileName; }

private:
    void Execute();
    void onMetaData();
    void onReadyRead();
    void reportProgress();
    void onFinished();
    void reportStatus(TDownloadStatus status);
    void fail(int errorCode);
    void end();
    // Ends the transfer as failed; the file written so far is dropped.
    void abortWith(int errorCode);

    QUrl FURL;
    QString FFileName;
    TEvents FEvents;
    bool FSuspended = false;
    bool FTerminated = false;
    bool FEnded = false;
    int FFailure = 0;
    qint64 FReceived = 0;
    TDownloadStatus FStatus{};
    QNetworkAccessManager FManager;
    QPointer<QNetworkReply> FReply;
    std::unique_ptr<QSaveFile> FFile;
};

}  // namespace QMXSYShare
