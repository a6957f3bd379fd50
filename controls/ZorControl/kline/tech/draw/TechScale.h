#pragma once

#include "ZorControl_export.h"

// The indicator pane's two vertical scales. Products and quotients are
// single precision; Round is RoundReal (0 for NaN and infinities).
namespace ZorControl {
class TTechPaneData;
}

namespace ZorControl::TechDraw {

// What the line marks do with a value that is not a finite number.
enum class TOddValues {
    // This control's pane: a leading one is left out, a later one drawn at
    // the previous point's height, a stick not drawn; Y(NaN) is Top.
    Skip,
    // GraphKit's K-line graph: clamped like any other value, NaN to the
    // minimum and infinities to their end; a line holds one only where it
    // holds a zero.
    Clamp,
};

// Lines: y(v) = Top + Round((H x Max - H x v') / (Max - Min)), v' being v
// kept inside [Min, Max].
struct TLineScale {
    int Top = 0;
    float Height = 0;
    float Max = 0;
    float Min = 0;
    TOddValues OddValues = TOddValues::Skip;

    bool HasRange() const { return Max > Min; }
    // Whether the marks leave a value out: one that is not finite, under Skip.
    ZORCONTROL_EXPORT bool Skips(float value) const;
    // v': v kept inside [Min, Max]; NaN stays NaN under Skip.
    ZORCONTROL_EXPORT float Clamped(float value) const;
    ZORCONTROL_EXPORT int Y(float value) const;
    // Round(H x Max / (Max - Min)): where 0 lies below Top.
    ZORCONTROL_EXPORT int ZeroOffset() const;
    // Top + ZeroOffset(), computed wide.
    ZORCONTROL_EXPORT int ZeroY() const;
};

// Candles, bars, dots and boxes: y(v) = Top + Round((H x Max - H x v) / (Max - Min)), v as it is.
struct TBarScale {
    int Top = 0;
    float Height = 0;
    float Max = 0;
    float Min = 0;

    bool HasRange() const { return Max > Min; }
    ZORCONTROL_EXPORT int Y(float value) const;
};

// HL = R.Bottom - R.Top - D - T - 2, the usual height of the line scale.
ZORCONTROL_EXPORT int LineHeight(const TTechPaneData& pane);
// The line scale over the pane's range with the usual height, or the given one.
ZORCONTROL_EXPORT TLineScale LineScale(const TTechPaneData& pane, int top);
ZORCONTROL_EXPORT TLineScale LineScale(const TTechPaneData& pane, int top, int height);
// HB = R.Bottom - R.Top - T - D from R.Top + T.
ZORCONTROL_EXPORT TBarScale BarScale(const TTechPaneData& pane);
// The y of 0 with the usual line height: R.Top + T + Round(HL x Max / (Max - Min)).
ZORCONTROL_EXPORT int ZeroLineY(const TTechPaneData& pane);

}  // namespace ZorControl::TechDraw
