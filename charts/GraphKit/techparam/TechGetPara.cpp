/*
 * Runs a store's Reload on a self-deleting thread, so the caller does not wait for the database.
 */
#include "GraphKit/techparam/TechGetPara.h"

#include "GraphKit/techparam/TechParam.h"

#include <QDebug>

#include <exception>

namespace GraphKit {

QPointer<TTechGetPara> TTechGetPara::Start(TTechParam* store)
{
    auto* thread = new TTechGetPara(store ? *store : CreateTechParam());
    // Connected before start(), so that even a very short run cannot finish unnoticed and leave
    // the object undeleted.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return thread;
}

TTechGetPara::TTechGetPara(TTechParam& store) : store_(store) {}

void TTechGetPara::run()
{
    // An exception that left run() would terminate the process.
    try {
        store_.Reload();
    } catch (const std::exception& error) {
        qWarning() << "indicator parameters not reloaded:" << error.what();
    }
}

}  // namespace GraphKit
