#pragma once

// What the tests of the services that serve a replayed trading day share: the
// day, the speed of its clock, its moments, the securities a request names, the
// error of a reply, the request of a sorted page, and the stamps and slot
// counts of the day's minutes.
#include "MarketMoments.h"

#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/Universe.h"

#include "qpl/FieldSet.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace dataserver::test {

inline const QDate replayDay(2024, 3, 5);  // a Tuesday
inline constexpr int replaySpeed = 60;

inline QString tendencyService()
{
    return QStringLiteral("TENDENCY_DIST");
}

inline qpl::TDFieldSet securityFields(const QString& code, int marketType)
{
    qpl::TDFieldSet fields;
    fields.AddAscii(QStringLiteral("CodeNum"), code);
    fields.AddUInt32(QStringLiteral("MarketType"), market_type::toServer(marketType));
    return fields;
}

inline qpl::TDFieldSet securityFields(const Security& security)
{
    return securityFields(security.code, security.marketType);
}

// A sequence of the securities' {"CodeNum", "MarketType"} entries.
inline qpl::TDSequence codes(std::initializer_list<std::pair<const char*, int>> securities)
{
    qpl::TDSequence sequence;
    for (const auto& [code, marketType] : securities)
        sequence.AddEntry(securityFields(QString::fromLatin1(code), marketType));
    return sequence;
}

// A request naming the securities in sequence.
inline qpl::TDFieldSet codesRequest(std::initializer_list<std::pair<const char*, int>> securities,
                                    const char* sequence = "L2_SECUCODESEQ", std::uint32_t command = 0)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("CommandType"), command);
    fields.AddSequence(QString::fromLatin1(sequence), codes(securities));
    return fields;
}

inline std::uint32_t errorOf(const qpl::TDFieldSet& reply)
{
    return reply.GetUInt32(QStringLiteral("ErrCode"));
}

// The moment of the replayed day at time, as the server's clock gives it.
inline MarketMoment momentAt(QTime time)
{
    return momentAt(replayDay, time);
}

// A sorted page of a quote table as the terminal asks for it.
inline qpl::TDFieldSet sortRequest(std::uint32_t column, std::uint32_t parent, const char* board, std::uint32_t from,
                                   std::uint32_t count, std::uint32_t upDown)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("ColID"), column);
    fields.AddUInt32(QStringLiteral("PID"), parent);
    fields.AddAscii(QStringLiteral("CID"), QString::fromLatin1(board));
    fields.AddUInt32(QStringLiteral("FromPos"), from);
    fields.AddUInt32(QStringLiteral("CurStockCount"), count);
    fields.AddUInt32(QStringLiteral("UpDown"), upDown);
    fields.AddUInt32(QStringLiteral("CommandType"), 0);
    return fields;
}

// The minute slots up to and including the one of time.
inline int slotsAt(QTime time)
{
    return minuteSlotAt(time).value() + 1;
}

// A minute of the replayed day as the signal services stamp it: yyyymmddhhmm00.
inline std::uint64_t stampOf(int slot)
{
    const QTime time = minuteSlotTime(slot);
    return std::uint64_t(replayDay.toString(QStringLiteral("yyyyMMdd")).toULongLong()) * 1000000
           + std::uint64_t(time.hour() * 10000 + time.minute() * 100);
}

}  // namespace dataserver::test
