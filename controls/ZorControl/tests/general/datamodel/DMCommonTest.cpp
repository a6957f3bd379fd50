/*
 * Checks the error writer and the two helpers that tie object lifetimes together. A notification
 * watcher reports the deletion of the components added to it, and a callback server calls its
 * clients in the order they joined. Server and client may die in either order, because each side
 * drops its link to the other.
 */
#include "ZorControl/general/datamodel/detail/DMCommon.h"

#include "TestRecords.h"

#include <gtest/gtest.h>

using namespace ZorControl;

namespace {

TEST(DMCommonTest, WriteErrorFillsTheTextAndWritesOneLine)
{
    dmtest::DebugLines debug;
    DMCommon::WriteError("(%s[%d])数组索引溢出", {QStringLiteral("TDMData"), 4});
    DMCommon::WriteError("(%s)missing argument");
    EXPECT_EQ(debug.lines(), (QStringList{QStringLiteral("(TDMData[4])数组索引溢出"),
                                          QStringLiteral("(%s)missing argument")}));
}

TEST(DMCommonTest, FreeNotificationTellsOfWatchedComponentsOnly)
{
    TFreeNotification watcher;
    QList<QObject*> freed;
    watcher.OnFreeNotification = [&](QObject* component) { freed.append(component); };
    auto* watched = new QObject;
    auto* dropped = new QObject;
    watcher.Add(watched);
    watcher.Add(dropped);
    watcher.Remove(dropped);
    // Kept for comparing addresses after the delete; it is not dereferenced.
    QObject* const watchedAddress = watched;
    delete watched;
    delete dropped;
    EXPECT_EQ(freed, QList<QObject*>{watchedAddress});
}

TEST(DMCommonTest, CallBackServerCallsItsClientsInOrder)
{
    TCallBackServer server;
    QList<int> calls;
    TCallBackClient first;
    TCallBackClient second;
    first.OnCallBack = [&](int type) { calls.append(10 + type); };
    second.OnCallBack = [&](int type) { calls.append(20 + type); };
    first.SetServer(&server);
    second.SetServer(&server);
    // Adding a client again gives its existing place, 0, and no second entry: the calls below hold
    // 11 once.
    EXPECT_EQ(server.Add(&first), 0);
    server.DoCallBack(1);
    EXPECT_EQ(calls, (QList<int>{11, 21}));
    {
        // The client leaves the server in its destructor, so the count is back at 2 after this
        // block.
        TCallBackClient gone;
        gone.SetServer(&server);
    }
    EXPECT_EQ(server.GetCount(), 2);
}

TEST(DMCommonTest, AClientForgetsAServerThatIsDestroyed)
{
    TCallBackClient client;
    {
        TCallBackServer server;
        client.SetServer(&server);
    }
    EXPECT_EQ(client.GetServer(), nullptr);
    // Detaching after the server's end must not reach for the destroyed server.
    client.SetServer(nullptr);
}

}  // namespace
