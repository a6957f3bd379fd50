#pragma once

#include <QDate>
#include <QtGlobal>

#include <random>

namespace dataserver {

// What a stream of draws is for, so that each part of a security's day has
// a stream of its own and adding draws to one leaves the others as they are.
enum class DrawPurpose : quint64 {
    CallAuction = 1,
    Deals = 2,
};

// The random draws of one purpose for one security on one day: integer
// arithmetic on the raw output of an mt19937_64, the same on every platform.
class Draws {
public:
    Draws(quint64 seed, qint32 codeNumber, QDate date, DrawPurpose purpose)
        : engine_(mix(mix(mix(mix(seed) ^ quint64(codeNumber)) ^ quint64(date.toJulianDay())) ^ quint64(purpose)))
    {
    }

    // A whole number in [0, below); 0 when below is 0.
    quint64 below(quint64 below) { return below == 0 ? 0 : engine_() % below; }
    // A whole number in [-span, span].
    qint64 within(qint64 span) { return qint64(below(quint64(2 * span + 1))) - span; }

private:
    // Spreads nearby inputs over the whole 64-bit range, so that neighbouring
    // codes and dates seed unrelated engines.
    static quint64 mix(quint64 value)
    {
        value += 0x9e3779b97f4a7c15ULL;
        value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
        value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
        return value ^ (value >> 31);
    }

    std::mt19937_64 engine_;
};

}  // namespace dataserver
