#pragma once

#include "ZorControl_export.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace ZorControl {

// The chart rectangle in pixels.
struct TChartRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The view geometry that the K-line chart shares with its drawings: which
// security is current, where the bars and prices lie in pixels, and where
// the drawing files live. The chart copies its geometry in before it paints.
class ZORCONTROL_EXPORT TKLineDrawInfoObj {
public:
    int CodeNum = 0;
    TChartRect DrawRect;
    int CandleWidth = 0;
    // Distance from one bar to the next in eighths of a pixel.
    int BarSpacing8 = 8;
    int ViewEndPos = 0;
    int ViewStartPos = 0;
    float MinPrice = 0;
    float MaxPrice = 0;
    std::function<void()> OnCodeNumChange;
    // The root folder of the drawing files.
    QString DrawInfoPath;
    bool AutoToFile = false;

    // Fires OnCodeNumChange even when the code is the same.
    void SetCodeNum(int value);

    int ConvertNtoX(int n) const;
    // The half candle is not taken off, so a wide candle's x may give the next index.
    int ConvertXtoN(int x) const;
    // 1 when the price range is empty.
    int ConvertPtoY(float price) const;
    // 1.0 when the chart has no height.
    float ConvertYtoP(int y) const;
    // Strictly inside the chart rectangle.
    bool IsInIt(int x, int y) const;

    // classlib::roundToInt into 64 bits.
    static std::int64_t RoundReal(float value);
};

// A pixel coordinate from a computed value: classlib::roundToInt into 64 bits,
// then kept within the int range, so that a point far off the chart stays off
// it on its side.
ZORCONTROL_EXPORT int RoundPixel(double value);

}  // namespace ZorControl
