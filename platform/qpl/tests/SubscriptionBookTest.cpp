/*
 * Replays short lists of sent commands into a fresh SubscriptionBook and checks what it would send
 * again after a reconnect. The helpers build frames that share one channel and one message, so the
 * cases differ in command type, in items and in how the command is booked. The table test reads
 * the result through activeCommands, while the last test takes the entry out with forget and
 * expects nothing to remain.
 */
#include "qpl/Subscriptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace qpl;

namespace {

constexpr std::uint32_t Channel = 7;

TDFieldSet code(const char* text)
{
    TDFieldSet entry;
    entry.AddAscii("CodeNum", QByteArray(text));
    return entry;
}

TDSequence codes(const std::vector<const char*>& texts)
{
    TDSequence sequence;
    for (const char* text : texts)
        sequence.AddEntry(code(text));
    return sequence;
}

// A command on the channel; commandType nullopt makes a plain request.
Outgoing command(std::optional<std::uint32_t> commandType, const std::vector<const char*>& texts)
{
    Outgoing sent;
    sent.frame = Frame{FrameKind::Request, 1, Channel, "L1_DIST", 67028, "SUB_NOW", {}};
    // Without this field the frame is a plain request, which the book must not keep even when it
    // lists items.
    if (commandType)
        sent.frame.fields.AddUInt32("CommandType", *commandType);
    if (!texts.empty())
        sent.frame.fields.AddSequence("L1_SECUCODESEQ", codes(texts));
    return sent;
}

// A command whose command type the book is told to take as another.
Outgoing booked(Outgoing sent, std::uint32_t commandType)
{
    // The frame keeps its own CommandType; only the book's reading of it changes, so the frame
    // sent again is the one first sent.
    sent.bookedCommand = commandType;
    return sent;
}

Outgoing unsubscribe()
{
    Outgoing sent;
    sent.frame = Frame{FrameKind::Unsubscribe, 2, Channel, "L1_DIST", 67028, "SUB_NOW", {}};
    return sent;
}

}  // namespace

TEST(SubscriptionBook, KeepsTheLastAddCommandWithTheItemsStillSubscribed)
{
    struct Case {
        const char* name;
        std::vector<Outgoing> sent;
        // The command sent again after a reconnect; nothing when no subscription is active.
        std::optional<Outgoing> expected;
    };
    Outgoing withoutItems = command(0, {});
    // Type 0 adds and type 1 removes. In the merge case 600000 is followed by 000001 and 600000:
    // the known item keeps its place, the new one goes behind it and the repeat is dropped, which
    // gives 600000, 000001.
    const Case cases[] = {
        {"add", {command(0, {"600000", "000001"})}, command(0, {"600000", "000001"})},
        {"add twice merges", {command(0, {"600000"}), command(0, {"000001", "600000"})}, command(0, {"600000", "000001"})},
        {"remove one", {command(0, {"600000", "000001"}), command(1, {"600000"})}, command(0, {"000001"})},
        {"remove all", {command(0, {"600000"}), command(1, {"600000"})}, std::nullopt},
        {"remove unknown", {command(1, {"600000"})}, std::nullopt},
        {"unsubscribe", {command(0, {"600000"}), unsubscribe()}, std::nullopt},
        {"add after unsubscribe", {command(0, {"600000"}), unsubscribe(), command(0, {"000001"})}, command(0, {"000001"})},
        {"add without items", {withoutItems}, withoutItems},
        {"plain request", {command(std::nullopt, {"600000"})}, std::nullopt},
        {"other command type", {command(2, {"600000"})}, std::nullopt},
        {"command type 1 booked as an add", {booked(command(1, {}), 0)}, command(1, {})},
        {"booking without a command type", {booked(command(std::nullopt, {"600000"}), 0)}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubscriptionBook book;
        for (const Outgoing& sent : c.sent)
            book.record(sent);
        const std::vector<Outgoing> active = book.activeCommands();
        if (!c.expected) {
            EXPECT_TRUE(active.empty());
            continue;
        }
        // Two adds on one channel must come back as a single merged command, not as two.
        ASSERT_EQ(active.size(), 1u);
        EXPECT_EQ(active.front().frame, c.expected->frame);
    }
}

TEST(SubscriptionBook, ForgetGivesTheActiveSubscriptionOnce)
{
    SubscriptionBook book;
    book.record(command(0, {"600000"}));
    const std::optional<Outgoing> forgotten = book.forget(Channel);
    ASSERT_TRUE(forgotten);
    EXPECT_EQ(forgotten->frame.channel, Channel);
    EXPECT_FALSE(book.forget(Channel));
    EXPECT_TRUE(book.activeCommands().empty());
}
