// A data-model reply of 5,000 records of 13 fields: filled into a new result
// record as a role fills it (one field at a time by name, from the wire's value
// kinds), copied into a dataset's tree through the connection and kept sorted
// there. Target: at most 10 ms per reply.
// Then one screen of the data-model grid over that dataset repainted, each
// cell's text read from its record under the read lock. Target: at most 2 ms.
#include "ZorControl/general/datamodel/DMDataSet.h"
#include "ZorControl/general/datamodel/DMStructure.h"
#include "ZorControl/general/dmgrid/DMDrawGrid.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace ZorControl;

namespace {

constexpr int recordCount = 5000;
// A connection type value for this benchmark alone; SortedDataSet registers a create method under
// it and removes it again.
constexpr auto ctBench = static_cast<TConnectionType>(200);
const QString benchKey = QStringLiteral("bench.xml.1");

// One wire field: the record field it maps to and its value.
struct WireField {
    QString name;
    TCommonData value;
};
using WireRecord = std::vector<WireField>;

std::vector<WireRecord> makeReply()
{
    std::vector<WireRecord> reply;
    reply.reserve(recordCount);
    for (int i = 0; i < recordCount; ++i) {
        // Scrambles the order without repeating a number: 7919 and 5,000 share no factor, so n
        // takes each value from 0 to 4,999 once, starting 0, 2919, 838. The records therefore
        // arrive unsorted. Earn uses n % 977, so each of its values occurs five or six times and
        // the sort also meets ties.
        const qint64 n = (i * 7919) % recordCount;
        reply.push_back({
            {QStringLiteral("CodeNum"), QStringLiteral("%1").arg(600000 + n)},
            {QStringLiteral("MarketType"), qint64(n % 2)},
            {QStringLiteral("TriggerPrice"), 10.0 + double(n) / 100},
            {QStringLiteral("Period"), QStringLiteral("D")},
            {QStringLiteral("Earn"), double(n % 977) / 10},
            {QStringLiteral("Success"), double(n % 101)},
            {QStringLiteral("TriggerDateTime"), QStringLiteral("2026-12-14 10:%1").arg(n % 60)},
            {QStringLiteral("TriggerCondition"), QStringLiteral("cross")},
            {QStringLiteral("TradeFlag"), qint64(n % 3)},
            {QStringLiteral("CodeNum7Len"), qint64(1000000 + n)},
            {QStringLiteral("CodeName"), QStringLiteral("股票%1").arg(n)},
            {QStringLiteral("SelectStock"), qint64(n % 5)},
            {QStringLiteral("ForeSignal"), QStringLiteral("up")},
        });
    }
    return reply;
}

// Fills the result record from the reply as a template role does.
class BenchRole : public IDMConnection {
public:
    // Keeps only a reference to the reply, so the caller's records must outlive the role.
    explicit BenchRole(const std::vector<WireRecord>& reply) : reply_(reply) {}

    TOnDataFilled GetOnDataFilled() const override { return filled_; }
    TOnDataReceived GetOnDataReceived() const override { return received_; }
    void SendCommand(QObject*, bool) override {}
    void SetProperty(std::unique_ptr<TDMConnectionProperty>, const TDMClass*& itemClass) override
    {
        // The property is not used. The class comes from the registry under benchKey, so
        // RegisterClass must have run before the connection's SetProperty leads here.
        itemClass = TDMConnection::GetRegisterClass(benchKey);
    }
    void SetOnDataFilled(TOnDataFilled handler) override { filled_ = std::move(handler); }
    void SetOnDataReceived(TOnDataReceived handler) override { received_ = std::move(handler); }
    // Ignores the raw data pointer and reads the records held by reference. The target must be a
    // TCampRecord, as the cast is unchecked; the class registered under benchKey sees to that.
    bool FillData(TDMDataItem* dest, const void*) override
    {
        TDMData* list = static_cast<TCampRecord*>(dest)->CampRecordDatas.get();
        for (const WireRecord& wire : reply_) {
            auto record = list->CreateItem();
            // The lookup by name is part of what is measured: 13 fields in 5,000 records make
            // 65,000 calls per reply.
            for (const WireField& field : wire)
                record->SetFieldValueByName(field.name, field.value);
            list->Add(std::move(record));
        }
        return true;
    }

    // Plays the arrival of a reply. It can pass nulls because FillData takes its records from
    // reply_, but the received handler must have been set first.
    void Deliver() { received_(nullptr, nullptr, nullptr, 0); }

private:
    const std::vector<WireRecord>& reply_;
    TOnDataFilled filled_;
    TOnDataReceived received_;
};

// A connection on the bench role with a dataset sorted on Earn.
class SortedDataSet {
public:
    explicit SortedDataSet(const std::vector<WireRecord>& reply)
    {
        // The order counts: the class and the create method are registered before the connection
        // is given its type and property, which need them. The role is kept so that the benchmark
        // can deliver through it.
        TDMConnection::RegisterClass(benchKey, TCampRecord::StaticClass());
        SetCreateMethod(ctBench, [&] {
            role = std::make_shared<BenchRole>(reply);
            return role;
        });
        connection.SetConnectionType(ctBench);
        connection.SetProperty(nullptr);
        dataSet.SetDMConnection(&connection);
        dataSet.SetSortPath(QStringLiteral("CampRecordDatas"));
        dataSet.Sort(QStringLiteral("Earn"), stDown);
    }
    // The create method captures this object, so it must not stay registered after the object is
    // gone.
    ~SortedDataSet() { SetCreateMethod(ctBench, nullptr); }

    bool HoldsTheReply()
    {
        // The root is used only between BeginRead and EndRead, and EndRead runs even when the root
        // is null, so the read is always closed.
        auto* root = static_cast<TCampRecord*>(dataSet.BeginRead());
        const bool holds = root && root->CampRecordDatas->GetCount() == recordCount;
        dataSet.EndRead();
        return holds;
    }

    std::shared_ptr<BenchRole> role;
    // Declared before the dataset, which is given its address, so the dataset is destroyed first.
    TDMConnection connection;
    TDMDataSet dataSet;
};

void BM_ReplyFilledAssignedAndSorted(benchmark::State& state)
{
    const std::vector<WireRecord> reply = makeReply();
    SortedDataSet data(reply);
    for (auto _ : state)
        data.role->Deliver();
    // Checked after the loop, so that the check is not timed; a run that lost records is reported
    // as an error instead of a fast time.
    if (!data.HoldsTheReply())
        state.SkipWithError("the dataset does not hold the reply");
}
BENCHMARK(BM_ReplyFilledAssignedAndSorted)->Unit(benchmark::kMillisecond);

void BM_GridRepaintsOneScreenOfTheDataSet(benchmark::State& state)
{
    const std::vector<WireRecord> reply = makeReply();
    SortedDataSet data(reply);
    TDMDataSource source;
    source.SetDMDataSet(&data.dataSet);
    TDMDrawGrid grid;
    grid.setFrameStyle(0);
    grid.resize(1040, 800);
    grid.SetDefaultColWidth(79);
    grid.SetDefaultRowHeight(22);
    grid.SetDMDataSource(&source);
    grid.SetFieldPath(QStringLiteral("CampRecordDatas"));
    QStringList fields;
    for (const WireField& field : reply.front())
        fields.append(field.name);
    grid.SetFields(fields);
    grid.show();
    // Delivered once the grid is connected, so the reply reaches it through the dataset. Sending
    // the posted events then lets queued updates run before the row count is checked.
    data.role->Deliver();
    QCoreApplication::sendPostedEvents();
    if (grid.GetRowCount() != recordCount)
        state.SkipWithError("the grid does not show the reply");
    QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    int top = 1;
    for (auto _ : state) {
        // Jumps to a distant screen in each pass: 1, 8, 57, 400, 2801, 4728. The result stays
        // between 1 and 4,960, and 800 pixels hold about 36 rows of 22, so the screen is full even
        // at the lowest position.
        top = top * 7 % (recordCount - 40) + 1;
        grid.SetTopRow(top);
        QPainter painter(&image);
        grid.PaintTo(painter);
        painter.end();
        benchmark::ClobberMemory();
    }
    state.counters["rows_on_screen"] = grid.VisibleRowCount();
}
BENCHMARK(BM_GridRepaintsOneScreenOfTheDataSet)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
