#pragma once

#include "QuoteStore/quotes/BaseData.h"

#include "sharedtypes/Structure.h"

#include <QObject>

#include <functional>
#include <memory>

// The events of the chart classes; the first argument is the sender.
namespace GraphKit {

class TStaticData;

using TOnIndexChangEvent = std::function<void(TStaticData* sender, bool AIndex)>;
using TOnLevelChangEvent = std::function<void(TStaticData* sender, bool ALevel2)>;
using TAfterCodeNumChanged = std::function<void(QObject* sender, std::int32_t aCodeNum)>;
// The handler may replace the quote objects the graph is about to use.
using TOnFetchStockDataEvent =
    std::function<void(QObject* sender, std::int32_t ACodeNum, std::shared_ptr<QuoteStore::TStockData>& AStockData,
                       std::shared_ptr<QuoteStore::TIndexData>& AIndexData)>;
using TOnFetchIndexDataEvent =
    std::function<void(QObject* sender, std::int32_t ACodeNum, std::shared_ptr<QuoteStore::TIndexData>& AIndexData)>;
// The same signatures as the K-line control's events of ZorControl (kline/vcl).
using TOnFetchShapeDataEvent = std::function<void(QObject* sender, std::int32_t ACodeNum, TStockShape& AStockShape)>;
using TOnKShapeClickEvent = std::function<void(QObject* sender, std::int32_t aKShapeId, std::int32_t aIsRight)>;

}  // namespace GraphKit
