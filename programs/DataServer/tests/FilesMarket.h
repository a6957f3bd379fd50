#pragma once

// The market the tests of the made files share: the shared seed, a clock on
// China time (the tests give the moment themselves), built once per program.
#include "FullMarket.h"

#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"

#include "classlib/ClientDataSet.h"

#include <QByteArray>
#include <QtEndian>

#include <cstring>

namespace dataserver::test {

inline const Market& filesMarket()
{
    static const MarketClock clock(TradingCalendar::shipped());
    static const Market market(MarketSeed, clock);
    return market;
}

inline classlib::ClientDataSet loadPacket(const QByteArray& bytes)
{
    classlib::ClientDataSet dataSet;
    dataSet.loadFromPacket(bytes);
    return dataSet;
}

// Little-endian fields of a record, read by offset.
inline qint32 int32At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

inline qint64 int64At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<qint64>(bytes.constData() + offset);
}

inline float singleAt(const QByteArray& bytes, qsizetype offset)
{
    const quint32 raw = qFromLittleEndian<quint32>(bytes.constData() + offset);
    float value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

// A zero-terminated text of at most size bytes.
inline QByteArray textAt(const QByteArray& bytes, qsizetype offset, qsizetype size)
{
    const QByteArray field = bytes.mid(offset, size);
    const qsizetype end = field.indexOf('\0');
    return end < 0 ? field : field.left(end);
}

}  // namespace dataserver::test
