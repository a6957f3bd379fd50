#pragma once

// The financial and share-capital figures of one stock, owned by its quote
// object. The loaders replace the record piecewise from feed threads while the
// displays read it, so every access takes the figures' own lock; the lock is
// taken after the owner's object lock, never around it.

#include "QuoteStore_export.h"

#include "QuoteStore/finance/AccountData.h"

#include <QString>

#include <atomic>
#include <cstddef>
#include <mutex>

namespace QuoteStore {

class TNStockData;

class QUOTESTORE_EXPORT TAccountInfo {
public:
    explicit TAccountInfo(const TNStockData* owner = nullptr);
    TAccountInfo(const TAccountInfo&) = delete;
    TAccountInfo& operator=(const TAccountInfo&) = delete;

    std::atomic<bool> AccountLoaded{false};

    int GetMarket() const;
    TCurrency GetEPS() const { return Field(offsetof(TAccountData, EPS)); }
    TCurrency GetYearEPS() const;
    TCurrency GetNetAssetPS() const { return Field(offsetof(TAccountData, NetAssetPS)); }
    TCurrency GetAccumulationFundPS() const { return Field(offsetof(TAccountData, AccumulationFundPS)); }
    TCurrency GetUndividedProfit() const { return Field(offsetof(TAccountData, UndividedProfit)); }
    TCurrency GetOperCashFlowPS() const { return Field(offsetof(TAccountData, OperCashFlowPS)); }
    TCurrency GetMainIncomeGrowRate() const { return Field(offsetof(TAccountData, MainIncomeGrowRate)); }
    TCurrency GetNetProfitGrowRate() const { return Field(offsetof(TAccountData, NetProfitGrowRate)); }
    TCurrency GetROE() const { return Field(offsetof(TAccountData, ROE)); }
    TCurrency GetGrossIncomeRatio() const { return Field(offsetof(TAccountData, GrossIncomeRatio)); }
    TCurrency GetMainOperaProfitRatio() const { return Field(offsetof(TAccountData, MainOperaProfitRatio)); }
    TCurrency GetROA() const { return Field(offsetof(TAccountData, ROA)); }
    TCurrency GetCurrentRatio() const { return Field(offsetof(TAccountData, CurrentRatio)); }
    TCurrency GetQuickRatio() const { return Field(offsetof(TAccountData, QuickRatio)); }
    TCurrency GetEquityToAsset() const { return Field(offsetof(TAccountData, EquityToAsset)); }
    TCurrency GetTotalStockAmount() const { return Field(offsetof(TAccountData, TotalStockAmount)); }
    TCurrency GetCircAStock() const { return Field(offsetof(TAccountData, CircAStock)); }
    TCurrency GetCircBStock() const { return Field(offsetof(TAccountData, CircBStock)); }
    TCurrency GetTotalAssets() const { return Field(offsetof(TAccountData, TotalAssets)); }
    TCurrency GetNetProfit() const { return Field(offsetof(TAccountData, NetProfit)); }
    TCurrency GetShareholders() const { return Field(offsetof(TAccountData, Shareholders)); }
    TCurrency GetCapitalSurplus() const { return Field(offsetof(TAccountData, CapitalSurplus)); }
    TCurrency GetTotalProfits() const { return Field(offsetof(TAccountData, TotalProfits)); }
    TCurrency GetOperatingIncome() const { return Field(offsetof(TAccountData, OperatingIncome)); }
    TCurrency GetAssetliabilityRatio() const { return Field(offsetof(TAccountData, AssetliabilityRatio)); }

    QString GetEndDate() const;
    QString GetIndustry() const;
    QString GetReportDateName() const;

    // The owner's price (its previous close before the first trade) over the
    // annual earnings, or over the net assets, per share; 0 when the divisor
    // is not positive. Rounded to 2 decimals.
    TCurrency GetPE() const;
    TCurrency GetPB() const;

    void SetAccountData(const TAccountData& data);
    TAccountData GetAccountData() const;
    // Stores the EPS and the end date (at most 10 characters) and recomputes
    // the report name and the annual EPS.
    void SetEasyEPS(TCurrency eps, const QString& endDate);
    void SetEPS(TCurrency eps);

private:
    // The figure at an offset of the packed record, read without a misaligned reference.
    TCurrency Field(std::size_t offset) const;
    void CalcAccountData();
    TCurrency PriceOver(TCurrency perShare) const;

    mutable std::mutex lock_;
    const TNStockData* owner_;
    TAccountData data_{};
    TCurrency yearEPS_ = 0;
    QString reportDateName_;
};

// The report period an end date names and the EPS of a whole year: the
// report name is empty and the annual EPS the given one when the date is no
// quarter end (or "1900-01-01", the mark of no report).
struct TReportPeriod {
    QString Name;
    TCurrency YearEPS;
};
QUOTESTORE_EXPORT TReportPeriod ReportPeriodOf(const QString& endDate, TCurrency eps, TCurrency heldYearEPS);

}  // namespace QuoteStore
