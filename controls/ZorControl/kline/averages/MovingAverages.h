#pragma once

#include "ZorControl_export.h"

#include <span>
#include <vector>

// The moving-average series the K-line chart draws over its candles and volume
// bars. All arithmetic is single precision, running sums included.
namespace ZorControl {

enum TMAType { matPMA, matEMA, matSMA };
enum TCoorType { ctNormal, ctPercent, ctLog };

// One value per bar; N is the period (0: the average is off).
class ZORCONTROL_EXPORT TBaseMA {
public:
    explicit TBaseMA(int n);
    virtual ~TBaseMA() = default;

    // Recomputes the values from a (and b, where the kind uses a second series):
    // one value per element of a, 0 where the average has no value yet.
    virtual void SetData(std::span<const float> a, std::span<const float> b) = 0;

    // Value i; 0 outside the values.
    float GetData(int i) const;
    int GetLength() const;
    // The extremes of initMax/initMin and the values from start to end, the range
    // clipped to the values; the initial values alone when nothing is left.
    void GetMaxMinValue(int start, int end, float initMax, float initMin, float& max, float& min) const;

    int N;

protected:
    // Every value 0, one per element of a.
    void ResetValues(std::size_t count);
    std::vector<float> FValues;
};

// The simple average of the last N values.
class ZORCONTROL_EXPORT TPMA : public TBaseMA {
public:
    using TBaseMA::TBaseMA;
    void SetData(std::span<const float> a, std::span<const float> b) override;
    // Fills r[first + n - 1 .. last] when more than n values lie in [first, last];
    // otherwise r stays as it is. last is taken as at most the last index of a and r.
    static void CalcPMA(std::span<const float> a, std::span<float> r, int n, int first, int last);
};

// The exponential average with factor 2 / (N + 1), started at bar 0 from a[0].
class ZORCONTROL_EXPORT TEMA : public TBaseMA {
public:
    using TBaseMA::TBaseMA;
    void SetData(std::span<const float> a, std::span<const float> b) override;
    // Fills r over all of a (within r); empties r when n < 3, when last <= first + n
    // or when last exceeds the length of a or r.
    static void CalcEMA(std::span<const float> a, std::vector<float>& r, int n, int first, int last);
};

// Ten times the ratio of b's to a's sum over the last N bars; a window whose
// a-sum is not positive repeats the value before (0 for the first window).
class ZORCONTROL_EXPORT TSMA : public TBaseMA {
public:
    using TBaseMA::TBaseMA;
    void SetData(std::span<const float> a, std::span<const float> b) override;
    // Fills r[first + n - 1 .. last]; empties r when n < 3 or when fewer than
    // n + 1 values lie in [first, last]. last is taken as at most the last index
    // of a, b and r.
    static void CalcSMA(std::span<const float> a, std::span<const float> b, std::vector<float>& r, int n, int first,
                        int last);
};

// Hands an average its input and recomputes it: nothing when its period is
// under 1, amounts and volumes to a TSMA, values to the others. Null does nothing.
ZORCONTROL_EXPORT void FeedAverage(TBaseMA* average, std::span<const float> values, std::span<const float> amounts,
                                   std::span<const float> volumes);

}  // namespace ZorControl
