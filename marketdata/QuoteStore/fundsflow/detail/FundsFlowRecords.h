#pragma once

// The rows of the funds-flow rankings and analyses, as the feed fills them
// from the replies and the money-flow pages read them. Amounts, prices and
// ratios are single-precision; a stock's market type is the local one.

#include "QuoteStore_export.h"

#include "QuoteStore/history/detail/FundsFlowItems.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace QuoteStore {

#pragma pack(push, 1)

// A text of at most five characters with its length in front.
struct QUOTESTORE_EXPORT TShortText5 {
    static constexpr int Capacity = 5;
    std::uint8_t Length;
    char Chars[Capacity];

    // The first five characters of text (Latin-1); the rest is dropped.
    static TShortText5 From(const QString& text);
    QString ToString() const;
};

// One slot of a board analysis's top ten.
struct TToptradeFinaItem {
    std::int32_t PID;  // industry id
    TShortText5 CID;   // industry code
    float NetInput;
};

// One board (industry) of a board analysis.
struct TtradeFinaRecord {
    std::int32_t PID;
    TShortText5 CID;
    float TTLInput;
    float TTLOutput;
    std::int32_t UpCount;
    std::int32_t DownCount;
    float ChangeRate;
    float DeltaPercent;
    std::int32_t TopCodeNum;  // the board's leading stock, its six digits as a number
    float TopDeltaPercent;
    float NetInputPercent;
};

// One stock of the per-stock ranking.
struct TStockFinaItem {
    std::int32_t CodeNum;
    std::uint8_t MarketType;
    float Price;
    float DeltaPercent;
    float ChangeRate;
    float TTLInput;
    float TTLOutput;
    float BigOrderNetVol;
    float BigOrderEnergy;
    float NetInputPercent;
};

// One stock of the main-force increase and decrease rankings.
struct TStockZLZCFinaItem {
    std::int32_t CodeNum;
    std::uint8_t MarketType;
    float Price;
    float NetMInput;
    float NetInputPercent;
};

// One stock of the continuous increase and decrease rankings.
struct TStockLXZCFinaItem {
    std::int32_t CodeNum;
    std::uint8_t MarketType;
    std::int32_t DayCount;
    float Price;
    float NetNInput;
    float NetNInputPercent;
    float ChangeRate;
    float DeltaPercent;
    std::int32_t BeginDate;  // yyyymmdd
    float NetInputPercent;
};

// One stock of the net inflow and outflow rankings and of the inflow and
// outflow strength rankings.
struct TStockFinaExItem {
    std::int32_t CodeNum;
    std::uint8_t MarketType;
    float Price;
    float TTLInput;
    float TTLOutput;
    float NetInputPercent;
};

#pragma pack(pop)

static_assert(sizeof(TShortText5) == 6);
static_assert(sizeof(TToptradeFinaItem) == 14);
static_assert(sizeof(TtradeFinaRecord) == 46);
static_assert(sizeof(TStockFinaItem) == 37);
static_assert(sizeof(TStockZLZCFinaItem) == 17);
static_assert(sizeof(TStockLXZCFinaItem) == 37);
static_assert(sizeof(TStockFinaExItem) == 21);

// One market of the market analysis (holds a text, so it is not packed).
struct TStockDPFXFinaItem {
    QString MarketCode;
    std::int32_t MarketType = 0;  // the server's numbering, as received
    float TTLInput = 0;
    float TTLOutput = 0;
    float TTLNetVol = 0;
    float MainInput = 0;
    float MainOutput = 0;
    float MainNetVol = 0;
    float LittleInput = 0;
    float LittleOutput = 0;
    float LittleNetVol = 0;
};

// One fixed index's funds flow: its five-minute series, its day history and
// its current detail.
struct TFixIndexOneItem {
    TStockOneFinaItems MinItems;
    TStockFinaItemnDays DayItems;
    TStockOneFinaItem NowItem{};
    bool HaveDayItems = false;
    bool NeedMerge = false;
};

using TToptradeFinaItems = std::vector<TToptradeFinaItem>;
using TtradeFinaRecords = std::vector<TtradeFinaRecord>;
using TStockDPFXFinaItems = std::vector<TStockDPFXFinaItem>;
using TStockFinaItems = std::vector<TStockFinaItem>;
using TStockZLZCFinaItems = std::vector<TStockZLZCFinaItem>;
using TStockLXZCFinaItems = std::vector<TStockLXZCFinaItem>;
using TStockFinaExItems = std::vector<TStockFinaExItem>;

}  // namespace QuoteStore
