// The short-line subscription: the request of the kinds turned on, and the
// replies' signals queued once for the window's timer.
#include "IntradayChartL2/shortline/ShortLineQueue.h"
#include "IntradayChartL2/shortline/ShortLineRole.h"
#include "IntradayChartL2/shortline/ShortLineWire.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "ServiceFakes.h"
#include "palettehub/ParamServices.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace IntradayChartL2;

// Exercises the subscription role without a connection. MakeCommandStr turns the stored switches
// into a list of order types and tells the queue which kinds are wanted, DoAppParamEvent writes
// such a list into a request message, and DoEndDataUpdate moves a reply's signals into the queue,
// which Take empties. Role and test share one queue, so the tests run MakeCommandStr and set a
// timer before they expect a signal to be waiting.
constexpr int ShanghaiStock = 10;

class ShortLineRoleTest : public ::testing::Test {
protected:
    // The character at position kind - 1 becomes the switch of that kind, so "000011" turns on
    // kinds 5 and 6. The string needs at least ShortLineKindCount characters.
    void SetKinds(const char* values)
    {
        for (int kind = 1; kind <= ShortLineKindCount; ++kind)
            params->SetMemParamValue(ShortLineSection, ShortLineKindParam(kind), QString::fromLatin1(values + kind - 1, 1));
    }

    // Builds a reply from tuples of time, code, kind and count. The code is sent as text without
    // its market, which the message gives once for the whole list.
    qpl::TDMessage Reply(std::initializer_list<std::tuple<int, const char*, int, int>> received, int error = 0)
    {
        qpl::TDSequence list;
        for (const auto& [time, code, kind, count] : received) {
            qpl::TDFieldSet entry;
            entry.AddUInt32(QStringLiteral("Time"), std::uint32_t(time));
            entry.AddAscii(QStringLiteral("CodeNum"), QString::fromLatin1(code));
            entry.AddUInt32(QStringLiteral("Odertype"), std::uint32_t(kind));
            entry.AddUInt32(QStringLiteral("TraCount"), std::uint32_t(count));
            list.AddEntry(entry);
        }
        qpl::TDMessage reply;
        reply.AddUInt32(QStringLiteral("ErrCode"), std::uint32_t(error));
        // The market goes out in the wire's numbering; the role has to convert it back for the
        // queued signal to carry ShanghaiStock again.
        reply.AddUInt32(QStringLiteral("MarketType"), std::uint32_t(QuoteStore::ConvertZORtoQPLMarketType(ShanghaiStock)));
        reply.AddSequence(QStringLiteral("L2ShortTrvListEx"), list);
        return reply;
    }

    QTemporaryDir folder;
    std::shared_ptr<palettehub::TParamServices> params =
        std::make_shared<palettehub::TParamServices>(folder.filePath(QStringLiteral("User.Suc4")));
    servicefakes::Assigned<palettehub::IPlugInParamServices> userParams_{ZorPlugInterface::UserParamServices, params};
    // Declared before role, which is constructed with a reference to it.
    TShortLineQueue queue;
    THQ_SHORTRVL2DownDataRole role{queue};
    QTimer timer;
};

TEST_F(ShortLineRoleTest, MakeCommandStrRequestsTheOrderTypesOfTheKindsTurnedOn)
{
    // An order type is the kind plus 10: "100011" turns on kinds 1, 5 and 6 and gives "11,15,16".
    // With no kind on, the command is empty.
    const struct {
        const char* kinds;
        const char* command;
    } cases[] = {{"000000", ""}, {"100011", "11,15,16"}, {"111111", "11,12,13,14,15,16"}, {"001000", "13"}};
    for (const auto& c : cases) {
        SetKinds(c.kinds);
        EXPECT_EQ(role.MakeCommandStr(), QString::fromLatin1(c.command)) << c.kinds;
    }
}

TEST_F(ShortLineRoleTest, TheWantedKindsFollowTheCommand)
{
    SetKinds("000011");
    // Called for its effect on the queue; the returned command is not needed here.
    role.MakeCommandStr();
    // The set is indexed by the kind number itself, so bits 5 and 6 stand for kinds 5 and 6.
    EXPECT_EQ(queue.Wanted(), TShortLineKinds().set(5).set(6));
}

TEST_F(ShortLineRoleTest, TheRequestHoldsOneEntryPerOrderType)
{
    qpl::TDMessage msg;
    bool handled = false;
    // The command is passed as a literal, so the stored switches play no part in this test. Each
    // number becomes one entry with product type 1.
    role.DoAppParamEvent(msg, QStringLiteral("11,15,16"), handled);
    EXPECT_EQ(msg.GetUInt32(QStringLiteral("CommandType")), 0u);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    for (const qpl::TDFieldSet& entry : msg.GetSequence(QStringLiteral("OrderTypeSeq")).entries())
        entries.emplace_back(entry.GetUInt32(QStringLiteral("OrderType")), entry.GetUInt32(QStringLiteral("ProductType")));
    EXPECT_EQ(entries, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{11, 1}, {15, 1}, {16, 1}}));
}

TEST_F(ShortLineRoleTest, OnlyWantedKindsAreQueuedAndEachSignalOnce)
{
    SetKinds("000011");
    role.MakeCommandStr();
    queue.SetTimer(&timer);
    // Kind 3 is dropped here because only 5 and 6 are wanted.
    role.DoEndDataUpdate(nullptr, Reply({{93001, "600000", 5, 100}, {93001, "600000", 3, 100}}));
    // The first signal repeats one still waiting from the reply before, so only the signal of
    // 93002 is added and two wait in all.
    role.DoEndDataUpdate(nullptr, Reply({{93001, "600000", 5, 100}, {93002, "600000", 6, 200}}));
    const TL2ShortTrvListEx waiting = queue.Take();
    ASSERT_EQ(waiting.size(), 2u);
    // The queued number combines the reply's market with the entry's six-digit text.
    EXPECT_EQ(waiting[0].CodeNum, QuoteStore::GetIntegratedCodeNum(ShanghaiStock, QStringLiteral("600000")));
    EXPECT_EQ(waiting[0].MarketType, ShanghaiStock);
    EXPECT_EQ((std::vector<int>{waiting[0].Odertype, waiting[1].Odertype}), (std::vector<int>{5, 6}));
    EXPECT_EQ(int(waiting[1].TraCount), 200);  // a copy: the packed field is not aligned
    // The first Take emptied the queue, so a second one finds nothing.
    EXPECT_TRUE(queue.Take().empty());
}

TEST_F(ShortLineRoleTest, AnErrorReplyOrNoWindowChangesNothing)
{
    SetKinds("111111");
    role.MakeCommandStr();
    // No timer is set yet, so this signal is dropped rather than held; if it were kept, the Take
    // at the end would return it.
    role.DoEndDataUpdate(nullptr, Reply({{93001, "600000", 5, 100}}));
    queue.SetTimer(&timer);
    // The same signal with a timer set, so only the error code can keep it out.
    role.DoEndDataUpdate(nullptr, Reply({{93001, "600000", 5, 100}}, 3));
    EXPECT_TRUE(queue.Take().empty());
}

// The reply side starts the timer on the timer's thread and never stops it.
TEST_F(ShortLineRoleTest, RepliesOnlyStartTheTimer)
{
    SetKinds("111111");
    role.MakeCommandStr();
    timer.setSingleShot(true);
    // Long enough not to run out during the test, since a single-shot timer turns inactive once it
    // fires.
    timer.setInterval(1000);
    queue.SetTimer(&timer);
    role.DoEndDataUpdate(nullptr, Reply({{93001, "600000", 5, 100}}));
    // The start is queued to the timer's event loop even when the reply comes on the same thread,
    // so nothing runs until events are processed.
    EXPECT_FALSE(timer.isActive());
    QCoreApplication::processEvents();
    EXPECT_TRUE(timer.isActive());
    role.DoEndDataUpdate(nullptr, Reply({{93001, "600000", 5, 100}}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(timer.isActive());
    // The second reply repeated the signal, so one is waiting.
    EXPECT_EQ(queue.Take().size(), 1u);
}

}  // namespace
