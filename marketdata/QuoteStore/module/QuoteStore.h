#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/codes/MarketClass.h"
#include "QuoteStore/codes/detail/CodeCursor.h"
#include "QuoteStore/codes/detail/StockDataList.h"
#include "QuoteStore/fundsflow/detail/FundsFlowRecords.h"
#include "QuoteStore/history/HisData2.h"
#include "QuoteStore/history/detail/QuoteHistory.h"
#include "QuoteStore/minutes/detail/MultDayCache.h"
#include "QuoteStore/quotes/detail/QuoteRecords.h"
#include "QuoteStore/rankings/IndustryIndex.h"
#include "QuoteStore/shapes/detail/SavedShapes.h"
#include "QuoteStore/shapes/detail/ShapeStreams.h"
#include "QuoteStore/snapshots/GridRows.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"
#include "ZorPlugInterface/contract/ServiceVariable.h"

#include "classlib/ClientDataSet.h"
#include "qpl/FieldSet.h"
#include "qpl/Proxy.h"

#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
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
class TModuleLife;
class TAllSortData;
struct TSortTable;
class THandshake;
class TSnapshotFeed;
class TSnapshotRequests;
class TMultDayStore;
class TMinuteFeed;
class TAHFeed;
class TDealFeed;
class TAccountFeed;
class TCodeRelaDM;
class TStockRelaFeed;
class THistoryFeed;
class TMultiMarketFeed;
class TFundsFlowStore;
class TFundsFlowFeed;
class TFlowDetailFeed;
class TRankingFeed;
class TRedGreenFeed;
class TShapeSearchLists;
class TMyStockFeed;
class TStockGroup;
enum class THisDataType;

// The data module: the quote objects of every security, the code services
// the terminal asks, and what the user is paging through.
//
// Lock order: ModuleLock, then a quote object's lock, then its history
// container's lock. The lists lock themselves innermost.
class QUOTESTORE_EXPORT TQuoteStore : public ZorPlugInterface::ICodeNumServices {
public:
    // Its shared empty objects are plain quote objects.
    TQuoteStore();
    ~TQuoteStore() override;
    TQuoteStore(const TQuoteStore&) = delete;
    TQuoteStore& operator=(const TQuoteStore&) = delete;

    mutable std::recursive_mutex ModuleLock;
    // The account may open the level-2 address (set by InitSysMaker).
    std::atomic<bool> Level2AddrRight{false};
    // True while the chart pages switch between intraday and K-line over the
    // same code: the subscriptions of that code are kept, not renewed.
    std::atomic<bool> IsSameCodeSwitch{false};
    // Every index object (market types 9, 19, 32, 60..62) and every other object.
    TStockDataList IndexList;
    TStockDataList StockList;
    // Day-history caches waiting to be saved. Guarded by ModuleLock.
    THisInfoList HisInfoList;

    // Makes the quote object of a security, its class chosen by market type.
    virtual std::shared_ptr<TStockData> CreateStockDataObj(int marketType, int codeNum);
    virtual std::shared_ptr<TIndexData> CreateIndexDataObj(int marketType, int codeNum);
    // Makes one security's object, fills its code-table fields and adds it to
    // its list; false for code number 0 (a security without one) and when the
    // list already holds its code number.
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
    // Changes the state in one step, so that a change another thread makes in between is never lost.
    void ChangeHisDataInfo(int codeNum, bool isIndex, const std::function<void(THisDataInfoEX&)>& change) const;

    // Adds a cache entry for codeNum and queues the code of every older entry
    // for saving (again when it was queued already).
    void ManageCodeList(std::int32_t codeNum);
    // Empties HisInfoList and the pending-save list.
    void InitMemData();
    // The pending-save list: the decimal code numbers, in queueing order and
    // repeats kept, whose day history the chart window's saver writes out.
    // The merges on the network threads append while the saver takes the
    // whole list on its own thread; neither step sees the other half done.
    void AppendPendingSaveCode(std::int32_t codeNum);
    QStringList TakePendingSaveCodes();
    // Watches the pending-save lists of every store, whichever is published
    // and whenever it is: appended runs on the appending thread after each
    // append, outside the list's lock. The calls stop, and a call under way
    // ends, before the last copy of the handle goes.
    using PendingSaveWatch = std::shared_ptr<void>;
    [[nodiscard]] static PendingSaveWatch WatchPendingSaves(std::function<void()> appended);
    // The position of the first cache entry of codeNum; false and -1 without one.
    bool Getindex(std::int32_t codeNum, int& index) const;
    // The hook a day merge queues its security with: ManageCodeList.
    QueueHisSave HisSaveQueue();
    // Writes the security's day history to its file when it needs it and drops
    // its first cache entry; nothing without an entry or FLocatDB. The entry
    // of a security without a quote object is dropped; a failed save keeps it
    // and queues the code again.
    void SaveAndEmptyHisData(std::int32_t codeNum);

    // The ranking table of a kind code ("81" to "84"); nullptr for any other
    // text. Whoever writes into it holds ModuleLock.
    TSortTable* GetSortData(const QString& kind);
    // Empties every ranking table's entries and announces the change.
    void InitSortData();

    // The ex-rights events of the stock quote objects (see exrights/detail/StockQuans.h).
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
    // The codes of the board SetCurBoardID selected, in board order.
    std::vector<int> GetCurBoardCodeNums() const;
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

    // The request operations send nothing while it is false.
    std::atomic<bool> OnlineFlag{true};
    // The account file and Config/QG.dat have been loaded into the quote objects; Init clears both.
    std::atomic<bool> AccountLoaded{false};
    std::atomic<bool> QGLoaded{false};
    // Exchange rates times 10000, from Config/HL.Ini under the host's folder.
    std::atomic<std::int64_t> USDRate{73000};
    std::atomic<std::int64_t> HKDRate{9400};

    // Rebuilds the quote objects and the day's tables from the local store,
    // holding ModuleLock throughout.
    void Init();
    // RecDate, RecTime and LastRecDate from CODEINFOTABLE; an empty table keeps them.
    void InitDate();
    // Loads the code table and makes one quote object per security.
    virtual void InitData();
    // The rebuild the initialisation requests run: Init, then the two main
    // indexes' minutes and the account and QG files are asked again.
    virtual void ReInitData();
    // The servers are running their daily initialisation (as the handshake last heard).
    bool GetIsCsh() const;
    // "TradeDate" of the servers' last initialisation publication; 0 until one came.
    int ServerTradeDate() const;
    // The trading days of F9/CJ_JYRQ/DateList.dat; a file that does not load
    // empties them, a missing one keeps them.
    void InitDataArray();
    // Trading days as yyyymmdd, in the file's order.
    std::shared_ptr<const std::vector<std::int32_t>> TradingDays() const;
    // The exchange rates, 7.3 and 0.94 without the file.
    void LoadHLFile();
    // The table of the red-green markers' condition names (KTLV/SSJY/CFYZ.dat);
    // a missing or damaged file is logged and leaves the table empty.
    void InitRedGreenCondition();
    // The display name of a condition text, whatever its letter case; empty when unknown.
    QString GetRedGreenCondition(const QString& condition) const;

    // A value yyyymmddhhnnss sets the server clock and gives that moment; 0
    // gives the server's now. A value that is no moment is logged and leaves
    // the clock as it was.
    QDateTime GetOrSetServerDateTime(std::uint64_t value);
    QDateTime GetServerDateTime() const;
    // "YYYY-MM-DD": the local date at creation until the server says otherwise.
    void SetServerCurrDate(const QString& date);
    QString CurDate() const;
    int GetServerTime() const { return 0; }
    int GetServerType() const { return 0; }
    bool GetIsFreeUser() const { return false; }
    bool GetIsOnline() const { return true; }
    // The root folder of the local data tree.
    QString GetRootPath() const;
    // The moment of the Shanghai composite index lies strictly between 09:30:00 and 15:00:00.
    bool GetIsOpen() const;
    void SetIsCsh(bool value);
    // RECDATE of CODEINFOTABLE; -1 without a row.
    int GetLastInitDate() const;
    // Called with true before and false after a re-initialisation; a level-2 module acts on it.
    virtual void ReSetQPLEnabled(bool value, int flag);

    // The messages of the module's hidden window: show the initialisation
    // splash (and restore the login), suspend the login, close the splash.
    static constexpr int ShowCshMessage = 1124;
    static constexpr int SuspendLoginMessage = 1125;
    static constexpr int CloseCshMessage = 1134;
    // Hands a message to the hidden window from any thread; it is handled on
    // the thread that made the module.
    void SendHiddenMessage(int message);

    // The data roles and their shared settings.
    // The request builders of wire/ParamBuilders.h with this module's market-type conversion.
    void QPLAPPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName);
    void QPL_REQ_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName);
    void HISDATA_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName);
    void HISDATA_APPParamEventEX(qpl::TDMessage& msg, const QString& params, const QString& seqName);
    void HISDATACount_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName);
    void HISDATA_DATALIST_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName);
    // Called by the login before it logs in (wire/detail/QplProxy.h).
    bool SetQPLProxy();
    // Stops the reply and download events of every feed area's roles, waiting
    // for those running: the destructor calls it before any member goes, since
    // a handler may reach another area's object or a virtual of the module.
    // A module that derives from this one calls it first in its own destructor.
    void StopFeeds();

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
    // Codes: request keys (market type and six-digit code) joined by ','. The
    // integer first argument of the send operations is unused.
    void SendNowData(int spare, const QString& codes, int marketType, bool keepSubscription);
    void SendNowDataEx(int spare, const QString& codes, const QString& command, bool withAccount);
    void SendIndexNowData(int spare, const QString& codes);
    void SendIdxNowData(int spare, const QString& codes);
    void SendGridDataList(int spare, const QString& codes);
    void SendDataList(const QString& codes);
    void SendStockChartData();
    void UnsubNowData();
    void UnsubGridDatalist();
    TSnapshotRequests& SnapshotRequests() { return *snapshotRequests_; }
    TSnapshotFeed& SnapshotFeed() { return *snapshotFeed_; }

    // The receivers of the snapshot and grid replies (see snapshots/SnapshotFeed.h).
    void ReceiveQPLStockNowData(int codeNum, const qpl::TDFieldSet& msg, int marketType);
    void ReceiveQPLIndexNowData(int codeNum, const qpl::TDFieldSet& msg, int marketType);
    void ReceiveQPLStockGridData(const qpl::TDFieldSet& msg);
    void ReceiveQPLStockGridDataForHQType(const qpl::TDFieldSet& msg);
    void ReceiveQPLIndexGridData(const qpl::TDFieldSet& msg);
    void ReceiveQPLStockSortGridData(const qpl::TDFieldSet& msg);
    void ReceiveQPLIndexSortGridData(const qpl::TDFieldSet& msg);
    // The ranking file's bytes into the ranking tables, which are saved; bytes
    // of another size than the file's change nothing.
    void ReceiveStockChartData(const QByteArray& stream);

    void SetGridCodeNumList(const std::vector<int>& codeNums);
    void SetGridMarketType(int marketType);
    void SetGridTypeSortStockList(const QStringList& codes);
    std::vector<int> GetGridTypeSortCodeNumList() const;
    QStringList GetGridTypeSortStockList() const;
    TRawGridData MakeGridData() const;
    // The exchange rates of the B shares' currencies.
    TCurrencyRates CurrencyRates() const;

    // Minute series, the multi-day cache, the call auction and the A+H feed.
    // Today's series of a security: A+H market types by the A+H feed. A
    // negative market type is the code's.
    void ReqMinuteData(int codeNum, int marketType);
    void SendMinuteData(int codeNum, int marketType);
    // The series from 09:30 to the market clock (see TMinuteFeed).
    void SendMultStockMinuteData(int codeNum, int marketType);
    // Today's series of the two main indexes.
    virtual void InitIndexMinData();
    // The call auction of the record date; only the current security's replies are taken.
    void SendJHJJData(int codeNum, int marketType);
    // The multi-day caches (see TMultDayStore): nine past days reserved for a
    // security before TradingDays' record date, its file loaded.
    void AddMultStockMinuteDate(int codeNum);
    void AddMultIndexMinuteDate(int codeNum);
    // The past days those reserve, newest first.
    std::vector<int> MultDayDates();
    bool LoadMultstockMinuteDate(int codeNum);
    bool LoadMultIndexMinuteDate(int codeNum);
    void SaveMultMinuteStockData(int codeNum);
    void SaveMultMinuteIndexData(int codeNum);
    void SetMultMinuteStockDataLength(int length);
    void SetMultMinuteIndexDataLength(int length);
    // Empties the cache of the current market type's kind.
    void InitMultMinuteData();
    TMultDayStockData MultStockMinuteData() const;
    TMultDayIndexData MultIndexMinuteData() const;
    // The caches lent to body under ModuleLock without copying them, for the
    // readers on every draw; body must not keep the reference.
    void ReadMultStockMinuteData(const std::function<void(const TMultDayStockData&)>& body) const;
    void ReadMultIndexMinuteData(const std::function<void(const TMultDayIndexData&)>& body) const;
    void ReceiveQPLStockMinuteData(int codeNum, const qpl::TDMessage& msg);
    void ReceiveQPLIndexMinuteData(int codeNum, const qpl::TDMessage& msg);
    void ReceiveQPLMultMinuteStockData(int codeNum, int date, const qpl::TDMessage& msg);
    void ReceiveQPLMultMinuteIndexData(int codeNum, int date, const qpl::TDMessage& msg);
    void ReceiveMultMinuteStockData(int codeNum, int date, QByteArrayView stream);
    void ReceiveMultMinuteIndexData(int codeNum, int date, QByteArrayView stream);
    // The A+H feed (see TAHFeed); the market type of the snapshot requests is not used.
    void SendAHNowData(int spare, const QString& codes, int marketType, bool keepSubscription);
    void SendSZAHNowData(int spare, const QString& codes, int marketType, bool keepSubscription);
    void SendAHMinuteData(int codeNum, int marketType);
    void SendAHStockDealData(int codeNum, int marketType);
    void SendAHStockDealExData(int codeNum, int marketType);
    void CloseAHData(int spare);
    void UnsubAHNowData();
    void UnsubSZAHNowData();
    void UnsubHQ_AHType();
    // The series is the reply's own security's, whatever codeNum says.
    void ReceiveQPLAHStockMinuteData(int codeNum, const qpl::TDMessage& msg);
    void ReceiveQPLAHStockGridData(const qpl::TDMessage& msg);
    void ReceiveAHMultMinuteStockData(int codeNum, int date, QByteArrayView stream);

    // Deals, financial and share-capital data, code relations.
    // Asks the latest count deals of a stock; a negative market type is the code's.
    void SendStockDealExData(int codeNum, int count, int marketType);
    void SendStockDealData() {}
    void ReceiveQPLStockDealData(int codeNum, const qpl::TDMessage& msg, int marketType);
    void ReceiveQPLStockDealDataEX(int codeNum, const qpl::TDMessage& msg, int marketType);

    // The ex-rights file and the financial and share-capital datasets, after
    // the login and on every re-initialisation.
    void DownQgAndAccountFile();
    void GetQGFile();
    void GetAccountData();
    virtual void GetOtherAccountData();
    // The account record of the stock whose code number the text spells.
    void SendAccountData(const QString& codeNumText);
    // The account record of every stock among the code texts (market type and
    // six-digit code, ','-separated).
    void SendAccountDataOfCodeTexts(const QString& codeTexts);
    void SendAllAccountEPSData();
    void SendQGOneData(const QString&) {}
    // The loads of the downloaded files into the stock objects (see
    // finance/detail/AccountLoader.h); the dataset loads without bytes read the local copy.
    bool InitStockAccountData(QByteArrayView packet);
    bool InitStockAccountData();
    virtual bool InitOtherAccountData(QByteArrayView packet);
    virtual bool InitOtherAccountData(const QString& fileName);
    bool ReceiveAccountData(int codeNum, QByteArrayView record);
    bool ReciveHqAccountEPSData(QByteArrayView list);

    // Downloads the relation file and merges it into CodeListFromList.
    void GetStockRelaFile();
    bool InRegisterStockRelaFile(const QString& fileName);

    // History requests of every period and their replies.
    // K-line history of a period for a chart (see THistoryRequests; the other
    // markets' by ReqDscHistoryData); true when a request was sent. A negative
    // market type is the code's; the first flag is not read, olderPages asks
    // for bars before the oldest held.
    virtual bool SendHistoryData(int codeNum, THistoryPeriod period, int marketType, bool spare, bool olderPages);
    bool RequestHistoryData(int codeNum, THistoryPeriod period, int marketType, bool spare, bool olderPages);
    // The newest 250 days; begin and end are not read.
    virtual void SendHistoryData_special(int codeNum, int begin, int end);
    // The 250-day refresh when the held day history does not cover begin to end.
    void SupplyHistoryData(int codeNum, int begin, int spare, int end);
    // The minutes of each past day of the list (yyyymmdd, ','-separated).
    void SendHQ_HisReal(int codeNum, int spare, bool spareFlag, const QString& dates, int marketType);
    void SendHQ_AhHisReal(int codeNum, int spare, bool spareFlag, const QString& dates, int marketType);
    void ReceiveQPLHistoryData(int codeNum, THisDataType type, const qpl::TDMessage& msg, int marketType);
    THistoryFeed& HistoryFeed() { return *historyFeed_; }

    // The other markets' history by file download.
    // Asks the file of a multi-market security's history for the period (see
    // TMultiMarketFeed::ReqDscHistoryData); a negative market type is the
    // code's. The last argument is not read.
    bool ReqDscHistoryData(int codeNum, THistoryPeriod period, int marketType, bool spare);
    // The receivers of the downloaded files. The security is named by the file
    // part of localFile, or of serverFile when no local name was given; the
    // content is the stream when isStream, else the local file.
    void ReciveDscKLineDayData(const QString& serverFile, const QString& localFile, const QByteArray& stream,
                               bool isStream);
    void ReciveDscKLine5MinData(const QString& serverFile, const QString& localFile, const QByteArray& stream,
                                bool isStream);
    void ReciveDscMinuteData(const QString& serverFile, const QString& localFile, const QByteArray& stream,
                             bool isStream);
    void ZX_DscNowRecv(const QString& serverFile, const QString& localFile, const QByteArray& stream,
                       bool isStream);
    // "Sz" as the second part from the end gives market type 0, "Sh" 10
    // (otherwise marketType stays); code is the last part without its last
    // four characters. False for a path of fewer than two parts.
    static bool GetMTCFromFilePath(const QString& path, int& marketType, QString& code);
    // The last part of the path (split at backslashes); false for an empty path.
    static bool GetInfoFromFilePath(const QString& path, QString& text);

    // Funds-flow stores, rankings and analysis.
    // The stores themselves (see fundsflow/detail/FundsFlowStore.h); the operations
    // below read and fill them.
    TFundsFlowStore& ZjFlows() { return *zjFlows_; }
    const TFundsFlowStore& ZjFlows() const { return *zjFlows_; }
    QStringList GetL2ZjFlowsBKFXHYBH() const;
    QStringList GetL2ZjFlowsBKFXTop10HYBH() const;
    TStockDPFXFinaItems GetL2ZjFlowsDPFXData() const;
    std::vector<std::int32_t> GetL2ZjFlowsGGFXCodeNumList() const;
    std::vector<std::int32_t> GetL2ZjFlowsZLZCCodeNumList() const;
    std::vector<std::int32_t> GetL2ZjFlowsZLJCCodeNumList() const;
    std::vector<std::int32_t> GetL2ZjFlowsLXZCCodeNumList() const;
    std::vector<std::int32_t> GetL2ZjFlowsLXJCCodeNumList() const;
    std::vector<std::int32_t> GetL2ZjFlowsZJLRCodeNumList() const;
    std::vector<std::int32_t> GetL2ZjFlowsZJLCCodeNumList() const;
    std::vector<std::int32_t> GetL2ZjFlowsLRLDCodeNumList() const;
    std::vector<std::int32_t> GetL2ZjFlowsLCLDCodeNumList() const;
    bool GetL2BKFXDataItem(const QString& industryCode, TtradeFinaRecord& item) const;
    bool GetL2BKFXTop10DataItem(const QString& industryCode, TToptradeFinaItem& item) const;
    bool GetL2GGFXDataItem(std::int32_t codeNum, TStockFinaItem& item) const;
    bool GetL2ZLZCDataItem(std::int32_t codeNum, TStockZLZCFinaItem& item) const;
    bool GetL2ZLJCDataItem(std::int32_t codeNum, TStockZLZCFinaItem& item) const;
    bool GetL2LXZCDataItem(std::int32_t codeNum, TStockLXZCFinaItem& item) const;
    bool GetL2LXJCDataItem(std::int32_t codeNum, TStockLXZCFinaItem& item) const;
    bool GetL2ZJLRDataItem(std::int32_t codeNum, TStockFinaExItem& item) const;
    bool GetL2ZJLCDataItem(std::int32_t codeNum, TStockFinaExItem& item) const;
    bool GetL2LRLDDataItem(std::int32_t codeNum, TStockFinaExItem& item) const;
    bool GetL2LCLDDataItem(std::int32_t codeNum, TStockFinaExItem& item) const;
    // A fixed index's funds flow; any other code number reads 899002's and
    // writes nothing.
    TFixIndexOneItem GetL2FixIndexOne(std::int32_t codeNum) const;
    void SetL2FixIndexOne(std::int32_t codeNum, const TFixIndexOneItem& item);
    // Zeroes the rows of every list, keeping their lengths.
    void InitZjFlowsData();
    // Folds today's detail into a day history as the record date's item.
    void UpdateL2CurZjFlowsDPFX_ToHisData(const TStockOneFinaItem& item, TStockFinaItemnDays& days);
    static std::vector<TStockFinaItemnDay> ChangeStockFinaItemnDaysOrder(std::vector<TStockFinaItemnDay> days);
    // The subscriptions of the rankings and analyses; the address number of
    // the calling page is not used, nor is the flag of the main-force and
    // net-flow rankings.
    void SendZjFlowsBKFXData(int addrNo, const QString& params, const QString& topParams);
    void SendZjFlowsDPFXData(int addrNo, const QString& params);
    void SendZjFlowsGGFXData(int addrNo, const QString& params);
    void SendZjFlowsZLZCData(int addrNo, const QString& params, bool flag = false);
    void SendZjFlowsLXZCData(int addrNo, const QString& params);
    void SendZjFlowsZJLRData(int addrNo, const QString& params, bool flag = false);
    void SendZjFlowsLRLDData(int addrNo, const QString& params);
    void SendZjFlowsGGPos(const QString& params);
    void UnsubZjFlowsBKFXData();
    void UnsubZjFlowsDPFXData();
    void UnsubZjFlowsGGFXData();
    void UnsubZjFlowsLRLDData();
    void UnsubZjFlowsLXZCData();
    void UnsubZjFlowsZJLRData();
    void UnsubZjFlowsZLZCData();
    // A ranking's row count (function ids 103 to 110); announces it.
    void ReceiveZJFlowsTotal(int functionId, std::int32_t count);

    // Funds-flow detail and history pages.
    // The address number is the calling page's (see TFlowDetailFeed::PageName);
    // the history requests do not use theirs. A negative market type is the code's.
    virtual void SendZjFlowsNowRealData(int addressNo, int codeNum, int marketType);
    virtual void SendCloseZjFlowsData(int addressNo, unsigned mask);
    void UnsubZjFlowsNowRealData(int addressNo);
    void SendZjFlowsDayHisData(int addressNo, int codeNum, int marketType);
    void SendZjFlowsMinHisData(int addressNo, int codeNum, int marketType);
    // Kind 1 five-minute points, 2 day history, 3 detail of a fixed index; the
    // market type in the server's numbering.
    void SendZjFlowsDPFXHisData(int kind, int codeNum, int serverMarketType);
    void SendFundFlowStat(int addressNo, int codeNum, int marketType);
    void SendAreaFundStat(int addressNo, int dateA, int dateB, int codeNum, int marketType);
    // "BeginDate|EndDate|key,...", as HISDATA_APPParamEventEX.
    void AREAFUND_DATALIST_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName);
    TFlowDetailFeed& FlowDetailFeed() { return *flowDetailFeed_; }

    // Rise speed, type and industry sorts, board lists, related securities.
    // Codes: request keys joined by ','; the integer first arguments are unused.
    void SendHQ_UpSpeedData(const QString& codes);
    void SendHQ_UpSpeedInduData(const QString& codes);
    // "ColID|PID|CID|FromPos|CurStockCount|UpDown".
    void SendHQ_TypeSort(int spare, const QString& params);
    // "FieldID|PID|CID|FromPos|CurStockCount|UpDown".
    void SendIndustrySort(const QString& params);
    void SendHQ_RelaData(const QString& codes);
    void SendHQ_RelaInduData(const QString& codes);
    void SendHQ_AhType(int spare, const QString& codes, bool shenzhen);
    void UnsubHQ_UpSpeedData();
    void UnsubHQ_UpSpeedInduData();
    void UnsubHQ_INDUSTRYSORT();
    void UnsubIndustrySort();
    void UnsubHQ_RelaInduData();
    void UnsubHQ_BlockType();
    void UnsubHQ_TYPESORT();
    void ReceiveQPLInduStockGridData(const qpl::TDFieldSet& msg);
    void ReceiveQPLInduIndexGridData(const qpl::TDFieldSet& msg);
    // Each replaced whole by its reply; read a copy of the pointer.
    std::shared_ptr<const TIndustryIndexes> IndustrySortItems() const;
    std::shared_ptr<const TStockGridData> BlockTypeGridData() const;
    void SetInduGridCodeNumList(const std::vector<int>& codeNums);
    std::shared_ptr<const std::vector<int>> InduGridCodeNumList() const;
    TRawGridData InduMakeGridData() const;
    TRankingFeed& RankingFeed() { return *rankingFeed_; }

    // Red-green trend markers.
    // The day's markers of an A share, a subscription to its new ones and its
    // forecast file; market type -1 takes it, and the short code, from the
    // code number the text spells. Nothing for any other security.
    void SendRedGreen(const QString& code, int marketType);
    void UnsubRedGreen();
    TRedGreenFeed& RedGreenFeed() { return *redGreenFeed_; }

    // K-line shapes.
    // Replace the marks of a stock or an index (by the decimal code number)
    // with those of a stream; nothing for an empty stream or a code that is no
    // number other than 0. A stream that does not parse is logged and changes
    // nothing, as does a damaged shape table; without the table file the
    // marks become empty.
    void DecodeStockShapeData(const QString& code, QByteArrayView stream);
    void DecodeIndexShapeData(const QString& code, QByteArrayView stream);
    // The streams read with the work folder's shape table; false, data
    // untouched, when the table does not load or the stream does not parse.
    static bool CommShapeToBaseShape(QByteArrayView stream, TStockShapeData& data);
    static bool CommSearchShapeToBaseSearchShape(QByteArrayView stream, TStockShapeSearchData& data);
    // A copy of the marks; CodeNum 0 and no marks for a code without a quote
    // object, and for a stock of market type 20 and above.
    TStockShape GetStockShapeData(int codeNum) const;
    TStockShape GetIndexShapeData(int codeNum) const;
    // Kind 0 the first description of a shape, 1 to 3 the second; empty for
    // other kinds, a shape id outside 1..65535 or without the table.
    static QString GetKShapeDesc(int shapeId, int kind);
    // The initialisation's steps: marks stay as the streams left them; the
    // four search lists are loaded again.
    void InitStockShape() {}
    void InitIndexShape() {}
    void InitStockShapeSearchData();
    // A copy of search list index (0..3); another index is logged and gives an empty list.
    TStockShapeSearchData GetStockShapeSearchData(int index) const;
    // The user's saved shapes (see shapes/detail/SavedShapes.h); a failure is logged.
    void SaveShape(std::uint16_t kind, int codeNum, int num1, int num2, int shapeId, float value);
    void DelShape(int codeNum, int shapeId, std::uint16_t kind);
    // Empty without the table or the file, and when the file is damaged (logged).
    TStockShapeSaveData GetSaveShapeData() const;
    void ClearShapeSaveData();

    // The user's stock groups.
    // The groups of the logged-in user (see groups/detail/StockGroup.h).
    TStockGroup& StockGroup() const;
    // Asks the server's "OptionalStock" list: "UIN,GroupID,MainCmd,SubCmd"
    // (other deliverables send the login name, 1, 15 and 16). The reply
    // rewrites the group and posts CKMyStock with the list's length.
    void SendMystockList(const QString& params);

protected:
    // A subclass brings its own shared empty objects, which GetStockData and
    // GetIndexData answer for codes without a quote object.
    TQuoteStore(std::shared_ptr<TStockData> nilStock, std::shared_ptr<TIndexData> nilIndex);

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

    // Innermost: taken under ModuleLock by the appenders, alone by the saver.
    std::mutex pendingSaveLock_;
    QStringList pendingSaveCodes_;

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
    friend class TModuleLife;
    void WndProc(int message);
    // Guarded by ModuleLock.
    std::shared_ptr<const std::vector<std::int32_t>> tradingDays_ = std::make_shared<std::vector<std::int32_t>>();
    QHash<QString, QString> redGreenConditions_;
    QString curDate_;
    // What the creation starts and the destruction stops: the framework
    // connection, the hidden window, the creation stamp.
    std::unique_ptr<TModuleLife> life_;

    // The data roles and their shared settings.
    qpl::TQPLProxy qplProxy_;

    // The handshake and the code-table registration.
    std::unique_ptr<THandshake> handshake_;

    // Snapshots, grids, sort rows and the market clock.
    std::unique_ptr<TSnapshotFeed> snapshotFeed_;
    std::unique_ptr<TSnapshotRequests> snapshotRequests_;

    // Minute series, the multi-day cache, the call auction and the A+H feed.
    std::unique_ptr<TMultDayStore> multDay_;
    std::unique_ptr<TMinuteFeed> minuteFeed_;
    std::unique_ptr<TAHFeed> ahFeed_;

    // Deals, financial and share-capital data, code relations.
    std::unique_ptr<TDealFeed> dealFeed_;
    std::unique_ptr<TAccountFeed> accountFeed_;
    std::unique_ptr<TCodeRelaDM> codeRelaDM_;
    std::unique_ptr<TStockRelaFeed> stockRelaFeed_;

    // History requests of every period and their replies.
    std::unique_ptr<THistoryFeed> historyFeed_;

    // The other markets' history by file download.
    std::unique_ptr<TMultiMarketFeed> multiMarketFeed_;

    // Funds-flow stores, rankings and analysis.
    std::unique_ptr<TFundsFlowStore> zjFlows_;
    std::unique_ptr<TFundsFlowFeed> zjFlowsFeed_;

    // Funds-flow detail and history pages.
    std::unique_ptr<TFlowDetailFeed> flowDetailFeed_;
    // Ends a ranking list's subscription by its role's name.
    void UnsubscribeZjFlowsList(const QString& role);

    // Rise speed, type and industry sorts, board lists, related securities.
    std::unique_ptr<TRankingFeed> rankingFeed_;

    // Red-green trend markers.
    std::unique_ptr<TRedGreenFeed> redGreenFeed_;

    // K-line shapes.
    std::unique_ptr<TShapeSearchLists> shapeSearchLists_;

    // The user's stock groups.
    std::unique_ptr<TMyStockFeed> myStockFeed_;
    std::unique_ptr<TStockGroup> stockGroup_;
};

// The signed-in user's level-2 right: false until OpenLevel2.
extern QUOTESTORE_EXPORT std::atomic<bool> IsLevel2Power;

// The data module of the package; a level-2 data centre may replace it by its own.
extern QUOTESTORE_EXPORT ZorPlugInterface::ServiceVariable<TQuoteStore> QuoteStore5;

}  // namespace QuoteStore
