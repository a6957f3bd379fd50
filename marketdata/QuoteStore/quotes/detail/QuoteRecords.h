#pragma once

// The quote records that hold text. They live only in memory; the packed
// records that travel in files and replies, and the marker and shape records
// the charts take, are in sharedtypes/Structure.h.

#include "sharedtypes/Structure.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace QuoteStore {

// A stock keeps its red-green markers ascending by TriggerDateTime.
using ::TRedGreenTriangle;
using TRedGreenTriangles = std::vector<TRedGreenTriangle>;

// Where an information hint comes from; a higher value wins a tie.
enum THintFromType : std::uint8_t { HintMine, HintZYGPDx, HintZYGPZx, HintZYGPCx };

// The hint areas of a security; each keeps its own list of information hints.
using TMineArea = std::uint8_t;
inline constexpr int MineAreaCount = 5;

// One information hint of a security, ordered by HintTime.
struct TMineInfoItem {
    THintFromType HintType = HintMine;
    QString HintKey;
    double HintTime = 0;
    QString HintParam;  // handed to the address service when the hint is clicked
};
using TMineInfoItems = std::vector<TMineInfoItem>;

// The current price hint of a security.
struct TCurMineInfo {
    THintFromType HintType = HintMine;
    QString MineId;
    QString MineTitle;
    QString MineInfoType;
    QString MineSource;
    double MineDate = 0;
    QString HintParam;
};

// A price hint addressed to a security; CodeNum 0 marks an empty entry.
struct TPriceMineItem {
    std::int32_t CodeNum = 0;
    TCurMineInfo MineInfo;
};
using TPriceMineItems = std::vector<TPriceMineItem>;

using ::TStockShapeDataItem;
using ::TStockShapeData;

}  // namespace QuoteStore
