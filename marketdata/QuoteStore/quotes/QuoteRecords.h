#pragma once

// The quote records that hold text. They live only in memory (the packed
// records that travel in files and replies are in sharedtypes/Structure.h).

#include <QString>

#include <cstdint>
#include <vector>

namespace QuoteStore {

// One red-green trade-trend marker; a stock keeps its markers ascending by
// TriggerDateTime.
struct TRedGreenTriangle {
    QString CodeNum;  // six-digit code text
    std::int32_t MarketType = 0;
    float TriggerPrice = 0;
    float TriggerVolume = 0;
    std::uint64_t TriggerDateTime = 0;
    std::uint32_t TradeFlag = 0;
    QString TriggerCondition;
};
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

// One K-line shape mark of a security.
struct TStockShapeDataItem {
    std::int32_t ShapeId = 0;
    std::int32_t IsRight = 0;
    std::uint32_t ShapeDate = 0;
    std::uint16_t BarSpan = 0;
    QString ShapeName;
    std::uint8_t LabelPos = 0;
    float ShapeValue = 0;
};
using TStockShapeData = std::vector<TStockShapeDataItem>;

}  // namespace QuoteStore
