#pragma once

#include <QtGlobal>

#include <algorithm>
#include <random>

namespace dataserver {

// What a stream of draws is for. Each purpose seeds streams of its own, so
// that adding draws to one part of the market leaves the others as they are.
// The values are part of the market: changing one changes what it draws.
enum class DrawPurpose : quint64 {
    Universe = 1,
    Boards = 2,
    History = 3,
    ExRights = 4,
    DayPath = 5,
    CallAuction = 6,
    Deals = 7,
    Book = 8,
    Accounts = 9,
    OtherCloses = 10,
    OtherDay = 11,
    OtherBook = 12,
    OtherDeals = 13,
    Level2Orders = 14,
    Level2Figures = 15,
    News = 16,
    Statistics = 17,
    Forecast = 18,
    Navigation = 19,
    StockFinance = 20,
    CompanyProfile = 21,
    Funds = 25,
    ShellNotices = 27,
    Institutions = 28,
    TractorRuns = 29,
};

// Spreads nearby inputs over the whole 64-bit range, so that neighbouring
// codes, dates and purposes seed unrelated streams.
constexpr quint64 mixBits(quint64 value)
{
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// The seed of one stream: the market's seed, the purpose, then the keys that
// pick the stream within the purpose, in order (a security's code number, a
// date's Julian day, a minute...).
template <typename... Keys>
constexpr quint64 drawSeed(quint64 seed, DrawPurpose purpose, Keys... keys)
{
    quint64 value = mixBits(mixBits(seed) ^ quint64(purpose));
    ((value = mixBits(value ^ quint64(qint64(keys)))), ...);
    return value;
}

// Raw words without an engine to seed: the mixed key and a count. For draws
// made afresh so often (a book on every push) that seeding an engine would
// cost more than the draws themselves.
class CountedMix {
public:
    explicit CountedMix(quint64 key) : key_(key) {}
    quint64 operator()() { return mixBits(key_ + ++count_); }

private:
    quint64 key_;
    quint64 count_ = 0;
};

// Whole numbers from the raw words of a source, by integer arithmetic only,
// the same on every platform, unlike the standard library's distributions.
// A draw below n maps random bits onto [0, n) by a multiplication: 16 bits of
// a word at a time for n up to 2^16 (four draws to a word, from its low bits
// up), the upper 32 bits of a word of its own for n up to 2^32, and a whole
// word's remainder beyond.
//
// Each draw must be a statement of its own (or a loop's): C++ leaves open the
// order in which the operands of one expression or the arguments of one call
// are evaluated, and two compilers may then draw the figures in another order.
template <typename Source>
class BasicDraws {
public:
    explicit BasicDraws(quint64 streamSeed) : source_(streamSeed) {}

    // A whole number in [0, n); 0 when n is 0.
    quint64 below(quint64 n)
    {
        if (n == 0)
            return 0;
        if (n > wordLimit)
            return source_() % n;
        if (n > chunkLimit)
            return ((source_() >> 32) * n) >> 32;
        if (bitsLeft_ == 0) {
            bits_ = source_();
            bitsLeft_ = 64;
        }
        const quint64 chunk = bits_ & (chunkLimit - 1);
        bits_ >>= 16;
        bitsLeft_ -= 16;
        return (chunk * n) >> 16;
    }
    // A whole number in [low, high]; low when high is below low.
    qint64 within(qint64 low, qint64 high)
    {
        return high < low ? low : low + qint64(below(quint64(high - low) + 1));
    }
    // A whole number in [-span, span].
    qint64 around(qint64 span) { return within(-span, span); }
    // A step of roughly normal shape: the sum of four draws around span.
    qint64 step(qint64 span)
    {
        qint64 sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += around(span);
        return sum;
    }
    // True in percent cases out of a hundred.
    bool chance(int percent) { return below(100) < quint64(std::max(percent, 0)); }
    // True or false, even odds.
    bool coin() { return below(2) == 0; }

private:
    static constexpr quint64 chunkLimit = quint64(1) << 16;
    static constexpr quint64 wordLimit = quint64(1) << 32;

    Source source_;
    quint64 bits_ = 0;
    int bitsLeft_ = 0;
};

// The draws of one stream, from an mt19937_64 seeded by drawSeed().
using SeededDraws = BasicDraws<std::mt19937_64>;
// The draws of a stream made afresh for a moment, without an engine.
using KeyedDraws = BasicDraws<CountedMix>;

}  // namespace dataserver
