/*
 * Drives the control centre through its display types, its states and its count, and checks which
 * state is current after each step. The fixture puts two K-line charts into the shared parts and
 * then has the centre built, so tests that replace a pointer in the parts afterwards can see
 * whether the centre follows. Some tests change the current state by hand to separate it from the
 * stored display type. Others call Dispense on a state and watch how the count decides between the
 * minute and the K-line state. The last fixture test installs a recording state to see the
 * forwarded calls.
 */
#include "IntradayChartL2/control/ControlCenter.h"

#include "IntradayChartL2/states/KLineControl.h"
#include "IntradayChartL2/states/MinuteControl.h"
#include "IntradayChartL2/states/RightControl.h"
#include "IntradayChartL2/states/TechControl.h"

#include "../states/StateFakes.h"

#include "ZorControl/kline/vcl/KLineVcl.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace statetest;
using GraphKit::TGraphDisplayType;

class ControlCenterTest : public ::testing::Test, protected CentreFixture {
protected:
    void SetUp() override
    {
        // The parts hold plain pointers to charts owned by this fixture. They are filled in before
        // MakeCentre so that the centre starts with both charts available.
        parts.KLineOne = &kLineOne;
        parts.KLineTwo = &kLineTwo;
        MakeCentre();
    }

    ZorControl::TKLineVcl kLineOne;
    ZorControl::TKLineVcl kLineTwo;
};

TEST_F(ControlCenterTest, StartsOnTheMinuteStateWithItsCount)
{
    EXPECT_EQ(centre->CurrentState(), centre->GetMinuteControlState());
    EXPECT_EQ(centre->GetDisplayType(), TGraphDisplayType::gdtMinute);
    EXPECT_EQ(centre->GetCount(), 1);
    EXPECT_FALSE(centre->MultKLine);
}

TEST_F(ControlCenterTest, HistoryMakesTheFirstKLineStateCurrentBoundToKLineOneAndMinuteReturns)
{
    centre->SetDisplayType(TGraphDisplayType::gdtHistory);
    TKLineControl* kLine = centre->GetKLineControl();
    EXPECT_EQ(centre->CurrentState(), kLine);
    EXPECT_EQ(kLine->BoundChart(), &kLineOne);
    EXPECT_EQ(centre->GetKLineControlrState(), kLine);

    centre->SetDisplayType(TGraphDisplayType::gdtMinute);
    EXPECT_EQ(centre->CurrentState(), centre->GetMinuteControlState());
}

TEST_F(ControlCenterTest, TheSameDisplayTypeChangesNothingAfterAnotherStateWasMadeCurrent)
{
    // UseTechControl changes the current state but leaves the display type at gdtMinute. Setting
    // gdtMinute again is therefore no change of type, and the technical state stays current
    // instead of giving way to the minute state.
    centre->UseTechControl();
    centre->SetDisplayType(TGraphDisplayType::gdtMinute);
    EXPECT_EQ(centre->CurrentState(), centre->GetTechControlState());

    centre->SetDisplayType(TGraphDisplayType::gdtHistory);
    centre->SetState(centre->GetRightControlState());
    centre->SetDisplayType(TGraphDisplayType::gdtHistory);
    EXPECT_EQ(centre->CurrentState(), centre->GetRightControlState());
}

TEST_F(ControlCenterTest, OtherDisplayTypesAreStoredWithoutAChangeOfState)
{
    // A type other than minute or history has no state of its own here, so the minute state from
    // the start stays current.
    centre->SetDisplayType(TGraphDisplayType::gdtChart);
    EXPECT_EQ(centre->GetDisplayType(), TGraphDisplayType::gdtChart);
    EXPECT_EQ(centre->CurrentState(), centre->GetMinuteControlState());
}

TEST_F(ControlCenterTest, TheSecondKLineStateIsBoundToKLineTwoWhateverIsCurrent)
{
    // Fetching the second K-line state must bind it without making it current, so a third state is
    // made current first to expose an unwanted switch.
    centre->UseRightControl();
    TKLineControl* second = centre->GetKLineControlTwo();
    EXPECT_NE(second, centre->GetKLineControl());
    EXPECT_EQ(second->BoundChart(), &kLineTwo);
    EXPECT_EQ(centre->CurrentState(), centre->GetRightControlState());
}

TEST_F(ControlCenterTest, TheBindingFollowsTheWindowsCurrentCharts)
{
    ZorControl::TKLineVcl replacement;
    // The centre already exists with kLineOne, so this passes only if the chart is looked up after
    // construction rather than remembered from it.
    parts.KLineOne = &replacement;
    EXPECT_EQ(centre->GetKLineControl()->BoundChart(), &replacement);
}

TEST_F(ControlCenterTest, ReleaseControlStopsAtZero)
{
    centre->ReleaseControl();
    EXPECT_EQ(centre->GetCount(), 0);
    // The first call took the count from 1 to 0. The second must leave it there, because a
    // negative count would upset the choice made in Dispense.
    centre->ReleaseControl();
    EXPECT_EQ(centre->GetCount(), 0);
}

TEST_F(ControlCenterTest, DispenseReleasesOnceThenKeepsTheDispensingKind)
{
    centre->GetMinuteControlState()->Dispense();  // 1 -> 0: the minute state's own kind
    EXPECT_EQ(centre->GetCount(), 0);
    EXPECT_EQ(centre->CurrentState(), centre->GetMinuteControlState());
    // The count is already 0, so no switch to the other kind takes place: the state whose Dispense
    // is called becomes current, even though the minute state was current before.
    centre->GetKLineControl()->Dispense();
    EXPECT_EQ(centre->CurrentState(), centre->GetKLineControl());
    centre->GetMinuteControlState()->Dispense();
    EXPECT_EQ(centre->CurrentState(), centre->GetMinuteControlState());
}

TEST_F(ControlCenterTest, DispenseWithCountLeftSwitchesToTheOtherKind)
{
    // A starting count of 3 stays above zero through both calls, so each Dispense hands over to
    // the other kind: minute to K-line, then K-line to minute.
    centre = std::make_unique<TMControlCenter>(TStateContext{parts, window, requests}, 3, false);
    centre->GetMinuteControlState()->Dispense();
    EXPECT_EQ(centre->CurrentState(), centre->GetKLineControl());
    centre->GetKLineControl()->Dispense();
    EXPECT_EQ(centre->CurrentState(), centre->GetMinuteControlState());
}

TEST_F(ControlCenterTest, AnOperationTheCurrentStateLacksIsABrokenInvariant)
{
    centre->UseRightControl();
    // The right state has no multi-stock operation, so the call ends in a logic_error instead of
    // being ignored. SysInitData below differs because an empty implementation counts as support.
    EXPECT_THROW(centre->MinuteMultStock(), std::logic_error);
    EXPECT_NO_THROW(centre->SysInitData());  // implemented, empty
}

TEST_F(ControlCenterTest, ForwardsToTheCurrentState)
{
    class Recording : public TState {
    public:
        void InitData() override { calls << QStringLiteral("InitData"); }
        void SysInitData() override { calls << QStringLiteral("SysInitData"); }
        void RequestData() override { calls << QStringLiteral("RequestData"); }
        void UpdateData() override { calls << QStringLiteral("UpdateData"); }
        void UpdateThemeColor() override { calls << QStringLiteral("UpdateThemeColor"); }
        void MinuteMultStock() override { calls << QStringLiteral("MinuteMultStock"); }
        QStringList calls;
    } state;
    // SetState takes a plain TState pointer, so a state that the centre did not create can be made
    // current.
    centre->SetState(&state);
    centre->InitData();
    centre->SysInitData();
    centre->RequestData();
    centre->UpdateData();
    centre->UpdateThemeColor();
    centre->MinuteMultStock();
    // Comparing the whole list checks the order too, and that no call was forwarded twice or to a
    // wrong operation.
    EXPECT_EQ(state.calls, (QStringList{"InitData", "SysInitData", "RequestData", "UpdateData", "UpdateThemeColor",
                                        "MinuteMultStock"}));
}

TEST(ControlCenterGlobal, IsEmptyUntilTheWindowMakesTheCentre)
{
    EXPECT_EQ(IntradayChartL2::MControlCenter, nullptr);
}

}  // namespace
