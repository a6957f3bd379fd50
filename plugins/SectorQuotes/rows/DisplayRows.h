#pragma once

#include "SectorQuotes/data/SectorQuotesConst.h"

#include <vector>

namespace QuoteStore {
struct TRawGridData;
}

// The display rows of the quote tables: each routine replaces the raw grid's
// header with its kind's table and its lines with one row of texts per record,
// every row as wide as the kind's rows. A record without a code number gives
// an empty row. Changes are shown without their sign (the table colours them
// by price against the previous close); the big-order and DDE changes keep
// their ChangeOffset, which the table takes off when it draws.
//
// A routine called while the package holds another table kind leaves the raw
// grid as it is. The stock, index, big-order and DDE routines write
// placeholder rows (zeros in the figures) until the servers have answered.
namespace SectorQuotes {

class TCPDataPackage;

inline constexpr int StockRowCells = 31;
inline constexpr int IndexRowCells = 20;
inline constexpr int OpenMarketRowCells = 16;  // global index, Hong Kong, futures
inline constexpr int ForeRowCells = 17;
inline constexpr int BigStockRowCells = 20;
inline constexpr int DDEStockRowCells = 18;
inline constexpr int PredictRowCells = 28;

void FillStockDataToRawGridData(TCPDataPackage& package,
                                                    const std::vector<THQStockGridData2Item>& vData,
                                                    QuoteStore::TRawGridData& vRawGridData);
void FillIndexDataToRawGridData(TCPDataPackage& package,
                                                    const std::vector<THQIndexGridData2Item>& vData,
                                                    QuoteStore::TRawGridData& vRawGridData);
void FillHQQQIndexDataToRawGridData(TCPDataPackage& package,
                                                        const std::vector<THQQQIndexGridDataItem>& vData,
                                                        QuoteStore::TRawGridData& vRawGridData);
void FillHQHkStockDataToRawGridData(TCPDataPackage& package,
                                                        const std::vector<THQHkStockGridDataItem>& vData,
                                                        QuoteStore::TRawGridData& vRawGridData);
void FillHQFutuDataToRawGridData(TCPDataPackage& package,
                                                     const std::vector<THQFutuGridDataItem>& vData,
                                                     QuoteStore::TRawGridData& vRawGridData);
void FillHQForeDataToRawGridData(TCPDataPackage& package,
                                                     const std::vector<THQForeGridDataItem>& vData,
                                                     QuoteStore::TRawGridData& vRawGridData);
void FillBigStockDataToRawGridData(TCPDataPackage& package,
                                                       const std::vector<TBigStockGridDataItem>& vData,
                                                       QuoteStore::TRawGridData& vRawGridData);
void FillDDEStockDataToRawGridData(TCPDataPackage& package,
                                                       const std::vector<TDDEStockGridDataItem>& vData,
                                                       QuoteStore::TRawGridData& vRawGridData);
void FillPredictDataToRawGridData(TCPDataPackage& package,
                                                      const std::vector<TForecastOfEarning>& vData,
                                                      QuoteStore::TRawGridData& vRawGridData);

}  // namespace SectorQuotes
