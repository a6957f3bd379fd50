#pragma once

#include "GraphKit_export.h"

#include "ZorControl/kline/averages/MovingAverages.h"

#include <span>

// The K-line model's moving averages: ZorControl's series, except that the
// simple average keeps the input where it has no value yet.
namespace GraphKit {

using ZorControl::TBaseMA;
using ZorControl::TCoorType;
using ZorControl::TEMA;
using ZorControl::TMAType;
using ZorControl::TSMA;

// Unlike ZorControl::TPMA, which zero-fills the bars before the first full
// window, this one starts from a copy of a, so those bars keep their input.
class GRAPHKIT_EXPORT TPMA : public ZorControl::TPMA {
public:
    using ZorControl::TPMA::TPMA;
    void SetData(std::span<const float> a, std::span<const float> b) override;
};

}  // namespace GraphKit
