#pragma once

// The chart base's test data centre with level-2 objects, and the B shares
// and the A+H code the quote tables tell apart.

#include "DataCentreFixture.h"

namespace rowstest {

using graphkittest::Composite;
using graphkittest::PingAn;
using graphkittest::Pufa;
using graphkittest::ShenzhenFund;

inline constexpr int ShanghaiB = 900901;  // Shanghai B share (US dollars), market type 11
inline constexpr int ShenzhenB = 1200002;  // Shenzhen B share (Hong Kong dollars), market type 1
inline constexpr int AHPair = 3000939;     // an A+H code, market type 30

class QuoteCentre : public graphkittest::DataCentre {
public:
    QuoteCentre() : DataCentre(true)
    {
        store->AddSecurity(11, ShanghaiB, QStringLiteral("DZB"), QStringLiteral("大众B股"), 0.5F, 0, 100);
        store->AddSecurity(1, ShenzhenB, QStringLiteral("WKB"), QStringLiteral("万科B"), 8.0F, 0, 100);
        store->AddSecurity(30, AHPair, QStringLiteral("ZSYH"), QStringLiteral("招商银行"), 40.0F, 0, 100);
    }
};

}  // namespace rowstest
