#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/files/FileLockManage.h"
#include "QuoteStore/files/HisFileNames.h"
#include "QuoteStore/files/HisFiles.h"
#include "QuoteStore/history/HisData2.h"

#include "ZorPlugInterface/contract/ServiceVariable.h"

#include "classlib/ClientDataSet.h"

#include "sharedtypes/Structure.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace QuoteStore {

// What the history files need of the data module: the file state kept in a
// security's quote object, and its history container.
class IHisFileSecurities {
public:
    virtual ~IHisFileSecurities() = default;
    virtual THisDataInfoEX GetHisDataInfo(int codeNum, bool isIndex) = 0;
    // Reads, changes and stores the state in one step under the quote object's
    // lock, so that a change another thread makes in between is never lost.
    virtual void ChangeHisDataInfo(int codeNum, bool isIndex,
                                   const std::function<void(THisDataInfoEX&)>& change) = 0;
    virtual IHisData2Ptr GetHisData(int codeNum, bool isIndex) = 0;
};

// The local store of quotes: the history files of every security (day,
// week, month and minute-period files) and the local quote tables of the
// user database. Files lie below the work data folder; a security's market
// type, index flag and the trading date come from CodeNumServices. Every
// statement takes its values as bound parameters. Every operation catches its
// errors, logs them and answers false (GetMaxMoment -1, GetLastData empty):
// the class is used across packages, so no exception may leave it.
class QUOTESTORE_EXPORT TLocatDBOper {
public:
    // Without securities the history files are neither read nor written.
    explicit TLocatDBOper(std::shared_ptr<IHisFileSecurities> securities = nullptr);
    virtual ~TLocatDBOper() = default;
    TLocatDBOper(const TLocatDBOper&) = delete;
    TLocatDBOper& operator=(const TLocatDBOper&) = delete;

    TFileLockManage& FileLocks() { return FFileLocks; }

    // The next page of the day file, newest first (see ReadDayFilePage); the
    // market type argument is not used: the code number decides it.
    bool LoadHisDataFile(int codeNum, int marketType, THisData& items);
    // A whole week, month or minute-period file; its state block goes to the
    // security's history container.
    bool LoadHisWeekDataFile(int codeNum, int marketType, THisData& items);
    bool LoadHisMonthDataFile(int codeNum, int marketType, THisData& items);
    bool LoadMinHisDataFile(int codeNum, int marketType, THisData& items);
    // Saves the security's whole day series (see SaveDayFile) and records the
    // newest date written in its file state. fileLastDate is not used: the
    // file's own newest item decides where an append starts. A security
    // without a day file has nothing to save.
    TDaySaveResult SaveHisDataToFile(int codeNum, const THisData& items, bool append, int fileLastDate);
    // Write the file anew: the container's state of that period, then the items.
    bool SaveWeekHisDataFile(int codeNum, const THisData& items);
    bool SaveMonthHisDataFile(int codeNum, const THisData& items);
    bool SaveMinHisDataFile(int codeNum, const THisData& items);

    // Deletes rows (unless deleteSql is empty) and applies the dataset's rows
    // to the table of selectSql, in one transaction of a free session; true
    // when no row was refused. Throws when the database fails.
    static bool ReplaceRows(const QString& deleteSql, const QVariantList& deleteParams, const QString& selectSql,
                            const classlib::ClientDataSet& rows);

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
    struct TSecurityFile {
        QString fileName;
        bool isIndex = false;
    };
    // The security's file of that kind; nothing without one.
    std::optional<TSecurityFile> SecurityFile(THisFileKind kind, int codeNum) const;
    bool LoadPeriodFile(THisFileKind kind, int codeNum, THisData& items);
    bool SavePeriodFile(THisFileKind kind, int codeNum, const THisData& items);

    enum class THisTable { Day, Week, Month, Minute };

    bool LoadHisTable(THisTable table, const QString& code, const QString& marketType, THisData& items);
    bool SaveHisTable(THisTable table, const QString& code, const QString& marketType, const THisData& items);
    template <typename Item>
    bool InsertMinute(const QString& routine, const QString& table, const QString& code, int date,
                      std::span<const Item> items);

    std::shared_ptr<IHisFileSecurities> FSecurities;
    TFileLockManage FFileLocks;
};

// The one local store, made by the data module's creation and used by the
// level-1 and level-2 data centres.
extern QUOTESTORE_EXPORT ZorPlugInterface::ServiceVariable<TLocatDBOper> FLocatDB;

}  // namespace QuoteStore
