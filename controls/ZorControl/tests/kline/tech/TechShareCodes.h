#pragma once

#include "CodeNumFakes.h"

namespace ZorControl::TechTest {

// The code service of the pane's tests: 600000 is an A share, 900901 a B
// share, any other code neither.
inline constexpr int AShareCode = 600000;
inline constexpr int BShareCode = 900901;
inline constexpr int OtherCode = 700;

class TShareKinds : public servicefakes::NullCodeNumServices {
public:
    using NullCodeNumServices::IsAStock;
    using NullCodeNumServices::IsBStock;
    bool IsAStock(int code) override { return code == AShareCode; }
    bool IsBStock(int code) override { return code == BShareCode; }
};

}  // namespace ZorControl::TechTest
