#pragma once

#include <bit>
#include <cstdint>

// The records of the chart drawings. They are held in memory with the bytes
// that the drawing files store: packed, little-endian, Integer = int32,
// Single = float.
namespace ZorControl {

static_assert(std::endian::native == std::endian::little, "drawing records are stored in host order");

#pragma pack(push, 1)

// A straight line, and the main line of a Gann fan: two points, each a bar
// index and a price. X1 and X2 are the pixel positions when last placed.
struct TDrawLineData {
    std::int32_t X1 = 0;
    std::int32_t X2 = 0;
    std::int32_t N1 = 0;
    std::int32_t N2 = 0;
    float P1 = 0;
    float P2 = 0;
};
static_assert(sizeof(TDrawLineData) == 24);

using TDrawGanLineData = TDrawLineData;

// Golden-section levels: the start and end prices, then the levels
// "0.236", "0.381", "0.618", "1.618", "2.617", "4.235" and "6.852".
struct TDrawGoldLineData {
    float Prices[9] = {};
};
static_assert(sizeof(TDrawGoldLineData) == 36);

// A parallel channel: points 1 and 2 give the main line, point 3 its offset.
struct TDrawPLineData {
    std::int32_t X1 = 0;
    std::int32_t X2 = 0;
    std::int32_t X3 = 0;
    std::int32_t N1 = 0;
    std::int32_t N2 = 0;
    std::int32_t N3 = 0;
    float P1 = 0;
    float P2 = 0;
    float P3 = 0;
};
static_assert(sizeof(TDrawPLineData) == 36);

// A text label at a bar index and the price of its top edge. Text is a
// length byte followed by up to 255 GBK bytes; the bytes after the text are
// kept as read so that a file is written back unchanged.
struct TDrawTextData {
    std::int32_t X = 0;
    float Price = 0;
    std::int32_t N = 0;
    std::int32_t TextWidth = 0;
    std::int32_t TextHeight = 0;
    unsigned char Text[256] = {};
};
static_assert(sizeof(TDrawTextData) == 276);

#pragma pack(pop)

}  // namespace ZorControl
