/*
 * Checks that TEventObject runs its wrapped callable for dispatch id 0 and answers S_OK there,
 * while the other ids tried get E_NOTIMPL and leave the callable alone.
 */
#include "ZorControl/general/web/EventObject.h"

#include <gtest/gtest.h>

using namespace ZorControl;

namespace {

TEST(EventObjectTest, DispatchIdZeroCallsTheMethodAndNoOtherIdDoes)
{
    struct Case {
        int dispId;
        HRESULT result;
        int calls;
    };
    // -600 is the id a browser gives a click event.
    for (const auto& [dispId, result, calls] : {Case{0, S_OK, 1}, Case{1, E_NOTIMPL, 0}, Case{-1, E_NOTIMPL, 0},
                                                Case{-600, E_NOTIMPL, 0}}) {
        int called = 0;
        const TEventObject sink([&] { ++called; });
        EXPECT_EQ(sink.Invoke(dispId), result) << dispId;
        EXPECT_EQ(called, calls) << dispId;
    }
}

TEST(EventObjectTest, AnUnassignedMethodAnswersAndDoesNothing)
{
    // A null callable does not change the answer: id 0 still gives S_OK, so the result does not
    // tell the caller that nothing ran.
    const TEventObject sink(nullptr);
    EXPECT_EQ(sink.Invoke(0), S_OK);
    EXPECT_EQ(sink.Invoke(1), E_NOTIMPL);
    EXPECT_EQ(sink.GetTypeInfoCount(), E_NOTIMPL);
    EXPECT_EQ(sink.GetTypeInfo(), E_NOTIMPL);
    EXPECT_EQ(sink.GetIDsOfNames(), E_NOTIMPL);
}

}  // namespace
