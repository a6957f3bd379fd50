#pragma once

#include <QStringList>

#include <functional>
#include <memory>

namespace IntradayChartL2 {

// What the history saver needs of the data centres. The saver calls it on its
// own thread; each operation takes the locks it needs itself.
class IHistorySaveStore {
public:
    virtual ~IHistorySaveStore() = default;

    // The whole pending-save list (decimal code numbers, oldest first),
    // leaving it empty for the appends that follow.
    virtual QStringList TakePendingSaveCodes() = 0;
    // Queues lines taken and not saved again, behind what is pending.
    virtual void ReturnPendingSaveCodes(const QStringList& lines) = 0;
    // Calls appended, on the appending thread, after every line added to the
    // pending-save list, of a centre published later as well; an empty
    // function stops the calls, waiting for one under way.
    virtual void WatchPendingSaves(std::function<void()> appended) = 0;
    // Whether the level-1 data centre holds a quote object of the code.
    virtual bool LookUp(int codeNum) = 0;
    // Each writes one kind of the security's cached history to its local
    // file and drops it from memory, reporting its own errors.
    virtual void SaveAndEmptyL2ParaHisData(int codeNum) = 0;
    virtual void SaveAndEmptyL2DDEHisData(int codeNum) = 0;
    virtual void SaveAndEmptyHisData(int codeNum) = 0;
};

// The data centres as they are published: QuoteStore5 and L2QuoteStoreModule,
// read at every call and held for its length. A centre not published has
// nothing pending, holds no quote object and saves nothing.
class TDataCentreSaveStore final : public IHistorySaveStore {
public:
    QStringList TakePendingSaveCodes() override;
    void ReturnPendingSaveCodes(const QStringList& lines) override;
    void WatchPendingSaves(std::function<void()> appended) override;
    bool LookUp(int codeNum) override;
    void SaveAndEmptyL2ParaHisData(int codeNum) override;
    void SaveAndEmptyL2DDEHisData(int codeNum) override;
    void SaveAndEmptyHisData(int codeNum) override;

private:
    std::shared_ptr<void> watch_;  // the level-1 centre's PendingSaveWatch
};

}  // namespace IntradayChartL2
