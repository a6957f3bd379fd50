#pragma once

#include "ZorPlugInterface/database/DatabaseProc.h"

#include <memory>

namespace ZorPlugInterface {

// A background writer: runs one write on an access object on a thread of its
// own, reports a failure to its handler on that thread, and ends.
class TSyncDatabaseProc {
public:
    enum class TFunctionID { FIDSaveSQLData, FIDExecSQL, FIDExecNoTrSql };

    static void StartSave(std::shared_ptr<IZORDatabaseProc> proc, const QString& selectSql,
                          const classlib::DataSetDelta& delta, TOnSyncDBErrorEvent onError);
    static void StartExec(std::shared_ptr<IZORDatabaseProc> proc, TFunctionID function, const QString& sql,
                          const QVariantList& params, TOnSyncDBErrorEvent onError);

private:
    TSyncDatabaseProc() = default;
    static void start(std::unique_ptr<TSyncDatabaseProc> writer);
    void Execute();

    TOnSyncDBErrorEvent FOnError;
    std::shared_ptr<IZORDatabaseProc> FProc;
    QString FSql;
    QVariantList FParams;
    classlib::DataSetDelta FDelta;
    TFunctionID FFunction = TFunctionID::FIDExecSQL;
};

}  // namespace ZorPlugInterface
