#pragma once

// The binary records of a company's financial and share-capital figures, as
// the per-stock account files and the earnings list carry them.

#include <cstddef>
#include <cstdint>

namespace QuoteStore {

// A Currency value: the amount times 10000.
using TCurrency = std::int64_t;
inline constexpr TCurrency CurrencyUnit = 10000;

#pragma pack(push, 1)
struct TAccountData {
    std::uint8_t MarketType;
    char Reserved[7];
    // The financial part.
    TCurrency EPS;
    TCurrency NetAssetPS;
    TCurrency AccumulationFundPS;
    TCurrency UndividedProfit;
    TCurrency OperCashFlowPS;
    TCurrency MainIncomeGrowRate;
    TCurrency NetProfitGrowRate;
    TCurrency ROE;
    TCurrency GrossIncomeRatio;
    TCurrency MainOperaProfitRatio;
    TCurrency ROA;
    TCurrency CurrentRatio;
    TCurrency QuickRatio;
    TCurrency EquityToAsset;
    char EndDate[16];  // "YYYY-MM-DD", zero-terminated
    // The share-capital part.
    TCurrency TotalStockAmount;
    TCurrency CircAStock;
    TCurrency CircBStock;
    TCurrency TotalAssets;
    TCurrency NetProfit;
    char Industry[64];  // a length byte and up to 63 GBK bytes
    TCurrency Shareholders;
    TCurrency CapitalSurplus;
    TCurrency TotalProfits;
    TCurrency OperatingIncome;
    TCurrency AssetliabilityRatio;
};

// One item of the earnings list.
struct TAccountEPSData {
    std::int32_t Key;  // market type * 1000000 + six-digit code
    std::int32_t Unused;
    TCurrency EPS;
    char EndDate[16];  // zero-terminated
};
#pragma pack(pop)

inline constexpr std::size_t AccountShareCapitalOffset = offsetof(TAccountData, TotalStockAmount);

static_assert(sizeof(TAccountData) == 280);
static_assert(offsetof(TAccountData, EndDate) == 120);
static_assert(AccountShareCapitalOffset == 136);
static_assert(offsetof(TAccountData, Industry) == 176);
static_assert(offsetof(TAccountData, Shareholders) == 240);
static_assert(sizeof(TAccountEPSData) == 32);
static_assert(offsetof(TAccountEPSData, EPS) == 8);

}  // namespace QuoteStore
