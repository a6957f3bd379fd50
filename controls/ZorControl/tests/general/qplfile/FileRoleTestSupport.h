#pragma once

#include "ZorControl/general/datamodel/DMDataSet.h"
#include "ZorControl/general/datamodel/DMStructure.h"
#include "ZorControl/general/datamodel/detail/DMConst.h"
#include "ZorControl/general/qplfile/QPLFile.h"

#include "../datamodel/TestRecords.h"

#include "classlib/ClientDataSet.h"

#include "TestServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

// What the file role's tests share: trade-trend data packets, the handler that
// turns one into records, and reading those records back.
namespace qplfiletest {

using namespace ZorControl;
using dmtest::DebugLines;

// The starts of the debug lines of a failed download and of a downloaded file
// that does not load.
inline const QString CDownloadFailed = QStringLiteral("TQPLAsynDownFileRoleEh.DoReceiveFile Error:");
inline const QString CLoadFailed =
    QStringLiteral("ZorControl.bpl->QPLFile->TQPLAsynDownFileRoleEh.DoReceiveFile 发生错误!");

// The key the tests register the trade-trend record under for downloads.
inline const QString CTradeTrendFileKey = QStringLiteral("QPLFileTest.TradeTrend.cds");

inline void registerTradeTrendFile()
{
    TDMConnection::RegisterClass(CTradeTrendFileKey, TCampRecord::StaticClass());
}

struct TSignal {
    QString CodeNum;
    qint32 MarketType;
    double TriggerPrice;
    QString CodeName;
};

inline QByteArray tradeTrendPacket(const std::vector<TSignal>& trend)
{
    using classlib::FieldType;
    classlib::ClientDataSet data;
    data.setFieldDefs({{QStringLiteral("CodeNum"), FieldType::String, 12},
                       {QStringLiteral("MarketType"), FieldType::Integer},
                       {QStringLiteral("TriggerPrice"), FieldType::Float},
                       {QStringLiteral("CodeName"), FieldType::String, 20}});
    for (const TSignal& row : trend)
        data.appendRecord({row.CodeNum, row.MarketType, row.TriggerPrice, row.CodeName});
    return data.saveToPacket();
}

// The OnBeforeFillData handler of the tests' datasets: one trade-trend record
// per row of the downloaded client dataset.
inline void fillTradeTrend(QObject*, void* data, void*, std::unique_ptr<TDMDataItem>& result, bool& done)
{
    auto& rows = *static_cast<classlib::ClientDataSet*>(data);
    auto* record = dm_cast<TCampRecord>(result.get());
    for (rows.first(); !rows.eof(); rows.next()) {
        auto row = TDMDataItem::New<TCampRecordData>();
        row->CodeNum = rows.fieldByName(QStringLiteral("CodeNum")).asString();
        row->MarketType = rows.fieldByName(QStringLiteral("MarketType")).asInteger();
        row->TriggerPrice = rows.fieldByName(QStringLiteral("TriggerPrice")).asFloat();
        row->CodeName = rows.fieldByName(QStringLiteral("CodeName")).asString();
        record->CampRecordDatas->Add(std::move(row));
    }
    done = true;
}

// The codes of the dataset's trade-trend records; "<none>" before any arrived.
inline QStringList codesOf(TDMDataSet& dataSet)
{
    QStringList codes;
    auto* root = dm_cast<TCampRecord>(dataSet.BeginRead());
    if (!root)
        codes.append(QStringLiteral("<none>"));
    for (int i = 0; root && i < root->CampRecordDatas->GetCount(); ++i)
        codes.append(static_cast<TCampRecordData*>(root->CampRecordDatas->GetItem(i))->CodeNum);
    dataSet.EndRead();
    return codes;
}

// Processes events until the condition holds; false after a generous limit.
inline bool waitUntil(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(dataserver::test::Patience);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

}  // namespace qplfiletest
