#pragma once

#include "L2QuoteStore_export.h"

#include <QStringView>

#include <array>
#include <cstdint>
#include <mutex>

namespace L2QuoteStore {

// The one-byte separators the level-2 texts of other deliverables use.
inline constexpr char CharSOH = 1;
inline constexpr char CharNUL = 0;

// The nine level-2 rankings of each exchange, by sort type.
inline constexpr int SortTypeCount = 9;
inline constexpr int SortRowCount = 10;

// The ranking captions by sort type; Shenzhen has no sort types 7 and 8.
inline constexpr std::array<QStringView, SortTypeCount> SortTypeNames = {
    u"单笔成交量前10名", u"委买前10名",     u"撤卖前10名",     u"单笔成交金额前10名", u"委卖前10名",
    u"单笔撤买前10名",   u"成交笔数前10名", u"撤买前10名",     u"单笔撤卖前10名"};
inline constexpr std::array<QStringView, SortTypeCount> SZSortTypeNames = {
    u"单笔成交量前10名", u"委买前10名",     u"单笔均量前10名", u"单笔成交金额前10名", u"委卖前10名",
    u"单笔均额前10名",   u"成交笔数前10名", u"",               u""};

#pragma pack(push, 1)

// One ranked security.
struct TL2SortRow {
    std::int32_t CodeNum;
    char Name[9];  // GBK, at most 8 bytes, zero-terminated
    float NowPrice;
    float PrevClose;
    float Value;  // the ranked figure
};

// The top ten of one sort type.
struct TL2SortBlock {
    char Caption[20];         // GBK, zero-terminated
    std::int32_t MarketType;  // of the last reply for this sort type
    TL2SortRow Rows[SortRowCount];
};

#pragma pack(pop)

static_assert(sizeof(TL2SortRow) == 25);
static_assert(sizeof(TL2SortBlock) == 274);

using TL2SortBlocks = std::array<TL2SortBlock, SortTypeCount>;

// The level-2 rankings, one block per sort type, written by the replies of
// both exchanges. The blocks guard themselves, so a reader copies them
// without the module lock; writers hold the module lock as well, which makes
// a writer's read-modify-write of a block whole.
class L2QUOTESTORE_EXPORT TL2AllSortData {
public:
    TL2SortBlocks GetSortData() const;
    // sortType lies in 0..8.
    TL2SortBlock Block(int sortType) const;
    void SetBlock(int sortType, const TL2SortBlock& block);

private:
    mutable std::mutex lock_;
    TL2SortBlocks blocks_{};
};

}  // namespace L2QuoteStore
