/*
 * Turns the crossings of two indicator lines into buy and sell markers. GetGeneralMarker rounds
 * both lines to hundredths and feeds them bar by bar to a TMarkerWalk, which detects changes of
 * side and holds back a buy until its sell is known. Finish must run after the last bar, since it
 * writes the open buy or losing pair still held back.
 */
#include "GraphKit/techengine/TechMarkers.h"

#include "GraphKit/techengine/TechDispatch.h"

#include <cmath>
#include <cstdint>

namespace GraphKit {

namespace {

enum class TMarkerState { None, Bought, Sold };

constexpr std::int32_t BuyMarker = 1;
constexpr std::int32_t SellMarker = 2;

// The value in hundredths, rounded half to even at extended precision.
std::int64_t Hundredths(float value)
{
    const long double scaled = static_cast<long double>(value) * 100.0L;
    // Written as a negated less-than so that NaN fails too; the bound lies just under 2^63, about
    // 9.22e18, beyond which llrint has no valid result.
    if (!(std::fabs(scaled) < 9.2e18L))
        throw ETechCalcError("Invalid floating point operation");
    return std::llrint(scaled);
}

class TMarkerWalk {
public:
    TMarkerWalk(const THisData& bars, TTechMarkerData& markers) : bars_(bars), markers_(markers) {}

    void Step(std::size_t i, std::int64_t a, std::int64_t b)
    {
        // Equal values leave the side as it was: differences of 5, 0, 5 give no crossing, while 5,
        // 0, -5 give one at the third bar.
        if (a == b)
            return;
        if (!started_) {
            above_ = a > b;
            started_ = true;
        } else if (a > b && !above_) {
            above_ = true;
            CrossUp(i);
        } else if (a < b && above_) {
            above_ = false;
            CrossDown(i);
        }
    }

    void Finish()
    {
        // An open buy is still unwritten here; in the Sold state sell_ differs from last_ only
        // when the latest pair was held back as losing.
        if (state_ == TMarkerState::Bought) {
            Append(last_, BuyMarker);
        } else if (state_ == TMarkerState::Sold && sell_ != last_) {
            Append(buy_, BuyMarker);
            Append(sell_, SellMarker);
        }
    }

private:
    void CrossUp(std::size_t i)
    {
        if (state_ == TMarkerState::Bought)
            return;
        state_ = TMarkerState::Bought;
        entryPrice_ = bars_[i].Close;
        last_ = buy_ = i;
    }

    void CrossDown(std::size_t i)
    {
        if (state_ == TMarkerState::Sold)
            return;
        // After a buy at 10.00, a sell at 9.50 or 10.00 is only noted: last_ stays on the buy bar,
        // and the next CrossUp overwrites buy_ and last_, dropping the pair. A sell before any buy
        // finds entryPrice_ at 0 and is written at once.
        const bool losingPair = entryPrice_ >= 0.01 && bars_[i].Close <= entryPrice_;
        if (losingPair) {
            state_ = TMarkerState::Sold;
            sell_ = i;
            return;
        }
        if (state_ == TMarkerState::Bought)
            Append(last_, BuyMarker);
        state_ = TMarkerState::Sold;
        last_ = sell_ = i;
        Append(i, SellMarker);
    }

    void Append(std::size_t bar, std::int32_t kind)
    {
        markers_.Items.push_back({static_cast<std::int32_t>(bars_[bar].Date % 100000000u), kind});
    }

    const THisData& bars_;
    TTechMarkerData& markers_;
    bool started_ = false;
    bool above_ = false;
    TMarkerState state_ = TMarkerState::None;
    float entryPrice_ = 0.0f;
    std::size_t last_ = 0;
    std::size_t buy_ = 0;
    std::size_t sell_ = 0;
};

}  // namespace

std::optional<TMarkerLinePair> MarkerLinePair(const QString& name)
{
    static const QHash<QString, TMarkerLinePair> pairs = [] {
        QHash<QString, TMarkerLinePair> table;
        for (const char* name : {"MACD", "KDJ", "RSI", "EXPMA", "PMA1", "PMA2", "TRIX", "DMA", "SLOWKD", "WVAD",
                                 "ROC", "OSC", "MTM", "ACD", "AMV", "BDZX", "CYHT", "DKX", "MFI", "QLCX", "VMA"})
            table.insert(QString::fromLatin1(name), {0, 1});
        table.insert(QStringLiteral("CCI"), {2, 3});
        table.insert(QStringLiteral("SAR"), {4, 0});
        table.insert(QStringLiteral("EMV"), {1, 2});
        return table;
    }();
    const auto found = pairs.constFind(name);
    if (found == pairs.constEnd())
        return std::nullopt;
    return *found;
}

void GetGeneralMarker(const THisData& bars, std::span<const float> lineA, std::span<const float> lineB,
                      TTechMarkerData& markers)
{
    if (lineA.size() < bars.size() || lineB.size() < bars.size())
        throw ETechCalcError("Range check error: marker line shorter than the bars");
    // A value that cannot be rounded throws mid-walk, leaving the markers appended so far and
    // skipping Finish.
    TMarkerWalk walk(bars, markers);
    for (std::size_t i = 0; i < bars.size(); ++i)
        walk.Step(i, Hundredths(lineA[i]), Hundredths(lineB[i]));
    walk.Finish();
}

}  // namespace GraphKit
