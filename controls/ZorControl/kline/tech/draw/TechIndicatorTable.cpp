/*
 * Holds the drawing recipe of each indicator as data and turns it into concrete start bars for a
 * given set of parameter values. A lookup by name yields a row, PlanSteps evaluates the start
 * expression of its steps through TBarExprReader, and IndicatorMinIndiPos does the same for the
 * row's warm-up. A failed expression is passed up as nullopt, which drops a step or makes the
 * warm-up 0. The table is built once and not changed afterwards, so pointers to its rows stay
 * valid.
 */
#include "ZorControl/kline/tech/draw/TechIndicatorTable.h"

#include "ZorControl/kline/tech/model/TechPaneData.h"

#include <algorithm>
#include <limits>

namespace ZorControl::TechDraw {

namespace {

// Reads sum := term ("+" term)*, term := [integer "*"] atom | integer,
// atom := "P" digit+ | "max(" sum ("," sum)* ")" | integer.
class TBarExprReader {
public:
    // Text and values are held as views, so both must outlive the reader.
    TBarExprReader(std::string_view text, std::span<const int> values, TShortEntry shortEntry)
        : text_(text), values_(values), shortEntry_(shortEntry)
    {
    }

    std::optional<std::int64_t> read()
    {
        const auto value = sum();
        skipBlanks();
        // Text left over after a valid sum makes the whole expression unreadable, so "P0 P1" gives
        // nullopt and not P0.
        return pos_ == text_.size() ? value : std::nullopt;
    }

private:
    std::optional<std::int64_t> sum()
    {
        auto total = term();
        // A plus sign commits to another term, so "P0+" fails.
        while (total && accept('+')) {
            const auto next = term();
            if (!next)
                return std::nullopt;
            *total += *next;
        }
        return total;
    }

    // A leading number is either a factor or a plain integer, decided by the '*' after it. With P0
    // = 20, "2*P0+1" reads 2, then 20, and sum() adds 1 to give 41. One factor is allowed per
    // term: "2*3*P0" leaves "*P0" unread and fails in read().
    std::optional<std::int64_t> term()
    {
        skipBlanks();
        if (!atDigit())
            return atom();
        const std::int64_t factor = number();
        if (!accept('*'))
            return factor;
        const auto value = atom();
        return value ? std::optional(factor * *value) : std::nullopt;
    }

    std::optional<std::int64_t> atom()
    {
        skipBlanks();
        if (atDigit())
            return number();
        if (accept('P')) {
            // No blanks are skipped here, so the digits must follow P directly.
            if (!atDigit())
                return std::nullopt;
            const std::int64_t n = number();
            // The index counts from 0, so with three values P2 is the last one present and P3
            // falls to the shortEntry_ rule.
            if (n < std::int64_t(values_.size()))
                return values_[std::size_t(n)];
            return shortEntry_ == TShortEntry::ReadZero ? std::optional<std::int64_t>(0) : std::nullopt;
        }
        if (!acceptWord("max("))
            return std::nullopt;
        // The arguments are full sums, so max can be nested: "max(P0+1,P1+1)" with 6 and 12
        // compares 7 with 13 and gives 13.
        auto best = sum();
        while (best && accept(',')) {
            const auto next = sum();
            if (!next)
                return std::nullopt;
            best = std::max(*best, *next);
        }
        return best && accept(')') ? best : std::nullopt;
    }

    void skipBlanks()
    {
        while (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
    }
    bool atDigit() const { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; }
    std::int64_t number()
    {
        std::int64_t value = 0;
        // Stops once the value reaches the int limit, which keeps the 64-bit accumulation from
        // overflowing. Digits beyond that stay unread and make the expression fail.
        while (atDigit() && value < std::numeric_limits<int>::max())
            value = value * 10 + (text_[pos_++] - '0');
        return value;
    }
    // Skips blanks even when the character does not match, but consumes nothing else, so a caller
    // can go on to try another form.
    bool accept(char c)
    {
        skipBlanks();
        if (pos_ >= text_.size() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }
    bool acceptWord(std::string_view word)
    {
        skipBlanks();
        // substr throws for a start past the end; pos_ moves on only over matched text, so it
        // stays at or below the size.
        if (text_.substr(pos_, word.size()) != word)
            return false;
        pos_ += word.size();
        return true;
    }

    std::string_view text_;
    std::span<const int> values_;
    TShortEntry shortEntry_;
    std::size_t pos_ = 0;
};

TTechStep zero(TZeroColor color)
{
    // The start is a constant, so a zero step can be evaluated even for an entry without parameter
    // values.
    return {TStepKind::Zero, 0, "0", color, {}};
}
TTechStep line(int n, const char* start, std::optional<TColor> color = {})
{
    return {TStepKind::Line, n, start, TZeroColor::Grid, color};
}
TTechStep step(TStepKind kind, int n, const char* start = "0")
{
    return {kind, n, start, TZeroColor::Grid, {}};
}

// PlanSteps keeps the order of the steps, which is why zero lines stand first and candles, sticks
// or bars stand before the lines. Expressions are kept as raw pointers and must be string literals
// or live as long as the table.
std::vector<TTechIndicator> buildTable()
{
    using K = TStepKind;
    const TTechStep zeroLine = zero(TZeroColor::ZeroLine);
    const TTechStep zeroGrid = zero(TZeroColor::Grid);
    auto row = [](const char* name, std::vector<TTechStep> steps, const char* minIndiPos) {
        return TTechIndicator{QString::fromUtf8(name), std::move(steps), minIndiPos};
    };
    auto dayOnly = [&row](const char* name, std::vector<TTechStep> steps, const char* minIndiPos) {
        TTechIndicator indicator = row(name, std::move(steps), minIndiPos);
        indicator.DayOnly = true;
        return indicator;
    };
    // For rows whose lines make sense only with a full set of values, even if some start
    // expressions could be read with fewer.
    auto linesNeed = [](int values, TTechIndicator indicator) {
        indicator.ValuesForLines = values;
        return indicator;
    };
    std::vector<TTechIndicator> table{
        row("EXPMA", {step(K::Candles, 2), line(0, "P0"), line(1, "P1")}, "max(P0,P1)"),
        linesNeed(3, row("MACD", {zeroGrid, step(K::Sticks, 2, "P1+P2"), line(0, "P1"), line(1, "P1+P2")}, "P1+P2")),
        row("MTM", {zeroLine, line(0, "P0"), line(1, "P0+P1")}, "P0+P1"),
        row("KDJ", {line(0, "P0+P1"), line(1, "P0+P1+P2"), line(2, "P0+P1+P2")}, "P0+P1+P2"),
        row("RSI", {line(0, "P0+1"), line(1, "P1+1"), line(2, "P0+P2")}, "max(P0+1,P1+1)"),
        row("OBV", {line(0, "0")}, "0"),
        row("PSY", {line(0, "P0+1")}, "P0+1"),
        row("BOLL", {step(K::Bars, 3), line(0, "P0"), line(1, "2*P0+1"), line(2, "2*P0+1")}, "2*P0+1"),
        row("WR", {step(K::PlainLine, 0, "P0")}, "P0"),
        row("CCI", {line(0, "P0"), line(1, "P0+P1")}, "P0+P1"),
        row("ROC", {zeroLine, line(0, "P0"), line(1, "P0+P1")}, "P0+P1"),
        row("BRAR", {line(0, "P0"), line(1, "P0")}, "P0"),
        row("BIAS", {zeroLine, line(0, "P0"), line(1, "P1"), line(2, "P2")}, "max(P0,P1,P2)"),
        row("CR", {zeroLine, line(0, "P0"), line(1, "P1"), line(2, "P2"), line(3, "P3"), line(4, "P4")},
            "max(P0,P1,P2,P3,P4)"),
        row("B3612", {zeroLine, line(0, "6"), line(1, "12")}, "12"),
        row("OSC", {zeroLine, line(0, "P0"), line(1, "P0+P1")}, "P0+P1"),
        row("DMI", {line(0, "P0"), line(1, "P0"), line(2, "P0"), line(3, "P0")}, "P0"),
        row("TREND", {step(K::Candles, 3), line(0, "P0"), line(1, "P0"), line(2, "P0")}, "P0"),
        row("EMV", {zeroLine, line(0, "P0"), line(1, "P0+P1")}, "P0+P1"),
        row("TAPI", {zeroLine, line(0, "P0"), line(1, "P0")}, "P0"),
        row("SAR", {step(K::Bars, 1), step(K::Dots, 0, "P0")}, "0"),
        row("DMA", {line(0, "max(P0,P1)"), line(1, "max(P0,P1)+P0")}, "max(P0,P1)+P0"),
        row("TRIX", {line(0, "P0"), step(K::DottedLine, 1, "P0+P1")}, "P0+P1"),
        row("WVAD", {line(0, "P0"), line(1, "P0+P1")}, "P0+P1"),
        row("VR", {line(0, "P0"), line(1, "P1")}, "max(P0,P1)"),
        row("ASI", {line(0, "0")}, "0"),
        row("TWR", {step(K::Boxes, 0), line(0, "P0")}, "P0"),
        row("CHAIKIN", {zero(TZeroColor::PercentGrid), line(0, "max(P0,P1)")}, "max(P0,P1)"),
        row("SLOWKD", {line(0, "P0+P1+P2"), line(1, "P0+P1+P2+P3")}, "P0+P1+P2+P3"),
        row("MASS", {line(0, "max(P0,P1)")}, "max(P0,P1)"),
        row("PMA1", {line(0, "P0"), line(1, "P1")}, "max(P0,P1)"),
        row("PMA2", {line(0, "P0"), line(1, "P0")}, "P0"),
        row("ACD", {line(0, "1"), line(1, "P0")}, "P0"),
        row("AMV", {line(0, "P0"), line(1, "P1")}, "max(P0,P1)"),
        row("BDZX", {line(0, "P0+P1+21"), line(1, "P0+P1+P2+21")}, "P0+P1+P2+21"),
        row("CYHT", {line(0, "P0+P1"), line(1, "P0+P1+P2")}, "P0+P1+P2"),
        row("DKX", {line(0, "20"), line(1, "P0+20")}, "P0+20"),
        row("MFI", {line(0, "P0"), line(1, "P0+P1")}, "P0+P1"),
        row("QLCX", {line(0, "P0"), line(1, "P0+P3")}, "P0+P3"),
        row("VMA", {line(0, "P0"), line(1, "P1")}, "max(P0,P1)"),
        dayOnly("大单动能", {zeroGrid, step(K::Sticks, 0, "P0"), line(1, "P1"), line(2, "P2"), line(3, "P3")},
                "max(P1,P2,P3)"),
        dayOnly("大单占比", {zeroGrid, step(K::Sticks, 0, "P0"), line(0, "P1"), line(1, "P2"), line(2, "P3")},
                "max(P1,P2,P3)"),
        dayOnly("大单量差", {zeroGrid, line(0, "P0")}, "0"),
        dayOnly("大单买入", {zeroGrid, line(0, "P0", clRed)}, "0"),
        dayOnly("大单卖出", {zeroGrid, line(0, "P0", clGreen)}, "0"),
        dayOnly("当日增量", {zeroGrid, line(0, "P0")}, "0"),
        dayOnly("累计大单", {zeroGrid, line(0, "P0"), line(1, "P1"), line(2, "P2")}, "0"),
    };
    // These rows have no steps, so PlanSteps returns an empty list for them; Kind tells the caller
    // how to draw them.
    for (const char* name : {"DDX", "DDY"})
        table.push_back({QString::fromUtf8(name), {}, "0", false, 0, TIndicatorKind::Columns});
    table.push_back({QStringLiteral("DDZ"), {}, "0", false, 0, TIndicatorKind::TracedPair});
    return table;
}

}  // namespace

const std::vector<TTechIndicator>& IndicatorTable()
{
    // Built on the first call; C++ makes this initialisation thread-safe.
    static const std::vector<TTechIndicator> table = buildTable();
    return table;
}

const TTechIndicator* FindIndicator(const QString& name)
{
    const auto& table = IndicatorTable();
    // The comparison is exact and case-sensitive.
    const auto found = std::find_if(table.begin(), table.end(), [&name](const auto& row) { return row.Name == name; });
    return found == table.end() ? nullptr : &*found;
}

std::optional<int> EvalBarExpr(std::string_view expr, std::span<const int> values, TShortEntry shortEntry)
{
    const auto value = TBarExprReader(expr, values, shortEntry).read();
    if (!value)
        return std::nullopt;
    // The sum is kept in 64 bits and limited to int here: "2*P0" with P0 = 2000000000 gives
    // 2147483647 instead of wrapping round.
    return int(std::clamp<std::int64_t>(*value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<int> EvalBarExpr(std::string_view expr, const TTechParamData& entry)
{
    return EvalBarExpr(expr, TTechPaneData::ParamValues(entry), TShortEntry::LeaveOut);
}

std::vector<TPlannedStep> PlanSteps(const TTechIndicator& indicator, std::span<const int> values,
                                    THistoryPeriod period, TShortEntry shortEntry)
{
    std::vector<TPlannedStep> planned;
    // Outside the day period even the zero line of such a row is left out.
    if (indicator.DayOnly && period != hpDay)
        return planned;
    const bool linesDrawn = shortEntry == TShortEntry::ReadZero || int(values.size()) >= indicator.ValuesForLines;
    for (const TTechStep& step : indicator.Steps) {
        if (step.Kind != TStepKind::Zero && !linesDrawn)
            continue;
        if (const auto start = EvalBarExpr(step.Start, values, shortEntry))
            planned.push_back({step, *start});
    }
    return planned;
}

std::vector<TPlannedStep> PlanSteps(const TTechIndicator& indicator, const TTechParamData& entry,
                                    THistoryPeriod period)
{
    return PlanSteps(indicator, TTechPaneData::ParamValues(entry), period, TShortEntry::LeaveOut);
}

int IndicatorMinIndiPos(const TTechIndicator& indicator, std::span<const int> values, TShortEntry shortEntry)
{
    // In that CR case the warm-up reads P3 too, so it becomes 0 although three lines are drawn.
    return EvalBarExpr(indicator.MinIndiPos, values, shortEntry).value_or(0);
}

int IndicatorMinIndiPos(const TTechIndicator& indicator, const TTechParamData& entry)
{
    return IndicatorMinIndiPos(indicator, TTechPaneData::ParamValues(entry), TShortEntry::LeaveOut);
}

}  // namespace ZorControl::TechDraw
