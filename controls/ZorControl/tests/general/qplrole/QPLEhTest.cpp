/*
 * Drives a data role by hand through its whole cycle: a property configures it from template and
 * mapping files, SendCommand queues a request, Ask builds the message for a queued number, and
 * DoEndDataUpdate takes the reply. The first fixture watches the role's events and queue directly;
 * the second puts a real connection and dataset on the same role, so that replies end up in
 * records. The last tests call FillRecord alone with mappings built in code. Refused input shows
 * up as debug lines, which is why nearly every test compares them.
 */
#include "ZorControl/general/qplrole/QPLEh.h"

#include "ZorControl/general/datamodel/DMDataSet.h"
#include "ZorControl/general/datamodel/detail/DMConst.h"
#include "ZorControl/general/qplrole/detail/ReplyFill.h"

#include "../datamodel/TestRecords.h"
#include "RoleFiles.h"
#include "TestRole.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ZorControl;
using namespace qplroletest;
using dmtest::THolder;
using dmtest::TQuote;

namespace {

const QString CTemplates = QStringLiteral("Templates.xml");

// The id selects the template within the file. The service name is fixed, since most tests only
// vary the id.
std::unique_ptr<TQPLAsynDataDownRoleProperty> property(qint32 id, const QString& file = CTemplates)
{
    return std::make_unique<TQPLAsynDataDownRoleProperty>(id, QStringLiteral("TEST_DIST"), file);
}

// Counts the property objects destroyed.
class TCountedProperty : public TQPLAsynDataDownRoleProperty {
public:
    using TQPLAsynDataDownRoleProperty::TQPLAsynDataDownRoleProperty;
    ~TCountedProperty() override { ++Destroyed; }
    // Shared by all objects and kept between tests, so a test that reads it sets it to zero first.
    static inline int Destroyed = 0;
};

// Derives from the base property only, so the role can't accept it as its own kind of
// configuration.
class TOtherProperty : public TDMConnectionProperty {};

// An empty count leaves the field out of the entry altogether, which differs from sending 0. Price
// is the same for each entry, while volume is 64 bits wide.
qpl::TDFieldSet quoteEntry(const QString& name, std::optional<std::uint32_t> count, std::uint64_t volume)
{
    qpl::TDFieldSet entry;
    if (count)
        entry.AddUInt32(QStringLiteral("Count"), *count);
    entry.AddAscii(QStringLiteral("Name"), name);
    entry.AddDecimal(QStringLiteral("Price"), 10.5);
    entry.AddUInt64(QStringLiteral("Volume"), volume);
    return entry;
}

// Builds a reply that passes the error check, ErrCode being 0. Tests that need a broken one add a
// field again under the same name or build the message by hand.
qpl::TDMessage reply(std::uint32_t commandID, const QString& title, std::vector<qpl::TDFieldSet> quotes)
{
    qpl::TDMessage msg;
    msg.AddUInt32(QStringLiteral("ErrCode"), 0);
    msg.AddUInt32(QStringLiteral("CommandID"), commandID);
    msg.AddAscii(QStringLiteral("Title"), title);
    msg.AddSequence(QStringLiteral("Quotes"), qpl::TDSequence(std::move(quotes)));
    return msg;
}

class QPLEhTest : public ::testing::Test {
protected:
    QPLEhTest()
    {
        // Both files must exist before a role is configured, because SetProperty reads them. The
        // class is registered under file name and template id joined by a dot, the key by which
        // template 100 finds THolder as its record class.
        files.WriteTemplate(CTemplates, CTestTemplates);
        files.WriteMapping(testMapping(CTemplates));
        TDMConnection::RegisterClass(QStringLiteral("Templates.xml.100"), THolder::StaticClass());
    }

    // Configures the fixture's role for tests that don't care about the record class, which is
    // dropped here.
    TTestRole& configured(qint32 id = 100)
    {
        const TDMClass* itemClass = nullptr;
        role->SetProperty(property(id), itemClass);
        return *role;
    }

    // Members are destroyed in reverse order, so the role goes first and the debug capture last;
    // lines written while the role is torn down still have a receiver.
    dmtest::DebugLines debug;
    RoleFiles files;
    std::shared_ptr<TTestRole> role = std::make_shared<TTestRole>();
};

TEST_F(QPLEhTest, APropertyOfAnotherClassConfiguresNothing)
{
    // Starts out set, so the check below proves that a refused property clears the class and
    // doesn't merely leave it alone.
    const TDMClass* itemClass = &THolder::StaticClass();
    role->SetProperty(std::make_unique<TOtherProperty>(), itemClass);
    EXPECT_EQ(itemClass, nullptr);
    EXPECT_EQ(debug.lines(), QStringList{QString::fromUtf8(CUnknownType)});
    EXPECT_TRUE(role->GetAppMessageTypeName().isEmpty());

    // A role that was never configured queues nothing, and says so in the debug output instead of
    // failing.
    QObject dataSet;
    role->SendCommand(&dataSet, false);
    EXPECT_TRUE(role->GetSendDatas().empty());
    EXPECT_EQ(debug.lines().last(), QString::fromUtf8(CUnInit));
}

TEST_F(QPLEhTest, TheTemplateConfiguresTheRole)
{
    const TDMClass* itemClass = nullptr;
    role->SetProperty(property(100), itemClass);
    EXPECT_EQ(itemClass, &THolder::StaticClass());
    EXPECT_EQ(role->GetAPPMessageID(), 100);
    EXPECT_EQ(role->GetAPPMessageType(), QStringLiteral("MessageType"));
    EXPECT_EQ(role->GetAppMessageTypeName(), QStringLiteral("REQ_TEST"));
    EXPECT_EQ(role->GetSVCNameValue(), QStringLiteral("TEST_DIST"));
    EXPECT_EQ(role->GetXMLModelFileName(), CTemplates);
    EXPECT_TRUE(role->GetComponentName().startsWith(QStringLiteral("REQ_TEST.")));
}

// The counter is the process's: a role configured later gets the next number,
// whatever its template.
TEST_F(QPLEhTest, EachConfiguredRoleGetsTheNextComponentNumber)
{
    const QString first = configured(100).GetComponentName();
    auto next = std::make_shared<TTestRole>();
    const TDMClass* itemClass = nullptr;
    next->SetProperty(property(200), itemClass);
    // The number is what follows the last dot. If the first role is "REQ_TEST.7", the one
    // configured next from template 200 must be "SUB_TEST.8". Only the difference is compared, as
    // the start depends on the tests that ran earlier in the process.
    const int number = first.mid(first.lastIndexOf(u'.') + 1).toInt();
    EXPECT_GT(number, 0);
    EXPECT_EQ(next->GetComponentName(), QStringLiteral("SUB_TEST.%1").arg(number + 1));
}

TEST_F(QPLEhTest, RolesOfOneTemplateShareThePropertyReadOnce)
{
    TCountedProperty::Destroyed = 0;
    const TDMClass* itemClass = nullptr;
    role->SetProperty(std::make_unique<TCountedProperty>(100, QStringLiteral("ONE"), CTemplates), itemClass);
    // The first property object is still alive after the call, because it is the one kept for
    // later roles.
    EXPECT_EQ(TCountedProperty::Destroyed, 0);
    // With the files gone, the second role can only be configured from what the first one read.
    files.RemoveAll();

    auto second = std::make_shared<TTestRole>();
    second->SetProperty(std::make_unique<TCountedProperty>(100, QStringLiteral("TWO"), CTemplates), itemClass);
    // The object handed in second is destroyed, since the kept one serves in its place; the count
    // of 1 is that object.
    EXPECT_EQ(TCountedProperty::Destroyed, 1);
    EXPECT_EQ(itemClass, &THolder::StaticClass());
    EXPECT_EQ(second->GetAppMessageTypeName(), QStringLiteral("REQ_TEST"));
    // The service is the role's own, not the cached object's.
    EXPECT_EQ(second->GetSVCNameValue(), QStringLiteral("TWO"));
    EXPECT_TRUE(debug.lines().isEmpty()) << debug.lines().join(u'\n').toStdString();
}

TEST_F(QPLEhTest, ATemplateTheFileLacksLeavesTheRoleAsItWas)
{
    // Registered in lower case while the property says "Templates.xml": the class is found all the
    // same, so the lookup ignores case.
    TDMConnection::RegisterClass(QStringLiteral("templates.xml.999"), TQuote::StaticClass());
    configured(100);
    const TDMClass* itemClass = nullptr;
    role->SetProperty(property(999), itemClass);
    // The record class comes from the registration and not from the template, so it is delivered
    // even though the template is missing. Only the message settings keep their values from
    // template 100.
    EXPECT_EQ(itemClass, &TQuote::StaticClass());
    EXPECT_EQ(debug.lines().value(0), QStringLiteral("(Templates.xml-999)无效的XML模板"));
    EXPECT_EQ(role->GetAPPMessageID(), 100);
    EXPECT_EQ(role->GetAppMessageTypeName(), QStringLiteral("REQ_TEST"));
}

TEST_F(QPLEhTest, CommandsAreNumberedFromOneWhileTheQueueHoldsAny)
{
    configured();
    QObject first, second, third;
    std::vector<QObject*> filledFor;
    role->SetOnDataFilled([&](QObject* sender, void* filled, QObject* flag, qint32& id, bool&) {
        EXPECT_EQ(sender, nullptr);
        EXPECT_NE(filled, nullptr);
        filledFor.push_back(flag);
        // Runs after the push, so the first command built gets 41 and the second 42. What the
        // event writes here becomes the CommandID of the request.
        id = 40 + qint32(filledFor.size());
    });
    role->SendCommand(&first, false);
    role->SendCommand(&second, false);
    ASSERT_EQ(role->GetSendDatas().size(), 2u);
    EXPECT_EQ(role->GetSendDatas()[1].Number, 2);
    EXPECT_EQ(role->GetSendDatas()[1].Flag, &second);

    // Asked out of order on purpose: a command is found by its number and not by its place in the
    // queue, and each one leaves the queue once built.
    const TTestRole::Request request = role->Ask(QStringLiteral("2"));
    EXPECT_FALSE(request.handled);
    EXPECT_EQ(request.msg.GetUInt32(QStringLiteral("CommandID")), 41u);
    role->Ask(QStringLiteral("1"));
    EXPECT_EQ(filledFor, (std::vector<QObject*>{&second, &first}));
    EXPECT_TRUE(role->GetSendDatas().empty());

    // The queue is empty again, so numbering restarts at 1 instead of going on with 3.
    role->SendCommand(&third, false);
    ASSERT_EQ(role->GetSendDatas().size(), 1u);
    EXPECT_EQ(role->GetSendDatas()[0].Number, 1);
}

TEST_F(QPLEhTest, ADroppedCommandIsAnsweredForTheLastDataSetAsked)
{
    configured();
    QObject first, second;
    std::vector<QObject*> filledFor;
    role->SetOnDataFilled([&](QObject*, void*, QObject* flag, qint32&, bool&) { filledFor.push_back(flag); });
    role->SendCommand(&first, false);
    role->Ask(QStringLiteral("1"));
    role->SendCommand(&second, false);
    // A close with a null dataset empties the queue, including the command of the second dataset,
    // which was never asked for.
    role->SendCommand(nullptr, true);
    EXPECT_TRUE(role->GetSendDatas().empty());
    // No command has number 2, so the event gets the dataset of the last command that was found.
    // That is the first one, as the second was dropped before its turn.
    role->Ask(QStringLiteral("2"));
    EXPECT_EQ(filledFor, (std::vector<QObject*>{&first, &first}));
}

// The filled event runs with the queue's lock held, which the thread may take
// again: a dataset that closes, or opens another, while its request is built.
TEST_F(QPLEhTest, TheFilledEventMayCloseOrQueueCommands)
{
    configured();
    QObject first, other;
    const struct {
        const char* what;
        std::function<void()> inFilled;
        // The numbers expected in the queue afterwards. A command queued from within the event
        // gets 1, which shows that the one being built has already left the queue.
        std::vector<qint32> left;
    } cases[] = {
        {"closing", [&] { role->SendCommand(&first, true); }, {}},
        {"queueing another", [&] { role->SendCommand(&other, false); }, {1}},
    };
    for (const auto& c : cases) {
        role->SendCommand(&first, false);
        role->SetOnDataFilled([&](QObject*, void*, QObject*, qint32&, bool&) { c.inFilled(); });
        role->Ask(QStringLiteral("1"));
        std::vector<qint32> left;
        for (const TSendData& command : role->GetSendDatas())
            left.push_back(command.Number);
        EXPECT_EQ(left, c.left) << c.what;
        // The handler refers to this round's case, so it is removed before the next one. Clear
        // then drops what the case left, so that Ask("1") meets the next round's own command.
        role->SetOnDataFilled(nullptr);
        role->Clear();
    }
}

TEST_F(QPLEhTest, ACommandNumberThatIsNoNumberIsHandledWithCommandIDZero)
{
    configured();
    bool called = false;
    role->SetOnDataFilled([&](QObject*, void*, QObject*, qint32&, bool&) { called = true; });
    // None of these reads as a whole number. The request counts as handled, the filled event is
    // not raised, and each text writes one debug line.
    for (const char* params : {"", "x", "1.5"}) {
        const TTestRole::Request request = role->Ask(QString::fromLatin1(params));
        EXPECT_TRUE(request.handled) << params;
        EXPECT_EQ(request.msg.GetUInt32(QStringLiteral("CommandID")), 0u) << params;
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(debug.lines(), QStringList(3, QString::fromUtf8(CUnknownError)));
}

TEST_F(QPLEhTest, AnErrorReplyOrOneWithoutCommandIDOnlyWritesADebugLine)
{
    configured();
    bool received = false;
    role->SetOnDataReceived([&](QObject*, void*, void*, qint32) { received = true; });
    // Carries a usable command id as well, to show that a nonzero ErrCode is enough to stop the
    // reply before the received event.
    qpl::TDMessage withText;
    withText.AddUInt32(QStringLiteral("ErrCode"), 404);
    withText.AddUtf8(QStringLiteral("ErrMsg"), QStringLiteral("not found"));
    withText.AddUInt32(QStringLiteral("CommandID"), 3);
    qpl::TDMessage withoutText;
    withoutText.AddUInt32(QStringLiteral("ErrCode"), 500);
    qpl::TDMessage withoutID;
    withoutID.AddUInt32(QStringLiteral("ErrCode"), 0);
    qpl::TDMessage idZero = reply(0, {}, {});
    // Has no ErrCode at all and still gets as far as the id check, so a missing code is not taken
    // for an error. The id itself must be a number: the text "3" is refused just like 0.
    qpl::TDMessage idAsText;
    idAsText.AddAscii(QStringLiteral("CommandID"), QStringLiteral("3"));
    const struct {
        qpl::TDMessage msg;
        const char* line;
    } cases[] = {
        {withText, "(REQ_TEST)TQPLAsynDataDownRoleEh.DoEndDataUpdate Error:not found"},
        {withoutText, "(REQ_TEST)TQPLAsynDataDownRoleEh.DoEndDataUpdate Error:No Message"},
        {withoutID, "(REQ_TEST)TQPLAsynDataDownRoleEh.DoEndDataUpdate Error:Invalid Command ID"},
        {idZero, "(REQ_TEST)TQPLAsynDataDownRoleEh.DoEndDataUpdate Error:Invalid Command ID"},
        {idAsText, "(REQ_TEST)TQPLAsynDataDownRoleEh.DoEndDataUpdate Error:Invalid Command ID"},
    };
    for (const auto& c : cases) {
        role->DoEndDataUpdate(nullptr, c.msg);
        EXPECT_EQ(debug.lines().last(), QString::fromUtf8(c.line));
    }
    EXPECT_EQ(debug.lines().size(), 5);
    EXPECT_FALSE(received);
}

TEST_F(QPLEhTest, AReplyGoesToTheReceivedEventWithItsCommandIDAndTheReplyFields)
{
    configured();
    std::vector<std::pair<qint32, int>> received;
    role->SetOnDataReceived([&](QObject*, void* data, void* param, qint32 id) {
        EXPECT_NE(data, nullptr);
        // The third argument is the mapping of the reply. Its count of 2 covers the top level
        // only, Title and Quotes; the fields of a quote are children and don't add to it.
        received.emplace_back(id, static_cast<const TFieldRelationShip*>(param)->GetCount());
    });
    role->DoEndDataUpdate(nullptr, reply(7, QStringLiteral("t"), {}));
    EXPECT_EQ(received, (std::vector<std::pair<qint32, int>>{{7, 2}}));
}

TEST_F(QPLEhTest, FillingNeedsARecordAndAReplyBeingReceived)
{
    configured();
    auto holder = TDMDataItem::New<THolder>();
    // A record alone is not enough: outside DoEndDataUpdate there is no reply to read from. The
    // null record gets the other message although no reply is present either, so the record is
    // checked first.
    EXPECT_FALSE(role->FillData(holder.get(), nullptr));
    EXPECT_FALSE(role->FillData(nullptr, nullptr));
    EXPECT_EQ(debug.lines(), QStringList({QString::fromUtf8(CUnInit), QString::fromUtf8(CUnCompatibleType)}));
}

// A dataset on a connection of the role: Open queues its command, the test
// builds its request and hands in the replies.
class QPLEhDataSetTest : public QPLEhTest {
protected:
    QPLEhDataSetTest()
    {
        // Set before the connection gets its type and property, so that the connection works with
        // the fixture's own role, the one the tests drive directly.
        SetCreateMethod(ctQPL, [this] { return role; });
        connection.SetConnectionType(ctQPL);
        connection.SetProperty(property(100));
        dataSet.SetDMConnection(&connection);
        dataSet.Open();
        // Open has queued command number 1. Building it lets the dataset supply its request id,
        // and a reply must carry that id to be filled in.
        requestID = qint32(role->Ask(QStringLiteral("1")).msg.GetUInt32(QStringLiteral("CommandID")));
    }
    // Parts the dataset from the connection while both still exist; the members are destroyed
    // after this body has run.
    ~QPLEhDataSetTest() override { dataSet.SetDMConnection(nullptr); }

    // Title and quote names as the dataset holds them.
    QStringList shown()
    {
        QStringList names;
        if (auto* root = dm_cast<THolder>(dataSet.BeginRead())) {
            names.append(root->Title);
            for (int i = 0; i < root->Items->GetCount(); ++i)
                names.append(static_cast<TQuote*>(root->Items->GetItem(i))->Name);
        }
        dataSet.EndRead();
        return names;
    }

    // Needs a THolder root and an index within its list, so tests compare shown() before they call
    // it. Index 0 is the first quote, without the title that shown() puts in front.
    TQuote& shownQuote(int index)
    {
        auto* root = dm_cast<THolder>(dataSet.BeginRead());
        dataSet.EndRead();
        return *static_cast<TQuote*>(root->Items->GetItem(index));
    }

    TDMConnection connection;
    TDMDataSet dataSet;
    qint32 requestID = 0;
};

TEST_F(QPLEhDataSetTest, EachEntryOfASequenceBecomesARecordOfTheMappedList)
{
    // An id of 0 would be refused as invalid, and the replies below would then test nothing.
    ASSERT_GT(requestID, 0);
    qpl::TDMessage msg = reply(std::uint32_t(requestID), QStringLiteral("Quotes"),
                               {quoteEntry("A", 1, 100), quoteEntry("B", 2, 5000000000ULL), quoteEntry("C", 3, 300)});
    // Never read: it has no mapping.
    msg.AddUInt32(QStringLiteral("Unmapped"), 5);
    role->DoEndDataUpdate(nullptr, msg);
    EXPECT_EQ(shown(), QStringList({"Quotes", "A", "B", "C"}));
    // Index 1 is quote B. Its volume of 5000000000 doesn't fit into 32 bits, so a narrower step
    // anywhere on the way would change it.
    EXPECT_EQ(shownQuote(1).Count, 2);
    EXPECT_EQ(shownQuote(1).Volume, 5000000000LL);
    EXPECT_EQ(shownQuote(2).Price, 10.5L);
    EXPECT_TRUE(debug.lines().isEmpty()) << debug.lines().join(u'\n').toStdString();
}

TEST_F(QPLEhDataSetTest, AnOptionalFieldAbsentFromTheReplyReadsAsItsKindsDefault)
{
    // Leaves out Count and Price, which the mapping marks as optional; Name and Volume are present
    // because they are required.
    qpl::TDFieldSet entry;
    entry.AddAscii(QStringLiteral("Name"), QStringLiteral("A"));
    entry.AddUInt64(QStringLiteral("Volume"), 1);
    role->DoEndDataUpdate(nullptr, reply(std::uint32_t(requestID), QStringLiteral("T"), {entry}));
    ASSERT_EQ(shown(), QStringList({"T", "A"}));
    EXPECT_EQ(shownQuote(0).Count, 0);
    EXPECT_EQ(shownQuote(0).Price, 0.0L);
}

TEST_F(QPLEhDataSetTest, AReplyForAnotherRequestFillsNothing)
{
    // One above the dataset's own id, so the reply is valid in itself but belongs to no request of
    // this dataset.
    role->DoEndDataUpdate(nullptr, reply(std::uint32_t(requestID + 1), QStringLiteral("T"), {}));
    // Either there is no root record yet or there is one with an empty title and no quotes; both
    // mean that nothing was filled.
    EXPECT_TRUE(shown().isEmpty() || shown() == QStringList{QString()});
}

// A reply that does not match the template is refused whole: the dataset
// keeps what the last matching reply filled.
TEST_F(QPLEhDataSetTest, AReplyThatDoesNotMatchTheTemplateLeavesTheDataSetUnchanged)
{
    const std::uint32_t id = std::uint32_t(requestID);
    // Sets the state that each refused reply below has to leave intact.
    role->DoEndDataUpdate(nullptr, reply(id, QStringLiteral("Good"), {quoteEntry("A", 1, 1)}));
    ASSERT_EQ(shown(), QStringList({"Good", "A"}));

    qpl::TDMessage noTitle;
    noTitle.AddUInt32(QStringLiteral("ErrCode"), 0);
    noTitle.AddUInt32(QStringLiteral("CommandID"), id);
    // Adding Title a second time replaces the text with a number, so the field is present but of
    // the wrong kind. The same is done below with Volume and Quotes.
    qpl::TDMessage titleAsNumber = reply(id, {}, {});
    titleAsNumber.AddUInt32(QStringLiteral("Title"), 5);
    // Sent behind the valid entry B. The fault is thus met only after one entry has been read, and
    // the dataset must still show A and not B.
    qpl::TDFieldSet noName;
    noName.AddUInt64(QStringLiteral("Volume"), 1);
    qpl::TDFieldSet volumeAsText = quoteEntry("C", 1, 1);
    volumeAsText.AddAscii(QStringLiteral("Volume"), QStringLiteral("many"));
    qpl::TDMessage quotesAsText = reply(id, QStringLiteral("Bad"), {});
    quotesAsText.AddAscii(QStringLiteral("Quotes"), QStringLiteral("none"));
    const struct {
        const char* what;
        qpl::TDMessage msg;
        const char* line;
    } cases[] = {
        {"a required text missing", noTitle, "(Title)无效的字段"},
        {"a text sent as a number", titleAsNumber, "(Title)无效的字段"},
        {"an entry without its required text", reply(id, QStringLiteral("Bad"), {quoteEntry("B", 1, 1), noName}),
         "(Name)无效的字段"},
        {"an integer sent as text", reply(id, QStringLiteral("Bad"), {volumeAsText}), "(Volume)无效的字段"},
        {"a sequence sent as text", quotesAsText, "(Quotes)无效的字段"},
    };
    for (const auto& c : cases) {
        role->DoEndDataUpdate(nullptr, c.msg);
        EXPECT_EQ(shown(), QStringList({"Good", "A"})) << c.what;
        // Reads the newest line; value() gives an empty string when there is none, so a missing
        // line fails the comparison instead of reading outside the list.
        EXPECT_EQ(debug.lines().value(debug.lines().size() - 1), QString::fromUtf8(c.line)) << c.what;
    }
}

TEST_F(QPLEhDataSetTest, ClosingTheDataSetDropsItsQueuedCommand)
{
    // The constructor's command was already taken by Ask, so the dataset is reopened to have one
    // waiting in the queue for the second Close to drop.
    dataSet.Close();
    dataSet.Open();
    ASSERT_EQ(role->GetSendDatas().size(), 1u);
    dataSet.Close();
    EXPECT_TRUE(role->GetSendDatas().empty());
}

TEST(ReplyFillTest, AnAbsentSequenceLeavesTheListAsItWas)
{
    dmtest::DebugLines debug;
    TFieldRelationShip fields;
    // The presence text is empty, so the field isn't optional. Still the fill succeeds without it:
    // unlike a scalar, a sequence may be missing, and its list is then neither emptied nor
    // refilled.
    auto quotes = std::make_unique<TField>(ftArray, "Quotes", "Items", QString());
    quotes->AddChild(std::make_unique<TField>(ftString, "Name", "Name", QString()));
    fields.Add(std::move(quotes));
    auto holder = TDMDataItem::New<THolder>();
    holder->Items->Add(dmtest::quote(1, QStringLiteral("kept")));
    ASSERT_TRUE(FillRecord(*holder, qpl::TDFieldSet(), fields));
    ASSERT_EQ(holder->Items->GetCount(), 1);
    EXPECT_EQ(static_cast<TQuote*>(holder->Items->GetItem(0))->Name, QStringLiteral("kept"));
    EXPECT_TRUE(debug.lines().isEmpty());
}

// A sequence mapped to a field that holds no list is passed over; the other
// fields are still filled.
TEST(ReplyFillTest, ASequenceMappedToNoListIsPassedOver)
{
    dmtest::DebugLines debug;
    TFieldRelationShip fields;
    // All three fields point at Title, which is a text. The sequence finds no list there, the
    // string is stored, and the last field has kind ftNone, for which there is no way to fill.
    fields.Add(std::make_unique<TField>(ftArray, "Quotes", "Title", QString()));
    fields.Add(std::make_unique<TField>(ftString, "Name", "Title", QString()));
    fields.Add(std::make_unique<TField>(QStringLiteral("Kindless"), QStringLiteral("Title")));
    qpl::TDFieldSet set;
    set.AddSequence(QStringLiteral("Quotes"), qpl::TDSequence());
    set.AddAscii(QStringLiteral("Name"), QStringLiteral("filled"));
    auto holder = TDMDataItem::New<THolder>();
    EXPECT_TRUE(FillRecord(*holder, set, fields));
    EXPECT_EQ(holder->Title, QStringLiteral("filled"));
    // One line for the sequence and one for the field without a kind, in mapping order. Neither of
    // them makes the fill return false.
    EXPECT_EQ(debug.lines(), QStringList({"(Title)无效的字段", QString::fromUtf8(CUnknownError)}));
}

// Every scalar kind: an optional field may be absent (its kind's default is
// written), a required one may not (the fill fails).
TEST(ReplyFillTest, OnlyAnOptionalFieldMayBeAbsent)
{
    const struct {
        TFieldType kind;
        const char* to;
        const char* shown;  // what the record field shows when the field is optional and absent
    } kinds[] = {{ftString, "Name", ""}, {ftInteger, "Count", "0"}, {ftInt64, "Volume", "0"}, {ftFloat, "Price", "0"}};
    for (const auto& k : kinds) {
        for (const bool optional : {true, false}) {
            // Declared inside the loop so that each of the eight combinations starts with no
            // lines.
            dmtest::DebugLines debug;
            TFieldRelationShip fields;
            fields.Add(std::make_unique<TField>(k.kind, QStringLiteral("Absent"), QString::fromLatin1(k.to),
                                                optional ? QStringLiteral("optional") : QString()));
            auto record = TDMDataItem::New<TQuote>();
            // The field set is empty, so the outcome depends on the presence text alone and must
            // equal the flag.
            EXPECT_EQ(FillRecord(*record, qpl::TDFieldSet(), fields), optional) << k.to;
            if (optional) {
                TCommonData value;
                // Read by name and compared as text, so that one check serves all four kinds.
                record->GetFieldValueByName(QString::fromLatin1(k.to), value);
                EXPECT_EQ(value.AsString(), QString::fromLatin1(k.shown)) << k.to;
                EXPECT_TRUE(debug.lines().isEmpty()) << k.to;
            } else {
                EXPECT_EQ(debug.lines(), QStringList{QStringLiteral("(Absent)无效的字段")}) << k.to;
            }
        }
    }
}

}  // namespace
