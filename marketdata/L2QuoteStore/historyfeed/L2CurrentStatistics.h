#pragma once

#include "sharedtypes/Structure.h"

namespace L2QuoteStore {

// The running day's level-2 statistics that a level-2 stock's quote object
// keeps: what the subscriptions of the current statistics write.
class IL2CurrentStatistics {
public:
    virtual ~IL2CurrentStatistics() = default;

    virtual void SetL2ParaOneItem(const TL2ParaOneItem& item) = 0;
    virtual void SetL2DDEParaOneItem(const TL2DDEOneItem& item) = 0;
    virtual void SetL2MainHold(float value) = 0;
    virtual void SetL2DispHold(float value) = 0;
};

}  // namespace L2QuoteStore
