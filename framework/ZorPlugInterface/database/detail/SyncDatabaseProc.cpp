/*
 * Runs one database write on a detached thread and tells a handler when it fails. StartSave and
 * StartExec fill a writer with its own copies of the request, then hand it to start, whose thread
 * calls Execute and destroys it. Nobody can wait for the write, and success is not reported.
 */
#include "ZorPlugInterface/database/detail/SyncDatabaseProc.h"

#include <thread>

namespace ZorPlugInterface {

void TSyncDatabaseProc::StartSave(std::shared_ptr<IZORDatabaseProc> proc, const QString& selectSql,
                                  const classlib::DataSetDelta& delta, TOnSyncDBErrorEvent onError)
{
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<TSyncDatabaseProc> writer(new TSyncDatabaseProc);
    writer->FOnError = std::move(onError);
    writer->FProc = std::move(proc);
    writer->FSql = selectSql;
    writer->FDelta = delta;
    writer->FFunction = TFunctionID::FIDSaveSQLData;
    start(std::move(writer));
}

void TSyncDatabaseProc::StartExec(std::shared_ptr<IZORDatabaseProc> proc, TFunctionID function, const QString& sql,
                                  const QVariantList& params, TOnSyncDBErrorEvent onError)
{
    std::unique_ptr<TSyncDatabaseProc> writer(new TSyncDatabaseProc);
    writer->FOnError = std::move(onError);
    writer->FProc = std::move(proc);
    writer->FSql = sql;
    writer->FParams = params;
    writer->FFunction = function;
    start(std::move(writer));
}

void TSyncDatabaseProc::start(std::unique_ptr<TSyncDatabaseProc> writer)
{
    // The thread owns the writer and frees it when it ends.
    std::thread([writer = std::move(writer)] { writer->Execute(); }).detach();
}

void TSyncDatabaseProc::Execute()
{
    // An exception leaving a thread's function would terminate the program, so those thrown by
    // FOnError are caught here too.
    try {
        if (FFunction == TFunctionID::FIDSaveSQLData) {
            int errorCount = 0;
            const QByteArray rejected = FProc->SaveSQLData(FSql, FDelta, errorCount);
            // A save reports its error count with the rejected changes; the exec branch below
            // reports 0 and an empty packet.
            if (errorCount > 0 && FOnError)
                FOnError(errorCount, rejected);
            return;
        }
        const int done = FFunction == TFunctionID::FIDExecSQL ? FProc->ExecSQL(FSql, FParams)
                                                               : FProc->ExecNoTrSql(FSql, FParams);
        // Any result other than 1 counts as a failure.
        if (done != 1 && FOnError)
            FOnError(0, QByteArray());
    } catch (...) {
        // A write that could not even start ends the writer without a report.
    }
}

}  // namespace ZorPlugInterface
