/*
 * Drives an AddressServicesImpl with fake pages and checks which calls they get from it and in
 * what order. The journalling pages and notices append lines to one shared list, so a test
 * registers items, acts on the service and compares that list with the expected sequence. The
 * fixture publishes the service and a recording debug service as globals before a test body runs,
 * so errors reported during a call can be read back as text. State such as the current address,
 * the history and the ownership of items is checked directly on the service and through shared_ptr
 * counts.
 */
#include "host/AddressServicesImpl.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "CodeNumFakes.h"
#include "ServiceFakes.h"

#include "classlib/ClientDataSet.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ZorPlugInterface;
using host::AddressServicesImpl;

namespace {

// What the items and notices of one test did, in order.
using Journal = QStringList;

// An item that writes each host call into the journal; it may be told to
// refuse entering or to throw from one of its operations.
class JournalItem : public TAddressItem {
public:
    JournalItem(Journal& journal, int no, const QString& name, TAddressType type = AT_MainFormPanel,
                const QString& keyCommand = {})
        : TAddressItem(no, name, NoHotKey, keyCommand, false, false), journal_(journal)
    {
        // The base constructor used here takes no type, so it is set afterwards. It decides
        // whether the page is left when another one is entered.
        FAddressType = type;
    }

    // The call is noted before the answer is given, so a refused entry still shows up as a single
    // "Begin" line.
    bool BeginEnterAddress(const QString& param) override
    {
        note(QStringLiteral("Begin"), param);
        return !refuse;
    }
    void EnterAddress(const QString& param) override { note(QStringLiteral("Enter"), param); }
    void EndEnterAddress(const QString& param) override { note(QStringLiteral("End"), param); }
    void LeaveAddress() override { note(QStringLiteral("Leave")); }
    void UpdateAddress(const QString& param) override { note(QStringLiteral("Update"), param); }
    void UserBehaviorBegin() override { note(QStringLiteral("UserBegin")); }
    void UserBehaviorEnd() override { note(QStringLiteral("UserEnd")); }

    bool refuse = false;
    QString throwIn;

private:
    // Builds one line per call: item "A" entered with "600000" gives "A.Enter:600000", and an
    // empty parameter drops the colon as well, giving "A.Enter". The line is written before the
    // throw, so the journal also holds the call that failed.
    void note(const QString& call, const QString& param = {})
    {
        journal_ << FAddressName + u'.' + call + (param.isEmpty() ? QString() : u':' + param);
        if (call == throwIn)
            throw std::runtime_error("页面出错");
    }

    // A reference to the test's journal, which must outlive the item even where the service still
    // holds that item.
    Journal& journal_;
};

// Both kinds of line contain "Changed", so filtering the journal for that word returns the two
// notices together and drops the lines of the pages.
class JournalNotice : public IAddressChangeNotice {
public:
    explicit JournalNotice(Journal& journal) : journal_(journal) {}
    void DoOnChanged(int from, int to) override { journal_ << QStringLiteral("Changed %1>%2").arg(from).arg(to); }
    void DoOnMainFromPanelChanged(int from, int to) override
    {
        journal_ << QStringLiteral("MainChanged %1>%2").arg(from).arg(to);
    }

private:
    Journal& journal_;
};

// Throws from the first notice alone, so exactly one error line is expected for an entry.
class ThrowingNotice : public IAddressChangeNotice {
public:
    void DoOnChanged(int, int) override { throw std::runtime_error("通知出错"); }
    void DoOnMainFromPanelChanged(int, int) override {}
};

// A page constructed by name: its number comes from AddressServices.
class NamedPage : public TAddressItem {
public:
    explicit NamedPage(const QString& name) : TAddressItem(name, NoHotKey, QString(), false, false) {}
    void EnterAddress(const QString&) override {}
};

// Puts both kinds of message into one list. Context and text are joined without a separator, so a
// test can compare a whole error report as one string.
class RecordingDebug : public IDebugServers {
public:
    void WriteDebug(const QString& text) override { lines << text; }
    void WriteErrorInfo(const QString& context, const QString& text) override { lines << context + text; }
    QStringList lines;
};

// The service under test, published as AddressServices (the history and the
// by-name constructor reach it there), with a debug service that records.
class AddressServicesTest : public ::testing::Test {
protected:
    // The members have their initialisers run before this body, so the service and the debug
    // recorder exist when they are published.
    AddressServicesTest()
    {
        AddressServices.set(services);
        DebugServers.set(debug);
    }
    // The globals live longer than a test. Resetting them releases their references and keeps this
    // test's service from being found by the next one.
    ~AddressServicesTest() override
    {
        AddressServices.reset();
        DebugServers.reset();
    }

    std::shared_ptr<JournalItem> item(int no, const QString& name, TAddressType type = AT_MainFormPanel,
                                      const QString& keyCommand = {})
    {
        return std::make_shared<JournalItem>(journal, no, name, type, keyCommand);
    }

    // Declared before the service so that it is destroyed after it: items that the service still
    // holds refer to this list.
    Journal journal;
    std::shared_ptr<AddressServicesImpl> services = std::make_shared<AddressServicesImpl>();
    std::shared_ptr<RecordingDebug> debug = std::make_shared<RecordingDebug>();
};

}  // namespace

// One main-panel page and one item without a visible page are registered, through the two
// different calls, and both must be found in the same ways.
TEST_F(AddressServicesTest, LooksUpRegisteredItems)
{
    const auto quotes = item(1, QStringLiteral("分时走势"), AT_MainFormPanel, QStringLiteral("(06)"));
    const auto tool = item(2, QStringLiteral("工具条"), AT_NoVisible);
    services->RegisterAddress(quotes);
    services->AddAddressItem(tool);

    // The lookups run while the table is being built, before the first comparison. Items are
    // compared as pointers, so an equal copy would not pass.
    struct Case {
        const char* what;
        IAddressItemPtr found;
        IAddressItemPtr expected;
    };
    const Case cases[] = {
        {"by number", services->GetAddressItem(1, 1), quotes},
        {"command by number", services->GetAddressItem(2, 1), tool},
        {"unknown number", services->GetAddressItem(3, 1), nullptr},
        {"by name", services->GetAddressItemByName(QStringLiteral("工具条"), 1), tool},
        {"unknown name", services->GetAddressItemByName(QStringLiteral("K线走势"), 1), nullptr},
        {"by key command", services->GetAddressItemByKeyCommand(QStringLiteral("(06)")), quotes},
        {"empty key command", services->GetAddressItemByKeyCommand(QString()), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.found, c.expected);
    }
    EXPECT_TRUE(services->AddressExists(QStringLiteral("分时走势")));
    // "分时" is the beginning of a registered name; a name has to match as a whole.
    EXPECT_FALSE(services->AddressExists(QStringLiteral("分时")));
    EXPECT_EQ(services->GetAddressNameByNo(2), QStringLiteral("工具条"));
    EXPECT_EQ(services->GetAddressNoByName(QStringLiteral("分时走势")), 1);
    EXPECT_EQ(services->FirstMainPanelAddressNo(), 1);

    // The list travels as a data packet, so it is loaded into a data set of its own and read row
    // by row. The first row is checked by number and the second by name.
    classlib::ClientDataSet list;
    list.loadFromPacket(services->GetAddressListData());
    ASSERT_EQ(list.recordCount(), 2);
    list.first();
    EXPECT_EQ(list.fieldByName(QStringLiteral("AddressNo")).asInteger(), 1);
    list.next();
    EXPECT_EQ(list.fieldByName(QStringLiteral("AddressName")).asString(), QStringLiteral("工具条"));
}

// Asking for the number of a name that no item has registered hands out a number and remembers the
// pair. With FirstNamedAddressNo already taken by "explicit", the first new name gets that number
// plus 1 and the next one plus 2.
TEST_F(AddressServicesTest, NumbersForNames)
{
    services->RegisterAddress(item(AddressServicesImpl::FirstNamedAddressNo, QStringLiteral("explicit")));
    const int first = services->GetAddressNoByName(QStringLiteral("个股评测"));
    EXPECT_EQ(first, AddressServicesImpl::FirstNamedAddressNo + 1) << "numbers in use are skipped";
    EXPECT_EQ(services->GetAddressNoByName(QStringLiteral("个股评测")), first) << "stable";
    EXPECT_EQ(services->GetAddressNoByName(QStringLiteral("资金流向")), first + 1);
    EXPECT_EQ(services->GetAddressNameByNo(first), QStringLiteral("个股评测"));
    // The menu lookup shares the numbers already given to names instead of handing out its own.
    EXPECT_EQ(services->GetAddressNoOfMenu(QStringLiteral("资金流向")), first + 1);
    // 42 belongs neither to an item nor to a name that was asked for, so the answer is an empty
    // name.
    EXPECT_TRUE(services->GetAddressNameByNo(42).isEmpty());

    NamedPage byName(QStringLiteral("个股评测"));
    EXPECT_EQ(byName.GetAddressNo(), first) << "the by-name constructor asks the service";
}

// The first item registered under a number stays there; a later one is refused with a log line and
// does not replace it.
TEST_F(AddressServicesTest, ANumberHoldsOneItem)
{
    const auto first = item(7, QStringLiteral("资金流向"));
    const auto second = item(7, QStringLiteral("代理页面"));
    services->RegisterAddress(first);
    services->RegisterAddress(second);
    EXPECT_EQ(services->GetAddressItem(7, 1), first);
    EXPECT_FALSE(debug->lines.isEmpty()) << "the refusal is reported";

    // Once the number is released, the item refused before can take it.
    services->UnRegisterAddressNo(7);
    services->RegisterAddress(second);
    EXPECT_EQ(services->GetAddressItem(7, 1), second);
    // Unregistering goes by the item, not by its number. Both items have number 7, and going by
    // the number would throw out the second one here.
    services->UnRegisterAddress(first);
    EXPECT_EQ(services->GetAddressItem(7, 1), second) << "the item that left is not the one under the number";
}

// Pins the order of the calls that an entry makes on the new page and on the one before it.
TEST_F(AddressServicesTest, EnteringLeavesThePreviousMainPage)
{
    const auto quotes = item(1, QStringLiteral("A"));
    const auto chart = item(2, QStringLiteral("B"));
    const auto window = item(3, QStringLiteral("W"), AT_Windows);
    for (const auto& i : {quotes, chart, window})
        services->RegisterAddress(i);

    // The steps run in table order on one service, and each starts from the page that the step
    // before it left in front.
    struct Step {
        const char* what;
        std::function<void()> act;
        Journal calls;
    };
    // The new page is asked first; then the old one is left and its user behaviour ends; then the
    // new one begins, enters and ends. Leave goes to the main-panel page being replaced, UserEnd
    // to the item entered last. So entering W ends B's behaviour without leaving B, and returning
    // to B ends W's behaviour while B, still the main page, is not left.
    const Step steps[] = {
        {"first page", [&] { services->EnterAddress(1, QStringLiteral("600000")); },
         {"A.Begin:600000", "A.UserBegin", "A.Enter:600000", "A.End:600000"}},
        {"second page leaves the first", [&] { services->EnterAddressByNo(2, {}); },
         {"B.Begin", "A.Leave", "A.UserEnd", "B.UserBegin", "B.Enter", "B.End"}},
        {"a window leaves no page", [&] { services->EnterAddressByName(QStringLiteral("W"), QStringLiteral("x")); },
         {"W.Begin:x", "B.UserEnd", "W.UserBegin", "W.Enter:x", "W.End:x"}},
        {"the same page again is not left", [&] { services->EnterAddress(2, {}); },
         {"B.Begin", "W.UserEnd", "B.UserBegin", "B.Enter", "B.End"}},
        {"unknown addresses are ignored", [&] {
             services->EnterAddress(99, {});
             services->EnterAddressByName(QStringLiteral("nowhere"), {});
         },
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        journal.clear();
        step.act();
        EXPECT_EQ(journal, step.calls);
    }
    // The last step asked for unknown addresses, so the page entered before it, number 2, is still
    // the current one.
    EXPECT_EQ(services->GetCurAddressNo(), 2);
    EXPECT_EQ(services->GetCurrentAddress(), chart);
    EXPECT_EQ(services->GetCurAddressName(), QStringLiteral("B"));
}

// Closing works only while the advertising is the main-panel page in front, and it then enters
// another main-panel page in the usual order of calls.
TEST_F(AddressServicesTest, ClosingTheAdvertisingBringsBackThePageBeforeIt)
{
    const QString advertising = QStringLiteral("广告管理贴窗");
    const auto quotes = item(1, QStringLiteral("A"));
    const auto chart = item(2, QStringLiteral("B"));
    const auto window = item(3, QStringLiteral("W"), AT_Windows);
    const auto ad = item(4, advertising);
    for (const auto& i : {quotes, chart, window, ad})
        services->RegisterAddress(i);

    services->CloseAdvertising();
    EXPECT_TRUE(journal.isEmpty()) << "nothing shown: nothing to close";

    services->EnterAddress(4, QStringLiteral("0;0;t;1;1;x"));
    journal.clear();
    services->CloseAdvertising();
    // "D." stands in for the advertising's long name and is replaced in each expected line before
    // the comparison.
    EXPECT_EQ(journal, (Journal{"A.Begin", "D.Leave", "D.UserEnd", "A.UserBegin", "A.Enter", "A.End"})
                           .replaceInStrings(QStringLiteral("D."), advertising + u'.'))
        << "without an earlier page the first main-panel page comes";

    // After 2, 3, 4, 3 the window is the address entered last, yet the advertising is still the
    // main-panel page in front. Closing must therefore not go by the current address, and it must
    // return to 2, because 3 is a window.
    services->EnterAddress(2, {});
    services->EnterAddress(3, {});
    services->EnterAddress(4, {});
    services->EnterAddress(3, {});
    journal.clear();
    services->CloseAdvertising();
    EXPECT_EQ(services->GetCurAddressNo(), 2) << "the page before the advertising, past the window";
    EXPECT_TRUE(journal.contains(advertising + QStringLiteral(".Leave")));

    journal.clear();
    services->CloseAdvertising();
    EXPECT_TRUE(journal.isEmpty()) << "another page in front: nothing to close";
}

// The page is asked before anything else happens. On a refusal the page in front gets neither
// Leave nor UserEnd, and the history keeps its single entry.
TEST_F(AddressServicesTest, RefusedEnteringChangesNothing)
{
    const auto quotes = item(1, QStringLiteral("A"));
    const auto locked = item(2, QStringLiteral("B"));
    locked->refuse = true;
    services->RegisterAddress(quotes);
    services->RegisterAddress(locked);
    services->EnterAddress(1, {});
    journal.clear();

    services->EnterAddress(2, {});
    EXPECT_EQ(journal, Journal({"B.Begin"}));
    EXPECT_EQ(services->GetCurAddressNo(), 1);
    EXPECT_EQ(services->GetAddressStack().Count(), 1);
}

// Menus lead to pages of packages that may not be installed: entering one
// says so in the log, one line each time.
TEST_F(AddressServicesTest, EnteringAnUnknownAddressLogsOneLine)
{
    services->RegisterAddress(item(1, QStringLiteral("A")));
    // This gives the name a number although no item is registered, which is what makes the second
    // case below possible.
    const int named = services->GetAddressNoByName(QStringLiteral("个股诊断"));
    struct Case {
        const char* what;
        std::function<void()> enter;
        // Text that the log line must contain. A number that was given to a name is reported by
        // that name, while 99 has no name and is reported as the number.
        const char* named;
    };
    const Case cases[] = {
        {"by name", [&] { services->EnterAddressByName(QStringLiteral("大盘导航"), {}); }, "大盘导航"},
        {"by a number given to a name", [&] { services->EnterAddressByNo(named, {}); }, "个股诊断"},
        {"by a number nobody holds", [&] { services->EnterAddress(99, {}); }, "99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        debug->lines.clear();
        c.enter();
        // Stops the test on any other count, because the next line reads the first element.
        ASSERT_EQ(debug->lines.size(), 1);
        EXPECT_TRUE(debug->lines[0].contains(QString::fromUtf8(c.named))) << debug->lines[0].toStdString();
    }
    debug->lines.clear();
    services->EnterAddressByName(QStringLiteral("A"), {});
    EXPECT_TRUE(debug->lines.isEmpty());
}

// Entering 1, 2, 3 and 1 again leaves 2, 3, 1 from bottom to top: the second entry of 1 moves it
// up instead of adding a fourth. Index 0 is the bottom.
TEST_F(AddressServicesTest, HistoryHoldsEachAddressOnceNewestOnTop)
{
    for (int no : {1, 2, 3})
        services->RegisterAddress(item(no, QStringLiteral("P%1").arg(no)));
    // Before the first entry there is no current number and no current entry.
    EXPECT_EQ(services->GetCurAddressNo(), AddressServicesImpl::NoAddress);
    EXPECT_EQ(services->GetCurAddressInfo(), nullptr);

    for (int no : {1, 2, 3, 1})
        services->EnterAddress(no, {});
    TAddressStack& history = services->GetAddressStack();
    ASSERT_EQ(history.Count(), 3);
    EXPECT_EQ(history.At(0)->number(), 2);
    EXPECT_EQ(history.At(1)->number(), 3);
    EXPECT_EQ(history.Peek(), 1);
    EXPECT_EQ(history.PeekItem(), services->GetCurAddressInfo()) << "the current entry is on top";
    EXPECT_EQ(history.Piror(), 3) << "the address entered before";
}

// Entering 1, 2 and the window 3 gives five notices: two for each main-panel page and just the
// general one for the window. The first entry reports -1 as the address it came from.
TEST_F(AddressServicesTest, ChangeNoticesOnEveryEnter)
{
    const auto notice = std::make_shared<JournalNotice>(journal);
    services->RegisterAddressNotice(notice);
    // Registering the same notice again must not double its calls, and the single removal below
    // must be enough to silence it.
    services->RegisterAddressNotice(notice);
    services->RegisterAddress(item(1, QStringLiteral("A")));
    services->RegisterAddress(item(2, QStringLiteral("B")));
    services->RegisterAddress(item(3, QStringLiteral("W"), AT_Windows));

    for (int no : {1, 2, 3}) {
        services->EnterAddress(no, {});
    }
    const Journal notices = journal.filter(QStringLiteral("Changed"));
    EXPECT_EQ(notices, Journal({"Changed -1>1", "MainChanged -1>1", "Changed 1>2", "MainChanged 1>2", "Changed 2>3"}));

    services->UnRegisterAddressNotice(notice);
    journal.clear();
    services->EnterAddress(1, {});
    EXPECT_TRUE(journal.filter(QStringLiteral("Changed")).isEmpty());
}

// Checks that an item that goes away is dropped from the lookups, from the current address and
// from the history, so that the service no longer keeps it alive.
TEST_F(AddressServicesTest, UnregisteringForgetsTheItem)
{
    const auto quotes = item(1, QStringLiteral("A"));
    const auto chart = item(2, QStringLiteral("B"));
    services->RegisterAddress(quotes);
    services->RegisterAddress(chart);
    services->EnterAddress(1, {});
    services->EnterAddress(2, {});

    services->UnRegisterAddress(chart);
    EXPECT_EQ(services->GetAddressItem(2, 1), nullptr);
    EXPECT_FALSE(services->AddressExists(QStringLiteral("B")));
    EXPECT_EQ(services->GetCurrentAddress(), nullptr) << "the current address left";
    // The entry of the page that left is gone from the top, which brings the earlier address 1
    // back there.
    EXPECT_EQ(services->GetAddressStack().Peek(), 1);

    journal.clear();
    services->EnterAddress(1, {});
    EXPECT_FALSE(journal.contains("B.Leave")) << "a page that left is not left again";

    services->UnRegisterAddress(quotes);
    TAddressStack& history = services->GetAddressStack();
    ASSERT_EQ(history.Count(), 1) << "the history keeps its bottom entry";
    EXPECT_EQ(history.At(0)->AddressItem, nullptr) << "but not the item of a package that left";
    // The local variable is the last owner. A remaining reference in the service or its history
    // would keep the page alive after its package has let go of it.
    EXPECT_EQ(quotes.use_count(), 1);
}

// Supplies a fixed current code; its other answers come from the base class.
class CurrentCode : public servicefakes::NullCodeNumServices {
public:
    QString GetCurCodeNum() override { return QStringLiteral("600519"); }
};

TEST_F(AddressServicesTest, APageFollowingTheCodeListIsEnteredWithTheCurrentCodeWhenGivenNone)
{
    const auto chart = item(1, QStringLiteral("Chart"));
    // This flag makes the page follow the code list. The "News" page does not have it and is
    // entered with an empty parameter as given.
    chart->SetReciveCodeListNotice(true);
    services->RegisterAddress(chart);
    services->RegisterAddress(item(2, QStringLiteral("News")));

    services->EnterAddress(1, {});  // no code service yet
    services->EnterAddress(2, {});
    CodeNumServices.set(std::make_shared<CurrentCode>());
    services->EnterAddress(1, {});
    services->EnterAddress(1, QStringLiteral("000001"));
    // Entering again uses the current code 600519, not the 000001 that the page was last entered
    // with.
    services->ReenterMainPanelPage();
    services->EnterAddress(2, QStringLiteral("n1"));
    // "News" is now in front and does not follow the code list, so this adds no Enter line.
    services->ReenterMainPanelPage();
    // The fixture's destructor does not reset this global, so the test has to do it.
    CodeNumServices.reset();

    const Journal enters = journal.filter(QStringLiteral(".Enter"));
    EXPECT_EQ(enters, Journal({"Chart.Enter", "News.Enter", "Chart.Enter:600519", "Chart.Enter:000001",
                               "Chart.Enter:600519", "News.Enter:n1"}));
}

// Covers the two other cases in which entering again has no effect: nothing has been entered yet,
// and only a window has. Page A is registered but never entered, so it must not be chosen instead.
TEST_F(AddressServicesTest, ReenteringWithoutAPageFollowingTheCodeListInFrontDoesNothing)
{
    services->RegisterAddress(item(1, QStringLiteral("A")));
    services->RegisterAddress(item(2, QStringLiteral("W"), AT_Windows));
    services->ReenterMainPanelPage();
    services->EnterAddress(2, {});
    services->ReenterMainPanelPage();
    EXPECT_EQ(journal.filter(QStringLiteral(".Enter")), Journal({"W.Enter"}));
}

// An item can ask for code changes when it registers, as A does, or be switched on and off later
// by its number, as C and then A are. B never asks and gets no call.
TEST_F(AddressServicesTest, ChangeCurCodeUpdatesTheItemsThatAskedForIt)
{
    services->RegisterUpdateAddress(item(1, QStringLiteral("A")));
    services->RegisterAddress(item(2, QStringLiteral("B")));
    services->RegisterAddress(item(3, QStringLiteral("C")));
    services->SetUpdateAddress(3, true);

    services->ChangeCurCode(QStringLiteral("600000"), 1, 0);
    EXPECT_EQ(journal, Journal({"A.Update:600000", "C.Update:600000"}));

    journal.clear();
    services->SetUpdateAddress(1, false);
    // An empty code is passed on too, so C gets an Update without a parameter.
    services->ChangeCurCode(QString(), 1, 0);
    EXPECT_EQ(journal, Journal({"C.Update"}));
}

// An exception from a page or a notice must end in a log line, not in the caller.
TEST_F(AddressServicesTest, ExceptionsOfPackagesAreReportedNotPassedOn)
{
    const char* const throwingCalls[] = {"Begin", "Leave", "Enter", "End", "Update"};
    for (const char* call : throwingCalls) {
        SCOPED_TRACE(call);
        // A new service for each round, so that what a failed call leaves behind cannot affect the
        // next one.
        AddressServicesImpl fresh;
        const auto quotes = item(1, QStringLiteral("A"));
        const auto chart = item(2, QStringLiteral("B"));
        quotes->throwIn = QString::fromLatin1(call);
        chart->throwIn = QString::fromLatin1(call);
        fresh.RegisterUpdateAddress(quotes);
        fresh.RegisterAddress(chart);
        debug->lines.clear();

        // Three calls are needed to reach the five operations: Leave comes only when the second
        // page replaces the first, and Update only with the change of code.
        EXPECT_NO_THROW({
            fresh.EnterAddress(1, {});
            fresh.EnterAddress(2, {});
            fresh.ChangeCurCode({}, 0, 0);
        });
        ASSERT_FALSE(debug->lines.isEmpty());
        // Only the end is compared, because the front names the routine and that differs from
        // round to round. Both pages throw, so more lines may follow the first.
        EXPECT_TRUE(debug->lines.first().endsWith(QStringLiteral(" 发生错误!错误信息:页面出错"))) << debug->lines.first().toStdString();
    }

    services->RegisterAddressNotice(std::make_shared<ThrowingNotice>());
    services->RegisterAddress(item(1, QStringLiteral("A")));
    debug->lines.clear();
    EXPECT_NO_THROW(services->EnterAddress(1, {}));
    EXPECT_EQ(debug->lines, QStringList({QStringLiteral("Zor2.bpl->AddressServices->DoOnChanged 发生错误!错误信息:通知出错")}));
    // The entry is completed although the notice threw.
    EXPECT_EQ(services->GetCurAddressNo(), 1);
}

// The last argument comes back as the right: 120 is added with 5 and 3 and answers 3. An address
// that the list does not hold, such as 77, answers 1, and so does 120 once the list is cleared.
TEST_F(AddressServicesTest, RightsComeFromTheServerList)
{
    services->AddServerAddress(2026, QStringLiteral("Level2"), QString(), QString(), -1, 1);
    services->AddServerAddress(120, QStringLiteral("资金流向"), QString(), QString(), 5, 3);
    struct Case {
        int addressNo;
        int right;
    };
    for (const Case c : {Case{2026, 1}, Case{120, 3}, Case{77, 1}}) {
        SCOPED_TRACE(c.addressNo);
        EXPECT_EQ(services->GetAddressRight(c.addressNo), c.right);
    }
    services->ClearServerAddresses();
    EXPECT_EQ(services->GetAddressRight(120), 1);
}

TEST_F(AddressServicesTest, ClearDropsEveryPackageObject)
{
    const auto quotes = item(1, QStringLiteral("A"));
    services->RegisterAddress(quotes);
    services->RegisterAddressNotice(std::make_shared<JournalNotice>(journal));
    services->EnterAddress(1, {});
    // The test keeps this history entry past the clearing, to show that the entry gives up its
    // page even while someone still holds the entry.
    const TAddressInfoItemPtr entry = services->GetCurAddressInfo();

    services->Clear();
    EXPECT_EQ(quotes.use_count(), 1);
    EXPECT_EQ(entry->AddressItem, nullptr);
    EXPECT_EQ(services->GetAddressStack().Count(), 0);
    EXPECT_EQ(services->GetCurAddressNo(), AddressServicesImpl::NoAddress);
}
