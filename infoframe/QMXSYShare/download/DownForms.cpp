/*
 * Starts report downloads in windows of their own, either in the background or while the caller
 * waits. Both roads set the address and the local file before the window is shown, and start the
 * transfer after that. Background windows stay in one list until its owner goes, while a waiting
 * window lives just for the call. A standard exception from either road ends here as a log line.
 */
#include "QMXSYShare/download/DownForms.h"

#include "QMXSYShare/download/YJBGDownProc.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <exception>

namespace QMXSYShare {
namespace {

std::unique_ptr<TDownProc> shownDownProc(const QString& url, const QString& localFile)
{
    auto form = std::make_unique<TDownProc>();
    form->URL = url;
    form->FileName = localFile;
    form->show();
    return form;
}

}  // namespace

TDownForms::TDownForms(QString unit) : FUnit(std::move(unit)) {}

TDownForms::~TDownForms()
{
    while (!FForms.empty()) {
        if (FForms.back()->Thread())
            FForms.back()->close();
        FForms.pop_back();
    }
}

void TDownForms::DownloadFile1(const QString& url, const QString& localFile)
{
    try {
        std::unique_ptr<TDownProc> form = shownDownProc(url, localFile);
        form->DoDownFile1();
        // Kept once DoDownFile1 has returned: if it throws, form still owns the window and frees
        // it on the way to the handler.
        FForms.push_back(std::move(form));
    } catch (const std::exception& error) {
        ZorPlugInterface::WriteDebug(QStringLiteral("QMXShare.bpl->%1->DownloadFile1 发生错误!错误信息:%2")
                                         .arg(FUnit, QString::fromLocal8Bit(error.what())));
    }
}

bool TDownForms::DownloadFile(const QString& url, const QString& localFile)
{
    try {
        const std::unique_ptr<TDownProc> form = shownDownProc(url, localFile);
        const bool arrived = form->DoDownFile();
        form->close();
        return arrived;
    } catch (const std::exception& error) {
        ZorPlugInterface::WriteDebug(QStringLiteral("QMXShare.bpl->%1->DownloadFile 发生未知错误!%2")
                                         .arg(FUnit, QString::fromLocal8Bit(error.what())));
        return false;
    }
}

}  // namespace QMXSYShare
