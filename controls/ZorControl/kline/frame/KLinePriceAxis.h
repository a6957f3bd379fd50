#pragma once

#include "ZorControl_export.h"

#include <QString>

#include <array>
#include <vector>

// The K-line chart's price axis: a 1-2-5 step from a table, chosen for the
// pane and the price range, and the values it labels; the volume axis texts.
namespace ZorControl::KLineFrame {

inline constexpr int PriceStepCount = 22;
inline constexpr std::array<double, PriceStepCount> PriceSteps{
    0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
// The first label is a multiple of the step's rounding unit.
inline constexpr std::array<double, PriceStepCount> PriceStepUnits{
    0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 1, 1, 1, 10, 10, 10, 100, 100, 100, 1000, 1000, 1000, 10000, 10000, 10000, 100000};

// The full redraw labels nothing when no step of the table is wide enough;
// the cursor redraw takes the widest step then.
enum class TAxisPass { Full, Cursor };

struct TPriceAxisInput {
    int Top = 0;     // the K pane's top and bottom edge
    int Bottom = 0;
    double MaxPrice = 0;
    double MinPrice = 0;
    int GridNum = 0;  // KLineGridNum
};

struct TPriceTick {
    double Value = 0;
    int Y = 0;

    friend bool operator==(const TPriceTick&, const TPriceTick&) = default;
};

struct TPriceAxis {
    int StepIndex = -1;  // into PriceSteps; -1 when nothing is labelled
    std::vector<TPriceTick> Ticks;  // upwards from the lowest
};

// bottom - round((price - min) / (max - min) * height); bottom for a zero range.
ZORCONTROL_EXPORT int AxisPriceY(const TPriceAxisInput& input, double price);
// The first step at least (max - min) / GridNum wide; -1 when none is (the
// cursor pass: the widest).
ZORCONTROL_EXPORT int FirstPriceStep(const TPriceAxisInput& input, TAxisPass pass);
// The values from the step's rounding unit below the range upwards that lie
// inside the pane and more than 5 pixels above its bottom.
ZORCONTROL_EXPORT std::vector<TPriceTick> PriceTicks(const TPriceAxisInput& input, int stepIndex);
// The first step, one step finer when it labels 3 values or fewer, one coarser
// when more than 7, and its ticks. Nothing with no grid or no price range.
ZORCONTROL_EXPORT TPriceAxis PriceAxis(const TPriceAxisInput& input, TAxisPass pass);

// Label k (0 top, 1, 2) of the volume axis: the volume at its line in
// units of 100 lots of 100, whole.
ZORCONTROL_EXPORT QString VolumeAxisText(double maxVolume, int k);

}  // namespace ZorControl::KLineFrame
