#pragma once

#include <QStringList>

namespace IntradayChartL2 {

class IHistorySaveStore;

// One pass over the pending-save list, from its last line to its first. A
// security that still has a quote object is saved (level-2 order statistics,
// DDE, then the day history) and its line deleted; a line without one is
// deleted unsaved and ends the pass, the lines before it waiting for the
// next. A code listed twice is saved twice.
class THistorySavePass {
public:
    explicit THistorySavePass(IHistorySaveStore& store) : store_(store) {}

    void SaveOrDel();
    // Hands the lines an ended pass left back to the store, for a saver that stops.
    void ReturnWaiting();
    // Whether an ended pass left lines for the next.
    bool HasWaiting() const { return !waiting_.isEmpty(); }

private:
    IHistorySaveStore& store_;
    // The list is taken whole so that the saves run while the appends go on;
    // the lines an ended pass leaves stay here, in front of what comes later.
    QStringList waiting_;
};

}  // namespace IntradayChartL2
