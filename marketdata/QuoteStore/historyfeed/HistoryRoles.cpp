/*
 * Holds the fixed table of history roles and the lookup from a kind of request and a market side
 * to a role name. Each table row ties a role to its message, the builder that turns a parameter
 * text into a request, and the handler of its replies. HistoryRoleDefs hands out the table, while
 * HistoryRoleName serves the request code. The two meet only through the name strings, which are
 * written out in both places, so a name changed in one must be changed in the other. Everything
 * here is constant, with no state to guard.
 */
#include "QuoteStore/historyfeed/detail/HistoryRoles.h"

#include <array>
#include <stdexcept>

namespace QuoteStore {

namespace {

using B = THistoryBuilder;
using R = THistoryReply;

constexpr const char* Service = "HISDATA_L1_DIST";
// The default for a row that names no model file; one row at the end of the table passes its own
// spelling.
constexpr const char* Model = "HISDATA_DIST.xml";

// The designated initializers must follow the member order of TDataRoleDef, or the code does not
// compile.
constexpr THistoryRoleDef Role(const char* name, int messageId, const char* typeName, B builder, R reply,
                               const char* model = Model)
{
    return {{.name = name, .service = Service, .messageId = messageId, .typeName = typeName, .modelFile = model},
            builder,
            reply};
}

// The builder of a row must fit the text its sender writes: "begin|end|key" needs a range builder,
// "base|-count|key" a count builder. Week and month rows take the ExType variants. Shanghai and
// Shenzhen A+H rows repeat the message but keep separate names. A type name alone does not
// identify a message: REQ_HQ_AHHIS_DAYCOUNT stands under 65043 for days, 65066 for weeks and 65062
// for months. A+H weeks share the plain Week handler, whereas A+H days, months and minutes have
// their own.
const THistoryRoleDef Roles[] = {
    Role("QPL_HQ_His", 65011, "REQ_HQ_HIS", B::Range, R::Day),
    Role("QPL_HQ_His_DAYCOUNT", 65032, "REQ_HQ_HIS_DAYCOUNT", B::Count, R::Day),
    Role("QPL_HQ_AHHIS", 65007, "REQ_HQ_AHHIS", B::Range, R::AHDay),
    Role("QPL_HQ_SZAHHIS", 65007, "REQ_HQ_AHHIS", B::Range, R::AHDay),
    Role("QPL_HQ_AHHIS_DAYCOUNT", 65043, "REQ_HQ_AHHIS_DAYCOUNT", B::Count, R::AHDay),
    Role("QPL_HQ_SZAHHIS_DAYCOUNT", 65043, "REQ_HQ_AHHIS_DAYCOUNT", B::Count, R::AHDay),
    Role("QPL_HQ_HIS_WEEK", 65018, "REQ_HQ_HIS_WEEK", B::RangeExType, R::Week),
    Role("QPL_HQ_SZHIS_WEEK", 65018, "REQ_HQ_HIS_WEEK", B::RangeExType, R::Week),
    Role("QPL_HQ_HIS_WEEK_DAYCOUNT", 65034, "REQ_HQ_HIS_WEEK_DAYCOUNT", B::CountExType, R::Week),
    Role("QPL_HQ_SZHIS_WEEK_DAYCOUNT", 65034, "REQ_HQ_HIS_WEEK_DAYCOUNT", B::CountExType, R::Week),
    Role("QPL_HQ_SHAHHis_WEEK", 65064, "REQ_AH_WEEK_HIS", B::RangeExType, R::Week),
    Role("QPL_HQ_SZAHHis_WEEK", 65064, "REQ_AH_WEEK_HIS", B::RangeExType, R::Week),
    Role("QPL_HQ_SHAHHis_WEEK_DAYCOUNT", 65066, "REQ_HQ_AHHIS_DAYCOUNT", B::CountExType, R::Week),
    Role("QPL_HQ_SZAHHis_WEEK_DAYCOUNT", 65066, "REQ_HQ_AHHIS_DAYCOUNT", B::CountExType, R::Week),
    Role("QPL_HQ_HIS_MONTH", 65021, "REQ_HQ_HIS_MONTH", B::RangeExType, R::Month),
    Role("QPL_HQ_SZHIS_MONTH", 65021, "REQ_HQ_HIS_MONTH", B::RangeExType, R::Month),
    Role("QPL_HQ_HIS_MONTH_DAYCOUNT", 65036, "REQ_HQ_HIS_MONTH_DAYCOUNT", B::CountExType, R::Month),
    Role("QPL_HQ_SZHIS_MONTH_DAYCOUNT", 65036, "REQ_HQ_HIS_MONTH_DAYCOUNT", B::CountExType, R::Month),
    // The A+H month ranges share the A+H minute message; the service tells
    // them apart by their date fields.
    Role("QPL_HQ_ShAHHis_Month", 65009, "REQ_HQ_AHMINHIS", B::RangeExType, R::AHMonth),
    Role("QPL_HQ_SZAHHis_Month", 65009, "REQ_HQ_AHMINHIS", B::RangeExType, R::AHMonth),
    Role("QPL_HQ_ShAHHis_Month_DAYCOUNT", 65062, "REQ_HQ_AHHIS_DAYCOUNT", B::CountExType, R::AHMonth),
    Role("QPL_HQ_SZAHHis_Month_DAYCOUNT", 65062, "REQ_HQ_AHHIS_DAYCOUNT", B::CountExType, R::AHMonth),
    Role("QPL_HQ_MINHIS", 65013, "REQ_HQ_MINHIS", B::MinuteRange, R::Minute),
    Role("QPL_HQ_MINHIS_DAYCOUNT", 65041, "REQ_HQ_MINHIS_DAYCOUNT", B::Count, R::Minute),
    Role("QPL_HQ_AHMINHIS", 65009, "REQ_HQ_AHMINHIS", B::MinuteRange, R::AHMinute),
    Role("QPL_HQ_SZAHMINHIS", 65009, "REQ_HQ_AHMINHIS", B::MinuteRange, R::AHMinute),
    Role("QPL_HQ_AHMINHIS_DAYCOUNT", 65039, "REQ_HQ_AHMINHIS_DAYCOUNT", B::Count, R::AHMinute),
    Role("QPL_HQ_SZAHMINHIS_DAYCOUNT", 65039, "REQ_HQ_AHMINHIS_DAYCOUNT", B::Count, R::AHMinute),
    Role(PastStockDayRole, 65015, "REQ_HQ_HISREAL", B::PastDay, R::PastStockDays),
    Role(PastIndexDayRole, 65015, "REQ_HQ_HISREAL", B::PastDay, R::PastIndexDays),
    Role(PastAHDayRole, 65058, "REQ_HQ_AHHISREAL", B::PastDay, R::PastAHDays),
    Role("QPL_HQ_HisReal", 65015, "REQ_HQ_HISREAL", B::DateList, R::DateListDay, "HISDATA_DIST.XML"),
    Role("QPL_HQ_AHHISREAL", 65058, "REQ_HQ_AHHISREAL", B::DateList, R::AHDateListDay),
};

// Per side: Shanghai, Shenzhen, Shanghai A+H, Shenzhen A+H.
using TSideNames = std::array<const char*, 4>;

// The four entries follow the order of THistorySide, whose value is the index into them.
// Reordering that enum without these lists would pick another side's role without any error.
TSideNames NamesOf(THistoryAsk ask)
{
    switch (ask) {
    // Days and minute counts use one role for both plain exchanges, so the first two names are
    // equal; weeks and months have one for each.
    case THistoryAsk::DayRange:
        return {"QPL_HQ_His", "QPL_HQ_His", "QPL_HQ_AHHIS", "QPL_HQ_SZAHHIS"};
    case THistoryAsk::DayCount:
        return {"QPL_HQ_His_DAYCOUNT", "QPL_HQ_His_DAYCOUNT", "QPL_HQ_AHHIS_DAYCOUNT", "QPL_HQ_SZAHHIS_DAYCOUNT"};
    case THistoryAsk::WeekRange:
        return {"QPL_HQ_HIS_WEEK", "QPL_HQ_SZHIS_WEEK", "QPL_HQ_SHAHHis_WEEK", "QPL_HQ_SZAHHis_WEEK"};
    case THistoryAsk::WeekCount:
        return {"QPL_HQ_HIS_WEEK_DAYCOUNT", "QPL_HQ_SZHIS_WEEK_DAYCOUNT", "QPL_HQ_SHAHHis_WEEK_DAYCOUNT",
                "QPL_HQ_SZAHHis_WEEK_DAYCOUNT"};
    // The upper and lower case of these names differs from the week names (ShAHHis_Month,
    // SHAHHis_WEEK) and must match the table exactly.
    case THistoryAsk::MonthRange:
        return {"QPL_HQ_HIS_MONTH", "QPL_HQ_SZHIS_MONTH", "QPL_HQ_ShAHHis_Month", "QPL_HQ_SZAHHis_Month"};
    case THistoryAsk::MonthCount:
        return {"QPL_HQ_HIS_MONTH_DAYCOUNT", "QPL_HQ_SZHIS_MONTH_DAYCOUNT", "QPL_HQ_ShAHHis_Month_DAYCOUNT",
                "QPL_HQ_SZAHHis_Month_DAYCOUNT"};
    case THistoryAsk::MinuteCount:
        return {"QPL_HQ_MINHIS_DAYCOUNT", "QPL_HQ_MINHIS_DAYCOUNT", "QPL_HQ_AHMINHIS_DAYCOUNT",
                "QPL_HQ_SZAHMINHIS_DAYCOUNT"};
    }
    // Reached only by a value outside the cases above, such as a new THistoryAsk member without
    // its names; throwing keeps a request from going out on a wrong role.
    throw std::invalid_argument("no history request of that kind");
}

}  // namespace

std::span<const THistoryRoleDef> HistoryRoleDefs()
{
    // The span views the static table without copying it, so it stays valid for callers that keep
    // it.
    return Roles;
}

QString HistoryRoleName(THistoryAsk ask, THistorySide side)
{
    // WeekRange with ShenzhenAH, value 3, gives "QPL_HQ_SZAHHis_WEEK". The index is not checked,
    // so side must be one of the four enum values.
    return QString::fromLatin1(NamesOf(ask)[static_cast<std::size_t>(side)]);
}

}  // namespace QuoteStore
