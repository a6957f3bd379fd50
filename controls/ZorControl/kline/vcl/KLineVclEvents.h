#pragma once

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/markers/HintPrompt.h"
#include "sharedtypes/Structure.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// The events the K-line chart raises to its owner; the first argument is the chart.
namespace ZorControl {

// The nine figures of a range statistic, filled by the owner's handler.
using TScopeStatData = std::array<std::uint64_t, 9>;

using TOnFetchShapeDataEvent = std::function<void(QObject* sender, int codeNum, TStockShape& stockShape)>;
using TOnKShapeClickEvent = std::function<void(QObject* sender, int kShapeId, int isRight)>;
using TRefreshScopeStatDataEvent = std::function<void(std::int32_t dateFrom, std::int32_t dateTo, TScopeStatData& data)>;
using TOnCursorStateChanged = std::function<void(QObject* sender, int currPos, int xOfPos)>;
// The handler may allow what is asked; Allowed starts false.
using TCheckedAllow = std::function<void(bool& allowed)>;
using TOnKLineMineHintClickEvent = std::function<void(QObject* sender, int codeNum, const QString& mineId)>;
using TOnKLineDrawFlyDataEvent = std::function<void(QObject* sender, int pos)>;
using TOnQuanDoubleClickEvent = std::function<void(QObject* sender, int quanNum)>;

}  // namespace ZorControl
