/*
 * Builds TDataRoles containers from small definition tables and checks what their roles hold,
 * which names they refuse and how stopping works. The first tests read settings back through Role
 * and send no request. The last one runs parameter handlers on one named thread shared by two
 * containers, and orders the steps with promises instead of sleeps. Its handlers throw to end
 * their event, since an exception in a parameter handler keeps the request from being sent.
 */
#include "QuoteStore/wire/DataRoles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>

namespace {

using namespace QuoteStore;

const TDataRoleDef Roles[] = {
    {.name = "QPL_HQ_Now", .service = "L1_DIST", .messageId = 67009, .typeName = "HQ_NOW",
     .modelFile = "L1_DIST.xml", .unsubscribe = true},
    {.name = "QPL_BlockList", .service = "SECUCODELIST_DIST", .messageId = 72010, .typeName = "BLOCKLIST",
     .modelFile = "SecuCodeList_Dist.xml", .threadName = "BlockData"},
};

TEST(DataRoles, EveryRoleHasTheSharedSettings)
{
    const TDataRoles roles(Roles);

    ASSERT_EQ(roles.Count(), 2);
    for (const char* name : {"QPL_HQ_Now", "QPL_BlockList"}) {
        SCOPED_TRACE(name);
        const qpl::TQPLAsynDataDownRole& role = roles.Role(QString::fromLatin1(name));
        EXPECT_EQ(role.GetSVCName(), "SVCName");
        EXPECT_EQ(role.GetSVCTimeOut(), 10);
        EXPECT_EQ(role.GetAPPMessageType(), "MessageType");
        EXPECT_EQ(role.GetSVCMessageID(), 95);
        EXPECT_EQ(role.GetComponentName(), name);
    }
}

TEST(DataRoles, EachRoleHasItsDefinition)
{
    const TDataRoles roles(Roles);

    const qpl::TQPLAsynDataDownRole& now = roles.Role(QStringLiteral("QPL_HQ_Now"));
    EXPECT_EQ(now.GetSVCNameValue(), "L1_DIST");
    EXPECT_EQ(now.GetAPPMessageID(), 67009);
    EXPECT_EQ(now.GetAppMessageTypeName(), "HQ_NOW");
    EXPECT_EQ(now.GetXMLModelFileName(), "L1_DIST.xml");
    // The definition gives no threadName, so the default empty string reaches the role unchanged.
    EXPECT_EQ(now.GetBPThreadName(), "");
    EXPECT_TRUE(now.GetIsUnsubscribe());

    const qpl::TQPLAsynDataDownRole& blocks = roles.Role(QStringLiteral("QPL_BlockList"));
    EXPECT_EQ(blocks.GetSVCNameValue(), "SECUCODELIST_DIST");
    EXPECT_EQ(blocks.GetBPThreadName(), "BlockData");
    EXPECT_FALSE(blocks.GetIsUnsubscribe());
}

TEST(DataRoles, ANameDefinedTwiceIsRefused)
{
    // Both entries carry the same name, so the second insertion finds the key taken and the
    // constructor throws.
    const TDataRoleDef twice[] = {Roles[0], Roles[0]};
    EXPECT_THROW(TDataRoles roles(twice), std::invalid_argument);
}

TEST(DataRoles, AnUnknownNameIsRefused)
{
    TDataRoles roles(Roles);
    const QString unknown = QStringLiteral("QPL_HQ_His");

    EXPECT_FALSE(roles.Contains(unknown));
    EXPECT_THROW(roles.Role(unknown), std::out_of_range);
    // The handler must not be empty here: the two-argument Attach looks the name up only when it
    // has a handler to set.
    EXPECT_THROW(roles.Attach(unknown, [](const qpl::TDMessage&) {}), std::out_of_range);
    EXPECT_THROW(roles.Send(unknown, QString()), std::out_of_range);
}

// Roles of one thread: their parameter events run one after the other. Each
// event throws, so that nothing goes to a server.
const TDataRoleDef OneThreadRoles[] = {
    {.name = "Blocking", .service = "S", .messageId = 1, .typeName = "T", .modelFile = "M.xml",
     .threadName = "DataRolesStopTest"},
    {.name = "Marker", .service = "S", .messageId = 2, .typeName = "T", .modelFile = "M.xml",
     .threadName = "DataRolesStopTest"},
    {.name = "Queued", .service = "S", .messageId = 3, .typeName = "T", .modelFile = "M.xml",
     .threadName = "DataRolesStopTest"},
};

// A handler of another area that sends on these roles while they are going
// must find them quiet: what waits in the queue when they stop never runs.
TEST(DataRoles, OnceStoppedNoHandlerRuns)
{
    std::promise<void> entered;
    std::promise<void> release;
    std::promise<void> markerRan;
    // Declared after the promises its handlers capture, so it is destroyed, and its events
    // stopped, before they go.
    TDataRoles other{std::span(OneThreadRoles).first(2)};
    other.Attach(
        QStringLiteral("Blocking"),
        [&](qpl::TDMessage&, const QString&) {
            entered.set_value();
            release.get_future().wait();
            throw std::runtime_error("sends nothing");
        },
        nullptr);
    other.Attach(
        QStringLiteral("Marker"),
        [&](qpl::TDMessage&, const QString&) {
            markerRan.set_value();
            throw std::runtime_error("sends nothing");
        },
        nullptr);
    // Must outlive the roles declared next, whose handler writes to it from the event thread.
    std::atomic<bool> queuedRan = false;
    TDataRoles roles{std::span(OneThreadRoles).subspan(2)};
    roles.Attach(
        QStringLiteral("Queued"),
        [&](qpl::TDMessage&, const QString&) {
            queuedRan = true;
            throw std::runtime_error("sends nothing");
        },
        nullptr);
    other.Send(QStringLiteral("Blocking"), QString());
    // Once Blocking is inside its handler the shared thread is occupied, so the Queued event sent
    // next can only wait behind it.
    entered.get_future().wait();
    roles.Send(QStringLiteral("Queued"), QString());
    other.Send(QStringLiteral("Marker"), QString());

    // Stopping has to come before the release, or the queued event could run first. No handler of
    // this container is running, so the call has none to wait for; stopping the other container
    // here would wait for Blocking, which itself waits for the release.
    roles.StopEvents();
    release.set_value();

    markerRan.get_future().wait();  // the thread's tasks run in order: the queued one had its turn
    EXPECT_FALSE(queuedRan);
}

}  // namespace
