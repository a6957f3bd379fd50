#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/wire/DataRoles.h"

#include <QString>

#include <span>

// The data roles of the history service "HISDATA_L1_DIST": which role a
// request of a period goes on, how its parameter text becomes a request and
// which handler takes its replies.
namespace QuoteStore {

// What a history request asks for, as far as the choice of role goes.
enum class THistoryAsk { DayRange, DayCount, WeekRange, WeekCount, MonthRange, MonthCount, MinuteCount };

// The side of the market a security's requests go to: the exchange, and for
// an A+H security the exchange of its A share.
enum class THistorySide { Shanghai, Shenzhen, ShanghaiAH, ShenzhenAH };

// How a role's parameter text becomes its request.
enum class THistoryBuilder {
    Range,          // BeginDate|EndDate|keys
    RangeExType,    // the same with ExType 1
    Count,          // BaseDate|NoOfDays|keys
    CountExType,    // the same with ExType 1
    MinuteRange,    // BeginDateTime|EndDateTime|keys, in "L2_SECUCODESEQ"
    PastDay,        // MarketType|code|date
    DateList,       // key|date,date,...
};

// Which handler takes a role's replies.
enum class THistoryReply {
    Day,
    AHDay,
    Minute,
    AHMinute,
    Week,
    Month,
    AHMonth,
    PastStockDays,
    PastIndexDays,
    PastAHDays,
    DateListDay,
    AHDateListDay,
};

struct THistoryRoleDef {
    TDataRoleDef role;
    THistoryBuilder builder;
    THistoryReply reply;
};

QUOTESTORE_EXPORT std::span<const THistoryRoleDef> HistoryRoleDefs();

// The role a request of that kind goes on for a security of that side.
QUOTESTORE_EXPORT QString HistoryRoleName(THistoryAsk ask, THistorySide side);

// The past-day roles.
inline constexpr const char* PastStockDayRole = "tdQPL_HQ_HISTMINUTEREAL";
inline constexpr const char* PastIndexDayRole = "tdQPL_HQ_INDEXHISTMINUTEREAL";
inline constexpr const char* PastAHDayRole = "tdQPL_HQ_AHHISTMINUTEREAL";

}  // namespace QuoteStore
