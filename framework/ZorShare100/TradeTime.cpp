/*
 * Describes the trading hours of several markets and converts clock times to minute offsets within
 * them, and back to axis texts. A session object reads its hours from a row of TradeTimeDatas
 * chosen by its TradeDistType, and its offsets follow one of three paths: overnight, A-share or
 * ordinary. The ByTradeType variants take the market as an argument and do their own arithmetic
 * from the table. TTradeTimeFactory creates sessions on demand, keeps them, and hands out the one
 * matching its current category under a mutex.
 */
#include "ZorShare100/TradeTime.h"

#include "ZorShare100/AShareDay.h"

#include <cstdlib>

namespace ZorShare100 {
namespace {

constexpr qint64 msPerMinute = 60'000;
constexpr qint64 msPerHour = 60 * msPerMinute;
constexpr qint64 msPerDay = 24 * msPerHour;

qint64 clockMs(TTradeClock clock, int seconds)
{
    return (clock.Hour * 3600LL + clock.Minute * 60LL + seconds) * 1000;
}

// Whole minutes between two moments, truncated.
int span(qint64 a, qint64 b)
{
    return static_cast<int>(std::llabs(a - b) / msPerMinute);
}

// Minutes of a session whose end carries 59 seconds: 09:30:00 to 11:30:59 is 121.
int sessionSpan(qint64 start, qint64 end)
{
    // The extra second completes the last minute. With a plain time as end, the count therefore
    // moves on at second 59: 09:30:00 to 09:30:58 is 0, to 09:30:59 is 1.
    return span(start, end + 1000);
}

QString clockText(qint64 ms)
{
    // The double modulo brings both negative values and values past midnight into one day: 25
    // hours reads "01:00".
    const qint64 ofDay = ((ms % msPerDay) + msPerDay) % msPerDay;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ofDay)).toString(QStringLiteral("HH:mm"));
}

QTime momentTime(int moment)
{
    // Digits above HHMMSS are dropped, and an impossible part such as minute 61 makes the whole
    // moment midnight. TTimeUtil::MomentToOffset answers -1 for such a value instead.
    const int hour = (moment % 1000000) / 10000;
    const int minute = (moment % 10000) / 100;
    const int second = moment % 100;
    if (hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60)
        return QTime(hour, minute, second);
    return QTime(0, 0);
}

qint64 timeMs(QTime time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() : 0;
}

QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Forward distance in minutes from a to b around the clock.
int forwardMinutes(qint64 a, qint64 b)
{
    // 21:30 and 04:00 lie 1050 minutes apart on the clock face, so the way forward over midnight
    // is 1440 - 1050 = 390.
    return a <= b ? span(a, b) : 1440 - span(a, b);
}

// a..b, or a..midnight..b when the range crosses midnight.
bool inClockRange(qint64 t, qint64 a, qint64 b)
{
    return a <= b ? a <= t && t <= b : t >= a || t <= b;
}

}  // namespace

// Indexed by TTradeDistType, so the row order must match that enumeration; at() throws for a value
// past the end. Equal AMEnd and PMStart mark a market without a break. In such rows one of the two
// sessions may be empty, as with 04:00 to 04:00 in the first.
const std::array<TTradeTimeData, TradeDistTypeCount> TradeTimeDatas = {{
    {{21, 30}, {4, 0}, {4, 0}, {4, 0}, "美国", "纽约道琼斯工业平均指数"},
    {{9, 30}, {12, 0}, {13, 30}, {16, 0}, "香港", "恒生指数"},
    {{8, 0}, {10, 0}, {11, 30}, {14, 0}, "日本", "日经225股票平均指数"},
    {{9, 0}, {9, 0}, {9, 0}, {13, 30}, "台湾", "台北加权平均指数"},
    {{9, 0}, {12, 30}, {14, 0}, {17, 0}, "新加坡", "加坡海峡时报指数"},
    {{8, 0}, {8, 0}, {8, 0}, {14, 0}, "南韩", "汉城综合指数"},
    {{9, 30}, {11, 30}, {13, 0}, {15, 0}, "中国", "上海A股指数"},
    {{15, 0}, {23, 30}, {23, 30}, {23, 30}, "英国", "伦敦金融时报100指数"},
    {{9, 0}, {12, 30}, {14, 0}, {17, 0}, "马来西亚", "吉隆坡综合指数"},
    {{11, 0}, {13, 0}, {15, 0}, {18, 0}, "泰国", "泰国SET50指数"},
    {{9, 30}, {12, 0}, {12, 0}, {12, 0}, "菲律宾", "马尼拉综合指数"},
    {{10, 30}, {13, 0}, {14, 30}, {17, 0}, "印尼", "雅加达综合指数"},
    {{9, 0}, {11, 30}, {13, 30}, {15, 0}, "中国", "期货"},
    {{0, 0}, {23, 59}, {23, 59}, {23, 59}, "全球", "外汇"},
    {{9, 30}, {11, 30}, {13, 0}, {15, 30}, "中国", "联交所"},
}};

// ---- TAnceTradeTime --------------------------------------------------------

TAnceTradeTime::~TAnceTradeTime() = default;

void TAnceTradeTime::SetTradeDistType(TTradeDistType value)
{
    TradeDistType = value;
    // OverNight is derived here, so the type must be changed through this method for the two to
    // agree. The first table row is the only one that crosses midnight.
    OverNight = value == tdUSA;
}

const TTradeTimeData& TAnceTradeTime::row() const
{
    return TradeTimeDatas.at(TradeDistType);
}

QTime TAnceTradeTime::GetAMStart() const { return QTime::fromMSecsSinceStartOfDay(clockMs(row().AMStart, 0)); }
// Session ends carry 59 seconds so that sessionSpan counts the last minute as a whole one.
QTime TAnceTradeTime::GetAMEnd() const { return QTime::fromMSecsSinceStartOfDay(clockMs(row().AMEnd, 59)); }
QTime TAnceTradeTime::GetPMStart() const { return QTime::fromMSecsSinceStartOfDay(clockMs(row().PMStart, 0)); }
QTime TAnceTradeTime::GetPMEnd() const { return QTime::fromMSecsSinceStartOfDay(clockMs(row().PMEnd, 59)); }

bool TAnceTradeTime::GetContinueTrade() const
{
    const auto& r = row();
    // Compares the table's clocks, because GetAMEnd with its 59 seconds would never equal
    // GetPMStart.
    return r.AMEnd.Hour == r.PMStart.Hour && r.AMEnd.Minute == r.PMStart.Minute;
}

QString TAnceTradeTime::GetDistName() const { return utf8(row().DistName); }
QString TAnceTradeTime::GetIndexName() const { return utf8(row().IndexName); }

int TAnceTradeTime::GetTimeCount() const
{
    const int sum = sessionSpan(timeMs(GetAMStart()), timeMs(GetAMEnd())) +
                    sessionSpan(timeMs(GetPMStart()), timeMs(GetPMEnd()));
    // The A-share row gives 121 + 121 = 242. Overnight, both spans are taken the wrong way round
    // the clock: 1049 + 1 = 1050, and 1440 - 1050 leaves 390.
    int count = OverNight ? 1440 - sum : sum;
    CheckTimeRange(count, true);
    return count;
}

void TAnceTradeTime::CheckTimeRange(int& value, bool isCount) const
{
    if (TradeDistType != tdCHN)
        return;
    // A count may be one larger than the highest slot, because slots start at 0.
    const int limit = isCount ? AShareDay::SlotCount : AShareDay::LastSlot;
    if (value > limit)
        value = limit;
}

int TAnceTradeTime::GetTimeOffset(QTime time) const
{
    const qint64 t = timeMs(time);
    int offset;
    // The A-share day returns straight from its own slot mapping; the other two paths work from
    // the table's session times.
    if (OverNight)
        offset = overNightTimeOffset(t);
    else if (TradeDistType == tdCHN)
        return chnTimeOffset(time);
    else
        offset = sessionTimeOffset(t);
    CheckTimeRange(offset, false);
    return offset;
}

int TAnceTradeTime::overNightTimeOffset(qint64 t) const
{
    const qint64 amStart = timeMs(GetAMStart());
    const qint64 pmEnd = timeMs(GetPMEnd());
    const qint64 lastSecond = msPerDay - 1000;  // 23:59:59
    // For an hour after the close the offset stays at the full count, and for an hour before the
    // opening it stays at 0. These tests come first because the formulas below would run on past
    // the session.
    if (pmEnd <= t && t <= pmEnd + msPerHour)
        return GetTimeCount();
    if (amStart - msPerHour <= t && t <= amStart)
        return 0;
    if (t >= amStart)
        return sessionSpan(amStart, t);
    // Midnight gives 150 for a 21:30 start. It needs its own case, since the formula below would
    // give 151.
    if (t == 0)
        return sessionSpan(amStart, lastSecond);
    // The part after midnight is measured from 00:00:01, and the added 1 makes up for the minute
    // this loses: 01:00 gives 150 + 59 + 1 = 210.
    return sessionSpan(amStart, lastSecond) + span(t, 1000) + 1;
}

int TAnceTradeTime::chnTimeOffset(QTime time) const
{
    return AShareDay::SlotOfMinute(time.isValid() ? time.hour() * 60 + time.minute() : 0);
}

int TAnceTradeTime::sessionTimeOffset(qint64 t) const
{
    const qint64 amStart = timeMs(GetAMStart());
    const qint64 amEnd = timeMs(GetAMEnd());
    const qint64 pmStart = timeMs(GetPMStart());
    const qint64 pmEnd = timeMs(GetPMEnd());
    if (t <= amStart) return 0;
    if (t >= pmEnd) return GetTimeCount();
    // Must precede the break tests: without a break AMEnd, with its 59 seconds, lies after
    // PMStart, and splitting there would count a minute twice.
    if (GetContinueTrade()) return sessionSpan(amStart, t);
    // During the break the offset rests on the morning's count, 151 for the 09:30 to 12:00
    // session; 14:00 in its afternoon then gives 151 + 30 + 1 = 182.
    if (amEnd <= t && t <= pmStart) return sessionSpan(amStart, amEnd);
    if (t < amEnd) return sessionSpan(amStart, t);
    // Callers of markets other than the A-share day take one off this slot.
    return sessionSpan(amStart, amEnd) + sessionSpan(pmStart, t) + 1;
}

int TAnceTradeTime::GetMomentOffset(int moment) const
{
    return GetTimeOffset(momentTime(moment));
}

int TAnceTradeTime::GetTimeOffsetByTradeType(QTime time, TTradeDistType tradeType) const
{
    const auto& r = TradeTimeDatas.at(tradeType);
    const qint64 t = timeMs(time);
    const qint64 amStart = clockMs(r.AMStart, 0);
    // Ends have no 59 seconds here, unlike GetAMEnd and GetPMEnd, so the A-share morning is 120
    // and the total 120 + 120 + 1 = 241. The object's own TradeDistType plays no part.
    const qint64 amEnd = clockMs(r.AMEnd, 0);
    const qint64 pmStart = clockMs(r.PMStart, 0);
    const qint64 pmEnd = clockMs(r.PMEnd, 0);
    const bool continuous = amEnd == pmStart;
    const int morning = forwardMinutes(amStart, amEnd);
    const int total = continuous ? forwardMinutes(amStart, pmEnd) : morning + forwardMinutes(pmStart, pmEnd) + 1;

    // Both ends are included, so 11:30 on the A-share day is still morning, 120, and 13:00 is the
    // first afternoon offset, 121.
    if (inClockRange(t, amStart, amEnd))
        return forwardMinutes(amStart, t);
    if (inClockRange(t, pmStart, pmEnd))
        return continuous ? forwardMinutes(amStart, t) : morning + forwardMinutes(pmStart, t) + 1;

    // Reached for times outside both sessions, including the seconds just after an end. -1 means
    // the time belongs to no offset.
    switch (tradeType) {
    case tdUSA:
        if (pmEnd <= t && t < pmEnd + 61 * msPerMinute) return total;
        if (amStart - msPerHour <= t && t <= amStart) return 0;
        return -1;
    case tdCHN:
        // Grace periods around the A-share sessions: from 09:20 gives 0, until just before 11:36
        // gives 120, from 12:55 gives 121. Times before 09:20 and the rest of the break give -1.
        if (amStart - 10 * msPerMinute <= t && t < amStart) return 0;
        if (amEnd <= t && t < amEnd + 6 * msPerMinute) return morning;
        if (pmStart - 5 * msPerMinute <= t && t <= pmStart) return morning + 1;
        if (t >= pmEnd) return total;
        return -1;
    default:
        // Other markets have no time limits here: everything before the opening is 0 and
        // everything after the close is the total.
        if (t <= amStart) return 0;
        if (t >= pmEnd) return total;
        if (!continuous && inClockRange(t, amEnd, pmStart)) return morning;
        return -1;
    }
}

int TAnceTradeTime::GetMomentOffsetByTradeType(int moment, TTradeDistType tradeType) const
{
    return GetTimeOffsetByTradeType(momentTime(moment), tradeType);
}

QString TAnceTradeTime::GetOffSetStr(int offset) const
{
    const qint64 amStart = timeMs(GetAMStart());
    const qint64 pmStart = timeMs(GetPMStart());
    if (GetContinueTrade())
        return clockText(amStart + offset * msPerMinute);
    const int morning = sessionSpan(amStart, timeMs(GetAMEnd()));
    // Tested before the morning branch, which would also accept this offset. On the A-share day
    // 242 / 2 = 121 reads "13:00" instead of "11:31", while 120 reads "11:30" and 122 "13:01".
    if (offset == GetTimeCount() / 2)
        return clockText(pmStart);
    if (offset <= morning)
        return clockText(amStart + offset * msPerMinute);
    return clockText(pmStart + (offset - morning) * msPerMinute);
}

QStringList TAnceTradeTime::TimeCoorLabel() const
{
    const int length = GetTimeCoorCount() + 1;
    const qint64 amStart = timeMs(GetAMStart());
    constexpr qint64 step = 30 * msPerMinute;
    QStringList labels;
    if (GetContinueTrade()) {
        // The category comes from the first global factory, not from this object. When it selects
        // the American day the labels are a fixed list, whatever length says.
        const TTradeTimeCate cate = GTradeTimeFactory().TradeTimeCate;
        if (cate == ttcUSA || (cate == ttcOrigin && TradeDistType == tdUSA))
            return {"21:30", "22:00", "22:30", "23:00", "23:30", "00:00", "00:30",
                    "01:00", "01:30", "02:00", "02:30", "03:00", "03:30", "04:00"};
        for (int i = 0; i < length; ++i)
            labels << clockText(amStart + i * step);
        return labels;
    }
    const qint64 amEnd = timeMs(GetAMEnd());
    qint64 t = amStart;
    bool afternoon = false;
    while (labels.size() < length) {
        // The morning's closing half hour gets no label of its own: on the A-share day 11:00 is
        // followed by 13:00, which stands for 11:30 as well. The branch without a label sets
        // afternoon, so the next pass adds one and the loop ends.
        if (amEnd > t + step || afternoon) {
            labels << clockText(t);
            t += step;
        } else {
            t = timeMs(GetPMStart());
            afternoon = true;
        }
    }
    return labels;
}

// ---- Named markets ----------------------------------------------------------

QString TSHBTradeTime::GetIndexName() const { return QStringLiteral("上海B股指数"); }
QString TSZATradeTime::GetIndexName() const { return QStringLiteral("深圳A股指数"); }
QString TSZBTradeTime::GetIndexName() const { return QStringLiteral("深圳B股指数"); }
QString TPoorTradeTime::GetIndexName() const { return QStringLiteral("标准普尔500指数"); }
QString TNasdaqTradeTime::GetIndexName() const { return QStringLiteral("斯达克综合指数"); }
QString THSITradeTime::GetIndexName() const { return QStringLiteral("恒生伦敦参考指数"); }
QString TFRATradeTime::GetDistName() const { return QStringLiteral("法国"); }
QString TFRATradeTime::GetIndexName() const { return QStringLiteral("巴黎CAC40指数"); }
QString TGERTradeTime::GetDistName() const { return QStringLiteral("德国"); }
QString TGERTradeTime::GetIndexName() const { return QStringLiteral("法兰克福DAX指数"); }

// ---- TTradeTimeFactory -------------------------------------------------------

namespace {

// Creates the object on first request and keeps it in the cache, which owns it; callers get a
// plain pointer and must not delete it. An index beyond the cache gives null. The function does no
// locking, so it has to be called with the factory's mutex held.
template <std::size_t N, typename Make>
TAnceTradeTime* cachedSession(std::array<std::unique_ptr<TAnceTradeTime>, N>& cache, std::size_t index, Make make)
{
    if (index >= N)
        return nullptr;
    if (!cache[index])
        cache[index] = make(index);
    return cache[index].get();
}

std::unique_ptr<TAnceTradeTime> makeChinese(std::size_t index)
{
    switch (index) {
    case tdCHN_SHB: return std::make_unique<TSHBTradeTime>();
    case tdCHN_SZA: return std::make_unique<TSZATradeTime>();
    // The default takes the remaining index, relying on cachedSession to have refused larger ones.
    default: return std::make_unique<TSZBTradeTime>();
    }
}

std::unique_ptr<TAnceTradeTime> makeAmerican(std::size_t index)
{
    if (index == tdUSA_Poor)
        return std::make_unique<TPoorTradeTime>();
    return std::make_unique<TNasdaqTradeTime>();
}

std::unique_ptr<TAnceTradeTime> makeBritish(std::size_t index)
{
    switch (index) {
    case tdGBR_HSI: return std::make_unique<THSITradeTime>();
    case tdGBR_FRA: return std::make_unique<TFRATradeTime>();
    default: return std::make_unique<TGERTradeTime>();
    }
}

}  // namespace

TTradeTimeFactory::TTradeTimeFactory() = default;
TTradeTimeFactory::~TTradeTimeFactory() = default;

// Returns the session for the current category, or null when the selected index has no place in
// the cache. The mutex covers creation and type changes, but is released on return, so callers
// read the object without it.
TAnceTradeTime* TTradeTimeFactory::GetActiveTradeTime()
{
    std::lock_guard lock(mutex_);
    switch (TradeTimeCate.load()) {
    case ttcOrigin: {
        // Copied once so that the cache index and the type comparison below use the same value.
        const TTradeDistType type = TradeDistType;
        TAnceTradeTime* session = cachedSession(origin_, type, [](std::size_t index) {
            auto made = std::make_unique<TAnceTradeTime>();
            made->SetTradeDistType(static_cast<TTradeDistType>(index));
            return made;
        });
        // Other threads read the object; it is written only when a caller
        // changed its type.
        if (session && session->TradeDistType != type)
            session->SetTradeDistType(type);
        return session;
    }
    case ttcCHN: return cachedSession(chn_, CHNTradeDistX, makeChinese);
    case ttcUSA: return cachedSession(usa_, USATradeDistX, makeAmerican);
    case ttcGBR: return cachedSession(gbr_, GBRTradeDistX, makeBritish);
    }
    return nullptr;
}

// The two global factories are independent: each has its own category, selection and cached
// sessions. Both are built on first call, which C++ makes thread-safe.
TTradeTimeFactory& GTradeTimeFactory()
{
    static TTradeTimeFactory factory;
    return factory;
}

TTradeTimeFactory& GTradeTimeFactory2()
{
    static TTradeTimeFactory factory;
    return factory;
}

const TAnceTradeTime& ActiveSessionOrAShareDay(TTradeTimeFactory& factory)
{
    if (const auto* session = factory.GetActiveTradeTime())
        return *session;
    // The fallback is one shared object that lives until program exit, so the returned reference
    // never depends on the caller keeping anything alive for it.
    static const TCHNTradeTime aShareDay;
    return aShareDay;
}

}  // namespace ZorShare100
