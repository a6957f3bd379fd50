/*
 * Runs a server inside the test, talks to it over raw client connections, and checks how requests
 * are dispatched, refused and answered and how subscriptions steer publications. A command built
 * by subscription() goes out through RawClient::ask; the handler passes its codes to nameItems(),
 * and the client's channel gains or loses them unless the reply is an error. publish() then pushes
 * a price to the channels holding its code, and received() gathers the pushes up to a marker code.
 * Clients log in first, and server state is read inside server.call().
 */
#include "QuoteService.h"
#include "TestServer.h"

#include "DataServer/Session.h"

#include <QDeadlineTimer>

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// Has to differ from Level1: the fixture registers both under the same service, and a handler is
// found by service and message id together.
constexpr std::uint32_t DeferredLevel1 = 17;

// A quote-like service: a subscription command names the codes of its
// "L1_SECUCODESEQ"; the reply counts them.
qpl::TDFieldSet quoteHandler(Session&, Request& request)
{
    QStringList codes;
    const qpl::TDSequence sequence = request.fields().GetSequence(QStringLiteral("L1_SECUCODESEQ"));
    for (const qpl::TDFieldSet& entry : sequence.entries())
        codes << entry.GetAscii(QStringLiteral("CodeNum"));
    request.nameItems(codes);
    qpl::TDFieldSet reply;
    // 999999 is the code that makes the handler fail on purpose. Count is added all the same, so
    // 600000 with 999999 gives ErrCode 3 and Count 2. Without that code no ErrCode is set here,
    // and the server has to add the 0.
    if (codes.contains(QStringLiteral("999999"))) {
        reply.AddUInt32(QStringLiteral("ErrCode"), 3);
        reply.AddUtf8(QStringLiteral("ErrMsg"), QStringLiteral("unknown code"));
    }
    reply.AddUInt32(QStringLiteral("Count"), static_cast<std::uint32_t>(codes.size()));
    return reply;
}

// The same, answered later as a worker would.
qpl::TDFieldSet deferredQuoteHandler(Session& session, Request& request)
{
    // The function returned by defer() takes the real reply and is called before the handler
    // returns, so the deferred path runs without a worker thread. The empty set returned
    // afterwards must not count as the answer: the tests expect the ErrCode 3 given to defer() to
    // arrive.
    qpl::TDFieldSet reply = quoteHandler(session, request);
    request.defer()(std::move(reply));
    return {};
}

// The same with a reply one byte more than a frame may hold, answered at once or later.
qpl::TDFieldSet oversizedHandler(Session& session, Request& request)
{
    qpl::TDFieldSet reply = quoteHandler(session, request);
    // The blob alone has as many bytes as a frame body may hold, so with the Count field beside it
    // the reply cannot fit.
    reply.AddBytes(QStringLiteral("Blob"), QByteArray(qpl::MaxFrameBody, 'x'));
    return reply;
}

qpl::TDFieldSet deferredOversizedHandler(Session& session, Request& request)
{
    request.defer()(oversizedHandler(session, request));
    return {};
}

// Builds the command that quoteHandler reads, with one sequence entry per code. In these tests
// CommandType 0 adds the codes to what the channel holds already and 1 takes them away. The
// channel is not among the fields; it is the last argument of ask().
qpl::TDFieldSet subscription(std::uint32_t commandType, const QStringList& codes)
{
    qpl::TDSequence sequence;
    for (const QString& code : codes) {
        qpl::TDFieldSet entry;
        entry.AddAscii(QStringLiteral("CodeNum"), code);
        entry.AddUInt32(QStringLiteral("MarketType"), 1);
        sequence.AddEntry(entry);
    }
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("CommandType"), commandType);
    fields.AddSequence(QStringLiteral("L1_SECUCODESEQ"), sequence);
    return fields;
}

qpl::TDFieldSet price(const QString& code, double value)
{
    qpl::TDFieldSet fields;
    fields.AddAscii(QStringLiteral("CodeNum"), code);
    fields.AddDecimal(QStringLiteral("Price"), value);
    return fields;
}

// googletest builds a new fixture for each TEST_F, so every such test has a server of its own and
// its first client is session 1. That is why items({1, 5}) can name session 1, channel 5 outright.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.call([](DataServer& s) {
            s.registerHandler(Quotes, Level1, quoteHandler);
            s.registerHandler(Quotes, DeferredLevel1, deferredQuoteHandler);
        });
    }

    void publish(const QString& code, double value, std::uint32_t messageId = Level1)
    {
        // Capturing by reference relies on server.call() returning only after the lambda has run,
        // as do the tests that read variables filled inside a call.
        server.call([&](DataServer& s) { s.publish(Quotes, messageId, code, price(code, value)); });
    }

    // The channels that got the publications of the codes, in order of
    // arrival, until the marker has come as often as given.
    static std::vector<std::pair<std::uint32_t, QString>> received(RawClient& client, const QString& marker,
                                                                   int markers = 1)
    {
        std::vector<std::pair<std::uint32_t, QString>> got;
        // Counts the marker over everything gathered so far, since one takePublications() may
        // bring several frames. Frames that arrive together with the last marker are kept too, so
        // an unwanted push among them shows up in the caller's comparison.
        while (std::ranges::count(got, marker, &std::pair<std::uint32_t, QString>::second) < markers) {
            // On a timeout the partial list is returned, so the caller's check fails instead of
            // the loop running on.
            if (!client.waitForPublications(1))
                break;
            for (const qpl::Frame& frame : client.takePublications())
                got.emplace_back(frame.channel, frame.fields.GetAscii(QStringLiteral("CodeNum")));
        }
        return got;
    }

    TestServer server;
};

}  // namespace

TEST_F(CoreTest, UnknownHandlersAnswer404)
{
    RawClient client(server.port());
    client.logIn(QString::fromLatin1(Active));
    const qpl::TDFieldSet reply = client.ask(QStringLiteral("NOSUCH"), 9);
    EXPECT_EQ(reply.GetUInt32("ErrCode"), 404u);
    EXPECT_EQ(reply.GetUtf8("ErrMsg"), QStringLiteral("no handler for NOSUCH/9"));
    EXPECT_EQ(client.ask(Quotes, Level1 + 1).GetUInt32("ErrCode"), 404u);

    RawClient stranger(server.port());
    EXPECT_EQ(stranger.ask(QStringLiteral("NOSUCH"), 9).GetUInt32("ErrCode"), 401u) << "not logged in comes first";
}

TEST_F(CoreTest, HandlersSeeTheSessionsIdentityOnly)
{
    server.call([](DataServer& s) {
        s.registerHandler(QStringLiteral("WHOAMI"), 1, [](Session& session, Request&) {
            qpl::TDFieldSet reply;
            reply.AddUtf8(QStringLiteral("UIN"), session.identity()->uin);
            return reply;
        });
    });
    RawClient client(server.port());
    client.logIn(QString::fromLatin1(Active));
    // The request claims to come from 10002, while the login made this session 10001. The handler
    // takes the UIN from session.identity(), so the claim must leave no trace in the reply.
    qpl::TDFieldSet claim;
    claim.AddUtf8(QStringLiteral("UIN"), QStringLiteral("10002"));
    const qpl::TDFieldSet reply = client.ask(QStringLiteral("WHOAMI"), 1, claim);
    EXPECT_EQ(reply.GetUtf8("UIN"), QStringLiteral("10001"));
    EXPECT_EQ(reply.GetUInt32("ErrCode"), 0u) << "added when the handler gives none";
}

TEST_F(CoreTest, RequestsLackingFieldsAnswer400)
{
    RawClient client(server.port());
    client.logIn(QString::fromLatin1(Active));
    const qpl::TDFieldSet reply = client.ask(Quotes, Level1);
    EXPECT_EQ(reply.GetUInt32("ErrCode"), 400u);
    EXPECT_TRUE(reply.GetUtf8("ErrMsg").startsWith(QStringLiteral("bad request")));
}

TEST_F(CoreTest, LargeFramesWaitForTheLogin)
{
    RawClient stranger(server.port());
    RawClient member(server.port());
    member.logIn(QString::fromLatin1(Active));
    qpl::TDFieldSet bulky;
    bulky.AddBytes(QStringLiteral("Blob"), QByteArray(LargestBodyBeforeLogin, 'x'));

    stranger.send(qpl::FrameKind::Request, 1, Quotes, Level1, bulky);
    EXPECT_TRUE(stranger.waitForDisconnect()) << "a stranger's large frame closes its connection";
    // 400 shows that the frame was read whole and got as far as its fields: it has a blob but
    // neither a command nor codes.
    EXPECT_EQ(member.ask(Quotes, Level1, bulky).GetUInt32("ErrCode"), 400u)
        << "a logged-in client's frame of the same size is read and answered";
    EXPECT_TRUE(member.isConnected());
}

TEST_F(CoreTest, TemplateRequestsGetTheirCommandIdBack)
{
    RawClient client(server.port());
    client.logIn(QString::fromLatin1(Active));
    const struct {
        const char* name;
        QString service;
        qpl::TDFieldSet fields;
        std::uint32_t errCode;
        QString errMsg;
    } cases[] = {
        {"success", Quotes, subscription(2, {QStringLiteral("600000")}), 0, QString()},
        {"handler error", Quotes, subscription(2, {QStringLiteral("999999")}), 3, QStringLiteral("unknown code")},
        {"no handler", QStringLiteral("NOSUCH"), {}, 404, QStringLiteral("no handler for NOSUCH/7")},
    };
    std::uint32_t commandId = 40;
    // Each case gets its own id, 41, 42 and 43, so a reply echoing an earlier request's id would
    // be caught. The case is copied because the table is const and the id is added to its fields.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        c.fields.AddUInt32(QStringLiteral("CommandID"), ++commandId);
        const qpl::TDFieldSet reply = client.ask(c.service, Level1, c.fields);
        EXPECT_EQ(reply.GetUInt32("CommandID"), commandId);
        EXPECT_EQ(reply.GetUInt32("ErrCode"), c.errCode);
        EXPECT_EQ(reply.GetUtf8("ErrMsg"), c.errMsg) << "always present for template requests";
    }
}

TEST_F(CoreTest, PublicationsReachTheSubscribedChannelsOnly)
{
    RawClient a(server.port());
    RawClient b(server.port());
    a.logIn(QString::fromLatin1(Active));
    b.logIn(QString::fromLatin1(SecondActive));
    EXPECT_EQ(a.ask(Quotes, Level1, subscription(0, {"600000", "000001", "MARK"}), 5).GetUInt32("Count"), 3u);
    a.ask(Quotes, Level1, subscription(0, {"600000"}), 6);
    b.ask(Quotes, Level1, subscription(0, {"000001", "MARK"}), 5);
    a.ask(Quotes, Level1, subscription(0, {"999999"}), 8);  // answered with an error: nothing subscribed

    // Client a gets four pushes from these five calls: 600000 on channels 5 and 6, then 000001 and
    // MARK on channel 5. The second 600000 has a message id nobody subscribed to, and the command
    // for 999999 failed. MARK is published last, so its arrival tells that the earlier pushes are
    // in and nothing needs to be waited out.
    publish(QStringLiteral("600000"), 10.5);
    publish(QStringLiteral("600000"), 11, Level1 + 1);
    publish(QStringLiteral("999999"), 1);
    publish(QStringLiteral("000001"), 12);
    publish(QStringLiteral("MARK"), 0);
    using Got = std::vector<std::pair<std::uint32_t, QString>>;
    const Got gotA = received(a, QStringLiteral("MARK"));
    ASSERT_EQ(gotA.size(), 4u);
    // Which of the two channels is served first is left open, so only the codes and the difference
    // of the channels are checked.
    EXPECT_EQ(gotA[0].second, QStringLiteral("600000"));
    EXPECT_EQ(gotA[1].second, QStringLiteral("600000"));
    EXPECT_NE(gotA[0].first, gotA[1].first) << "one push per subscribed channel";
    EXPECT_EQ(gotA[2], (Got::value_type{5, QStringLiteral("000001")}));
    EXPECT_EQ(gotA[3], (Got::value_type{5, QStringLiteral("MARK")}));
    EXPECT_EQ(received(b, QStringLiteral("MARK")), (Got{{5, QStringLiteral("000001")}, {5, QStringLiteral("MARK")}}));

    publish(QStringLiteral("000001"), 13);
    ASSERT_TRUE(b.waitForPublications(1));
    const qpl::Frame push = b.takePublications().front();
    EXPECT_EQ(push.kind, qpl::FrameKind::Publish);
    EXPECT_EQ(push.sequence, 0u);
    EXPECT_EQ(push.service, Quotes);
    EXPECT_EQ(push.messageId, Level1);
    EXPECT_EQ(push.typeName, QStringLiteral("MessageType"));
    EXPECT_EQ(push.fields, price(QStringLiteral("000001"), 13));
}

TEST_F(CoreTest, RemovingAndClearingStopThePushes)
{
    RawClient a(server.port());
    a.logIn(QString::fromLatin1(Active));
    a.ask(Quotes, Level1, subscription(0, {"600000", "000001", "MARK"}), 5);
    a.ask(Quotes, Level1, subscription(0, {"600000", "MARK"}), 6);

    a.ask(Quotes, Level1, subscription(1, {"600000"}), 5);
    publish(QStringLiteral("600000"), 1);
    publish(QStringLiteral("MARK"), 0);
    using Got = std::vector<std::pair<std::uint32_t, QString>>;
    // Both channels hold MARK, so it comes twice, and stopping at the first could miss the other
    // channel's push. The sort makes the comparison independent of the order in which channels are
    // served.
    Got got = received(a, QStringLiteral("MARK"), 2);
    std::ranges::sort(got);
    EXPECT_EQ(got, (Got{{5, QStringLiteral("MARK")}, {6, QStringLiteral("600000")}, {6, QStringLiteral("MARK")}}));

    a.send(qpl::FrameKind::Unsubscribe, 6, Quotes, Level1);
    a.ask(QStringLiteral("NOSUCH"), 1);  // unanswered frames take effect before a later request's reply
    publish(QStringLiteral("600000"), 2);
    publish(QStringLiteral("MARK"), 0);
    EXPECT_EQ(received(a, QStringLiteral("MARK")), (Got{{5, QStringLiteral("MARK")}}));
    server.call([](DataServer& s) { EXPECT_EQ(s.subscriptions().items({1, 5}), (QStringList{"000001", "MARK"})); });

    // The client object is still alive here, so it is the logout, and not the closing of its
    // connection, that has to empty the channel.
    a.ask(
        QStringLiteral("LOGIN"), 10012,
        [] {
            qpl::TDFieldSet logout;
            logout.AddUInt32(QStringLiteral("Logout"), 1);
            return logout;
        }(),
        0);
    server.call([](DataServer& s) { EXPECT_TRUE(s.subscriptions().items({1, 5}).isEmpty()) << "logout clears"; });
}

TEST_F(CoreTest, AnEndedSessionLeavesNoSubscriptions)
{
    {
        RawClient a(server.port());
        a.logIn(QString::fromLatin1(Active));
        a.ask(Quotes, Level1, subscription(0, {"600000"}), 5);
    }
    RawClient b(server.port());
    b.logIn(QString::fromLatin1(SecondActive));
    b.ask(Quotes, Level1, subscription(0, {"600000"}), 5);
    // The first session's end reaches the server in its own time.
    std::vector<PublishTarget> targets;
    // The subscription of b is in place once ask() returns, so a look finds one target or two,
    // depending on whether the server has noticed the end of the first session. The loop looks
    // again until one is left or the time is up.
    const QDeadlineTimer deadline(Patience);
    do {
        server.call([&](DataServer& s) {
            targets = s.subscriptions().targets({Quotes, Level1}, QStringLiteral("600000"));
        });
    } while (targets.size() > 1 && !deadline.hasExpired());
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets.front().channel.session, 2u);
}

// A deferred subscription's items join the channel at once; an error reply
// takes back those it added, and only those.
TEST_F(CoreTest, ADeferredErrorReplyKeepsTheItemsHeldBefore)
{
    RawClient a(server.port());
    a.logIn(QString::fromLatin1(Active));
    // Channel 5 holds 600000 from here on. The next command names it again beside 000001 and
    // 999999 and fails, so just the latter two are taken back; dropping every code the failed
    // command named would lose 600000 as well.
    EXPECT_EQ(a.ask(Quotes, DeferredLevel1, subscription(0, {"600000"}), 5).GetUInt32("ErrCode"), 0u);
    EXPECT_EQ(a.ask(Quotes, DeferredLevel1, subscription(0, {"600000", "000001", "999999"}), 5).GetUInt32("ErrCode"),
              3u);
    server.call([](DataServer& s) { EXPECT_EQ(s.subscriptions().items({1, 5}), (QStringList{"600000"})); });
    EXPECT_EQ(a.ask(Quotes, DeferredLevel1, subscription(1, {"600000"}), 5).GetUInt32("ErrCode"), 0u);
    server.call([](DataServer& s) { EXPECT_TRUE(s.subscriptions().items({1, 5}).isEmpty()); });
}

// The command is read before the session's later requests are held back.
TEST_F(CoreTest, ADeferredSubscriptionWithAnUnreadableCommandIsRefusedAndTheSessionGoesOn)
{
    RawClient a(server.port());
    a.logIn(QString::fromLatin1(Active));
    // subscription() writes CommandType as a number, here it is text. The codes are well formed,
    // so the refusal can come only from the command.
    qpl::TDFieldSet unreadable;
    unreadable.AddAscii(QStringLiteral("CommandType"), QStringLiteral("add"));
    unreadable.AddSequence(QStringLiteral("L1_SECUCODESEQ"),
                           subscription(0, {"600000"}).GetSequence(QStringLiteral("L1_SECUCODESEQ")));
    EXPECT_EQ(a.ask(Quotes, DeferredLevel1, unreadable, 5).GetUInt32("ErrCode"), 400u);
    // An answer to this request proves that the refused one did not leave the session waiting for
    // a deferred reply.
    EXPECT_EQ(a.ask(Quotes, DeferredLevel1, subscription(0, {"000001"}), 6).GetUInt32("ErrCode"), 0u);
    server.call([](DataServer& s) {
        EXPECT_TRUE(s.subscriptions().items({1, 5}).isEmpty());
        EXPECT_EQ(s.subscriptions().items({1, 6}), (QStringList{"000001"}));
    });
}

// The client would take a larger frame for damage and drop the connection.
TEST_F(CoreTest, AReplyLargerThanAFrameIsRefusedAndSubscribesNothing)
{
    constexpr std::uint32_t oversized = 30;
    constexpr std::uint32_t deferredOversized = 31;
    server.call([](DataServer& s) {
        s.registerHandler(Quotes, oversized, oversizedHandler);
        s.registerHandler(Quotes, deferredOversized, deferredOversizedHandler);
    });
    RawClient client(server.port());
    client.logIn(QString::fromLatin1(Active));
    for (const std::uint32_t messageId : {oversized, deferredOversized}) {
        SCOPED_TRACE(messageId);
        const qpl::TDFieldSet reply = client.ask(Quotes, messageId, subscription(0, {"600000"}), 5);
        EXPECT_EQ(reply.GetUInt32("ErrCode"), 413u);
        EXPECT_FALSE(reply.GetUtf8("ErrMsg").isEmpty());
        server.call([](DataServer& s) { EXPECT_TRUE(s.subscriptions().items({1, 5}).isEmpty()); });
    }
    // The same connection still works after both refusals, which is the point of answering 413
    // instead of sending the frame.
    EXPECT_EQ(client.ask(Quotes, Level1, subscription(0, {"600000"})).GetUInt32("Count"), 1u);
}

TEST(CoreLimits, AChannelHoldsNoMoreItemsThanAllowed)
{
    // The limits are part of the server's configuration, so this test builds its own server
    // instead of using the fixture's.
    TestServer server([](ServerConfig& config) { config.limits.itemsPerChannel = 3; });
    server.call([](DataServer& s) { s.registerHandler(Quotes, Level1, quoteHandler); });
    RawClient a(server.port());
    a.logIn(QString::fromLatin1(Active));
    EXPECT_EQ(a.ask(Quotes, Level1, subscription(0, {"600000", "000001"}), 5).GetUInt32("ErrCode"), 0u);

    // The channel holds two items, and 000002 and 000003 would make four, over the cap of 3; the
    // repeated 000001 adds nothing. The command is refused as a whole: 000002 is not kept either,
    // though it alone would have fitted.
    const qpl::TDFieldSet refused = a.ask(Quotes, Level1, subscription(0, {"000001", "000002", "000003"}), 5);
    EXPECT_EQ(refused.GetUInt32("ErrCode"), 429u);
    EXPECT_FALSE(refused.GetUtf8("ErrMsg").isEmpty());
    server.call([](DataServer& s) { EXPECT_EQ(s.subscriptions().items({1, 5}), (QStringList{"000001", "600000"})); });

    // Items held already count once; other channels have their own room.
    EXPECT_EQ(a.ask(Quotes, Level1, subscription(0, {"000001", "600000", "000002"}), 5).GetUInt32("ErrCode"), 0u);
    EXPECT_EQ(a.ask(Quotes, Level1, subscription(0, {"000003", "000004", "000005"}), 6).GetUInt32("ErrCode"), 0u);
    server.call([](DataServer& s) {
        EXPECT_EQ(s.subscriptions().items({1, 5}), (QStringList{"000001", "000002", "600000"}));
    });
}

TEST(CoreLimits, TheChannelsOfOneClientHoldNoMoreItemsTogetherThanAllowed)
{
    TestServer server([](ServerConfig& config) {
        config.limits.itemsPerChannel = 3;
        config.limits.itemsPerSession = 5;
    });
    server.call([](DataServer& s) {
        s.registerHandler(Quotes, Level1, quoteHandler);
        s.registerHandler(Quotes, Level1 + 1, quoteHandler);
    });
    RawClient greedy(server.port());
    RawClient other(server.port());
    greedy.logIn(QString::fromLatin1(Active));
    other.logIn(QString::fromLatin1(SecondActive));
    EXPECT_EQ(greedy.ask(Quotes, Level1, subscription(0, {"600000", "000001", "000002"}), 5).GetUInt32("ErrCode"), 0u);
    EXPECT_EQ(greedy.ask(Quotes, Level1, subscription(0, {"600000", "000001"}), 6).GetUInt32("ErrCode"), 0u);
    // Channel 5 holds three items and channel 6 two, which uses up the 5. A code counts once in
    // each channel that holds it: counted once per client, the total would be 3 and this command
    // would pass.
    EXPECT_EQ(greedy.ask(Quotes, Level1, subscription(0, {"000003"}), 7).GetUInt32("ErrCode"), 429u);
    EXPECT_EQ(other.ask(Quotes, Level1, subscription(0, {"600000", "000001", "000002"}), 5).GetUInt32("ErrCode"), 0u)
        << "another client has room of its own";

    // A channel that starts afresh, or lets items go, makes room.
    EXPECT_EQ(greedy.ask(Quotes, Level1 + 1, subscription(0, {"000003"}), 6).GetUInt32("ErrCode"), 0u);
    // The command before gave channel 6 another message id, which replaced its two items by one.
    // The total fell from 5 to 4, so the item refused room on channel 7 earlier now has a place.
    EXPECT_EQ(greedy.ask(Quotes, Level1, subscription(0, {"000004"}), 7).GetUInt32("ErrCode"), 0u);
    server.call([](DataServer& s) { EXPECT_EQ(s.subscriptions().items({1, 7}), QStringList{"000004"}); });
}
