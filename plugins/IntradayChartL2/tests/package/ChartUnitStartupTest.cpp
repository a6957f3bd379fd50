// The chart unit's start-up and finalisation: the short-line moment list and
// the user parameters of the chart window.
#include "IntradayChartL2/package/ChartUnitStartup.h"

#include "GraphKit/intlist/IntList.h"

#include "MessageBoxFakes.h"
#include "ServiceFakes.h"

#include "palettehub/ParamServices.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <stdexcept>

namespace IntradayChartL2::startuptest {

// One call of RegisterParam with all its arguments, so that a whole sequence of calls can be
// compared at once with ==.
struct TRegistration {
    QString section;
    QString name;
    int type;
    QString value;
    QString desc;
    bool operator==(const TRegistration&) const = default;
};

// GoogleTest finds this by name for its failure texts. It prints name, type and value only, so
// entries that differ just in section or description look alike there.
void PrintTo(const TRegistration& entry, std::ostream* out)
{
    *out << entry.name.toStdString() << " " << entry.type << " " << entry.value.toStdString();
}

// Records the registrations instead of storing them; fails them with an
// error when told to.
class RecordingParams : public palettehub::TParamServices {
public:
    // The base class wants a file path. The registrations themselves do not reach it, as
    // RegisterParam is overridden to keep them in memory.
    RecordingParams() : TParamServices(qEnvironmentVariable("ZOR_DATA_ROOT") + QStringLiteral("/none.suc4")) {}

    bool RegisterParam(const QString& section, const QString& name, palettehub::TPlugInParamType type,
                       const QString& value, const QString& desc) override
    {
        // Thrown before anything is stored, so a failing registration leaves the list empty.
        if (failing)
            throw std::runtime_error("parameter store closed");
        registered.push_back({section, name, type, value, desc});
        return true;
    }

    bool failing = false;
    std::vector<TRegistration> registered;
};

class ChartUnitStartup : public ::testing::Test {
protected:
    // Runs after each test, including the one that has finalised already, so finalising twice has
    // to be harmless.
    void TearDown() override { FinalIntradayChartL2Form(); }

    // Shared, because the service slot and the test both hold it.
    std::shared_ptr<RecordingParams> params = std::make_shared<RecordingParams>();
};

TEST_F(ChartUnitStartup, RegistersTheUserParametersInOrderAndMakesTheList)
{
    // A local object, so the assignment is gone before TearDown runs and does not carry over to
    // the test that needs the service absent.
    servicefakes::Assigned<palettehub::IPlugInParamServices> assigned(ZorPlugInterface::UserParamServices, params);
    InitIntradayChartL2Form();
    // Compared as a vector, so the order counts as well as the contents.
    const std::vector<TRegistration> expected{
        {QStringLiteral("功能"), QStringLiteral("复权模式"), 8, QStringLiteral("0"), QStringLiteral("0:前复权，1：后复权")},
        {QStringLiteral("功能"), QStringLiteral("复权日期"), 4, QStringLiteral("19910101"), QStringLiteral("复权日期:yyyymmdd")},
        {QStringLiteral("功能"), QStringLiteral("自动复权模式"), 8, QStringLiteral("0"), QStringLiteral("Auto：自动复权 ':不自动复权")},
        {QStringLiteral("功能"), QStringLiteral("显示红绿三角"), 8, QStringLiteral("0"), QStringLiteral("0: False, -1: true")},
    };
    EXPECT_EQ(params->registered, expected);
    // An assertion that stops the test, since the next line reads through the pointer.
    ASSERT_NE(GShortLineViewMomentList, nullptr);
    EXPECT_EQ(GShortLineViewMomentList->Count(), 0);
    FinalIntradayChartL2Form();
    // The pointer is cleared and not only the list freed, so nobody can reach a list that is gone.
    EXPECT_EQ(GShortLineViewMomentList, nullptr);
}

TEST_F(ChartUnitStartup, WithoutTheParameterServiceOnlyMakesTheList)
{
    // No service is assigned here: the registration is passed over and the list is made all the
    // same.
    InitIntradayChartL2Form();
    EXPECT_NE(GShortLineViewMomentList, nullptr);
}

// The failure goes to the log and the user is offered the feedback program
// (declined here).
TEST_F(ChartUnitStartup, AFailureIsOfferedToTheUserFeedback)
{
    servicefakes::Assigned<palettehub::IPlugInParamServices> assigned(ZorPlugInterface::UserParamServices, params);
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> debugServers(ZorPlugInterface::DebugServers, debug);
    params->failing = true;
    bool offered = false;
    // Set up before the start-up call, which would otherwise wait in the modal box with nobody to
    // answer it. The handler notes that the box came and rejects it.
    messageboxfakes::WhenModal([&](QWidget& box) {
        offered = true;
        static_cast<QDialog&>(box).reject();
    });
    InitIntradayChartL2Form();
    EXPECT_TRUE(offered);
    // Guards front(), which must not be called on an empty list.
    ASSERT_FALSE(debug->lines().isEmpty());
    // The log line is the unit's name followed by the text of the exception.
    EXPECT_EQ(debug->lines().front(), QStringLiteral("IntradayChartL2Form -->parameter store closed"));
}

}  // namespace IntradayChartL2::startuptest
