#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/codes/CodeCursor.h"
#include "QuoteStore/codes/MarketClass.h"
#include "QuoteStore/codes/StockDataList.h"
#include "QuoteStore/exrights/QuanData.h"
#include "QuoteStore/files/SortData.h"
#include "QuoteStore/handshake/Handshake.h"
#include "QuoteStore/history/HisData2.h"
#include "QuoteStore/history/QuoteHistory.h"
#include "QuoteStore/quotes/QuoteRecords.h"
#include "QuoteStore/wire/ParamBuilders.h"
#include "QuoteStore/wire/QplProxy.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"
#include "ZorPlugInterface/contract/ServiceVariable.h"

#include "classlib/ClientDataSet.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace ZorPlugInterface {
class TCodeTypeCenter;
}

namespace QuoteStore {

class TStockData;
class TIndexData;
class TNStockData;
class THStockData;
class TAHStockData;

// The data module: the quote objects of every security, the code services
// the terminal asks, and what the user is paging through.
//
// Lock order: ModuleLock, then a quote object's lock, then its history
// container's lock. The lists lock themselves innermost.
class QUOTESTORE_EXPORT TQuoteStore : public ZorPlugInterface::ICodeNumServices {
public:
    TQuoteStore();
    ~TQuoteStore() override;
    TQuoteStore(const TQuoteStore&) = delete;
    TQuoteStore& operator=(const TQuoteStore&) = delete;

    mutable std::recursive_mutex ModuleLock;
    // The account may open the level-2 address (set by InitSysMaker).
    std::atomic<bool> Level2AddrRight{false};
    // Every index object (market types 9, 19, 32, 60..62) and every other object.
    TStockDataList IndexList;
    TStockDataList StockList;
    // Day-history caches waiting to be saved, and the decimal code numbers
    // queued for the chart window's saver, which saves each and deletes its
    // line. Both guarded by ModuleLock.
    THisInfoList HisInfoList;
    QStringList PendingSaveCodes;

    // Makes the quote object of a security, its class chosen by market type.
    virtual std::shared_ptr<TStockData> CreateStockDataObj(int marketType, int codeNum);
    virtual std::shared_ptr<TIndexData> CreateIndexDataObj(int marketType, int codeNum);
    // Makes one security's object, fills its code-table fields and adds it to
    // its list; false for code number 0 (a security without one, such as a
    // Hong Kong stock) and when the list already holds its code number.
    bool AddSecurity(int marketType, int codeNum, const QString& codeCNum, const QString& codeName,
                     float prevClose = 0, float last5AV = 0, float circulation = 0);

    // Look-ups. GetStockData and GetIndexData never give nullptr: an unknown
    // code gets the shared empty object.
    std::shared_ptr<TStockData> GetStockData(int codeNum) const;
    std::shared_ptr<TIndexData> GetIndexData(int codeNum) const;
    std::shared_ptr<TNStockData> GetNStockData(int codeNum) const;
    std::shared_ptr<THStockData> GetHStockData(int codeNum) const;
    std::shared_ptr<TAHStockData> GetAHStockData(int codeNum) const;
    // The index list first, then the stock list; nullptr when neither has it.
    TBaseDataPtr LookUp(const QString& codeNum) const;
    TBaseDataPtr LookUp(int codeNum) const;
    TBaseDataPtr LookUp(const QString& marketType, const QString& codeCNum) const;
    TBaseDataPtr LookUp(int marketType, int codeCNum) const;
    const std::shared_ptr<TStockData>& NilStockData() const { return nilStock_; }
    const std::shared_ptr<TIndexData>& NilIndexData() const { return nilIndex_; }

    // The history-file state of a security's quote object, moved whole.
    void SetHisDataInfo(int codeNum, const THisDataInfoEX& info);
    void GetHisDataInfo(int codeNum, bool isIndex, THisDataInfoEX& info) const;

    // Adds a cache entry for codeNum and queues the code of every older entry
    // for saving (again when it was queued already).
    void ManageCodeList(std::int32_t codeNum);
    // Empties HisInfoList and PendingSaveCodes.
    void InitMemData();
    // The position of the first cache entry of codeNum; false and -1 without one.
    bool Getindex(std::int32_t codeNum, int& index) const;
    // The hook a day merge queues its security with: ManageCodeList.
    QueueHisSave HisSaveQueue();
    // Writes the security's day history to its file when it needs it and drops
    // its first cache entry; nothing without an entry, a quote object or FLocatDB.
    void SaveAndEmptyHisData(std::int32_t codeNum);

    // The ranking table of a kind code ("81" to "84"); nullptr for any other
    // text. Whoever writes into it holds ModuleLock.
    TSortTable* GetSortData(const QString& kind);
    // Empties every ranking table's entries and announces the change.
    void InitSortData();

    // The ex-rights events of the stock quote objects (see exrights/StockQuans.h).
    bool InitStockQuanData();
    bool SetOneStockQuanData(const QString& code, const QStringList& lines);
    THisData GetRehabilitationHisData(int codeNum, const THisData& hisData, int date, TUseQuanMethod method) const;

    // The address each kind of hint opens (kind taken mod 128).
    void RegMineHintAddNo(int kind, int addressNo);
    int MineHintAddNo(int kind) const;
    // Hands each price hint to its security's object and tells the windows.
    void AddPriceMine(const std::vector<TPriceMineItem>& items);

    // The server's market types and the data centre's (a level-2 module may answer otherwise).
    virtual int ConvertQPLtoZORMarketType(int serverType);
    virtual int ConvertZORtoQPLMarketType(int marketType);

    // The data-source edition and the level-2 rules that follow from it.
    TLevel2Rights Level2Rights() const;
    void SetSysMaker(int sysMaker);

    // The code table (market type, code number, short code, name, previous
    // close, five-day volume, circulation) that GetCodeTableCDS answers from;
    // closed until the initialisation sets it.
    void SetCodeTable(const classlib::ClientDataSet& table);

    void SetCurMarketType(int marketType);
    void InitCodeNumSortList();
    void SetCurrentListByCodeNum(int codeNum);
    TCurrentList CurrentList() const;
    int GetStockPeriod(const QString& codeNum) const;
    int GetIndexPeriod(const QString& codeNum) const;

    // Splits text at delimiter as a string list's delimited text does (blanks
    // also separate unless quoted; double quotes group); an empty last item is
    // dropped. False on an error, the list holding what was read so far.
    static bool StrToStringList(const QString& text, QChar delimiter, QStringList& list);
    // One integer per line of text, 0 for a line that is no number.
    static std::vector<int> GetFreeStockNum(QIODevice& lines);

    // ICodeNumServices
    void OpenCodeListData() override;
    QString IntCodeNumToStr(const QString& codeNum) override;
    QString IntCodeNumToStr(int codeNum) override;
    QString AHIntCodeNumToStr(const QString& codeNum) override;
    QString AHIntCodeNumToStr(int codeNum) override;
    QString GetCodeCNum(const QString& codeNum) override;
    QString GetCodeCNum(int codeNum) override;
    QString GetCodeName(const QString& codeNum) override;
    QString GetCodeName(int codeNum) override;
    QString GetInnerCode(const QString& marketType, const QString& code) override;
    QString GetInnerCode(int marketType, int code) override;
    QString GetHCodeFromACode(const QString& codeNum) override;
    QString GetHCodeFromACode(int codeNum) override;
    QString GetACodeFromHCode(const QString& codeNum) override;
    QString GetACodeFromHCode(int codeNum) override;
    QString GetWarrantFromACode(const QString& codeNum) override;
    QString GetWarrantFromACode(int codeNum) override;
    QString GetACodeFromWarrant(const QString& codeNum) override;
    QString GetACodeFromWarrant(int codeNum) override;
    int GetMarketType(const QString& codeNum) override;
    int GetMarketType(int codeNum) override;

    QString GetCurCodeNum() override;
    void SetCurCodeNum(const QString& codeNum) override;
    int GetLastCodeNum() override;
    void SetLastCodeNum(int codeNum) override;
    int GetCurMarketType() override;
    int GetCurCodeNumType() override;
    QString GetDisplayCodeNum() override;

    int GetLastRecDate() override;
    void SetLastRecDate(int date) override;
    int GetRecDate() override;
    void SetRecDate(int date) override;
    int GetRecTime() override;
    void SetRecTime(int time) override;

    double GetLastPrevClose(const QString& codeNum) override;
    double GetLastLast5AV(const QString& codeNum) override;
    double GetLastCirculation(const QString& codeNum) override;

    void MarketTypeInfo(const QString& codeNum, TMarketTypeInfo& info) override;
    void MarketTypeInfo(int codeNum, TMarketTypeInfo& info) override;
    void MarketTypeInfoByType(int marketType, TMarketTypeInfo& info) override;

    bool IsIndexCode(const QString& codeNum) override;
    bool IsIndexCode(int codeNum) override;
    bool IsIndexCodeByType(int marketType) override;
    bool IsIndex(const QString& codeNum) override;
    bool IsIndex(int codeNum) override;
    bool IsIndexByType(int marketType) override;
    bool IsAStock(const QString& codeNum) override;
    bool IsAStock(int codeNum) override;
    bool IsAStockByType(int marketType) override;
    bool IsBStock(const QString& codeNum) override;
    bool IsBStock(int codeNum) override;
    bool IsBStockByType(int marketType) override;
    bool IsSh(const QString& codeNum) override;
    bool IsSh(int codeNum) override;
    bool IsShByType(int marketType) override;
    bool IsShNoIdx(const QString& codeNum) override;
    bool IsShNoIdx(int codeNum) override;
    bool IsShNoIdxByType(int marketType) override;
    bool IsSz(const QString& codeNum) override;
    bool IsSz(int codeNum) override;
    bool IsSzByType(int marketType) override;
    bool IsSzNoIdx(const QString& codeNum) override;
    bool IsSzNoIdx(int codeNum) override;
    bool IsSzNoIdxByType(int marketType) override;
    bool IsFund(const QString& codeNum) override;
    bool IsFund(int codeNum) override;
    bool IsFundByType(int marketType) override;
    bool IsBond(const QString& codeNum) override;
    bool IsBond(int codeNum) override;
    bool IsBondByType(int marketType) override;
    bool IsShBond(const QString& codeNum) override;
    bool IsShBond(int codeNum) override;
    bool IsShBondByType(int marketType) override;
    bool IsWarrant(const QString& codeNum) override;
    bool IsWarrant(int codeNum) override;
    bool IsWarrantByType(int marketType) override;
    bool IsAHCode(const QString& codeNum) override;
    bool IsAHCode(int codeNum) override;
    bool IsAHCodeByType(int marketType) override;
    bool IsSZAH(const QString& codeNum) override;
    bool IsSZAH(int codeNum) override;
    bool IsSZAHCodeByType(int marketType) override;
    bool IsSHAH(const QString& codeNum) override;
    bool IsSHAH(int codeNum) override;
    bool IsSHAHCodeByType(int marketType) override;
    bool IsMulMarket(const QString& codeNum) override;
    bool IsMulMarket(int codeNum) override;
    bool IsMulMarketByType(int marketType) override;
    bool IsHCode(const QString& codeNum) override;
    bool IsHCode(int codeNum) override;
    bool IsHCodeByType(int marketType) override;
    bool IsHIndexCode(const QString& codeNum) override;
    bool IsHIndexCode(int codeNum) override;
    bool IsHIndexCodeByType(int marketType) override;
    bool IsForiegnExchange(const QString& codeNum) override;
    bool IsForiegnExchange(int codeNum) override;
    bool IsForiegnExchangeByType(int marketType) override;
    bool IsFuture(const QString& codeNum) override;
    bool IsFuture(int codeNum) override;
    bool IsFutureByType(int marketType) override;
    bool IsInternationalIndex(const QString& codeNum) override;
    bool IsInternationalIndex(int codeNum) override;
    bool IsInternationalIndexByType(int marketType) override;
    bool IsLevel2(const QString& codeNum) override;
    bool IsLevel2(int codeNum) override;
    bool IsLevel2ByType(int marketType) override;
    bool IsLevel2Index(const QString& codeNum) override;
    bool IsLevel2Index(int codeNum) override;
    bool IsLevel2IndexByCodeNum(int codeNum) override;
    bool IsTopView(const QString& codeNum) override;
    bool IsTopView(int codeNum) override;
    bool IsAH(const QString& codeNum) override;
    bool IsAH(int codeNum) override;
    bool IsSubContract(const QString& codeNum) override;
    bool IsSubContract(int codeNum) override;

    void NextCodeNum() override;
    void PriorCodeNum() override;
    QString GetNextCodeNum() override;
    QString GetPriorCodeNum() override;

    int GetCodeListCount() override;
    std::vector<int> GetCodeListByMarketType(int marketType) override;
    std::vector<int> GetCodeListByMarketTypes(const std::vector<int>& marketTypes) override;
    QByteArray GetCodeTableCDS(const classlib::FilterExpression& filter) override;
    QByteArray GetCodeListData() override;
    QByteArray GetCodeListData(const std::vector<int>& marketTypes) override;
    QByteArray GetCodeTableSQL(const QString& mainId, const QString& subId) override;
    QByteArray GetCodeTableSQLEX(const QString& subTypeId) override;

    void SetCurBoardID(const QString& boardId, const QString& subId, const QString& customName) override;
    void SetCurBoardID(const QByteArray& boardCodes) override;
    QByteArray GetBoardData(const QString& boardId, const QString& subId, const QString& customName) override;
    QString GetCurBoardID() override;
    QString GetCurSubID() override;
    QString GetCurBoardCustomName() override;
    QByteArray GetBoardInfoData() override;
    QString GetBoardFromCodeNum(int codeNum) override;
    QString GetNBoardFromCodeNum(int codeNum) override;

    int GetNIndustryClass(int codeNum) override;
    QString GetNIndustryClassName(int codeNum) override;
    QString GetNIndustryClassNamefromID(const QString& subTypeId) override;
    QString GetNIndustryCodeNum(const QString& industryName) override;
    int GetIndustryClass(int codeNum) override;
    QString GetIndustryClassName(int codeNum) override;
    QString GetIndustryClassNamefromID(int subTypeId) override;

    QByteArray GetCodeNumFromList(const QString& code) override;
    QByteArray GetCodeNumFromList(int code) override;
    QByteArray GetAllCodeNumFromList() override;

    void SetCurSortList(const QStringList& codeNums) override;
    void ChkCurSortList() override;
    QString ChangeCodeCNumToCodeNum(const QString& code) override;
    QByteArray GetCodeListDataFromMarketType(int marketType) override;

    void OpenLevel2() override;
    void CloseLevel2() override;
    void InitSysMaker() override;
    int GetSysMaker() override;
    QString GetSysMakerStr() override;
    void InputStockRelaData() override;

    // Start-up and life cycle.

    // The data roles and their shared settings.
    // The request builders of wire/ParamBuilders.h with this module's market-type conversion.
    void QPLAPPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName);
    void QPL_REQ_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName);
    void HISDATA_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName);
    void HISDATA_APPParamEventEX(qpl::TDMessage& msg, const QString& params, const QString& seqName);
    void HISDATACount_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName);
    void HISDATA_DATALIST_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName);
    // Called by the login before it logs in (wire/QplProxy.h).
    bool SetQPLProxy();

    // The handshake and the code-table registration.
    // Subscribes to the servers' daily initialisation (the login calls it).
    virtual void RequestQplInit();
    void TimeRequestQplInit();
    // Closes the splash once the local code tables are those of the server's
    // trading day, else subscribes again a minute later.
    virtual void ChkAndCloseCshForm();
    // Requests the code tables; the registration follows their replies.
    void RegistData();
    bool SendInitNotice();
    THandshake& Handshake() const { return *handshake_; }

    // Snapshots, grids, sort rows and the market clock.

    // Minute series, the multi-day cache, the call auction and the A+H feed.

    // Deals, financial and share-capital data, code relations.

private:
    TBaseDataPtr LookUpStock(const QString& codeNum) const;
    TBaseDataPtr LookUpIndex(const QString& codeNum) const;
    QString Neighbour(int step);
    void PostCurCodeNumChange(int codeNum) const;
    void ReadCodePrefixes();

    std::shared_ptr<TStockData> nilStock_;
    std::shared_ptr<TIndexData> nilIndex_;
    std::unique_ptr<ZorPlugInterface::TCodeTypeCenter> typeCenter_;

    std::atomic<int> recDate_ = 0;
    std::atomic<int> recTime_ = 0;
    std::atomic<int> lastRecDate_ = 0;
    std::atomic<int> sysMaker_ = 20;

    // Guarded by ModuleLock.
    QString sysMakerStr_;
    // The first two digits of a code and the market label they stand for.
    QHash<QString, QString> codePrefixes_;
    std::optional<classlib::ClientDataSet> codeTable_;
    TCurrentSecurity current_;
    TSortList sortList_;
    TBoardList boardList_;
    TCurrentList currentList_;

    std::array<std::atomic<int>, 128> hintAddNos_{};
    // Its writers hold ModuleLock.
    std::unique_ptr<TAllSortData> sortData_;

    // Start-up and life cycle.

    // The data roles and their shared settings.
    qpl::TQPLProxy qplProxy_;

    // The handshake and the code-table registration.
    std::unique_ptr<THandshake> handshake_ = std::make_unique<THandshake>(*this);

    // Snapshots, grids, sort rows and the market clock.

    // Minute series, the multi-day cache, the call auction and the A+H feed.

    // Deals, financial and share-capital data, code relations.
};

// The signed-in user's level-2 right: false until OpenLevel2.
extern QUOTESTORE_EXPORT std::atomic<bool> IsLevel2Power;

// The data module of the package; a level-2 data centre may replace it by its own.
extern QUOTESTORE_EXPORT ZorPlugInterface::ServiceVariable<TQuoteStore> QuoteStore5;

}  // namespace QuoteStore
