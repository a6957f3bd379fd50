#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/files/FileLockManage.h"
#include "QuoteStore/history/HisData2.h"

#include "classlib/ClientDataSet.h"

#include "sharedtypes/Structure.h"

#include <QString>
#include <QVariantList>

#include <span>

namespace QuoteStore {

// The local store of quotes: the history files of every security (day,
// week, month and minute-period files) and the local quote tables of the
// user database. Every statement takes its values as bound parameters.
// The table operations catch their errors, log them and answer false
// (GetMaxMoment -1, GetLastData empty).
class QUOTESTORE_EXPORT TLocatDBOper {
public:
    TLocatDBOper() = default;
    virtual ~TLocatDBOper() = default;
    TLocatDBOper(const TLocatDBOper&) = delete;
    TLocatDBOper& operator=(const TLocatDBOper&) = delete;

    TFileLockManage& FileLocks() { return FFileLocks; }

    // Runs a select on a free session and opens its rows in dataSet.
    bool DoQuery(const QString& sql, const QVariantList& params, classlib::ClientDataSet& dataSet);

    // The newest CDATE of a security's rows in the period's history table.
    QString GetLastData(const QString& code, const QString& marketType, THistoryPeriod period);
    // The latest moment of the day's minute rows not filled yet; -1 on error.
    int GetMaxMoment(const QString& code, int date, bool isIndex);
    // Whether the day has minute rows.
    bool CheckSameData(const QString& code, const QString& date, bool isIndex);
    // Whether the day's minute rows reach the moment (clamped into the sessions first).
    bool CheckSameMoment(const QString& code, const QString& date, int& moment, bool isIndex);
    // Whether the day (dayFlag) or minute history table has rows of that date.
    bool CheckHistSameData(const QString& code, const QString& date, bool dayFlag);

    // Replace the day's now record.
    bool InsertStockNowData(const QString& code, int date, const TLocadStockNowData& now);
    bool InsertIndexNowData(const QString& code, int date, const TLocadIndexNowData& now);
    // Replace the day's minute rows, one per slot, in one transaction.
    bool InsertStockMinute(const QString& code, int date, std::span<const TStockMinuteDataItem> items);
    bool InsertIndexMinute(const QString& code, int date, std::span<const TIndexMinuteDataItem> items);
    // The day's minute rows in moment order into items (as many as fit).
    bool LoadStockMinute(const QString& code, int date, std::span<TStockMinuteDataItem> items);
    bool LoadIndexMinute(const QString& code, int date, std::span<TIndexMinuteDataItem> items);
    // The day's now record.
    bool LoadNowStockMinute(const QString& code, int date, TLocadStockNowData& now);
    bool LoadNowIndexMinute(const QString& code, int date, TLocadIndexNowData& now);
    bool UpdateStockMinute(const QString& code, int date, int moment, float price, float avePrice, float volume);
    bool UpdateIndexMinute(const QString& code, int date, int moment, float price, float volume, float amount,
                           int upCount, int downCount);

    // A security's history rows, ascending; the first item keeps its no-older-data mark.
    bool LoadHisData(const QString& code, const QString& marketType, THisData& items);
    bool LoadHisWeekData(const QString& code, const QString& marketType, THisData& items);
    bool LoadHisMonthData(const QString& code, const QString& marketType, THisData& items);
    bool LoadMinHisData(const QString& code, const QString& marketType, THisData& items);
    // Adds one row per dated item; true when no row was refused.
    bool SaveHisData(const QString& code, const QString& marketType, const THisData& items);
    bool SaveWeekHisData(const QString& code, const QString& marketType, const THisData& items);
    bool SaveMonthHisData(const QString& code, const QString& marketType, const THisData& items);
    // Replaces the security's minute-period rows.
    bool SaveMinHisData(const QString& code, const QString& marketType, const THisData& items);

    // Give a dataset without fields those of the table.
    static void CreateStockMinCDSField(classlib::ClientDataSet& dataSet);
    static void CreateIndexMinCDSField(classlib::ClientDataSet& dataSet);
    static void CreateHisDayDataCDSField(classlib::ClientDataSet& dataSet);
    static void CreateHistMinuteDataCDSField(classlib::ClientDataSet& dataSet);

private:
    enum class THisTable { Day, Week, Month, Minute };

    bool LoadHisTable(THisTable table, const QString& code, const QString& marketType, THisData& items);
    bool SaveHisTable(THisTable table, const QString& code, const QString& marketType, const THisData& items);
    template <typename Item>
    bool InsertMinute(const QString& routine, const QString& table, const QString& code, int date,
                      std::span<const Item> items);

    TFileLockManage FFileLocks;
};

}  // namespace QuoteStore
