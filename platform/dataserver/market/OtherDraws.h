#pragma once

#include "dataserver/market/OtherMarkets.h"

#include <random>

namespace dataserver {

// What a run of draws is for; each purpose has engines of its own.
enum class DrawPurpose : quint64 { Closes = 1, Day = 2, Book = 3, Deals = 4 };

// Integer draws in a fixed order from one mt19937_64, seeded from the
// market's seed, the security, the purpose and a number of the purpose's own
// (a date, a minute): the same inputs give the same draws on every platform.
class OtherDraws {
public:
    OtherDraws(quint64 seed, const OtherSecurity& security, DrawPurpose purpose, qint64 number = 0)
        : engine_(mix(mix(mix(mix(seed) ^ quint64(security.codeNumber())) ^ quint64(security.marketType))
                      ^ quint64(purpose))
                  ^ quint64(number))
    {
    }

    quint64 below(quint64 bound) { return engine_() % bound; }
    // A whole number in [-span, span].
    qint64 signedUpTo(qint64 span) { return qint64(below(quint64(2 * span + 1))) - span; }
    // Roughly normal: the sum of four uniform draws.
    qint64 step(qint64 span)
    {
        qint64 sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += signedUpTo(span);
        return sum;
    }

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
