#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/kline/klinedata/KLineTypes.h"
#include "ZorControl/kline/klinedata/detail/TechParams.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// What the pane draws for each indicator of the parameter set: the drawing
// steps with their start bars and the warm-up published as MinIndiPos. Start
// bars are small expressions over the entry's parameter values P0, P1, ...:
// integers, sums, "k*" factors and max(...).
namespace ZorControl::TechDraw {

enum class TStepKind : std::uint8_t { Zero, Line, DottedLine, PlainLine, Sticks, Candles, Bars, Dots, Boxes };
// The colour of a zero line.
enum class TZeroColor : std::uint8_t { Grid, ZeroLine, PercentGrid };
// Indicators drawn by the table's steps, or by the single-indicator DDX/DDY columns or DDZ pair.
enum class TIndicatorKind : std::uint8_t { Steps, Columns, TracedPair };

struct TTechStep {
    TStepKind Kind = TStepKind::Line;
    int Line = 0;              // the line; the first line read for candles and bars
    const char* Start = "0";  // start bar
    TZeroColor Zero = TZeroColor::Grid;
    std::optional<TColor> Color;  // instead of the line's colour
};

struct TTechIndicator {
    QString Name;
    std::vector<TTechStep> Steps;
    const char* MinIndiPos = "0";
    bool DayOnly = false;       // nothing drawn in other periods
    int ValuesForLines = 0;     // with fewer parameter values only the zero line is drawn
    TIndicatorKind Kind = TIndicatorKind::Steps;
};

ZORCONTROL_EXPORT const std::vector<TTechIndicator>& IndicatorTable();
// The row of a name, nullptr when the table has none.
ZORCONTROL_EXPORT const TTechIndicator* FindIndicator(const QString& name);

// What a start-bar expression makes of a parameter value the entry lacks:
// ZorControl's pane leaves out the step (and a row's lines when it has fewer
// than ValuesForLines values); GraphKit's K-line graph reads the value as 0,
// so that a user-edited entry still draws what it can.
enum class TShortEntry : std::uint8_t { LeaveOut, ReadZero };

// The value of a start-bar expression over the entry's parameter values;
// nullopt when it cannot be read or, with LeaveOut, reads a value the entry lacks.
ZORCONTROL_EXPORT std::optional<int> EvalBarExpr(std::string_view expr, std::span<const int> values,
                                                 TShortEntry shortEntry);
ZORCONTROL_EXPORT std::optional<int> EvalBarExpr(std::string_view expr, const TTechParamData& entry);

// A step as drawn for an entry: its start bar.
struct TPlannedStep {
    TTechStep Step;
    int Start = 0;
};
// The steps drawn for an entry in a period: with LeaveOut, steps whose start
// reads past the entry's values are left out.
ZORCONTROL_EXPORT std::vector<TPlannedStep> PlanSteps(const TTechIndicator& indicator, std::span<const int> values,
                                                      THistoryPeriod period, TShortEntry shortEntry);
ZORCONTROL_EXPORT std::vector<TPlannedStep> PlanSteps(const TTechIndicator& indicator, const TTechParamData& entry,
                                                      THistoryPeriod period);
// MinIndiPos of the row for the entry; 0 when it cannot be read.
ZORCONTROL_EXPORT int IndicatorMinIndiPos(const TTechIndicator& indicator, std::span<const int> values,
                                          TShortEntry shortEntry);
ZORCONTROL_EXPORT int IndicatorMinIndiPos(const TTechIndicator& indicator, const TTechParamData& entry);

}  // namespace ZorControl::TechDraw
