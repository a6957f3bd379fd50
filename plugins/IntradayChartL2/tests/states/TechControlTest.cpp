// The indicator state's stepping through the indicators.
#include "StateFakes.h"

#include "IntradayChartL2/states/TechControl.h"

#include "GraphKit/techengine/TechCalcEngine.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"

#include <gtest/gtest.h>

namespace {

using namespace statetest;

// Three indicators in a ring.
class RingOfIndicators : public GraphKit::ITechParamSource {
public:
    GraphKit::TTechParamData GetParamData(const QString&) const override { return {}; }
    // The previous indicator is found by going two forward, which in a ring of three is the same
    // as one back and keeps the index from going negative. From MACD, (0 + 2) % 3 gives RSI.
    QString GetNextTech(const QString& name) const override { return step(name, 1); }
    QString GetPrevTech(const QString& name) const override { return step(name, 2); }

private:
    static QString step(const QString& name, int by)
    {
        const QStringList ring{QStringLiteral("MACD"), QStringLiteral("KDJ"), QStringLiteral("RSI")};
        return ring[(ring.indexOf(name) + by) % ring.size()];
    }
};

// Starts at KDJ: one step on gives RSI, and two steps back pass KDJ and end at MACD. Neither
// direction wraps round here.
TEST(TechControl, PriorAndNextFollowTheParameterStoresOrder)
{
    CentreFixture fixture;
    ZorControl::TTechVcl pane;
    RingOfIndicators indicators;
    fixture.parts.TechVcl1 = &pane;
    // Built by hand and not with MakeCentre, because the context needs the indicator source as its
    // fourth member.
    fixture.centre = std::make_unique<TMControlCenter>(
        TStateContext{fixture.parts, fixture.window, fixture.requests, &indicators}, 1, false);
    pane.SetTechName(QStringLiteral("KDJ"));
    fixture.centre->GetTechControlState()->NextTech();
    EXPECT_EQ(pane.GetTechName(), QStringLiteral("RSI"));
    fixture.centre->GetTechControlState()->PriorTech();
    fixture.centre->GetTechControlState()->PriorTech();
    EXPECT_EQ(pane.GetTechName(), QStringLiteral("MACD"));
}

}  // namespace
