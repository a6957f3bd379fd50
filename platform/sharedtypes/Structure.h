#pragma once

// The quote records as they travel between the data centre, its local files,
// the charts and the tables. Their layouts are binding byte for byte; all
// numbers are little-endian.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QString>

static_assert(std::endian::native == std::endian::little, "the quote records are little-endian");

#pragma pack(push, 1)

struct TDealDataItem {
    std::uint32_t FlagMoment;  // side flag * 1,000,000 + hhmmss
    float Price;
    float Volume;
    std::uint32_t DealCount;
};

struct TStockNowData {
    std::uint32_t Moment;
    float NowPrice;
    float PrevClose;
    float TodayOpen;
    float TodayHigh;
    float TodayLow;
    float Amount;
    float Volume;
    float LastVolume;
    float BuyPrice1, BuyVol1, SellPrice1, SellVol1;
    float BuyPrice2, BuyVol2, SellPrice2, SellVol2;
    float BuyPrice3, BuyVol3, SellPrice3, SellVol3;
    float BuyPrice4, BuyVol4, SellPrice4, SellVol4;
    float BuyPrice5, BuyVol5, SellPrice5, SellVol5;
    float TotalBuyVol;
    float TotalSellVol;
    TDealDataItem DealData[6];
};

struct TLocadStockNowData {
    float NowPrice;
    float PrevClose;
    float TodayOpen;
    float TodayHigh;
    float TodayLow;
    float Volume;
    float Amount;
    float DeltaVol;
    float AvePrice;
    float DeltaPrice;
    float DeltaPercent;
    float Swing;
    float BuyPrice1, BuyVol1;
    float BuyPrice2, BuyVol2;
    float BuyPrice3, BuyVol3;
    float BuyPrice4, BuyVol4;
    float BuyPrice5, BuyVol5;
    float SellPrice1, SellVol1;
    float SellPrice2, SellVol2;
    float SellPrice3, SellVol3;
    float SellPrice4, SellVol4;
    float SellPrice5, SellVol5;
    float BuyVol;
    float SellVol;
    float TotalBuyVol;
    float TotalSellVol;
    float Weibi;
    float Weicha;
    float Liangbi;
    float ChangeRate;
    float MarketNetRate;
    float PE;
};

struct TIndexNowData {
    std::uint8_t Reserved;  // always 0
    std::uint32_t Moment;
    float NowPrice;
    float PrevClose;
    float TodayOpen;
    float TodayHigh;
    float TodayLow;
    float Amount;
    float Volume;
    float TotalBuyVol;
    float TotalSellVol;
    std::uint16_t UpNum;
    std::uint16_t DownNum;
    std::uint16_t SameNum;
    float NPrice;
};

struct TLocadIndexNowData {
    float NowPrice;
    float PrevClose;
    float TodayOpen;
    float TodayHigh;
    float TodayLow;
    float ToDayClose;
    float DeltaPrice;
    float DeltaPercent;
    float Volume;
    float Amount;
    float TotalBuyVol;
    float TotalSellVol;
    std::uint16_t UpNum;
    std::uint16_t DownNum;
    std::uint16_t SameNum;
    float NPrice;
};

struct TStockMinuteDataItem {
    float Price;
    float AvePrice;
    float Volume;
};

struct TIndexMinuteDataItem {
    float Price;
    float NPrice;
    float Volume;
    float Amount;
    float UpCount;
    float DownCount;
};

struct TCAMinuteDataItem {
    float Price;
    float AvePrice;
    float Volume;
    std::int32_t Direction;
};

// The level-2 statistics records of the level-2 history files, one per day or
// minute bar. Date is yyyymmdd in day histories and the feed's bar stamp
// (mmddhhnn modulo 100000000) in minute histories; the first record of a
// history may carry a flag digit in front of it (flag * 100000000 + date).

// Order statistics: buy and sell values of very large, big, medium and small orders.
struct TL2ParaItem {
    std::int32_t Date = 0;
    float BuyBigOrder = 0;
    float SelBigOrder = 0;
    float BuyMinOrder = 0;
    float SelMinOrder = 0;
    float BuyMidOrder = 0;
    float SelMidOrder = 0;
    float BuyLargeOrder = 0;
    float SelLargeOrder = 0;
    float DealCount = 0;
};

// DDE statistics; the date follows four reserved bytes that are kept as read.
struct TL2DDEItem {
    std::int32_t Reserved = 0;
    std::int32_t Date = 0;
    float BuyBigOrder = 0;
    float SelBigOrder = 0;
    float BuyMinOrder = 0;
    float SelMinOrder = 0;
    float BuyMidOrder = 0;
    float SelMidOrder = 0;
    float BuyLargeOrder = 0;
    float SelLargeOrder = 0;
    float BuyCount = 0;
    float SellCount = 0;
};

// The main-force holding, or the disperse holding, of a day or minute bar.
struct TStockMainHoldItem {
    std::int32_t Date = 0;
    float HoldValue = 0;
};

// The day increment of a day or minute bar.
struct TBigOrderEnergyItem {
    std::int32_t Date = 0;
    float DayOfInc = 0;
};

// Date is yyyymmdd for day, week and month periods, mmdd * 10000 + hhmm for minutes.
struct THisDataItem {
    std::uint32_t Date;
    float Open;
    float High;
    float Low;
    float Close;
    float Amount;
    float Volume;
};

struct TStockGridDataItem {
    std::int32_t CodeNum;
    float PrevClose;
    float NowPrice;
    float TodayOpen;
    float TodayHigh;
    float TodayLow;
    float BuyPrice1;
    float SellPrice1;
    float Volume;
    float Amount;
    float DeltaVol;
    float BuyVol1;
    float SellVol1;
    float Reserved;  // always 0
    float MarketNetRate;
    float PE;
    float ChangeRate;
};

struct TStockGridDataItemEx {
    std::int32_t CodeNum;
    float PrevClose;
    float NowPrice;
    float TodayOpen;
    float TodayHigh;
    float TodayLow;
    float BuyPrice1;
    float SellPrice1;
    float Volume;
    float Amount;
    float DeltaVol;
    float BuyVol1;
    float SellVol1;
    float EPS;
    float TotalShare;
    float FlowValue;
    float PE;
    float ChangeRate;
    float UpDownRate;
    float UpDown;
    float UpSpeed;
    float VolRate;
    float MarketValue;
    float MarketNetRate;
};

// Unlike the index now records, the grid rows keep SameNum before DownNum.
struct TIndexGridDataItem {
    std::int32_t CodeNum;
    float PrevClose;
    float NowPrice;
    float TodayOpen;
    float TodayHigh;
    float TodayLow;
    float Volume;
    float Amount;
    float TotalBuyVol;
    float TotalSellVol;
    std::uint16_t UpNum;
    std::uint16_t SameNum;
    std::uint16_t DownNum;
    float NPrice;
};

struct TIndexGridDataItemEx {
    std::int32_t CodeNum;
    float PrevClose;
    float NowPrice;
    float TodayOpen;
    float TodayHigh;
    float TodayLow;
    float Volume;
    float Amount;
    float TotalBuyVol;
    float TotalSellVol;
    std::uint16_t UpNum;
    std::uint16_t SameNum;
    std::uint16_t DownNum;
    float UpDownRate;
    float UpDown;
    float NPrice;
};

// Slots 0..241 hold a mainland trading day; an A+H security's Hong Kong day
// sits in slots 242..542.
inline constexpr int MultDaySlotCount = 543;

struct TMultDayStockDataItem {
    std::int32_t Loaded;
    std::int32_t CodeNum;
    std::int32_t Date;
    TStockMinuteDataItem Items[MultDaySlotCount];
};

struct TMultDayIndexDataItem {
    std::int32_t Loaded;
    std::int32_t CodeNum;
    std::int32_t Date;
    TIndexMinuteDataItem Items[MultDaySlotCount];
};

#pragma pack(pop)

static_assert(sizeof(TDealDataItem) == 16);
static_assert(sizeof(TStockNowData) == 220);
static_assert(offsetof(TStockNowData, BuyPrice1) == 36);
static_assert(offsetof(TStockNowData, SellVol5) == 48 + 16 * 4);
static_assert(offsetof(TStockNowData, TotalBuyVol) == 116);
static_assert(offsetof(TStockNowData, DealData) == 124);
static_assert(sizeof(TLocadStockNowData) == 168);
static_assert(offsetof(TLocadStockNowData, BuyPrice1) == 48);
static_assert(offsetof(TLocadStockNowData, BuyVol5) == 52 + 8 * 4);
static_assert(offsetof(TLocadStockNowData, SellPrice1) == 88);
static_assert(offsetof(TLocadStockNowData, SellVol5) == 92 + 8 * 4);
static_assert(offsetof(TLocadStockNowData, BuyVol) == 128);
static_assert(offsetof(TLocadStockNowData, PE) == 164);
static_assert(sizeof(TIndexNowData) == 51);
static_assert(offsetof(TIndexNowData, Moment) == 1);
static_assert(offsetof(TIndexNowData, UpNum) == 41);
static_assert(offsetof(TIndexNowData, NPrice) == 47);
static_assert(sizeof(TLocadIndexNowData) == 58);
static_assert(offsetof(TLocadIndexNowData, UpNum) == 48);
static_assert(offsetof(TLocadIndexNowData, NPrice) == 54);
static_assert(sizeof(TStockMinuteDataItem) == 12);
static_assert(sizeof(TIndexMinuteDataItem) == 24);
static_assert(sizeof(TCAMinuteDataItem) == 16);
static_assert(sizeof(THisDataItem) == 28);
static_assert(sizeof(TL2ParaItem) == 40);
static_assert(offsetof(TL2ParaItem, BuyMinOrder) == 12);
static_assert(offsetof(TL2ParaItem, DealCount) == 36);
static_assert(sizeof(TL2DDEItem) == 48);
static_assert(offsetof(TL2DDEItem, Date) == 4);
static_assert(offsetof(TL2DDEItem, BuyCount) == 40);
static_assert(sizeof(TStockMainHoldItem) == 8);
static_assert(sizeof(TBigOrderEnergyItem) == 8);
static_assert(offsetof(TBigOrderEnergyItem, DayOfInc) == 4);
static_assert(sizeof(TStockGridDataItem) == 68);
static_assert(offsetof(TStockGridDataItem, Reserved) == 52);
static_assert(offsetof(TStockGridDataItem, ChangeRate) == 64);
static_assert(sizeof(TStockGridDataItemEx) == 96);
static_assert(offsetof(TStockGridDataItemEx, EPS) == 52);
static_assert(offsetof(TStockGridDataItemEx, MarketNetRate) == 92);
static_assert(sizeof(TIndexGridDataItem) == 50);
static_assert(offsetof(TIndexGridDataItem, UpNum) == 40);
static_assert(offsetof(TIndexGridDataItem, SameNum) == 42);
static_assert(offsetof(TIndexGridDataItem, NPrice) == 46);
static_assert(sizeof(TIndexGridDataItemEx) == 58);
static_assert(offsetof(TIndexGridDataItemEx, UpDownRate) == 46);
static_assert(offsetof(TIndexGridDataItemEx, NPrice) == 54);
static_assert(sizeof(TMultDayStockDataItem) == 6528);
static_assert(offsetof(TMultDayStockDataItem, Items) == 12);
static_assert(sizeof(TMultDayIndexDataItem) == 13044);

using TDealDataList = std::vector<TDealDataItem>;
using TStockMinuteDataItems = std::vector<TStockMinuteDataItem>;
using TIndexMinuteDataItems = std::vector<TIndexMinuteDataItem>;
using TStockJHJJData = std::vector<TCAMinuteDataItem>;
using THisData = std::vector<THisDataItem>;
using TL2ParaItems = std::vector<TL2ParaItem>;
using TL2DDEItems = std::vector<TL2DDEItem>;
using TStockMainHoldItems = std::vector<TStockMainHoldItem>;
using TBigOrderEnergyList = std::vector<TBigOrderEnergyItem>;

// One ex-rights event; naturally aligned: the date sits at byte 4.
struct TQuanDataItem {
    std::uint8_t QuanTextMark = 0;  // nonzero: the chart marks the event with a text
    std::uint32_t QuanDate = 0;     // yyyymmdd, the ex-rights date
    float QuanBonus = 0;            // bonus shares per 10 shares
    float QuanTransfer = 0;         // transferred shares per 10 shares
    float QuanCash = 0;             // cash dividend per share, subtracted from prices
    float QuanRights = 0;           // rights shares per 10 shares
    float QuanRightsPrice = 0;      // rights issue price per share

    bool operator==(const TQuanDataItem&) const = default;
};
static_assert(sizeof(TQuanDataItem) == 28);
static_assert(offsetof(TQuanDataItem, QuanDate) == 4);
static_assert(offsetof(TQuanDataItem, QuanRightsPrice) == 24);
// The events of one security.
using TQuanData = std::vector<TQuanDataItem>;

// A history period: 1 day, 2 week, 3 month, 4 to 7 the minute periods, 8
// custom. Every byte value may be stored.
enum class THistoryPeriod : std::uint8_t {
    Default = 0,
    Day = 1,
    Week = 2,
    Month = 3,
    Min5 = 4,
    Min15 = 5,
    Min30 = 6,
    Min60 = 7,
    Custom = 8,
};

// The typing code and the display name of each analysis period, indexed by
// THistoryPeriod; entry 0 (the default) has neither.
inline constexpr std::array<const char16_t*, 8> HistoryPeriodCodes = {
    u"", u"RX", u"ZX", u"YX", u"5F", u"15F", u"30F", u"60F"};
inline constexpr std::array<const char16_t*, 8> HistoryPeriodNames = {
    u"", u"日线", u"周线", u"月线", u"5分钟线", u"15分钟线", u"30分钟线", u"60分钟线"};

// How a bar array is adjusted for ex-rights events.
enum class TUseQuanMethod : std::uint8_t {
    Forward = 0,        // later prices stay, earlier ones are rescaled
    Backward = 1,       // earlier prices stay, later ones are rescaled
    FixedForward = 2,   // forward from a chosen date
    FixedBackward = 3,  // backward from a chosen date
};
using TStockGridData = std::vector<TStockGridDataItem>;
using TStockGridDataEx = std::vector<TStockGridDataItemEx>;
using TIndexGridData = std::vector<TIndexGridDataItem>;
using TIndexGridDataEx = std::vector<TIndexGridDataItemEx>;
using TMultDayStockData = std::vector<TMultDayStockDataItem>;
using TMultDayIndexData = std::vector<TMultDayIndexDataItem>;

// What the deal file writer takes.
struct TDealData {
    std::int32_t Count = 0;
    TDealDataList List;
};

// Records the quote panels read. They live in memory only (filled by the
// panels' callers), so they carry no byte layout.

// One level-2 deal of a tick or big-order list.
struct TUIDealL2List {
    std::int32_t Moment = 0;  // hhmmss; from a deal-data list, 1,000,000 or more marks a down deal
    float Price = 0;
    float Volume = 0;  // shares
    std::uint8_t UpFlag = 0;
    std::uint8_t BigOrder = 0;
    std::int32_t DealCount = 0;
};
using TUIDealL2ListDynArray = std::vector<TUIDealL2List>;

// Marks of a level-2 price table's total and average rows: 1 up, 2 down, any other value none.
struct TNowPriceAreaLeftEx {
    std::int32_t SellVolTrend = 0;  // colour of the total ask volume
    std::int32_t SellAvgTrend = 0;  // arrow before the average ask price
    std::int32_t BuyVolTrend = 0;   // colour of the total bid volume
    float BuyAvgTrend = 0;          // arrow before the average bid price
};

// One row of a level-1 detail list, as the caller fills it.
struct TDealDataParam {
    std::int32_t Moment = 0;  // hhmmss
    float Price = 0;          // price, or index value
    float Volume = 0;         // cumulative
    float PreVolume = 0;      // cumulative before this deal
    QString TimeText;
    std::int32_t DealCount = 0;
};
using TDealDataParams = std::vector<TDealDataParam>;

// The finance figures of one security; growths and return on equity are fractions.
struct TUIFinacyList {
    double PE = 0;
    QString ReportPeriod;  // a period name followed by its date in brackets
    double EPS = 0;
    double NetAssetPerShare = 0;
    double CapitalReservePerShare = 0;
    double UndistributedProfitPerShare = 0;
    double OperatingCashFlowPerShare = 0;
    double MainRevenueGrowth = 0;
    double NetProfitGrowth = 0;
    double ROE = 0;
    double TotalShares = 0;  // shares
    double FloatShares = 0;  // hundreds of shares
};

// One short-line alert; Kind 1..6: big bid, big ask, big buy, big sell, tractor buy, tractor sell.
struct TUIBillShortLine {
    QString CodeName;
    std::int32_t CodeNum = 0;
    std::int32_t Moment = 0;  // hhmmss
    std::int32_t Kind = 0;
    float Volume = 0;  // shares
};
using TUIBillShortLineDynArray = std::vector<TUIBillShortLine>;

// The level-2 statistics of one minute of a stock; prices and volumes (shares)
// as the level-2 minute feed gives them.
struct TL2RealMinInfo {
    std::uint32_t Time = 0;
    float BuyLargeOrder = 0;
    float SelLargeOrder = 0;
    float BuyBigOrder = 0;
    float SelBigOrder = 0;
    float BuyMidOrder = 0;
    float SelMidOrder = 0;
    float BuyDiff = 0;
    float SelPriceAve = 0;
    float BuyPriceAve = 0;
    float SelPriceAll = 0;  // total sell volume
    float BuyPriceAll = 0;  // total buy volume
};
using TL2RealMinInfoItems = std::vector<TL2RealMinInfo>;

// The level-2 totals of one minute of an index, in shares.
struct TL2IndexRealMinInfo {
    float SelPriceAll = 0;
    float BuyPriceAll = 0;
};
// Both are feed records of four-byte fields, so their natural layout is the packed one.
static_assert(sizeof(TL2RealMinInfo) == 48);
static_assert(sizeof(TL2IndexRealMinInfo) == 8);

// The running day's level-2 statistics of a security as the live feed gives
// them, folded into the newest record of its day histories.
struct TL2ParaOneItem {
    float BuyBigOrder = 0;
    float SelBigOrder = 0;
    float BuyMinOrder = 0;
    float SelMinOrder = 0;
    float BuyMidOrder = 0;
    float SelMidOrder = 0;
    float BuyLargeOrder = 0;
    float SelLargeOrder = 0;
    float DealCount = 0;
};
struct TL2DDEOneItem {
    float BuyBigOrder = 0;
    float SelBigOrder = 0;
    float BuyMinOrder = 0;
    float SelMinOrder = 0;
    float BuyMidOrder = 0;
    float SelMidOrder = 0;
    float BuyLargeOrder = 0;
    float SelLargeOrder = 0;
    float BuyCount = 0;
    float SellCount = 0;
};
// The current main-force or disperse holding.
struct TStockMainHoldRealItem {
    float HoldValue = 0;
};
struct TDayOfIncrementalItem {
    float DayOfInc = 0;
};
static_assert(sizeof(TL2ParaOneItem) == 36);
static_assert(sizeof(TL2DDEOneItem) == 40);
static_assert(sizeof(TStockMainHoldRealItem) == 4);
static_assert(sizeof(TDayOfIncrementalItem) == 4);

// The level-2 table rows of the sector quote pages, one per security, as the
// level-2 data centre keeps the last reply's.
#pragma pack(push, 1)

// A row of the big-order analysis table.
struct TL2BigOrderAnalysisItem {
    std::int32_t CodeNum = 0;
    float DeltaPercent = 0;
    float DeltaPercent5 = 0;
    float Price = 0;
    float ChangeRate = 0;
    float ChangeRate5 = 0;
    float BigOrderKineticEnergy = 0;
    float BigOrderKineticEnergy2 = 0;
    float BigOrderKineticEnergy3 = 0;
    float BigOrderKineticEnergy5 = 0;
    float BigOrderKineticEnergy10 = 0;
    float ForBuying = 0;
    float DayOfIncremental = 0;
    float BuyBigOrderPercent = 0;
    float SelBigOrderPercent = 0;
};

// A row of the DDE table; the field names are those of the feed's reply.
struct TStockDDEItem {
    std::int32_t CodeNum = 0;
    std::int8_t MarketType = 0;
    float Price = 0;
    float DeltaPercent = 0;
    float DDX = 0;
    float DDY = 0;
    float DDZ = 0;
    float DDX5 = 0;
    float DDX10 = 0;
    float DDX20 = 0;
    float Up10 = 0;
    std::uint32_t UpDays = 0;
    float LagerBuy = 0;
    float BigBuy = 0;
    float LagerSell = 0;
    float BigSell = 0;
};

// A short-line signal of the level-2 chart window: a big or tractor order
// (Odertype 1..6) of one security at the server's time.
struct TL2ShortTrvItemEx {
    std::int32_t Time = 0;
    std::int32_t CodeNum = 0;
    std::uint8_t MarketType = 0;
    std::int32_t Odertype = 0;
    std::int32_t TraCount = 0;
};

#pragma pack(pop)

static_assert(sizeof(TL2BigOrderAnalysisItem) == 60);
static_assert(offsetof(TL2BigOrderAnalysisItem, BigOrderKineticEnergy) == 24);
static_assert(offsetof(TL2BigOrderAnalysisItem, SelBigOrderPercent) == 56);
static_assert(sizeof(TStockDDEItem) == 61);
static_assert(offsetof(TStockDDEItem, Price) == 5);
static_assert(offsetof(TStockDDEItem, UpDays) == 41);
static_assert(offsetof(TStockDDEItem, BigSell) == 57);
static_assert(sizeof(TL2ShortTrvItemEx) == 17);
static_assert(offsetof(TL2ShortTrvItemEx, Odertype) == 9);

using TL2BigOrderAnalysisItems = std::vector<TL2BigOrderAnalysisItem>;
using TStockDDEItems = std::vector<TStockDDEItem>;
using TL2ShortTrvListEx = std::vector<TL2ShortTrvItemEx>;

// The level-2 now record of a stock: its code, the level-1 now record, the
// price levels 6 to 10 and the weighted averages of all resting orders. The
// code text is never filled. Each Dir field tells which way its average last moved.
#pragma pack(push, 1)
struct TL2LocadStockNowData {
    std::int32_t CodeNum;
    char CodeText[9];
    std::int8_t MarketType;
    std::uint32_t Moment;  // hhmmss
    TLocadStockNowData NowData;
    float BuyPrice6, BuyVol6;
    float BuyPrice7, BuyVol7;
    float BuyPrice8, BuyVol8;
    float BuyPrice9, BuyVol9;
    float BuyPrice10, BuyVol10;
    float SellPrice6, SellVol6;
    float SellPrice7, SellVol7;
    float SellPrice8, SellVol8;
    float SellPrice9, SellVol9;
    float SellPrice10, SellVol10;
    float SellPriceAll;
    std::uint32_t SellPriceAllDir;
    float BuyPriceAll;
    std::uint32_t BuyPriceAllDir;
    float SellPriceAve;
    std::uint32_t SellPriceAveDir;
    float BuyPriceAve;
    std::uint32_t BuyPriceAveDir;
    float VolAll;
    float VolAve;
    char IndustryCode[4];  // padded with zero bytes
};

// One order of the Shenzhen order-by-order lists; the kind and function code
// are single characters.
struct TL2OrderDataItem {
    std::uint32_t FlagMoment;  // hhmmss
    float Price;
    float Volume;
    std::int8_t OderType;
    char OrderKind;
    char FunctionCode;
    std::int64_t RecNo;
};

// One order at a price of an order-queue snapshot.
struct TL2OrderQueueItemArray {
    float Volume;
    std::uint32_t Ordertype;
};
#pragma pack(pop)
static_assert(sizeof(TL2LocadStockNowData) == 310);
static_assert(offsetof(TL2LocadStockNowData, NowData) == 18);
static_assert(offsetof(TL2LocadStockNowData, BuyPrice6) == 186);
static_assert(offsetof(TL2LocadStockNowData, SellPriceAll) == 266);
static_assert(offsetof(TL2LocadStockNowData, IndustryCode) == 306);
static_assert(sizeof(TL2OrderDataItem) == 23);
static_assert(sizeof(TL2OrderQueueItemArray) == 8);
using TL2OrderDataItemList = std::vector<TL2OrderDataItem>;

// One price level of an order-queue snapshot: how many orders rest there and
// those the feed lists.
struct TL2OrderQueueLevel {
    std::uint32_t AllOrderCount = 0;
    float Price = 0;
    std::vector<TL2OrderQueueItemArray> Items;
};

// An order-queue snapshot of one side of a security; MarketType is the data
// centre's.
struct TL2OrderQueueItemsListEx {
    std::int32_t CodeNum = 0;
    std::int8_t MarketType = 0;
    std::uint32_t Time = 0;  // hhmmss
    std::uint32_t Direction = 0;
    std::vector<TL2OrderQueueLevel> Levels;
};

// One day of a security's intraday series as the multi-day charts take it;
// Date is yyyymmdd, 0 when the day has no data.
struct TMultDayStockDataItemEX {
    std::int32_t Loaded = 0;
    std::int32_t CodeNum = 0;
    std::int32_t Date = 0;
    TStockMinuteDataItems Items;
};
struct TMultDayIndexDataItemEX {
    std::int32_t Loaded = 0;
    std::int32_t CodeNum = 0;
    std::int32_t Date = 0;
    TIndexMinuteDataItems Items;
};
// The last days of a security, day 0 the current one.
using TMultDayStockDataEX = std::vector<TMultDayStockDataItemEX>;
using TMultDayIndexDataEX = std::vector<TMultDayIndexDataItemEX>;

// The last days of one overlaid security.
struct TMultStockMultDayStockDataItemEX {
    std::int32_t CodeNum = 0;
    TMultDayStockDataEX Days;
};
struct TMultStockMultDayIndexDataItemEX {
    std::int32_t CodeNum = 0;
    TMultDayIndexDataEX Days;
};

// One red-green trade-trend marker of a stock. TriggerDateTime is
// yyyymmddhhnnss (a 12-digit yyyymmddhhnn is accepted as well) and orders a
// stock's markers; TradeFlag 1 is red, any other value green.
struct TRedGreenTriangle {
    QString CodeNum;
    std::int32_t MarketType = 0;
    float TriggerPrice = 0;
    float TriggerVolume = 0;
    std::uint64_t TriggerDateTime = 0;
    std::uint32_t TradeFlag = 0;
    QString TriggerCondition;
};
using TRedGreenTriangleDynArray = std::vector<TRedGreenTriangle>;

// The day of a marker stamp of either length, yyyymmdd.
constexpr std::int64_t RedGreenDay(std::uint64_t stamp)
{
    const auto day = std::int64_t(stamp / 10000);
    return day > 99999999 ? day / 100 : day;
}

// The minute of a marker stamp of either length, hhnn.
constexpr std::int64_t RedGreenMinute(std::uint64_t stamp)
{
    const bool withSeconds = stamp / 10000 > 99999999;
    return std::int64_t(withSeconds ? stamp % 1000000 / 100 : stamp % 10000);
}

// One K-line shape found for a security: the shape ends at the bar of
// ShapeDate and spans BarSpan bars before it; LabelPos 1 writes its name above
// the bars, 0 below them.
struct TStockShapeDataItem {
    std::int32_t ShapeId = 0;
    std::int32_t IsRight = 0;
    std::uint32_t ShapeDate = 0;
    std::uint16_t BarSpan = 0;
    QString ShapeName;  // at most 10 characters
    std::uint8_t LabelPos = 0;
    float ShapeValue = 0;
};
using TStockShapeData = std::vector<TStockShapeDataItem>;

struct TStockShape {
    std::int32_t CodeNum = 0;
    TStockShapeData ShapeData;
};

// A crossing of an indicator's line 0 over line 1: Kind 1 or 2 gives its direction.
struct TTechMarkerItem {
    std::int32_t Date = 0;  // yyyymmdd
    std::int32_t Kind = 0;
};
struct TTechMarkerData {
    std::vector<TTechMarkerItem> Items;
};
