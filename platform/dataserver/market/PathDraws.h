#pragma once

#include <QtGlobal>

#include <random>

namespace dataserver {

// Spreads nearby inputs over the whole 64-bit range, so that neighbouring
// codes, dates and purposes seed unrelated engines.
constexpr quint64 mixBits(quint64 value)
{
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// The seed of one engine: the market's seed, a security's code number and a
// third key (a date's Julian day, or a purpose).
constexpr quint64 engineSeed(quint64 seed, qint32 codeNumber, quint64 key)
{
    return mixBits(mixBits(mixBits(seed) ^ quint64(codeNumber)) ^ key);
}

// The draws of the history walks and the minute paths: whole numbers from the
// raw output of one mt19937_64, the same on every platform, unlike the
// standard library's distributions. A draw below n maps
// random bits onto [0, n) by a multiplication: 16 bits of an output at a time
// for n up to 2^16 (four draws to an output, in order from its low bits), the
// upper 32 bits of an output of its own for n up to 2^32.
class PathDraws {
public:
    explicit PathDraws(quint64 seed) : engine_(seed) {}

    // A whole number in [0, below); below is at most 2^32.
    qint64 below(quint64 below)
    {
        if (below > smallest)
            return qint64(((engine_() >> 32) * below) >> 32);
        if (bitsLeft_ == 0) {
            bits_ = engine_();
            bitsLeft_ = 64;
        }
        const quint64 chunk = bits_ & (smallest - 1);
        bits_ >>= 16;
        bitsLeft_ -= 16;
        return qint64((chunk * below) >> 16);
    }
    // A whole number in [-span, span].
    qint64 within(qint64 span) { return below(quint64(2 * span + 1)) - span; }
    // A step of roughly normal shape: the sum of four draws within span.
    qint64 step(qint64 span) { return within(span) + within(span) + within(span) + within(span); }
    bool chance(int percent) { return below(100) < percent; }

private:
    static constexpr quint64 smallest = 1 << 16;

    std::mt19937_64 engine_;
    quint64 bits_ = 0;
    int bitsLeft_ = 0;
};

}  // namespace dataserver
