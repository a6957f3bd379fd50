/*
 * Fetches one web address into a file through Qt's network classes, driven wholly by the event
 * loop of the thread that made the object. Execute checks the address, opens the file and sends
 * the request; the reply's signals then bring the data in, and onFinished settles the outcome. A
 * run closes through either fail or end, which raise the last event and schedule the object's
 * deletion. FFailure and FTerminated record why a reply was aborted, and have to be set before the
 * abort.
 */
#include "QMXSYShare/download/FileDownLoadThread.h"

#include "QMXSYShare/download/ReportFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

namespace QMXSYShare {
namespace {

int httpStatus(const QNetworkReply& reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

}  // namespace

// FEvents is declared before FSuspended, so these tests read the callbacks already moved in, not
// the emptied parameter.
TFileDownLoadThread::TFileDownLoadThread(const QString& url, const QString& fileName, TEvents events,
                                         bool createSuspended)
    : FURL(url),
      FFileName(fileName),
      FEvents(std::move(events)),
      FSuspended(createSuspended || !FEvents.OnProgress || !FEvents.OnEnd || !FEvents.OnError)
{
    if (!FSuspended)
        QMetaObject::invokeMethod(this, &TFileDownLoadThread::Execute, Qt::QueuedConnection);
}

TFileDownLoadThread::~TFileDownLoadThread()
{
    // Disconnected first because abort emits finished at once, which would call onFinished on an
    // object being destroyed.
    if (FReply) {
        FReply->disconnect(this);
        FReply->abort();
    }
}

void TFileDownLoadThread::Resume()
{
    if (!FSuspended)
        return;
    FSuspended = false;
    QMetaObject::invokeMethod(this, &TFileDownLoadThread::Execute, Qt::QueuedConnection);
}

void TFileDownLoadThread::Terminate()
{
    // The flag comes before the abort, whose finished signal runs onFinished at once and reads it.
    // With Execute still queued there is no reply yet, and Execute itself sees the flag. A
    // suspended transfer has no Execute to come, so it is freed here without an event.
    FTerminated = true;
    if (FReply)
        FReply->abort();
    else if (FSuspended)
        deleteLater();
}

void TFileDownLoadThread::Execute()
{
    if (FTerminated)
        return fail(QNetworkReply::OperationCanceledError);
    reportStatus(TDownloadStatus::FindingResource);
    // Asked again because the status handler may have called Terminate, which had no reply to
    // abort.
    if (FTerminated)
        return fail(QNetworkReply::OperationCanceledError);
    if (!FURL.isValid() || !IsWebAddress(FURL))
        return fail(QNetworkReply::ProtocolUnknownError);
    FFile = std::make_unique<QSaveFile>(FFileName);
    // The folder must exist before the open, since QSaveFile puts its temporary file beside the
    // target.
    if (!QDir().mkpath(QFileInfo(FFileName).absolutePath()) || !FFile->open(QIODevice::WriteOnly))
        return fail(QNetworkReply::UnknownContentError);
    QNetworkRequest request(FURL);
    // A redirect may not lead to another server than the one checked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(StallTimeoutMs);
    FReply = FManager.get(request);
    connect(FReply, &QNetworkReply::socketStartedConnecting, this,
            [this] { reportStatus(TDownloadStatus::Connecting); });
    connect(FReply, &QNetworkReply::metaDataChanged, this, &TFileDownLoadThread::onMetaData);
    connect(FReply, &QNetworkReply::readyRead, this, &TFileDownLoadThread::onReadyRead);
    connect(FReply, &QNetworkReply::finished, this, &TFileDownLoadThread::onFinished);
}

void TFileDownLoadThread::onMetaData()
{
    if (FStatus < TDownloadStatus::BeginDownloadData)
        reportStatus(TDownloadStatus::BeginDownloadData);
    // A missing length reads as 0 and passes here; onReadyRead counts the bytes that really
    // arrive.
    if (FReply && FReply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > MaxFileBytes)
        abortWith(QNetworkReply::UnknownContentError);
}

// Only the body of a successful answer is written; an error page is not.
void TFileDownLoadThread::onReadyRead()
{
    if (!FReply || FFailure)
        return;
    const QByteArray bytes = FReply->readAll();
    if (!isSuccess(httpStatus(*FReply)))
        return;
    FReceived += bytes.size();
    if (FReceived > MaxFileBytes || FFile->write(bytes) != bytes.size())
        return abortWith(QNetworkReply::UnknownContentError);
    if (!bytes.isEmpty())
        reportProgress();
}

// Reported as the bytes arrive: the reply's own progress signal holds back
// what arrives in its first tenth of a second.
void TFileDownLoadThread::reportProgress()
{
    if (FStatus != TDownloadStatus::DownloadingData)
        reportStatus(TDownloadStatus::DownloadingData);
    const qint64 total = FReply ? FReply->header(QNetworkRequest::ContentLengthHeader).toLongLong() : 0;
    if (FEvents.OnProgress && !FTerminated)
        FEvents.OnProgress(this, FReceived, std::max<qint64>(total, 0));
}

void TFileDownLoadThread::onFinished()
{
    if (FEnded || !FReply)
        return;
    if (FReply->isOpen())
        onReadyRead();
    // Worked out after the last read, which may itself set FFailure. FFailure is asked first,
    // because a reply stopped by abortWith reports just a cancellation.
    int error = FFailure ? FFailure : FTerminated ? int(QNetworkReply::OperationCanceledError) : FReply->error();
    if (error == QNetworkReply::NoError && !isSuccess(httpStatus(*FReply)))
        error = QNetworkReply::ProtocolFailure;
    FReply->deleteLater();
    FReply.clear();
    if (error != QNetworkReply::NoError)
        return fail(error);
    if (!FFile->commit())
        return fail(QNetworkReply::UnknownContentError);
    end();
}

void TFileDownLoadThread::reportStatus(TDownloadStatus status)
{
    FStatus = status;
    if (FEvents.OnStatus)
        FEvents.OnStatus(this, status);
}

void TFileDownLoadThread::abortWith(int errorCode)
{
    FFailure = errorCode;
    if (FReply)
        FReply->abort();
}

void TFileDownLoadThread::fail(int errorCode)
{
    FEnded = true;
    // Destroying a QSaveFile that was not committed discards its temporary file.
    FFile.reset();
    if (FEvents.OnError)
        FEvents.OnError(this, errorCode);
    deleteLater();
}

void TFileDownLoadThread::end()
{
    FEnded = true;
    reportStatus(TDownloadStatus::EndDownloadData);
    if (FEvents.OnEnd)
        FEvents.OnEnd(this);
    // Deferred, as the reply's signal and this object's own methods are still on the call stack.
    deleteLater();
}

}  // namespace QMXSYShare
