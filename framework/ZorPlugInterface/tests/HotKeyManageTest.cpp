/*
 * Drives a hot key manager against a real Suc4 file on disk and a fake address service, covering
 * loading, key handling, receivers, saving and the key conversions. A test usually writes rows,
 * builds THotKeyItems, which reads the file in its constructor, and then sends key events.
 * Entering an address is posted to the event queue, so nothing reaches the fake until
 * sendPostedEvents runs. The fake turns what it gets into strings such as "10:x" for comparison.
 * The rows have to be on disk before the manager is built, because later file changes don't reach
 * its list.
 */
#include "ZorPlugInterface/ui/HotKeyManageUnit.h"

#include "ServiceFakes.h"

#include "ZorCompresse100/Suc4File.h"
#include "ZorShare100/Folders.h"
#include "classlib/ClientDataSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace ZorPlugInterface;

namespace {

constexpr std::uint16_t kF1 = 112;
constexpr std::uint16_t kF2 = 113;

// One record of the hot key file. keyShift lists shift state members by position, separated by
// commas, so "0,2" means Shift and Ctrl; a null string means no modifier.
struct Row {
    int hotKey;
    QString keyShift;
    int addressNo;
    QString paramValue;
};

QString hotKeyFile()
{
    return ZorShare100::ProgramFileSavePath(QStringLiteral("ZorHotKeyList.Suc4"));
}

// Builds the table in memory with the field layout the manager itself writes, which the missing
// file test checks by comparing field definitions. No index is defined here, so rows keep the
// order given, and the tests rely on that order.
classlib::ClientDataSet hotKeyTable(const std::vector<Row>& rows)
{
    classlib::ClientDataSet table;
    table.setFieldDefs({{QStringLiteral("HotKey"), classlib::FieldType::Integer, 0, true},
                        {QStringLiteral("KeyShift"), classlib::FieldType::String, 20, false},
                        {QStringLiteral("AddressNo"), classlib::FieldType::Integer, 0, false},
                        {QStringLiteral("ParamValue"), classlib::FieldType::String, 50, false}});
    for (const Row& row : rows)
        table.appendRecord({row.hotKey, row.keyShift, row.addressNo, row.paramValue});
    return table;
}

// Has to return void because ASSERT_TRUE leaves the function with a plain return. A failure ends
// this helper and marks the test failed, but the calling test carries on.
void writeHotKeyFile(const std::vector<Row>& rows)
{
    QDir().mkpath(ZorShare100::SysDataPath());
    ASSERT_TRUE(ZorCompresse100::SaveToSuc4(hotKeyTable(rows), hotKeyFile()));
}

// The smallest concrete page: it carries an address number and a hot key for the manager to
// compare with the released key. Entering it does nothing, since entries are recorded by the
// address service instead.
class HotKeyPage : public TAddressItem {
public:
    HotKeyPage(int addressNo, std::uint16_t hotKey) : TAddressItem(addressNo, QStringLiteral("page"), hotKey, {}, false, false) {}
    void EnterAddress(const QString&) override {}
};

// Shows one page and records the addresses entered.
class Addresses : public servicefakes::NullAddressServices {
public:
    int GetCurAddressNo() override { return current; }
    IAddressItemPtr GetAddressItem(int addressNo, int flag) override
    {
        // A page is handed out just for flag 1; another flag or an unknown number gives null,
        // which the manager has to take as no page item.
        return flag == 1 && pages.contains(addressNo) ? pages[addressNo] : nullptr;
    }
    void EnterAddress(int addressNo, const QString& param) override
    {
        entered << QStringLiteral("%1:%2").arg(addressNo).arg(param);
    }
    // Pages from earlier calls stay in the map, so a loop over several pages adds to it while
    // current moves to the latest.
    void show(int addressNo, std::uint16_t hotKey)
    {
        pages[addressNo] = std::make_shared<HotKeyPage>(addressNo, hotKey);
        current = addressNo;
    }

    // Matches no page until show() is called, so tests that never call it exercise the plain
    // lookup in the list.
    int current = -1;
    QMap<int, IAddressItemPtr> pages;
    QStringList entered;
};

// Clears the key it is given, or changes it.
class KeyReceiver : public IKeyPilotAct {
public:
    explicit KeyReceiver(std::uint16_t replacement) : replacement_(replacement) {}
    void ExecuteKeyUp(std::uint16_t& key, TShiftState) override { key = replacement_; }
    void ExecuteKeyDown(std::uint16_t& key, TShiftState) override { key = replacement_; }
    // Throws so that a test can prove the manager keeps a receiver's exception from reaching the
    // caller.
    void ExecuteKeyPress(QChar&) override { throw std::runtime_error("receiver fault"); }

private:
    std::uint16_t replacement_;
};

// Leaves the manager when it is first called, held by the manager only.
class LeavingReceiver : public IKeyPilotAct, public std::enable_shared_from_this<LeavingReceiver> {
public:
    // calls is a reference to a counter owned by the test, because the receiver may already be
    // destroyed when the count is checked.
    LeavingReceiver(THotKeyItems& manager, int& calls) : manager_(manager), calls_(calls) {}
    void ExecuteKeyUp(std::uint16_t&, TShiftState) override { leave(); }
    void ExecuteKeyDown(std::uint16_t&, TShiftState) override { leave(); }
    void ExecuteKeyPress(QChar&) override {}

private:
    void leave()
    {
        // shared_from_this needs the object to be owned by a shared_ptr already. The temporary
        // pointer it yields ends with this statement, so the increment below touches a live object
        // only if the manager holds its own reference during the call.
        manager_.UnRegisterKeyPilotAct(shared_from_this());
        ++calls_;  // after the list has let go of this receiver
    }

    THotKeyItems& manager_;
    int& calls_;
};

class HotKeyManageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(hotKeyFile());
        // A copy found elsewhere would break the tests that expect to start without any hot keys,
        // so the setup stops here if one turns up.
        ASSERT_FALSE(ZorShare100::FindProgramFile(QStringLiteral("ZorHotKeyList.Suc4")));
    }
    void TearDown() override { QFile::remove(hotKeyFile()); }

    // Releases the key and lets the posted enter run.
    QStringList release(THotKeyItems& manager, std::uint16_t& key, TShiftState shift)
    {
        manager.ExecuteKeyUp(key, shift);
        const QStringList beforeReturn = addresses->entered;
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(beforeReturn.isEmpty()) << "entered before the key handling returned";
        return addresses->entered;
    }

    std::shared_ptr<Addresses> addresses = std::make_shared<Addresses>();
    // Must stay below addresses, since members are initialized in declaration order and this one
    // takes that pointer.
    servicefakes::Assigned<IAddressServices> assigned{AddressServices, addresses};
};

}  // namespace

TEST_F(HotKeyManageTest, MissingFileIsCreatedEmptyInTheDataFolder)
{
    THotKeyItems manager;
    ASSERT_TRUE(QFileInfo(hotKeyFile()).isFile());
    EXPECT_TRUE(manager.HotKeyList().empty());
    classlib::ClientDataSet table;
    ASSERT_TRUE(ZorCompresse100::LoadFromSuc4(table, hotKeyFile()));
    EXPECT_EQ(table.fieldDefs(), hotKeyTable({}).fieldDefs());
    // hotKeyTable defines no index, so this one comes from the manager. Its three fields together
    // identify a record.
    ASSERT_EQ(table.indexDefs().size(), 1);
    EXPECT_EQ(table.indexDefs()[0].name, u"KeyIdx");
    EXPECT_EQ(table.indexDefs()[0].fields, QStringList({"HotKey", "KeyShift", "AddressNo"}));
}

TEST_F(HotKeyManageTest, RowsLoadIntoTheListByKeyShiftMembers)
{
    // Seven rows give six items. "0,2" and "2,0" are the same shift state for the same key and
    // address, so the second is dropped. "7" lies past the last member, 6, and adds nothing, while
    // "abc" counts as 0 and gives Shift. Key 0x10070 is cut to its low 16 bits, 0x70 or 112, which
    // is F1.
    writeHotKeyFile({{kF1, {}, 10, "x"},
                     {kF1, "0,2", 20, "first"},
                     {kF1, "2,0", 20, "second"},
                     {kF2, "7", 30, "seven"},
                     {kF2, "abc", 40, "abc"},
                     {kF2, "1,6", 50, ""},
                     {0x10070, "4", 60, "low bits"}});
    THotKeyItems manager;
    const struct {
        std::uint16_t key;
        TShiftState shift;
        int addressNo;
        const char* param;
    } expected[] = {
        {kF1, 0, 10, "x"},
        {kF1, ssShift | ssCtrl, 20, "first"},
        {kF2, 0, 30, "seven"},
        {kF2, ssShift, 40, "abc"},
        {kF2, ssAlt | ssDouble, 50, ""},
        {kF1, ssRight, 60, "low bits"},
    };
    // Stops the test on a wrong size, as the loop below would otherwise index past the end of a
    // shorter list.
    ASSERT_EQ(manager.HotKeyList().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const THotKeyItem& item = manager.HotKeyList()[i];
        EXPECT_EQ(item.HotKey, expected[i].key);
        EXPECT_EQ(item.Shift, expected[i].shift);
        EXPECT_EQ(item.AddressNo, expected[i].addressNo);
        EXPECT_EQ(item.ParamValue, QString::fromUtf8(expected[i].param));
    }
}

TEST_F(HotKeyManageTest, ReleasingAHotKeyEntersItsAddressAfterTheKeyHandling)
{
    // The shifted row comes first on purpose: a lookup that ignored the shift state would answer
    // plain F1 with address 5 instead of 10.
    writeHotKeyFile({{kF1, "0", 5, "shifted"}, {kF1, {}, 10, "x"}});
    THotKeyItems manager;
    const struct {
        std::uint16_t key;
        TShiftState shift;
        const char* entered;
    } cases[] = {
        {kF1, 0, "10:x"},
        {kF1, ssShift, "5:shifted"},
        {kF1, ssCtrl, nullptr},
        {kF2, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered ? c.entered : "nothing");
        addresses->entered.clear();
        std::uint16_t key = c.key;
        const QStringList entered = release(manager, key, c.shift);
        EXPECT_EQ(entered, c.entered ? QStringList{c.entered} : QStringList());
        // An ordinary lookup leaves the key as it was, unlike a step to the next page, which sets
        // it to 0.
        EXPECT_EQ(key, c.key);
    }
}

TEST_F(HotKeyManageTest, TheShowingPagesKeyCyclesThroughThePagesSharingIt)
{
    writeHotKeyFile({{kF1, {}, 10, "ten"}, {kF1, {}, 20, "twenty"}, {kF1, {}, 30, "thirty"}});
    THotKeyItems manager;
    const struct {
        int showing;
        TShiftState shift;
        const char* entered;
        std::uint16_t keyAfter;
    } cases[] = {
        {10, 0, "20:twenty", 0},
        {20, 0, "30:thirty", 0},
        // From the last page the search wraps round, comparing the shift state too.
        {30, 0, "10:ten", kF1},
        {30, ssCtrl, nullptr, kF1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showing);
        addresses->entered.clear();
        addresses->show(c.showing, kF1);
        std::uint16_t key = kF1;
        const QStringList entered = release(manager, key, c.shift);
        EXPECT_EQ(entered, c.entered ? QStringList{c.entered} : QStringList());
        EXPECT_EQ(key, c.keyAfter);
    }
}

TEST_F(HotKeyManageTest, APageWithAnotherKeyOrWithoutItemLooksTheKeyUp)
{
    writeHotKeyFile({{kF1, {}, 10, "ten"}, {kF1, {}, 20, "twenty"}});
    THotKeyItems manager;
    for (const bool withItem : {true, false}) {
        SCOPED_TRACE(withItem);
        addresses->entered.clear();
        addresses->show(20, withItem ? kF2 : kF1);
        // current stays at 20 while its page is gone, so the manager gets a page number for which
        // GetAddressItem returns null.
        if (!withItem)
            addresses->pages.clear();
        std::uint16_t key = kF1;
        EXPECT_EQ(release(manager, key, 0), QStringList{"10:ten"});
        EXPECT_EQ(key, kF1);
    }
}

TEST_F(HotKeyManageTest, ReceiversSeeTheKeyFirstAndMayClearIt)
{
    writeHotKeyFile({{kF1, {}, 10, "x"}});
    THotKeyItems manager;
    const auto clearing = std::make_shared<KeyReceiver>(0);
    manager.RegisterKeyPilotAct(clearing);
    std::uint16_t key = kF1;
    // The receiver sets the key to 0 before the lookup, so F1 no longer matches the row for
    // address 10 and nothing is posted.
    EXPECT_TRUE(release(manager, key, 0).isEmpty());
    EXPECT_EQ(key, 0);

    key = kF1;
    manager.ExecuteKeyDown(key, 0);
    EXPECT_EQ(key, 0);
    QChar typed = u'a';
    manager.Execute(typed);  // the receiver's fault is swallowed

    manager.UnRegisterKeyPilotAct(clearing);
    key = kF1;
    EXPECT_EQ(release(manager, key, 0), QStringList{"10:x"});
}

TEST_F(HotKeyManageTest, AReceiverMayLeaveWhileItIsCalled)
{
    THotKeyItems manager;
    const struct {
        const char* what;
        std::function<void(std::uint16_t&)> press;
    } cases[] = {
        {"key down", [&](std::uint16_t& key) { manager.ExecuteKeyDown(key, 0); }},
        {"key up", [&](std::uint16_t& key) { manager.ExecuteKeyUp(key, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int leaverCalls = 0;
        // The temporary shared_ptr leaves the manager as sole owner, so unregistering drops the
        // last lasting reference in the middle of the call. The clearing receiver is registered
        // second to show that the iteration survives the removal.
        manager.RegisterKeyPilotAct(std::make_shared<LeavingReceiver>(manager, leaverCalls));
        const auto clearing = std::make_shared<KeyReceiver>(0);
        manager.RegisterKeyPilotAct(clearing);
        std::uint16_t key = kF1;
        c.press(key);
        EXPECT_EQ(leaverCalls, 1);
        EXPECT_EQ(key, 0);  // the receiver after the one that left was called too

        // A second press proves the removal lasted: the count stays at 1.
        key = kF1;
        c.press(key);
        EXPECT_EQ(leaverCalls, 1);
        // The manager is shared by both cases, so the remaining receiver is taken out before the
        // next one starts.
        manager.UnRegisterKeyPilotAct(clearing);
    }
}

TEST_F(HotKeyManageTest, RegisteringChangesNothingAndUnregisteringRemovesRecords)
{
    writeHotKeyFile({{kF1, {}, 10, "first"}, {kF2, {}, 20, ""}, {kF1, "1", 10, "second"}, {kF2, {}, 30, ""}});
    THotKeyItems manager;
    // All three overloads, taking a text, a shortcut value and a key with shift state, leave the
    // four loaded records as they are.
    manager.RegisterHotKey(QStringLiteral("Ctrl+F5"), 40, QStringLiteral("p"));
    manager.RegisterHotKey(TShortCut{kF2 | scCtrl}, 40, QStringLiteral("p"));
    manager.RegisterHotKey(kF2, ssCtrl, 40, QStringLiteral("p"));
    ASSERT_EQ(manager.HotKeyList().size(), 4u);

    // One argument means an address number. Address 10 has two records, and a single call removes
    // just the later one, "second", leaving "first" at the front.
    manager.UnRegisterHotKey(10);
    ASSERT_EQ(manager.HotKeyList().size(), 3u);
    EXPECT_EQ(manager.HotKeyList()[0].ParamValue, u"first");

    // Key and shift state together remove all matching records, here both F2 rows for addresses 20
    // and 30, so 3 items become 1.
    manager.UnRegisterHotKey(kF2, 0);
    ASSERT_EQ(manager.HotKeyList().size(), 1u);
    EXPECT_EQ(manager.HotKeyList()[0].AddressNo, 10);
}

TEST_F(HotKeyManageTest, AnEnterForAPositionNoLongerListedIsIgnored)
{
    writeHotKeyFile({{kF1, {}, 10, "x"}});
    THotKeyItems manager;
    std::uint16_t key = kF1;
    manager.ExecuteKeyUp(key, 0);
    // The enter is already queued when its record goes. The list is empty by the time the event
    // runs, so the handler has to check again that the record is there.
    manager.UnRegisterHotKey(10);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(addresses->entered.isEmpty());
}

TEST_F(HotKeyManageTest, AddedRowsAreSavedButTakeEffectAtTheNextStart)
{
    {
        THotKeyItems manager;
        manager.AddOneHotKeyToCds(kF2, ssShift | ssCtrl, 20, QStringLiteral("new"));
        // Same key, shift state and address as the row above, so the call neither adds a record
        // nor overwrites the text: "new" is what gets saved.
        manager.AddOneHotKeyToCds(kF2, ssShift | ssCtrl, 20, QStringLiteral("changed"));
        EXPECT_TRUE(manager.HotKeyList().empty());
    }
    classlib::ClientDataSet saved;
    ASSERT_TRUE(ZorCompresse100::LoadFromSuc4(saved, hotKeyFile()));
    ASSERT_EQ(saved.recordCount(), 1);
    saved.first();
    EXPECT_EQ(saved.fieldByName(QStringLiteral("KeyShift")).asString(), u"0,2");

    THotKeyItems restarted;
    ASSERT_EQ(restarted.HotKeyList().size(), 1u);
    EXPECT_EQ(restarted.HotKeyList()[0].Shift, ssShift | ssCtrl);
    EXPECT_EQ(restarted.HotKeyList()[0].ParamValue, u"new");
}

TEST_F(HotKeyManageTest, ShiftStateTexts)
{
    // Checked in both directions. Positions are written in ascending order whatever order the
    // flags are combined in, so Ctrl with Shift gives "0,2".
    const struct {
        TShiftState shift;
        const char* text;
    } cases[] = {{0, ""}, {ssCtrl | ssShift, "0,2"}, {ssAlt, "1"}, {ssLeft | ssMiddle | ssDouble, "3,5,6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShiftStateText(c.shift), QString::fromLatin1(c.text));
        EXPECT_EQ(ShiftStateOfText(QString::fromLatin1(c.text)), c.shift);
    }
}

TEST_F(HotKeyManageTest, KeyEventsMapToVirtualKeysAndShiftStates)
{
    const struct {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        THotKeyStroke expected;
    } cases[] = {
        {Qt::Key_F1, Qt::NoModifier, {kF1, 0}},
        {Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier, {kF1, ssShift | ssCtrl}},
        {Qt::Key_A, Qt::AltModifier, {65, ssAlt}},
        {Qt::Key_Exclam, Qt::ShiftModifier, {49, ssShift}},
        {Qt::Key_unknown, Qt::NoModifier, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qtKey);
        EXPECT_EQ(HotKeyOfKeyEvent(c.qtKey, c.modifiers), c.expected);
    }
}

TEST_F(HotKeyManageTest, ShiftStatesMapBackToModifiersWithoutTheMouseMembers)
{
    EXPECT_EQ(ModifiersOfShiftState(0), Qt::NoModifier);
    // ssLeft and ssDouble have no keyboard modifier, so they are dropped and the way back from a
    // shift state can lose members.
    EXPECT_EQ(ModifiersOfShiftState(ssShift | ssCtrl | ssLeft), Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(ModifiersOfShiftState(ssAlt | ssDouble), Qt::AltModifier);
}

TEST_F(HotKeyManageTest, ThePackageCreatesAndFreesTheManager)
{
    // The accessor returns null both before creation and after freeing, so callers have to check
    // the pointer.
    EXPECT_EQ(GetHotKeyManage(), nullptr);
    CreateHotKeyManage();
    EXPECT_NE(GetHotKeyManage(), nullptr);
    FreeHotKeyManage();
    EXPECT_EQ(GetHotKeyManage(), nullptr);
}
