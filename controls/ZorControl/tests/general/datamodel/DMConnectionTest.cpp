/*
 * Drives the chain from a connection through data sets and data sources down to links, with a fake
 * role in place of a real data provider. Opening a data set sends a command to the role, the role
 * asks for the request and its id, and a reply carrying that id fills the matching data set, while
 * id 0 reaches all data sets on the connection. The data set combines the reply into its tree and
 * notifies its sources, which pass the notice to their links. Notices run on the role's thread, so
 * shared counters are atomic and destructors wait for a notice in progress.
 */
#include "ZorControl/general/datamodel/DMStructure.h"
#include "ZorControl/general/datamodel/detail/DMDataSource.h"

#include "FakeRole.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

using namespace ZorControl;
using namespace dmtest;

namespace {

class DMConnectionTest : public ::testing::Test {
protected:
    // The create method has to be in place before the connection type is set, since choosing the
    // type is what makes the connection ask for a role. Each role made is also kept in roles, so a
    // test can inspect it even after the connection has let go of it.
    DMConnectionTest()
    {
        TDMConnection::RegisterClass(CFakeKey, THolder::StaticClass());
        SetCreateMethod(ctFake, [this] {
            auto role = std::make_shared<TFakeRole>();
            roles.push_back(role);
            return role;
        });
        connection->SetConnectionType(ctFake);
        connection->SetProperty(std::make_unique<TFakeProperty>(CFakeKey));
    }
    // The create method captures this fixture, so it is taken out before the fixture is gone; a
    // later call would otherwise use a dangling pointer.
    ~DMConnectionTest() override { SetCreateMethod(ctFake, nullptr); }

    // Gives the newest role. The vector must not be empty, which the constructor ensures by
    // setting a type that has a create method.
    TFakeRole& role() { return *roles.back(); }

    std::unique_ptr<TDMDataSet> dataSetOnConnection()
    {
        auto dataSet = std::make_unique<TDMDataSet>();
        dataSet->SetDMConnection(connection.get());
        return dataSet;
    }

    static QString titleOf(TDMDataSet& dataSet)
    {
        auto* root = dm_cast<THolder>(dataSet.BeginRead());
        const QString title = root ? root->Title : QStringLiteral("<none>");
        dataSet.EndRead();
        return title;
    }

    static QStringList namesOf(TDMDataSet& dataSet)
    {
        QStringList names;
        // The item cast is unchecked: it relies on the Items list of a THolder holding TQuote
        // records. Without a root the loop is skipped and the list of names stays empty.
        if (auto* root = dm_cast<THolder>(dataSet.BeginRead()))
            for (int i = 0; i < root->Items->GetCount(); ++i)
                names.append(static_cast<TQuote*>(root->Items->GetItem(i))->Name);
        dataSet.EndRead();
        return names;
    }

    std::vector<std::shared_ptr<TFakeRole>> roles;
    std::unique_ptr<TDMConnection> connection = std::make_unique<TDMConnection>();
};

TEST_F(DMConnectionTest, TheConnectionAnswersTheRecordClassOfItsKey)
{
    EXPECT_EQ(connection->GetItemClass(), &THolder::StaticClass());
    EXPECT_EQ(connection->GetConnectionType(), ctFake);
}

TEST_F(DMConnectionTest, TwoDataSetsEachReceiveOnlyTheirReplies)
{
    auto first = dataSetOnConnection();
    auto second = dataSetOnConnection();
    std::vector<std::pair<QObject*, qint32>> filled;
    // The handler gets the request itself and not a copy, so what it writes to Parameter shows in
    // the request that the role receives below.
    const auto recordFill = [&](QObject* sender, void* request, QObject*, qint32& id, bool&) {
        filled.emplace_back(sender, id);
        static_cast<TFakeRequest*>(request)->Parameter = QStringLiteral("written");
    };
    first->SetOnDataFilled(recordFill);
    second->SetOnDataFilled(recordFill);

    first->Open();
    ASSERT_EQ(role().Commands().size(), 1u);
    // The command carries the address of the data set as its flag, and the role hands that address
    // back when it asks for the request.
    EXPECT_EQ(role().Commands()[0].Flag, first.get());
    EXPECT_FALSE(role().Commands()[0].Cancel);

    const auto [firstId, request] = role().Request(first.get());
    EXPECT_GT(firstId, 0);
    EXPECT_EQ(request.Parameter, QStringLiteral("written"));
    EXPECT_EQ(first->GetRequestID(), firstId);
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled[0], std::make_pair(static_cast<QObject*>(first.get()), firstId));

    role().Reply({QStringLiteral("first"), {"a"}}, firstId);
    EXPECT_EQ(titleOf(*first), QStringLiteral("first"));
    // The second data set is on the same connection but has not asked for anything, so a reply
    // with the first one's id passes it by.
    EXPECT_EQ(titleOf(*second), QStringLiteral("<none>"));

    second->Open();
    const qint32 secondId = role().Request(second.get()).first;
    EXPECT_NE(secondId, firstId);
    role().Reply({QStringLiteral("second"), {"b"}}, secondId);
    EXPECT_EQ(titleOf(*first), QStringLiteral("first"));
    EXPECT_EQ(titleOf(*second), QStringLiteral("second"));

    // Id 0 addresses no single request: both data sets take this reply, although each has an id of
    // its own.
    role().Reply({QStringLiteral("both"), {"c", "d"}}, 0);
    EXPECT_EQ(namesOf(*first), (QStringList{"c", "d"}));
    EXPECT_EQ(namesOf(*second), (QStringList{"c", "d"}));

    // No data set has this id, so the reply is dropped and the title from the reply before it
    // stays.
    role().Reply({QStringLiteral("nobody"), {}}, secondId + 1000);
    EXPECT_EQ(titleOf(*second), QStringLiteral("both"));
}

TEST_F(DMConnectionTest, ARequestForADataSetNotOnTheConnectionGetsIdZero)
{
    TDMDataSet stranger;
    bool called = false;
    stranger.SetOnDataFilled([&](QObject*, void*, QObject*, qint32&, bool&) { called = true; });
    // The connection looks for the flag among its own data sets. One that was never attached gets
    // id 0 and its fill handler is not run.
    EXPECT_EQ(role().Request(&stranger).first, 0);
    EXPECT_FALSE(called);
}

TEST_F(DMConnectionTest, DiscardingAReplyKeepsTheTreeButStillNotifies)
{
    auto dataSet = dataSetOnConnection();
    TDMDataSource source;
    source.SetDMDataSet(dataSet.get());
    TDMDataSourceLink link;
    link.SetDMDataSource(&source);
    std::atomic<int> sourceNotices = 0;
    std::atomic<int> linkNotices = 0;
    source.SetOnDataChanged([&](QObject* sender) {
        EXPECT_EQ(sender, &source);
        ++sourceNotices;
    });
    link.SetOnDataChanged([&](QObject*) { ++linkNotices; });

    role().Reply({QStringLiteral("kept"), {"a"}}, 0);
    // The count so far serves as the base, since the number of notices up to the first reply is
    // only known to be at least one. The discarded reply must then add exactly one.
    const int afterFirst = linkNotices;
    EXPECT_GE(afterFirst, 1);
    dataSet->SetOnBeforeCombine([](QObject*, const TDMDataItem* incoming, TCombineType& type, bool&) {
        EXPECT_EQ(static_cast<const THolder*>(incoming)->Title, QStringLiteral("dropped"));
        // The type is passed by reference, and ctDiscard makes the data set throw the incoming
        // tree away. The notice still follows, so a listener cannot take a notice as proof that
        // the data differs.
        type = ctDiscard;
    });
    role().Reply({QStringLiteral("dropped"), {"b"}}, 0);
    EXPECT_EQ(titleOf(*dataSet), QStringLiteral("kept"));
    EXPECT_EQ(linkNotices, afterFirst + 1);
    EXPECT_EQ(sourceNotices, linkNotices);
}

TEST_F(DMConnectionTest, ADataSourceWithoutAHandlerStillForwardsToItsLinks)
{
    auto dataSet = dataSetOnConnection();
    TDMDataSource source;
    source.SetDMDataSet(dataSet.get());
    TDMDataSourceLink first;
    TDMDataSourceLink second;
    first.SetDMDataSource(&source);
    second.SetDMDataSource(&source);
    std::atomic<int> notices = 0;
    first.SetOnDataChanged([&](QObject*) { ++notices; });
    second.SetOnDataChanged([&](QObject*) { ++notices; });
    role().Reply({QStringLiteral("x"), {}}, 0);
    EXPECT_GE(notices, 2);
    // The reply had an empty list of items, yet it counts as data: having data depends on a root,
    // not on the number of items.
    EXPECT_TRUE(first.GetHasData());
}

TEST_F(DMConnectionTest, HandlersMayFillOrReplaceTheResultRecord)
{
    auto dataSet = dataSetOnConnection();
    dataSet->SetOnBeforeFillData([](QObject*, void* data, void*, std::unique_ptr<TDMDataItem>& result, bool& done) {
        static_cast<THolder*>(result.get())->Title = static_cast<TFakeReply*>(data)->Title + QStringLiteral(" own");
        // Setting done tells the data set that the record is filled, so the standard filling is
        // skipped and the item "ignored" never reaches the list.
        done = true;
    });
    dataSet->SetOnAfterFillData([](QObject*, std::unique_ptr<TDMDataItem>& result) {
        auto replacement = TDMDataItem::New<THolder>();
        // The old title has to be read before the assignment below, which destroys the old record.
        // The title grows from "reply" to "reply own" in the first handler and to "reply own
        // replaced" here.
        replacement->Title = static_cast<THolder*>(result.get())->Title + QStringLiteral(" replaced");
        result = std::move(replacement);
    });
    role().Reply({QStringLiteral("reply"), {"ignored"}}, 0);
    EXPECT_EQ(titleOf(*dataSet), QStringLiteral("reply own replaced"));
    EXPECT_TRUE(namesOf(*dataSet).isEmpty());
}

TEST_F(DMConnectionTest, AReplyThatDoesNotFitLeavesTheDataSetUnchanged)
{
    auto dataSet = dataSetOnConnection();
    role().Reply({QStringLiteral("good"), {"a"}}, 0);
    DebugLines debug;
    // The last member, false, marks a reply that does not fit. It costs one debug line and leaves
    // the earlier tree in place instead of emptying it.
    role().Reply({QStringLiteral("bad"), {"b"}, false}, 0);
    EXPECT_EQ(titleOf(*dataSet), QStringLiteral("good"));
    EXPECT_EQ(debug.lines(), QStringList{QString::fromUtf8(CUnCompatibleType)});
}

TEST_F(DMConnectionTest, TheDataSetKeepsItsListSorted)
{
    auto dataSet = dataSetOnConnection();
    // The path names the list inside the root and Sort names the field of its items. Both are set
    // before any data is there, and the order is applied when the reply arrives: b, c, a becomes
    // c, b, a. A later Sort reorders the present items at once.
    dataSet->SetSortPath(QStringLiteral("Items"));
    dataSet->Sort(QStringLiteral("Name"), stDown);
    role().Reply({QString(), {"b", "c", "a"}}, 0);
    EXPECT_EQ(namesOf(*dataSet), (QStringList{"c", "b", "a"}));
    dataSet->Sort(QStringLiteral("Name"), stUp);
    EXPECT_EQ(namesOf(*dataSet), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(dataSet->GetSortField(), QStringLiteral("Name"));
    EXPECT_EQ(dataSet->GetSortType(), stUp);
}

TEST_F(DMConnectionTest, ASortPathThatLeadsToNoListIsReported)
{
    auto dataSet = dataSetOnConnection();
    role().Reply({QStringLiteral("t"), {"b", "a"}}, 0);
    DebugLines debug;
    // Title is a text and no list, so there is nothing to sort and the items keep the order b, a.
    dataSet->SetSortPath(QStringLiteral("Title"));
    dataSet->Sort(QStringLiteral("Name"), stUp);
    EXPECT_EQ(namesOf(*dataSet), (QStringList{"b", "a"}));
    EXPECT_TRUE(debug.lines().contains(QStringLiteral("(Title)无效的字段")));
}

TEST_F(DMConnectionTest, OpeningTwiceSendsOneRequest)
{
    auto dataSet = dataSetOnConnection();
    // Only a change of state sends a command: the second SetActive(true) and the Close after
    // SetActive(false) send nothing, which leaves one open and one cancel.
    dataSet->SetActive(true);
    dataSet->SetActive(true);
    dataSet->SetActive(false);
    dataSet->Close();
    const auto commands = role().Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_FALSE(commands[0].Cancel);
    EXPECT_TRUE(commands[1].Cancel);
}

TEST_F(DMConnectionTest, OnlyDestructionOrTheLossOfItsConnectionEndsAnActiveDataSet)
{
    QObject owner;
    auto* dataSet = new TDMDataSet(&owner);
    dataSet->SetDMConnection(connection.get());
    dataSet->Open();
    // Components joining and leaving the owner do not close it.
    delete new QObject(&owner);
    auto* watched = new TDMDataSource(&owner);
    watched->SetDMDataSet(dataSet);
    delete watched;
    EXPECT_TRUE(dataSet->GetActive());
    EXPECT_EQ(role().Commands().size(), 1u);

    // Deleting the child also takes it out of owner, so owner does not delete it again. An active
    // data set cancels its request on the way out, hence the second command.
    delete dataSet;
    ASSERT_EQ(role().Commands().size(), 2u);
    EXPECT_TRUE(role().Commands()[1].Cancel);
}

// The handler pauses inside the reply so that the main thread reaches the
// destructor meanwhile; a destructor that did not wait would end first.
TEST_F(DMConnectionTest, ADataSetDestroyedDuringAReplyWaitsForTheReplyToEnd)
{
    auto dataSet = dataSetOnConnection();
    std::promise<void> entered;
    std::atomic<bool> destroyed = false;
    // Starts as true, so that only a handler that ran to its end can make the check pass.
    bool destroyedDuringReply = true;
    dataSet->SetOnBeforeCombine([&](QObject*, const TDMDataItem*, TCombineType&, bool&) {
        // A promise can be set just once, so this handler relies on a single reply passing through
        // it.
        entered.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        destroyedDuringReply = destroyed.load();
    });
    auto reply = std::async(std::launch::async, [&] { role().Reply({QStringLiteral("late"), {"a"}}, 0); });
    entered.get_future().wait();
    dataSet.reset();
    destroyed = true;
    // Waiting for the reply comes before reading destroyedDuringReply, a plain bool written on
    // another thread.
    reply.get();
    EXPECT_FALSE(destroyedDuringReply);
    EXPECT_EQ(connection->GetReceiverCount(), 0);
}

// The same for what hangs below a dataset: a link or a data source destroyed
// while a notice passes through it waits until the notice is done with it.
TEST_F(DMConnectionTest, ALinkOrDataSourceDestroyedDuringANoticeWaitsForIt)
{
    for (const bool destroySource : {false, true}) {
        SCOPED_TRACE(destroySource ? "data source" : "link");
        auto dataSet = dataSetOnConnection();
        auto source = std::make_unique<TDMDataSource>();
        source->SetDMDataSet(dataSet.get());
        auto link = std::make_unique<TDMDataSourceLink>();
        link->SetDMDataSource(source.get());
        std::promise<void> entered;
        std::atomic<bool> destroyed = false;
        bool destroyedDuringNotice = true;
        std::atomic<bool> first = true;
        link->SetOnDataChanged([&](QObject*) {
            // More than one notice may arrive, and setting the promise twice would throw, so later
            // notices return at once.
            if (!first.exchange(false))
                return;
            entered.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            destroyedDuringNotice = destroyed.load();
        });
        auto reply = std::async(std::launch::async, [&] { role().Reply({QStringLiteral("x"), {"a"}}, 0); });
        entered.get_future().wait();
        if (destroySource)
            source.reset();
        else
            link.reset();
        destroyed = true;
        reply.get();
        EXPECT_FALSE(destroyedDuringNotice);
    }
}

TEST_F(DMConnectionTest, ADataSetWhoseConnectionGoesAwayIsNoLongerActive)
{
    auto dataSet = dataSetOnConnection();
    dataSet->Open();
    // A reference of its own keeps the role alive for the checks after the connection has gone.
    const auto oldRole = roles.back();
    connection.reset();
    EXPECT_EQ(dataSet->GetDMConnection(), nullptr);
    EXPECT_FALSE(dataSet->GetActive());
    // Closing and destroying the data set now have no connection to send through, so the role
    // still counts just the command from Open. Its receive callback is cleared too, so a late
    // reply cannot call into the destroyed connection.
    dataSet->Close();
    dataSet.reset();
    EXPECT_EQ(oldRole->Commands().size(), 1u);
    EXPECT_FALSE(oldRole->GetOnDataReceived());
}

TEST_F(DMConnectionTest, AConnectionTypeWithoutARoleReportsAndSendsNothing)
{
    DebugLines debug;
    TDMConnection bare;
    bare.SetConnectionType(ctMissing);
    // Without a role there is nothing to send to: the call leaves a debug line and does not throw,
    // so two lines are expected, in this order.
    bare.SendCommand(nullptr, false);
    EXPECT_EQ(debug.lines(), (QStringList{QString::fromUtf8(CUnImplementation), QString::fromUtf8(CUnInit)}));
}

TEST_F(DMConnectionTest, AComponentIsNeverItsOwnReceiver)
{
    auto dataSet = dataSetOnConnection();
    DebugLines debug;
    dataSet->InsertNotifyComponent(dataSet.get());
    // The data set already receives from this connection, so taking the connection as a receiver
    // would close a circle. Both attempts are refused with a debug line each.
    dataSet->InsertNotifyComponent(connection.get());
    EXPECT_EQ(dataSet->GetReceiverCount(), 0);
    EXPECT_EQ(debug.lines().size(), 2);
    EXPECT_EQ(connection->GetReceiverCount(), 1);
    dataSet.reset();
    EXPECT_EQ(connection->GetReceiverCount(), 0);
}

TEST(DMDataSetTest, ARootOfAnotherClassIsReplacedAndAnnouncedOnce)
{
    TDMDataSet dataSet;
    TDMDataSource source;
    source.SetDMDataSet(&dataSet);
    int notices = 0;
    source.SetOnDataChanged([&](QObject*) { ++notices; });
    // Without a root BeginWrite gives null, so callers have to check it. The bracket is still
    // closed, and with nothing to announce it sends no notice.
    EXPECT_EQ(dataSet.BeginWrite(), nullptr);
    dataSet.EndWrite();
    EXPECT_EQ(notices, 0);

    dataSet.SetDMDataItemClass(THolder::StaticClass());
    EXPECT_EQ(notices, 1);
    TDMDataBase* root = dataSet.BeginRead();
    dataSet.EndRead();
    // The class is already that of the root, so the root object stays, as its unchanged address
    // shows, and no notice goes out.
    dataSet.SetDMDataItemClass(THolder::StaticClass());
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(dataSet.BeginRead(), root);
    dataSet.EndRead();

    // A closing write bracket always notifies.
    dataSet.BeginWrite();
    dataSet.EndWrite();
    EXPECT_EQ(notices, 2);

    dataSet.SetDMDataItemClass(TQuote::StaticClass());
    EXPECT_EQ(notices, 3);
    EXPECT_EQ(dataSet.BeginRead()->ClassName(), QStringLiteral("TQuote"));
    dataSet.EndRead();
}

TEST(DMDataSetTest, TheWriteGuardHandsOnTheErrorOfItsClosingNoticeAndUnlocks)
{
    TDMDataSet dataSet;
    dataSet.SetDMDataItemClass(THolder::StaticClass());
    TDMDataSource source;
    source.SetDMDataSet(&dataSet);
    source.SetOnDataChanged([](QObject*) { throw std::runtime_error("notice failed"); });

    // The closing notice is sent from the guard's destructor, so that destructor has to be allowed
    // to throw; under the default noexcept the program would terminate here.
    EXPECT_THROW({ const TDMWriteLock write(dataSet); }, std::runtime_error);
    // Left by an error of its own, the guard drops the notice's and unlocks too.
    EXPECT_THROW(
        {
            const TDMWriteLock write(dataSet);
            throw std::logic_error("body failed");
        },
        std::logic_error);

    // Reads from another thread, because a write lock left held by this one would block it there.
    EXPECT_TRUE(std::async(std::launch::async, [&] { return TDMReadLock(&dataSet).Root() != nullptr; }).get());
}

TEST(DMClassRegistryTest, AKeyKeepsItsFirstClass)
{
    InitDMStructure();
    const QString key = QString::fromLatin1(CCampRecordKey);
    DebugLines debug;
    TDMConnection::RegisterClass(key, TCampRecord::StaticClass());
    EXPECT_TRUE(debug.lines().isEmpty());
    // A second class for the same key is refused with a debug line, and the lookup below still
    // gives the first one.
    TDMConnection::RegisterClass(key, TCampRecordData::StaticClass());
    EXPECT_EQ(debug.lines(), QStringList{QStringLiteral("(L1_Dist_TradeTrend.xml.67049)重复注册对象")});
    EXPECT_EQ(TDMConnection::GetRegisterClass(key), &TCampRecord::StaticClass());
    EXPECT_EQ(TDMConnection::GetRegisterClass(QStringLiteral("unknown")), nullptr);
}

TEST(DMRequestIdsTest, IdsStartAtTwoAndWrapToOne)
{
    TRequestIds fresh;
    // The counter starts at 1 and is raised before use. The highest id is 1073741822, after which
    // it wraps to 1 and not to 0, because a reply with id 0 goes to every data set on the
    // connection.
    EXPECT_EQ(fresh.Next(), 2);
    EXPECT_EQ(fresh.Next(), 3);
    // The counter after 1073741821 ids have been issued.
    TRequestIds late(1073741822);
    EXPECT_EQ(late.Next(), 1);
    EXPECT_EQ(late.Next(), 2);
    TRequestIds last(1073741821);
    EXPECT_EQ(last.Next(), 1073741822);
    EXPECT_EQ(last.Next(), 1);
}

TEST(DMCampRecordTest, TheShippedFamilyNestsItsLists)
{
    auto record = TDMDataItem::New<TCampRecord>();
    // CreateItem makes a record of the list's item class but does not insert it. Ownership passes
    // to the list with Add below, so the field is set through data before that.
    auto data = record->CampRecordDatas->CreateItem();
    EXPECT_EQ(data->ClassName(), QStringLiteral("TCampRecordData"));
    data->SetFieldValueByName(QStringLiteral("TriggerPrice"), QStringLiteral("12.5"));
    record->CampRecordDatas->Add(std::move(data));
    TFieldEncode path;
    // The path is read from the left: the list field, its item 0, then the field of that item.
    path.SetDelimitedText(QStringLiteral("CampRecordDatas[0].TriggerPrice"));
    TCommonData value;
    record->GetFieldValue(&path, value);
    EXPECT_EQ(value.AsString(), QStringLiteral("12.5"));
    EXPECT_EQ(TCampRecordData::StaticClass().Props().size(), 14u);
}

// A control that counts the change events it is posted, on its own thread.
class Control : public QObject {
public:
    // Qt delivers posted events on the thread the receiver lives on, so the two lists are filled
    // and read on one thread and need no lock. Other events go on to QObject.
    bool event(QEvent* event) override
    {
        if (event->type() != TDMDataChangedEvent::eventType())
            return QObject::event(event);
        counts.append(static_cast<TDMDataChangedEvent*>(event)->Count());
        threads.append(QThread::currentThread());
        return true;
    }
    QList<int> counts;
    QList<QThread*> threads;
};

TEST_F(DMConnectionTest, ALinkNoticeOnTheRolesThreadReachesTheControlOnItsOwn)
{
    auto dataSet = dataSetOnConnection();
    TDMDataSource source;
    source.SetDMDataSet(dataSet.get());
    TDMDataSourceLink link;
    link.SetDMDataSource(&source);
    link.SetFieldPath(QStringLiteral("Items"));
    Control control;
    const QPointer<QObject> target(&control);
    std::atomic<bool> onMainThread = false;
    link.SetOnDataChanged([&](QObject*) {
        onMainThread = QThread::currentThread() == control.thread();
        int count = 0;
        // The list belongs to the data set's tree, so it is used only between BeginRead and
        // EndRead, and just its count is carried out. If the root or the path gives no list, the
        // count stays 0.
        if (TDMDataSet* notifying = link.GetDMDataSet()) {
            TCommonData value;
            if (auto* root = dm_cast<TDMDataItem>(notifying->BeginRead()))
                root->GetFieldValue(&link.GetFieldPathEncode(), value);
            // The kind is tested first because AsObject on a value such as a number would write a
            // cast error.
            if (auto* list = dm_cast<TDMData>(value.Kind() == vtClass ? value.AsObject() : nullptr))
                count = list->GetCount();
            notifying->EndRead();
        }
        PostDataChanged(target, count);
    });
    role().Reply({QString(), {"a", "b", "c"}}, 0);
    EXPECT_FALSE(onMainThread);
    // The posted event waits in this thread's queue until processEvents runs it. The loop looks
    // for a count of 3 among possibly several events and gives up after ten seconds, so a lost
    // event fails the test instead of hanging it.
    const QDeadlineTimer deadline(10000);
    while (!control.counts.contains(3) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(control.counts.contains(3));
    EXPECT_EQ(control.threads.count(control.thread()), control.threads.size());
}

}  // namespace
