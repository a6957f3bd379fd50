#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

// The statistics the made files measure series of day changes by.
namespace dataserver::series {

// The mean of the values; 0 for none.
inline double mean(std::span<const double> values)
{
    double sum = 0;
    for (const double value : values)
        sum += value;
    return values.empty() ? 0 : sum / double(values.size());
}

// The sum of the products of two series' deviations from their means; the
// series have the same length.
inline double coDeviation(std::span<const double> x, std::span<const double> y)
{
    const double meanX = mean(x);
    const double meanY = mean(y);
    double sum = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        sum += (x[i] - meanX) * (y[i] - meanY);
    return sum;
}

// The sample covariance of two series of the same length; 0 below two values.
inline double sampleCovariance(std::span<const double> x, std::span<const double> y)
{
    return x.size() < 2 ? 0 : coDeviation(x, y) / double(x.size() - 1);
}

// Pearson's correlation of two series of the same length; 0 when either does not vary.
inline double correlation(std::span<const double> x, std::span<const double> y)
{
    const double spreadX = coDeviation(x, x);
    const double spreadY = coDeviation(y, y);
    if (spreadX <= 0 || spreadY <= 0)
        return 0;
    return std::clamp(coDeviation(x, y) / std::sqrt(spreadX * spreadY), -1.0, 1.0);
}

}  // namespace dataserver::series
