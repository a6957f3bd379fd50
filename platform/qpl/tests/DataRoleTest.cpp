/*
 * Runs TQPLAsynDataDownRole against the fixture's fake server and checks both ends: the frames the
 * server received and the events the roles delivered. A command passes through the role's
 * parameter event, which fills the message, and goes out as a frame; a reply or publication comes
 * back through the end-of-update event on a framework thread. Handlers record into collectors from
 * those threads, so a test body waits for a count or a log text before it asserts. Time-outs and
 * retry pauses pass by skipping a clock. To show that something was not sent, a test first waits
 * for the effect of a later command, which would have arrived behind it.
 */
#include "QplFixture.h"

#include "qpl/Connection.h"
#include "qpl/DataRole.h"
#include "qpl/SubscriptionRetries.h"

#include <QStringList>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

using namespace qpl;
using namespace qpltest;

namespace {

const QString Service = QStringLiteral("L1_DIST");
constexpr std::uint32_t MessageId = 67028;

// The message is held by value, so a test can read it long after the handler that received it has
// returned.
struct Event {
    QThread* thread;
    TDMessage msg;
};

// A role whose parameter event writes the text as "Code" and whose replies and
// publications are collected.
struct Role {
    // The type name doubles as the component name, so frames and log lines can both be found by
    // it. Both handlers capture this, so a Role has to stay at its address; slowSubscriber
    // therefore hands one out in a unique_ptr. An empty thread name leaves the role in the default
    // group.
    explicit Role(const QString& typeName, const QString& threadName = QString())
    {
        role.SetSVCNameValue(Service);
        role.SetAPPMessageID(MessageId);
        role.SetAppMessageTypeName(typeName);
        role.SetComponentName(typeName);
        role.SetBPThreadName(threadName);
        role.SetOnAPPParamEvent([this](TDMessage& msg, const QString& params, bool&) {
            paramThreads.add(QThread::currentThread());
            msg.AddAscii("Code", params);
        });
        role.SetOnEndDataUpdate([this](TQPLCComponent* sender, const TDMessage& msg) {
            // An event that names another sender is not collected, so a test waiting for its count
            // fails instead of passing on it.
            if (sender == &role)
                events.add({QThread::currentThread(), msg});
        });
    }

    Collector<QThread*> paramThreads;
    Collector<Event> events;
    TQPLAsynDataDownRole role;  // last: gone before the collectors its events use
};

// "CommandType|code,code" as a subscription command.
void writeSubscription(TDMessage& msg, const QString& params)
{
    // "0|600000,000001" gives CommandType 0 and a sequence of two entries, each with one CodeNum.
    // Without a "|" the sequence is empty, and a type that is no number reads as 0, which these
    // tests use for adding codes; 1 removes them.
    const QStringList parts = params.split(u'|');
    TDSequence codes;
    for (const QString& code : parts.value(1).split(u',', Qt::SkipEmptyParts)) {
        TDFieldSet entry;
        entry.AddAscii("CodeNum", code);
        codes.AddEntry(entry);
    }
    msg.AddUInt32("CommandType", parts.value(0).toUInt());
    msg.AddSequence("L1_SECUCODESEQ", codes);
}

TDFieldSet withText(const char* name, const QString& value)
{
    TDFieldSet fields;
    fields.AddUInt32("ErrCode", 0);
    fields.AddAscii(name, value);
    return fields;
}

// Answers every request with its "Code" as "Echo".
void echo(FakeServer& server, const Received& request)
{
    // Unsubscribe frames and requests without "Code" stay unanswered. That covers what
    // writeSubscription writes, so a test may install this handler for a closing ping without
    // answering its open subscriptions.
    if (request.frame.kind == FrameKind::Request && request.frame.fields.IsHasField("Code"))
        server.reply(request, withText("Echo", request.frame.fields.GetAscii("Code")));
}

class DataRoleTest : public QplFixture {};

}  // namespace

TEST_F(DataRoleTest, RequestIsAnsweredThroughTheEndOfUpdateEventOnAFrameworkThread)
{
    server_.setHandler(echo);
    Role r("REQ_NOW");
    r.role.SendCommand("600000");
    // The second command comes from a thread that has ended before the wait begins; its reply
    // still has to reach the role's event.
    std::thread([&] { r.role.SendCommand("000001"); }).join();

    ASSERT_TRUE(waitUntil([&] { return r.events.size() == 2; }));
    QStringList echoes;
    for (const Event& event : r.events.values()) {
        EXPECT_NE(event.thread, QThread::currentThread());
        EXPECT_EQ(event.msg.GetUInt32("ErrCode"), 0u);
        echoes << event.msg.GetAscii("Echo");
    }
    // Sorted so that the check does not rest on which of the two commands was handled first.
    echoes.sort();
    EXPECT_EQ(echoes, QStringList({"000001", "600000"}));
    for (QThread* thread : r.paramThreads.values())
        EXPECT_NE(thread, QThread::currentThread());

    const std::vector<Received> requests = server_.receivedOfType("REQ_NOW");
    ASSERT_EQ(requests.size(), 2u);
    const Frame& frame = requests.front().frame;
    EXPECT_EQ(frame.kind, FrameKind::Request);
    EXPECT_EQ(frame.service, Service);
    EXPECT_EQ(frame.messageId, MessageId);
    EXPECT_NE(frame.channel, 0u);
    EXPECT_NE(frame.sequence, 0u);
    // Two commands of one role share its channel but not a sequence number.
    EXPECT_NE(requests.back().frame.sequence, frame.sequence);
}

TEST_F(DataRoleTest, HandledOrThrowingParameterEventSendsNothing)
{
    struct Case {
        const char* name;
        std::function<void(bool& handled)> event;
        const char* logged;  // nullptr when nothing is logged
    };
    const Case cases[] = {
        {"handled", [](bool& handled) { handled = true; }, nullptr},
        {"std exception", [](bool&) { throw std::runtime_error("bad parameter text"); }, "bad parameter text"},
        {"other exception", [](bool&) { throw 42; }, "unknown exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server keeps its frames from one case to the next, so each case gets a type name of
        // its own, such as "REQ_handled". With a shared name the count of one below would fail
        // from the second case on.
        const QString typeName = QStringLiteral("REQ_") + QString::fromLatin1(c.name);
        TQPLAsynDataDownRole role;
        role.SetSVCNameValue(Service);
        role.SetAPPMessageID(MessageId);
        role.SetAppMessageTypeName(typeName);
        role.SetComponentName(typeName);
        role.SetOnAPPParamEvent([&](TDMessage& msg, const QString& params, bool& handled) {
            // The marker leaves handled untouched and throws nothing, so it goes out by the
            // ordinary path of the same role whose previous command was refused.
            if (params == "marker")
                msg.AddAscii("Marker", QByteArray("1"));
            else
                c.event(handled);
        });
        // The refused command goes first. Once the marker has arrived, a frame for the refused one
        // would have arrived too, so a count of one shows it was held back, and the marker shows
        // that the role still works after an exception.
        role.SendCommand("refused");
        role.SendCommand("marker");

        ASSERT_TRUE(waitUntil([&] { return !server_.receivedOfType(typeName).empty(); }));
        const std::vector<Received> requests = server_.receivedOfType(typeName);
        ASSERT_EQ(requests.size(), 1u) << "only the marker went out";
        EXPECT_TRUE(requests.front().frame.fields.IsHasField("Marker"));
        if (c.logged) {
            EXPECT_TRUE(logShows(typeName + QStringLiteral(" parameter event failed: ") + QString::fromLatin1(c.logged)));
        }
    }
}

TEST_F(DataRoleTest, UnansweredRequestIsDroppedAfterItsTimeOutAndLogged)
{
    SkippingClock clock;
    Role r("REQ_SLOW");
    r.role.SetSVCTimeOut(1);
    r.role.SendCommand("600000");
    // The clock is skipped only once the frame is at the server. Skipped earlier, the second could
    // pass before the request had begun to wait, and the time-out would not fall due.
    ASSERT_TRUE(waitUntil([&] { return server_.receivedOfType("REQ_SLOW").size() == 1; }));

    clock.skip(std::chrono::seconds(1));
    EXPECT_TRUE(logShows(QStringLiteral("(REQ_SLOW) dropped: no reply within 1000 ms")));
    // The log line about the ignored reply is the sign that it has come in and been judged.
    // Without waiting for it, the zero count of events below could simply have been read too
    // early.
    server_.reply(server_.receivedOfType("REQ_SLOW").front(), withText("Echo", "late"));
    EXPECT_TRUE(logShows(QStringLiteral("ignored: its request is no longer waiting")));
    EXPECT_EQ(r.events.size(), 0u);
}

// A subscriber whose commands time out after a second.
std::unique_ptr<Role> slowSubscriber(const QString& typeName)
{
    // The parameter event set here replaces the one from Role's constructor, so the frames carry
    // CommandType and L1_SECUCODESEQ instead of "Code", and paramThreads stays empty.
    auto r = std::make_unique<Role>(typeName);
    r->role.SetOnAPPParamEvent([](TDMessage& msg, const QString& params, bool&) { writeSubscription(msg, params); });
    r->role.SetSVCTimeOut(1);
    return r;
}

TEST_F(DataRoleTest, AnUnansweredSubscriptionIsAskedForAgainUntilAnswered)
{
    SkippingClock clock;
    const auto subscriber = slowSubscriber("SUB_SLOW");
    const auto tries = [&] { return server_.receivedOfType("SUB_SLOW"); };
    // Repeated tries log the same text, so the occurrences are counted; looking for the text alone
    // would take the first time-out for the second.
    const auto timeOuts = [&] { return logText().count(QStringLiteral("(SUB_SLOW) dropped: no reply within 1000 ms")); };
    subscriber->role.SendCommand("0|600000,000001");
    ASSERT_TRUE(waitUntil([&] { return tries().size() == 1; }));

    // One round is: the try arrives, its second is skipped, the log shows the time-out, and then
    // the pause is skipped. Skipping the pause before the time-out shows could use it up while the
    // request was still counted as waiting.
    clock.skip(std::chrono::seconds(1));
    ASSERT_TRUE(waitUntil([&] { return timeOuts() == 1; }));
    // A reply to a try that has timed out does not count as the answer: it is ignored, and the
    // second try still has to follow after the pause.
    server_.reply(tries().front(), withText("Echo", "late"));
    EXPECT_TRUE(logShows(QStringLiteral("ignored: its request is no longer waiting")));
    clock.skip(SubscriptionRetries::FirstPause);
    ASSERT_TRUE(waitUntil([&] { return tries().size() == 2; }));

    clock.skip(std::chrono::seconds(1));
    ASSERT_TRUE(waitUntil([&] { return timeOuts() == 2; }));
    // The wait before the third try may be longer than the first one, up to twice FirstPause.
    clock.skip(2 * SubscriptionRetries::FirstPause);
    ASSERT_TRUE(waitUntil([&] { return tries().size() == 3; }));
    const Received answeredTry = tries().back();
    server_.reply(answeredTry, withText("Echo", "answered"));
    ASSERT_TRUE(waitUntil([&] { return subscriber->events.size() == 1; }));
    EXPECT_EQ(subscriber->events.values().front().msg.GetAscii("Echo"), "answered");

    // The three tries repeat one command: the same channel, type and codes. The sequence number is
    // new, which lets the late reply to the first try be told from the answer to the third.
    for (const Received& sent : tries()) {
        EXPECT_EQ(sent.frame.channel, tries().front().frame.channel);
        EXPECT_EQ(sent.frame.fields.GetUInt32("CommandType"), 0u);
        EXPECT_EQ(codesOf(sent.frame.fields), QStringList({"600000", "000001"}));
    }
    EXPECT_NE(answeredTry.frame.sequence, tries().front().frame.sequence);

    // A later time-out of another subscriber shows that the sweep has run past the longest pause.
    const auto witness = slowSubscriber("SUB_WITNESS");
    witness->role.SendCommand("0|600000");
    ASSERT_TRUE(waitUntil([&] { return server_.receivedOfType("SUB_WITNESS").size() == 1; }));
    clock.skip(SubscriptionRetries::LongestPause);
    ASSERT_TRUE(logShows(QStringLiteral("(SUB_WITNESS) dropped")));
    // The count of SUB_SLOW is read only after the witness's second try has come in, so that a
    // fourth try falling due within the skipped pauses has had its chance to arrive.
    clock.skip(SubscriptionRetries::FirstPause);
    ASSERT_TRUE(waitUntil([&] { return server_.receivedOfType("SUB_WITNESS").size() == 2; }));
    EXPECT_EQ(tries().size(), 3u) << "an answered subscription is not asked for again";
}

// Requests the server keeps unanswered fill the line, so that commands sent after them wait unwritten.
class FullLineTest : public DataRoleTest {
protected:
    // Call this and freeTheLine inside ASSERT_NO_FATAL_FAILURE: a failing ASSERT returns from the
    // helper alone, and the test would go on with a line that is not in the state it needs.
    void fillTheLine()
    {
        // The fillers must outlast the skipped seconds of the tests. With a short time-out they
        // would be dropped as well, and their places would go to the commands that are meant to
        // wait unwritten.
        filler_.role.SetSVCTimeOut(3600);
        for (std::size_t i = 0; i < Connection::MostInFlight; ++i)
            filler_.role.SendCommand(QString::number(i));
        ASSERT_TRUE(waitUntil([&] { return server_.receivedOfType("REQ_FILL").size() == Connection::MostInFlight; }));
    }

    void freeTheLine()
    {
        for (const Received& request : server_.receivedOfType("REQ_FILL"))
            server_.reply(request, withText("Echo", "filled"));
        // Waiting for the filler's events, not just sending the replies, makes sure the client has
        // taken them in before the test goes on.
        ASSERT_TRUE(waitUntil([&] { return filler_.events.size() == Connection::MostInFlight; }));
    }

    Role filler_{"REQ_FILL"};
};

TEST_F(FullLineTest, ASubscriptionThatTimedOutBeforeItWasWrittenIsAskedForAgain)
{
    SkippingClock clock;
    ASSERT_NO_FATAL_FAILURE(fillTheLine());
    const auto subscriber = slowSubscriber("SUB_UNWRITTEN");
    subscriber->role.SendCommand("0|600000");

    const QString timedOut = QStringLiteral("(SUB_UNWRITTEN) dropped: no reply within 1000 ms");
    // No frame shows when an unwritten command starts to wait, so a single skip might come too
    // early. Each round skips one more second and gives the log half a second of real time to show
    // the time-out; the fillers' 3600 seconds leave ample room for the rounds.
    ASSERT_TRUE(waitUntil([&] {
        clock.skip(std::chrono::seconds(1));
        return waitUntil([&] { return logText().contains(timedOut); }, std::chrono::milliseconds(500));
    }));
    // Checked while the line is still full: this is what proves that the first try timed out
    // without being written. After freeTheLine a frame of this type may arrive.
    EXPECT_TRUE(server_.receivedOfType("SUB_UNWRITTEN").empty());
    ASSERT_NO_FATAL_FAILURE(freeTheLine());

    clock.skip(SubscriptionRetries::FirstPause);
    ASSERT_TRUE(waitUntil([&] { return !server_.receivedOfType("SUB_UNWRITTEN").empty(); }));
    const Received asked = server_.receivedOfType("SUB_UNWRITTEN").back();
    EXPECT_EQ(asked.frame.fields.GetUInt32("CommandType"), 0u);
    EXPECT_EQ(codesOf(asked.frame.fields), QStringList{"600000"});
    server_.reply(asked, withText("Echo", "answered"));
    ASSERT_TRUE(waitUntil([&] { return subscriber->events.size() == 1; }));
}

TEST_F(FullLineTest, ASubscriptionEndedWhileItsAddWaitedUnwrittenIsNotAskedForAgain)
{
    struct Case {
        const char* typeName;
        std::function<void(TQPLAsynDataDownRole&)> end;
        int timeOuts;  // of the add and of the command that ends it
    };
    // Unsubscribe(0) leaves the add as the one command to time out, hence 1. "1|600000" is a
    // command with a time-out of its own, which expires unwritten next to the add's, hence 2.
    const Case cases[] = {
        {"SUB_UNSUBSCRIBED", [](TQPLAsynDataDownRole& role) { role.Unsubscribe(0); }, 1},
        {"SUB_REMOVED", [](TQPLAsynDataDownRole& role) { role.SendCommand("1|600000"); }, 2},
    };
    SkippingClock clock;
    ASSERT_NO_FATAL_FAILURE(fillTheLine());
    std::vector<std::unique_ptr<Role>> subscribers;
    for (const Case& c : cases) {
        subscribers.push_back(slowSubscriber(c.typeName));
        subscribers.back()->role.SendCommand("0|600000");
        c.end(subscribers.back()->role);
    }
    // Its add times out unwritten as theirs do, and is asked for again after the same pause.
    const auto witness = slowSubscriber("SUB_WITNESS");
    witness->role.SendCommand("0|600000");

    // At least count, not exactly: the loop below goes on skipping seconds until the slowest role
    // is done, so another one may have logged more time-outs by then.
    const auto timedOut = [&](const QString& typeName, int count) {
        return logText().count(QStringLiteral("(%1) dropped: no reply within 1000 ms").arg(typeName)) >= count;
    };
    ASSERT_TRUE(waitUntil([&] {
        clock.skip(std::chrono::seconds(1));
        return waitUntil(
            [&] {
                return timedOut("SUB_WITNESS", 1) &&
                       std::ranges::all_of(cases, [&](const Case& c) { return timedOut(c.typeName, c.timeOuts); });
            },
            std::chrono::milliseconds(500));
    }));
    ASSERT_NO_FATAL_FAILURE(freeTheLine());
    // The pause is skipped repeatedly until the witness's add arrives, so the test does not depend
    // on how many tries the witness has been through by now.
    ASSERT_TRUE(waitUntil([&] {
        clock.skip(SubscriptionRetries::FirstPause);
        return waitUntil([&] { return !server_.receivedOfType("SUB_WITNESS").empty(); }, std::chrono::milliseconds(500));
    }));

    // What went out before an answered request has come in before its answer.
    server_.setHandler(echo);
    Role ping("REQ_PING");
    ping.role.SendCommand("ping");
    ASSERT_TRUE(waitUntil([&] { return ping.events.size() == 1; }));
    // No frame at all passes as well. What fails is a request of either kind, be it the add or the
    // removal, since both timed out before they were written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeName);
        for (const Received& sent : server_.receivedOfType(c.typeName))
            EXPECT_EQ(sent.frame.kind, FrameKind::Unsubscribe) << "the add is not asked for again";
    }
}

TEST_F(DataRoleTest, UnsubscribingEndsTheTriesAndPlainRequestsAreNotSentAgain)
{
    SkippingClock clock;
    const auto ending = slowSubscriber("SUB_ENDING");
    const auto goingOn = slowSubscriber("SUB_GOING_ON");
    Role plain("REQ_PLAIN");
    plain.role.SetSVCTimeOut(1);
    ending->role.SendCommand("0|600000");
    goingOn->role.SendCommand("0|600000");
    plain.role.SendCommand("600000");
    // Three frames are one from each role, so the three time-outs are running before the second is
    // skipped.
    ASSERT_TRUE(waitUntil([&] { return server_.received().size() == 3; }));

    clock.skip(std::chrono::seconds(1));
    ASSERT_TRUE(logShows(QStringLiteral("(REQ_PLAIN) dropped")));
    ASSERT_TRUE(logShows(QStringLiteral("(SUB_GOING_ON) dropped")));
    ASSERT_TRUE(logShows(QStringLiteral("(SUB_ENDING) dropped")));
    // The unsubscribe comes after the time-out and within the pause, when the next try is pending.
    // It still goes out as a frame, which makes the second one for SUB_ENDING.
    ending->role.Unsubscribe(0);
    ASSERT_TRUE(waitUntil([&] { return server_.receivedOfType("SUB_ENDING").size() == 2; }));
    // The second try of SUB_GOING_ON shows that the pause has run out, so the other two roles had
    // the same chance to send again.
    clock.skip(SubscriptionRetries::FirstPause);
    ASSERT_TRUE(waitUntil([&] { return server_.receivedOfType("SUB_GOING_ON").size() == 2; }));

    // What went out before an answered request has come in before its answer.
    server_.setHandler(echo);
    Role ping("REQ_PING");
    ping.role.SendCommand("ping");
    ASSERT_TRUE(waitUntil([&] { return ping.events.size() == 1; }));
    const std::vector<Received> ended = server_.receivedOfType("SUB_ENDING");
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended.back().frame.kind, FrameKind::Unsubscribe);
    EXPECT_EQ(server_.receivedOfType("REQ_PLAIN").size(), 1u);
}

TEST_F(DataRoleTest, ABurstOfRequestsGoesOutAsRepliesCome)
{
    Role burst("REQ_BURST");
    constexpr std::size_t Burst = 200;
    for (std::size_t i = 0; i < Burst; ++i)
        burst.role.SendCommand(QString::number(i));
    Role other("REQ_OTHER");
    other.role.SendCommand("600000");

    // Answered a handful at a time, once the most the client sends have come.
    std::size_t answered = 0;
    // The server has no handler here, so a place on the line comes free only through the replies
    // below. With 5 answered, the wait is for 5 + MostInFlight frames, capped at the 200 there
    // are; the assertion then checks that no more than MostInFlight stand unanswered.
    while (answered < Burst) {
        ASSERT_TRUE(waitUntil([&] {
            return server_.receivedOfType("REQ_BURST").size() >= std::min(Burst, answered + Connection::MostInFlight);
        }));
        const std::vector<Received> received = server_.receivedOfType("REQ_BURST");
        ASSERT_LE(received.size() - answered, Connection::MostInFlight);
        // The limit is fixed when the loop starts, while answered moves on: from 5 it runs to 10,
        // or to the number received if that is less.
        for (const std::size_t handful = answered + 5; answered < std::min(handful, received.size()); ++answered)
            server_.reply(received[answered], withText("Echo", received[answered].frame.fields.GetAscii("Code")));
    }
    // This command was given after the whole burst and must still get through once places come
    // free.
    ASSERT_TRUE(waitUntil([&] { return server_.receivedOfType("REQ_OTHER").size() == 1; }));
    server_.reply(server_.receivedOfType("REQ_OTHER").front(), withText("Echo", "600000"));
    EXPECT_TRUE(waitUntil([&] { return burst.events.size() == Burst && other.events.size() == 1; }));
}

TEST_F(DataRoleTest, RolesOnOneMessageGetOnlyTheirOwnRepliesAndPublications)
{
    server_.setHandler(echo);
    Role first("REQ_SHARED");
    Role second("REQ_SHARED");
    // The two roles agree in service, message number and type name, so nothing but the channel can
    // tell their traffic apart.
    first.role.SendCommand("first");
    second.role.SendCommand("second");
    ASSERT_TRUE(waitUntil([&] { return first.events.size() == 1 && second.events.size() == 1; }));

    // Each publication goes out on the channel its request came in on and carries that request's
    // own text, so a message delivered to the wrong role shows up as the wrong name. Both replies
    // are in already, which fixes the order: events[0] is the echo and events[1] the push.
    for (const Received& request : server_.receivedOfType("REQ_SHARED")) {
        const QString code = request.frame.fields.GetAscii("Code");
        server_.publish(request.session, request.frame.channel, Service, MessageId, withText("Push", code));
    }
    ASSERT_TRUE(waitUntil([&] { return first.events.size() == 2 && second.events.size() == 2; }));

    for (Role* role : {&first, &second}) {
        const QString name = role == &first ? QStringLiteral("first") : QStringLiteral("second");
        SCOPED_TRACE(name.toStdString());
        const std::vector<Event> events = role->events.values();
        EXPECT_EQ(events[0].msg.GetAscii("Echo"), name);
        EXPECT_EQ(events[1].msg.GetAscii("Push"), name);
    }
}

TEST_F(DataRoleTest, ThreadGroupsHandleARolesRepliesInOrder)
{
    server_.setHandler(echo);
    Role plain("REQ_PLAIN");
    Role other("REQ_OTHER");
    Role block("REQ_BLOCK", "BlockData");
    for (Role* role : {&plain, &other, &block})
        role->role.SendCommand("600000");
    ASSERT_TRUE(waitUntil([&] { return plain.events.size() == 1 && other.events.size() == 1 && block.events.size() == 1; }));
    // The request is kept for its session and channel, which a publication needs to reach the
    // role.
    const Received request = server_.receivedOfType("REQ_PLAIN").front();
    constexpr int Pushes = 200;
    for (int i = 0; i < Pushes; ++i) {
        TDFieldSet fields;
        fields.AddUInt32("Index", static_cast<std::uint32_t>(i));
        server_.publish(request.session, request.frame.channel, Service, MessageId, fields);
    }
    ASSERT_TRUE(waitUntil([&] { return plain.events.size() == 1 + Pushes; }));

    const std::vector<Event> events = plain.events.values();
    // Event 0 is the reply to the command, so push i is event i + 1: Index 0 is at position 1 and
    // Index 199 at position 200.
    for (int i = 0; i < Pushes; ++i)
        ASSERT_EQ(events[static_cast<size_t>(i) + 1].msg.GetUInt32("Index"), static_cast<std::uint32_t>(i));
    QThread* defaultGroup = events.front().thread;
    EXPECT_EQ(other.events.values().front().thread, defaultGroup) << "unnamed roles share the default dispatcher";
    EXPECT_NE(block.events.values().front().thread, defaultGroup) << "BlockData has its own";
    // The group's thread runs the parameter event too, not just the events for what comes back.
    EXPECT_EQ(block.paramThreads.values().front(), block.events.values().front().thread);
}

TEST_F(DataRoleTest, SubscriptionCommandsAndUnsubscribeGoOutOnTheRolesChannel)
{
    TQPLAsynDataDownRole role;
    role.SetSVCNameValue(Service);
    role.SetAPPMessageID(MessageId);
    role.SetAppMessageTypeName("SUB_NOW");
    role.SetOnAPPParamEvent([](TDMessage& msg, const QString& params, bool&) { writeSubscription(msg, params); });
    role.SendCommand("0|600000,000001");
    role.SendCommand("1|600000");
    role.Unsubscribe(0);
    ASSERT_TRUE(waitUntil([&] { return server_.receivedOfType("SUB_NOW").size() == 3; }));

    // The frames are compared by position, so the commands and the unsubscribe must go out in the
    // order of the calls, although the parameter events run on a framework thread.
    const std::vector<Received> frames = server_.receivedOfType("SUB_NOW");
    EXPECT_EQ(frames[0].frame.fields.GetUInt32("CommandType"), 0u);
    EXPECT_EQ(codesOf(frames[0].frame.fields), QStringList({"600000", "000001"}));
    EXPECT_EQ(frames[1].frame.fields.GetUInt32("CommandType"), 1u);
    EXPECT_EQ(codesOf(frames[1].frame.fields), QStringList({"600000"}));
    EXPECT_EQ(frames[2].frame.kind, FrameKind::Unsubscribe);
    for (const Received& r : frames)
        EXPECT_EQ(r.frame.channel, frames[0].frame.channel);
}

// A refresh that unsubscribes every channel it might have used costs the
// line nothing for the channels that hold no subscription.
TEST_F(DataRoleTest, UnsubscribeGoesOutOnlyAfterACommandWasSent)
{
    server_.setHandler(echo);
    Role subscriber("SUB_IDLE");
    // Of the calls that follow, two reach the server: this one finds no command sent, the command
    // goes out, the next unsubscribe ends it, and the last finds nothing left to end.
    subscriber.role.Unsubscribe(0);
    subscriber.role.SendCommand("0|600000");
    subscriber.role.Unsubscribe(0);
    subscriber.role.Unsubscribe(0);
    // What went out before an answered request has come in before its answer.
    Role ping("REQ_PING");
    ping.role.SendCommand("ping");
    ASSERT_TRUE(waitUntil([&] { return ping.events.size() == 1; }));

    const std::vector<Received> frames = server_.receivedOfType("SUB_IDLE");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].frame.kind, FrameKind::Request);
    EXPECT_EQ(frames[1].frame.kind, FrameKind::Unsubscribe);
}

TEST_F(DataRoleTest, AStoppedRoleDropsItsCommandsUntilReleased)
{
    Role r("REQ_STOPPED");
    r.role.SetStopped(true);
    // The command is discarded, not kept for later: after the release only "sent" arrives. Given
    // first, a kept "dropped" would be counted below or stand at the front.
    r.role.SendCommand("dropped");
    r.role.SetStopped(false);
    r.role.SendCommand("sent");

    ASSERT_TRUE(waitUntil([&] { return !server_.receivedOfType("REQ_STOPPED").empty(); }));
    const std::vector<Received> requests = server_.receivedOfType("REQ_STOPPED");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().frame.fields.GetAscii("Code"), "sent");
}

TEST_F(DataRoleTest, ReconnectionSendsTheActiveSubscriptionsAgain)
{
    const auto subscriber = [](const QString& typeName) {
        auto r = std::make_unique<Role>(typeName);
        r->role.SetOnAPPParamEvent([](TDMessage& msg, const QString& params, bool&) { writeSubscription(msg, params); });
        return r;
    };
    const auto kept = subscriber("SUB_KEPT");
    const auto ended = subscriber("SUB_ENDED");
    Role plain("REQ_ONCE");
    // Adding 600000 and 000001 and then removing 600000 leaves 000001, and that remainder is what
    // the reconnection sends, as a single command of type 0 rather than a replay of both.
    // SUB_ENDED has nothing left, and the unanswered plain request is not repeated.
    kept->role.SendCommand("0|600000,000001");
    kept->role.SendCommand("1|600000");
    ended->role.SendCommand("0|000002");
    ended->role.Unsubscribe(0);
    plain.role.SendCommand("600000");
    ASSERT_TRUE(waitUntil([&] { return server_.received().size() == 5; }));

    server_.dropSessions();
    // The count includes the dropped session, and sessions are numbered from 0, so the new one is
    // session 1.
    ASSERT_TRUE(waitUntil([&] { return server_.sessionCount() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return server_.received().back().session == 1; }));
    const Received resent = server_.received().back();
    EXPECT_EQ(resent.frame.typeName, "SUB_KEPT");
    EXPECT_EQ(resent.frame.fields.GetUInt32("CommandType"), 0u);
    EXPECT_EQ(codesOf(resent.frame.fields), QStringList({"000001"}));
    EXPECT_TRUE(logShows(QStringLiteral("reconnected to 127.0.0.1")));

    // The publication uses the new session with the channel of the resent frame; its arrival shows
    // that the role is still reached there. The role had no events before, as nothing answered its
    // commands.
    server_.publish(1, resent.frame.channel, Service, MessageId, withText("Push", "after"));
    ASSERT_TRUE(waitUntil([&] { return !kept->events.values().empty(); }));
    EXPECT_EQ(kept->events.values().back().msg.GetAscii("Push"), "after");
    for (const Received& r : server_.received()) {
        if (r.session == 1) {
            EXPECT_EQ(r.frame.typeName, "SUB_KEPT") << "only the active subscription is sent again";
        }
    }
}

TEST_F(DataRoleTest, ABusyThreadGroupHoldsUpNoOtherGroup)
{
    server_.setHandler(echo);
    std::atomic<bool> release = false;
    Role busy("REQ_BUSY", "BlockData");
    // This replaces the collecting event of Role. It records the message first and then blocks, so
    // the test can see that the group's thread is held.
    busy.role.SetOnEndDataUpdate([&](TQPLCComponent*, const TDMessage& msg) {
        busy.events.add({QThread::currentThread(), msg});
        while (!release)
            QThread::msleep(1);
    });
    Role other("REQ_FREE");
    busy.role.SendCommand("first");
    busy.role.SendCommand("second");
    // The count stays at 1 until release is set, because the handler has not returned and the
    // second reply needs the same thread.
    ASSERT_TRUE(waitUntil([&] { return busy.events.size() == 1; }));

    other.role.SendCommand("600000");
    EXPECT_TRUE(waitUntil([&] { return other.events.size() == 1; }));
    release = true;
    EXPECT_TRUE(waitUntil([&] { return busy.events.size() == 2; }));
}

TEST_F(DataRoleTest, ARoleThatKeepsGettingMessagesTakesTurnsWithTheOthersOfItsGroup)
{
    server_.setHandler(echo);
    Collector<QString> order;
    std::atomic<bool> held = false;
    std::atomic<bool> release = false;
    Role busy("REQ_STREAM", "Shared");
    busy.role.SetOnEndDataUpdate([&](TQPLCComponent*, const TDMessage& msg) {
        busy.events.add({QThread::currentThread(), msg});
        // The reply to the opening command has no "Push"; it is recorded but neither blocks nor
        // enters the order.
        if (!msg.IsHasField("Push"))
            return;
        order.add("busy " + msg.GetAscii("Push"));
        // Set before the loop, so that the test publishes the next messages only once the thread
        // is taken. Push "1" alone blocks; "2" runs straight through.
        held = true;
        while (msg.GetAscii("Push") == "1" && !release)
            QThread::msleep(1);
    });
    Role neighbour("REQ_NEIGHBOUR", "Shared");
    neighbour.role.SetOnEndDataUpdate([&](TQPLCComponent*, const TDMessage& msg) {
        neighbour.events.add({QThread::currentThread(), msg});
        if (msg.IsHasField("Push"))
            order.add("neighbour " + msg.GetAscii("Push"));
    });
    Role marker("REQ_MARKER");
    for (Role* role : {&busy, &neighbour, &marker})
        role->role.SendCommand("600000");
    ASSERT_TRUE(waitUntil([&] { return busy.events.size() == 1 && neighbour.events.size() == 1 && marker.events.size() == 1; }));
    const auto push = [&](const char* typeName, const QString& text) {
        const Received request = server_.receivedOfType(typeName).front();
        server_.publish(request.session, request.frame.channel, Service, MessageId, withText("Push", text));
    };

    push("REQ_STREAM", "1");
    ASSERT_TRUE(waitUntil([&] { return held.load(); }));
    // While the group's thread is held, the busy role gets another message
    // and then its neighbour one; the marker's own thread shows both came.
    push("REQ_STREAM", "2");
    push("REQ_NEIGHBOUR", "1");
    push("REQ_MARKER", "after");
    ASSERT_TRUE(waitUntil([&] { return marker.events.size() == 2; }));
    release = true;

    // The handlers note the order after their events: wait for the order itself.
    ASSERT_TRUE(waitUntil([&] { return order.size() == 3; }));
    // "busy 2" came in before "neighbour 1", yet is handled after it. A group that emptied one
    // role's queue before turning to the next would give "busy 1", "busy 2", "neighbour 1".
    const std::vector<QString> handled = order.values();
    EXPECT_EQ(QStringList(handled.begin(), handled.end()), QStringList({"busy 1", "neighbour 1", "busy 2"}))
        << "the neighbour waited only for the message being handled";
}
