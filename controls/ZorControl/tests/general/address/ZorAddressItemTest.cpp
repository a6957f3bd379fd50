/*
 * Checks the address item from both sides: the properties and events its owner uses, and the link
 * through which the address service calls back into it. A recording fake assigned to the global
 * AddressServices writes its calls into the same log as the item's events, so one list comparison
 * proves content and order together. Many tests clear that log after their setup, leaving just the
 * calls of the step under test. Parameter writes refused while active have a fixture of their own,
 * because they open a modal box that must be answered.
 */
#include "ZorControl/general/address/ZorAddressItem.h"

// The message-box tests' driver for modal boxes and their theme.
#include "MessageBoxFakes.h"
#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/login/UserBehaviorProc.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace ZorControl;
using namespace ZorPlugInterface;
using servicefakes::Assigned;

namespace {

// Records what the item asks of the address service, in one log with the
// item's events, and keeps the items it registers.
class RecordingAddresses : public servicefakes::NullAddressServices {
public:
    // The log is kept by reference and has to outlive this object.
    explicit RecordingAddresses(QStringList& log) : log_(log) {}

    int GetAddressNoByName(const QString& name) override
    {
        // The name is logged so that a test can see which one was looked up; the answer is the
        // same number for any name.
        log_ << "GetAddressNoByName " + name;
        return numberByName;
    }
    void RegisterAddress(const IAddressItemPtr& item) override { keep("RegisterAddress", item); }
    void RegisterUpdateAddress(const IAddressItemPtr& item) override { keep("RegisterUpdateAddress", item); }
    void UnRegisterAddress(const IAddressItemPtr& item) override { keep("UnRegisterAddress", item); }
    void SetUpdateAddress(int addressNo, bool wanted) override
    {
        // The flag is written as a digit, so switching updates on for 2001 reads "SetUpdateAddress
        // 2001 1".
        log_ << QStringLiteral("SetUpdateAddress %1 %2").arg(addressNo).arg(wanted);
    }

    int numberByName = 2001;
    // Receives the item of registering and unregistering calls alike, so activating and then
    // deactivating leaves two entries. Clearing the log does not clear it.
    std::vector<IAddressItemPtr> items;

private:
    void keep(const char* call, const IAddressItemPtr& item)
    {
        log_ << QString::fromLatin1(call);
        items.push_back(item);
    }

    QStringList& log_;
};

class NamedPackage : public servicefakes::NullPlugSystemInfo {
public:
    QString GetCurPlugInName() override { return QStringLiteral("ZorSectorQuote"); }
};

// Puts the recording fake in place before the test body runs. The members depend on their order:
// the fake takes the log, and the assignment takes the fake.
class ZorAddressItemTest : public ::testing::Test {
protected:
    // Logs each event of the item under its name.
    void logEvents(TZorAddressItem& item)
    {
        // The handlers keep the bare pointer, so name must stay valid as long as they do; the
        // callers here pass string literals.
        const auto logSender = [this](const char* name) {
            return [this, name](QObject* sender) { log << QString::fromLatin1(name) + senderTag(sender); };
        };
        const auto logParam = [this](const char* name) {
            return [this, name](QObject* sender, const QString& param) {
                log << QString::fromLatin1(name) + senderTag(sender) + " " + param;
            };
        };
        // OnUpdateAddress is not set here, because having a handler changes which registration
        // call SetActive makes. A test that wants it sets its own.
        item.SetOnEnterAddress(logParam("OnEnterAddress"));
        item.SetOnLeaveAddress(logSender("OnLeaveAddress"));
        item.SetOnExitAddress(logSender("OnExitAddress"));
        item.SetOnChangeColorTheme(logSender("OnChangeColorTheme"));
        item.SetOnChangeTheme([this](TChangeTypes types) {
            log << QStringLiteral("OnChangeTheme %1%2").arg(types.contains(ctColor)).arg(types.contains(ctFont));
        });
        item.SetOnDestroy(logSender("OnDestroy"));
        // Each call replaces the expected sender, so only the item passed last is recognised.
        sender_ = &item;
    }

    // The expected sender adds nothing, while a wrong one adds text that makes the list comparison
    // fail. The pointer is only compared, so this also works for OnDestroy, when the item is
    // already going away.
    QString senderTag(QObject* sender) const { return sender == sender_ ? QString() : QStringLiteral(" (other sender)"); }

    // Declared first, so that it is constructed before the fake that refers to it and destroyed
    // after the fixture has let go of that fake.
    QStringList log;
    std::shared_ptr<RecordingAddresses> addresses = std::make_shared<RecordingAddresses>(log);
    Assigned<IAddressServices> assigned{AddressServices, addresses};

private:
    QObject* sender_ = nullptr;
};

TEST_F(ZorAddressItemTest, ANewItemIsInactiveWithTheStartingValues)
{
    // Must come before the item, which reads the package name in its constructor.
    Assigned<IPlugSystemInfo> package(PlugSystemInfo, std::make_shared<NamedPackage>());
    TZorAddressItem item;
    EXPECT_FALSE(item.GetActive());
    EXPECT_EQ(item.GetAddressNo(), -1);
    EXPECT_TRUE(item.GetAutoAddressNo());
    EXPECT_TRUE(item.GetEnableNotice());
    EXPECT_EQ(item.GetShortCut(), 0);
    // An unset hot key is 0xFFFF although the short cut is 0. Writing a short cut of 0 gives hot
    // key 0 instead, as the short cut test shows.
    EXPECT_EQ(item.GetHotKey(), 0xFFFF);
    EXPECT_EQ(item.GetShift(), 0);
    EXPECT_EQ(item.GetAddressType(), AT_MainFormPanel);
    EXPECT_EQ(item.GetAddrItemType(), AT_AddrYes);
    EXPECT_FALSE(item.GetReciveCodeListNotice());
    EXPECT_EQ(item.GetPlugInHost(), "ZorSectorQuote");
    EXPECT_EQ(item.GetFrame(), nullptr);
    EXPECT_EQ(item.GetPanel(), nullptr);
    // Construction alone must not reach the address service.
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ZorAddressItemTest, ThePlugInHostIsTakenOnceAtConstruction)
{
    // Built before the package is assigned, so its host stays empty even though a name is
    // available by the time it is read.
    TZorAddressItem withoutPackage;
    Assigned<IPlugSystemInfo> package(PlugSystemInfo, std::make_shared<NamedPackage>());
    EXPECT_TRUE(withoutPackage.GetPlugInHost().isEmpty());
}

TEST_F(ZorAddressItemTest, ActivationNumbersAndRegistersTheItemByItsUpdateHandler)
{
    // The two flags act independently: the automatic number decides whether the name is looked up
    // first, and the update handler decides which of the two registration calls follows.
    const struct {
        bool autoAddressNo;
        bool updateHandler;
        QStringList calls;
        int addressNo;
    } cases[] = {
        {true, false, {"GetAddressNoByName 板块排行", "RegisterAddress"}, 2001},
        {true, true, {"GetAddressNoByName 板块排行", "RegisterUpdateAddress"}, 2001},
        {false, false, {"RegisterAddress"}, 77},
        {false, true, {"RegisterUpdateAddress"}, 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "auto " << c.autoAddressNo << ", update handler " << c.updateHandler);
        // The item of the previous round was destroyed while active, which logged an
        // unregistration and added an entry to the items. Both must go before the next comparison.
        log.clear();
        addresses->items.clear();
        TZorAddressItem item;
        item.SetAddressName(QStringLiteral("板块排行"));
        item.SetAutoAddressNo(c.autoAddressNo);
        // With automatic numbering 77 is a decoy that activation must overwrite with 2001; without
        // it, 77 must survive.
        item.SetAddressNo(77);
        if (c.updateHandler)
            item.SetOnUpdateAddress([](QObject*, const QString&) {});
        item.SetActive(true);
        // Activating an active item must do nothing; a second registration would show up both in
        // the log and in the item count.
        item.SetActive(true);
        EXPECT_TRUE(item.GetActive());
        EXPECT_EQ(log, c.calls);
        EXPECT_EQ(item.GetAddressNo(), c.addressNo);
        ASSERT_EQ(addresses->items.size(), 1u);
        EXPECT_EQ(addresses->items[0], item.GetAddressItem());
    }
}

TEST_F(ZorAddressItemTest, DeactivationUnregistersTheRegisteredItem)
{
    TZorAddressItem item;
    item.SetActive(true);
    log.clear();
    item.SetActive(false);
    // The repeated call must not unregister a second time.
    item.SetActive(false);
    EXPECT_FALSE(item.GetActive());
    EXPECT_EQ(log, QStringList{"UnRegisterAddress"});
    // One entry comes from registering and one from unregistering. They must be the same link, or
    // the service could not tell which registration to drop.
    ASSERT_EQ(addresses->items.size(), 2u);
    EXPECT_EQ(addresses->items[1], addresses->items[0]);
}

TEST_F(ZorAddressItemTest, WithoutTheAddressServiceOnlyTheFlagChanges)
{
    // Empties the global only; the fixture still holds the fake, so the log can be checked at the
    // end.
    AddressServices.reset();
    TZorAddressItem item;
    item.SetAddressNo(5);
    item.SetActive(true);
    EXPECT_TRUE(item.GetActive());
    // Automatic numbering is on by default, but with no service to ask, the number set by hand
    // stays.
    EXPECT_EQ(item.GetAddressNo(), 5);
    // On an active item this would normally send SetUpdateAddress, so it covers that path without
    // a service too.
    item.SetOnUpdateAddress([](QObject*, const QString&) {});
    item.SetActive(false);
    EXPECT_FALSE(item.GetActive());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ZorAddressItemTest, ChangingTheNumberOrItsSourceDeactivatesAndStores)
{
    // Both writes differ from the active item's values, 2001 to 9 and true to false. They are
    // accepted and switch the item off, unlike the writes that RefusedWriteTest covers.
    const struct {
        const char* name;
        std::function<void(TZorAddressItem&)> change;
        std::function<bool(TZorAddressItem&)> stored;
    } cases[] = {
        {"AddressNo", [](TZorAddressItem& item) { item.SetAddressNo(9); },
         [](TZorAddressItem& item) { return item.GetAddressNo() == 9; }},
        {"AutoAddressNo", [](TZorAddressItem& item) { item.SetAutoAddressNo(false); },
         [](TZorAddressItem& item) { return !item.GetAutoAddressNo(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TZorAddressItem item;
        item.SetActive(true);
        log.clear();
        c.change(item);
        EXPECT_FALSE(item.GetActive());
        EXPECT_TRUE(c.stored(item));
        // A single call also proves that the item is not registered again under its new number.
        EXPECT_EQ(log, QStringList{"UnRegisterAddress"});
    }
}

TEST_F(ZorAddressItemTest, WritingTheCurrentNumberOrSourceKeepsTheItemActive)
{
    TZorAddressItem item;
    item.SetActive(true);  // numbered 2001
    log.clear();
    // Equal values count as no change, so neither write may deactivate the item. 2001 is the
    // number the fake gave on activation, not one set by hand.
    item.SetAddressNo(2001);
    item.SetAutoAddressNo(true);
    EXPECT_TRUE(item.GetActive());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ZorAddressItemTest, TheUpdateHandlerTogglesTheUpdateFlagOnlyWhileActive)
{
    TZorAddressItem item;
    // While inactive there is no registration to adjust; the handler matters only when SetActive
    // later picks its registration call.
    item.SetOnUpdateAddress([](QObject*, const QString&) {});
    item.SetOnUpdateAddress(nullptr);
    EXPECT_TRUE(log.isEmpty()) << "inactive";

    item.SetActive(true);
    log.clear();
    // Setting a handler on the registered item switches updates on, and removing it switches them
    // off, without registering anew.
    item.SetOnUpdateAddress([](QObject*, const QString&) {});
    item.SetOnUpdateAddress(nullptr);
    EXPECT_EQ(log, (QStringList{"SetUpdateAddress 2001 1", "SetUpdateAddress 2001 0"}));
}

TEST_F(ZorAddressItemTest, ShortCutsSplitIntoHotKeyAndShiftState)
{
    // A short cut is a key code with modifier bits added. For example 16449 is 16384 + 65: the key
    // is 65 and the remaining bit gives ssCtrl. 112 has no such bits, so its shift state is 0.
    const struct {
        TShortCut shortCut;
        std::uint16_t hotKey;
        TShiftState shift;
    } cases[] = {
        {16449, 65, ssCtrl},
        {112, 112, 0},
        {scShift | scAlt | 46, 46, ssShift | ssAlt},
        {scShift | scCtrl | scAlt | 'Z', 'Z', ssShift | ssCtrl | ssAlt},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortCut);
        TZorAddressItem item;
        item.SetShortCut(c.shortCut);
        EXPECT_EQ(item.GetShortCut(), c.shortCut);
        EXPECT_EQ(item.GetHotKey(), c.hotKey);
        EXPECT_EQ(item.GetShift(), c.shift);
    }
}

TEST_F(ZorAddressItemTest, KeyCommandsAreStoredUpperCase)
{
    TZorAddressItem item;
    // Only the letters change; the digits, brackets and Chinese characters must come through as
    // they were.
    item.SetKeyCommand(QStringLiteral("bkph(06)行业"));
    EXPECT_EQ(item.GetKeyCommand(), "BKPH(06)行业");
}

// A parameter write as a test names it, with its check.
struct ParamWrite {
    const char* name;
    // Run twice on the same item, first while active and then after deactivation, so it must not
    // depend on an earlier run.
    std::function<void(TZorAddressItem&)> write;
    std::function<bool(TZorAddressItem&)> written;
};

// Each new value differs from what the item holds before the write, so the check is false until
// the write takes effect. The key command is checked in upper case because that is how it is
// stored, and the short cut together with the hot key derived from it.
const ParamWrite kParamWrites[] = {
    {"AddressName", [](TZorAddressItem& item) { item.SetAddressName(QStringLiteral("新名")); },
     [](TZorAddressItem& item) { return item.GetAddressName() == "新名"; }},
    {"KeyCommand", [](TZorAddressItem& item) { item.SetKeyCommand(QStringLiteral("xyz")); },
     [](TZorAddressItem& item) { return item.GetKeyCommand() == "XYZ"; }},
    {"ShortCut", [](TZorAddressItem& item) { item.SetShortCut(scCtrl | 'B'); },
     [](TZorAddressItem& item) { return item.GetShortCut() == (scCtrl | 'B') && item.GetHotKey() == 'B'; }},
    {"ReciveCodeListNotice", [](TZorAddressItem& item) { item.SetReciveCodeListNotice(true); },
     [](TZorAddressItem& item) { return item.GetReciveCodeListNotice(); }},
};

// Repeats the log and the fake of the other fixture, because its base class has to be the one that
// supplies the box driver and the theme.
class RefusedWriteTest : public messageboxfakes::MessageBoxTest {
protected:
    QStringList log;
    std::shared_ptr<RecordingAddresses> addresses = std::make_shared<RecordingAddresses>(log);
    Assigned<IAddressServices> assigned{AddressServices, addresses};
};

TEST_F(RefusedWriteTest, WhileActiveAParameterWriteIsRefusedWithAMessageAndWorksAfterDeactivation)
{
    using ZorMessageBox::TFrmZorMsgBox;
    for (const ParamWrite& param : kParamWrites) {
        SCOPED_TRACE(param.name);
        TZorAddressItem item;
        item.SetAddressName(QStringLiteral("旧名"));
        item.SetActive(true);
        // The list collects icon names across rounds, so it is emptied to leave just the one this
        // box asks for.
        theme->images->requested.clear();
        // Counts the boxes, since the checks inside the callback would be skipped unnoticed if no
        // box opened.
        int boxes = 0;
        messageboxfakes::WithBox<TFrmZorMsgBox>([&] { param.write(item); },
                                                [&](TFrmZorMsgBox& box) {
                                                    ++boxes;
                                                    EXPECT_EQ(box.Lbl_Show->text(), "地址激活后不能修改参数！");
                                                    EXPECT_EQ(box.windowTitle(), "提示");
                                                    EXPECT_EQ(box.parentWidget(), nullptr);
                                                    EXPECT_FALSE(box.Btn_Ok->isHidden());
                                                    EXPECT_TRUE(box.Btn_Cancel->isHidden());
                                                    EXPECT_TRUE(box.Btn_No->isHidden());
                                                    // The write is waiting on the modal box; this click
                                                    // closes it and lets the write return.
                                                    box.Btn_Ok->click();
                                                });
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(theme->images->requested, QStringList{"MsgBoxInfo"}) << "the information icon";
        // Answering the box with OK does not let the write through: it is dropped, not postponed,
        // and the item stays active.
        EXPECT_FALSE(param.written(item));
        EXPECT_EQ(item.GetAddressName(), "旧名");
        EXPECT_TRUE(item.GetActive());

        // The same write on the same item now succeeds, so being active was the sole reason for
        // the refusal.
        item.SetActive(false);
        param.write(item);  // no box: it would wait for an answer
        EXPECT_TRUE(param.written(item));
    }
}

TEST_F(ZorAddressItemTest, OtherPropertiesAreStoredWhileActive)
{
    TZorAddressItem item;
    // Activated first, to show that these three properties are neither refused with a message nor
    // switch the item off.
    item.SetActive(true);
    item.SetAddressType(AT_NWindows);
    item.SetWorkAddressPos(QStringLiteral("left"));
    item.SetEnableNotice(false);
    EXPECT_EQ(item.GetAddressType(), AT_NWindows);
    EXPECT_EQ(item.GetWorkAddressPos(), "left");
    EXPECT_FALSE(item.GetEnableNotice());
    EXPECT_TRUE(item.GetActive());
}

TEST_F(ZorAddressItemTest, TheServiceReadsTheItemsStateThroughItsLink)
{
    TZorAddressItem item;
    item.SetAddressName(QStringLiteral("板块排行"));
    item.SetKeyCommand(QStringLiteral("bk"));
    item.SetShortCut(scAlt | 'K');
    item.SetReciveCodeListNotice(true);
    item.SetAddressType(AT_Windows);
    item.SetEnableNotice(false);
    // Comes last because the name, key command, short cut and code list notice are refused once
    // the item is active. It also provides the number 2001 read below.
    item.SetActive(true);
    const IAddressItemPtr link = item.GetAddressItem();
    EXPECT_EQ(link->GetAddressNo(), 2001);
    EXPECT_EQ(link->GetAddressName(), "板块排行");
    EXPECT_EQ(link->GetKeyCommand(), "BK");
    EXPECT_EQ(link->GetHotKey(), 'K');
    EXPECT_EQ(link->GetShift(), ssAlt);
    EXPECT_TRUE(link->GetReciveCodeListNotice());
    EXPECT_EQ(link->GetAddressType(), AT_Windows);
    EXPECT_FALSE(link->GetEnableNotice());
    EXPECT_TRUE(link->BeginEnterAddress({}));
    EXPECT_FALSE(link->GetIsDB());
    EXPECT_TRUE(link->GetPowerEnabled());
    EXPECT_EQ(link->GetKeyPilotAct(), nullptr);

    // Writes travel in both directions: what the service sets through the link is read from the
    // item, and a later change to the item is seen through the link.
    link->SetAddrItemType(AT_AddrNo);
    EXPECT_EQ(item.GetAddrItemType(), AT_AddrNo);
    link->SetIsWorkAddressPos(QStringLiteral("right"));
    EXPECT_EQ(item.GetWorkAddressPos(), "right");
    item.SetWorkAddressPos(QStringLiteral("top"));
    EXPECT_EQ(link->GetIsWorkAddressPos(), "top");
}

TEST_F(ZorAddressItemTest, TheServicesCallsFireTheEventsWithTheItemAsSender)
{
    TZorAddressItem item;
    logEvents(item);
    item.SetOnUpdateAddress([this](QObject*, const QString& param) { log << "OnUpdateAddress " + param; });
    // The item is never activated here, so the events depend on the link alone and not on being
    // registered.
    const IAddressItemPtr link = item.GetAddressItem();
    link->EnterAddress(QStringLiteral("600000"));
    link->UpdateAddress(QStringLiteral("000001"));
    // Fires no event, which is why the expected list has nothing between the update and the colour
    // theme.
    link->EndEnterAddress(QStringLiteral("x"));
    link->ChangeColorTheme();
    link->LeaveAddress();
    link->ExitAddress();
    EXPECT_EQ(log, (QStringList{"OnEnterAddress 600000", "OnUpdateAddress 000001", "OnChangeColorTheme",
                                "OnLeaveAddress", "OnExitAddress"}));
}

TEST_F(ZorAddressItemTest, ChangeThemeFiresOnlyOnChangeTheme)
{
    TZorAddressItem item;
    logEvents(item);
    // The two digits in the log stand for colour and font, so a colour change alone reads "10".
    // The handler for OnChangeColorTheme is set as well, and its absence from the log shows that
    // this call does not fire it.
    item.GetAddressItem()->ChangeTheme({ctColor});
    item.GetAddressItem()->ChangeTheme({ctFont});
    EXPECT_EQ(log, (QStringList{"OnChangeTheme 10", "OnChangeTheme 01"}));
}

TEST_F(ZorAddressItemTest, WithoutHandlersCallsDoNothing)
{
    TZorAddressItem item;
    const IAddressItemPtr link = item.GetAddressItem();
    // The handlers are empty function objects here, so each call has to test for one before
    // invoking it.
    link->EnterAddress({});
    link->UpdateAddress({});
    link->ChangeColorTheme();
    link->ChangeTheme({ctColor, ctFont});
    link->LeaveAddress();
    link->ExitAddress();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ZorAddressItemTest, TheQueriesStartFromTheirDefaultsAndHandlersDecide)
{
    TZorAddressItem item;
    const IAddressItemPtr link = item.GetAddressItem();
    // Without a handler an item counts as enabled and visible, but not as being worked on.
    EXPECT_FALSE(link->GetIsWorkState()) << "no handler";
    EXPECT_TRUE(link->GetIsEnabled({})) << "no handler";
    EXPECT_TRUE(link->GetIsVisible({})) << "no handler";

    QStringList seen;
    const auto record = [&seen](const char* name, bool answer) {
        return [&seen, name, answer](QObject*, const QString& param, bool& ret) {
            // Logs the value passed in before overwriting it, which proves that the handler starts
            // from the default: "enabled p1 1" means that ret arrived as true.
            seen << QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(name), param).arg(ret);
            ret = answer;
        };
    };
    // Each handler answers the opposite of the default, so the results below can only have come
    // from the handlers.
    item.SetOnGetIsEnabled(record("enabled", false));
    item.SetOnGetIsVisible(record("visible", false));
    QObject* workSender = nullptr;
    item.SetOnGetIsWorkState([&](QObject* sender, bool& workState) {
        workSender = sender;
        seen << QStringLiteral("work %1").arg(workState);
        workState = true;
    });
    EXPECT_FALSE(link->GetIsEnabled(QStringLiteral("p1")));
    EXPECT_FALSE(link->GetIsVisible(QStringLiteral("p2")));
    EXPECT_TRUE(link->GetIsWorkState());
    EXPECT_EQ(seen, (QStringList{"enabled p1 1", "visible p2 1", "work 0"}));
    EXPECT_EQ(workSender, &item);
}

TEST_F(ZorAddressItemTest, DestroyingAnActiveWorkingItemLeavesItsAddressByItsType)
{
    // The leave event needs three things at once: an active item, a handler reporting that it is
    // working, and one of the first three types. The last four rows each take one of these away.
    // An inactive item is not unregistered either, while OnDestroy fires in every row.
    const struct {
        TAddressType type;
        bool active;
        bool working;
        QStringList expected;
    } cases[] = {
        {AT_MainFormPanel, true, true, {"OnLeaveAddress", "UnRegisterAddress", "OnDestroy"}},
        {AT_Windows, true, true, {"OnLeaveAddress", "UnRegisterAddress", "OnDestroy"}},
        {AT_NWindows, true, true, {"OnLeaveAddress", "UnRegisterAddress", "OnDestroy"}},
        {AT_NoVisible, true, true, {"UnRegisterAddress", "OnDestroy"}},
        {AT_KeyManage, true, true, {"UnRegisterAddress", "OnDestroy"}},
        {AT_Windows, true, false, {"UnRegisterAddress", "OnDestroy"}},
        {AT_Windows, false, true, {"OnDestroy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << ", active " << c.active << ", working "
                                        << c.working);
        auto item = std::make_unique<TZorAddressItem>();
        logEvents(*item);
        item->SetAddressType(c.type);
        item->SetOnGetIsWorkState([working = c.working](QObject*, bool& workState) { workState = working; });
        item->SetActive(c.active);
        // Drops the registration of the active rows, so the log holds only what destruction does.
        // Its order counts: leave, then unregister, then OnDestroy.
        log.clear();
        item.reset();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(ZorAddressItemTest, HandlersThatThrowWhileTheItemIsDestroyedAreReportedAndItIsStillUnregistered)
{
    // Collects the error lines, because an exception raised during destruction has no caller to
    // reach.
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    Assigned<IDebugServers> assignedDebug(DebugServers, debug);
    auto item = std::make_unique<TZorAddressItem>();
    item->SetAddressType(AT_Windows);
    item->SetOnGetIsWorkState([](QObject*, bool& workState) { workState = true; });
    // These handlers throw without logging anything, so the unregistration is the only entry
    // expected below.
    item->SetOnLeaveAddress([](QObject*) { throw std::runtime_error("page gone"); });
    item->SetOnDestroy([](QObject*) { throw std::runtime_error("already closed"); });
    item->SetActive(true);
    log.clear();

    item.reset();
    EXPECT_EQ(log, QStringList{"UnRegisterAddress"});
    // The second line proves that the failure in the leave handler did not keep OnDestroy from
    // being called. Each line names the failing step and ends with the exception's own text.
    EXPECT_EQ(debug->lines(),
              (QStringList{"ZorControl.bpl->ZorAddressItemUnit->LeaveAddress 发生错误!错误信息:page gone",
                           "ZorControl.bpl->ZorAddressItemUnit->OnDestroy 发生错误!错误信息:already closed"}));
}

TEST_F(ZorAddressItemTest, TheOwnerFreesAndSoUnregistersTheItem)
{
    auto form = std::make_unique<QObject>();
    // Owned by the form as its QObject parent, so it is not deleted here; destroying the form
    // destroys it.
    auto* item = new TZorAddressItem(form.get());
    item->SetActive(true);
    log.clear();
    form.reset();
    EXPECT_EQ(log, QStringList{"UnRegisterAddress"});
}

TEST_F(ZorAddressItemTest, ALinkTheServiceKeepsReachesNothingOnceTheItemIsGone)
{
    auto item = std::make_unique<TZorAddressItem>();
    logEvents(*item);
    // Answers true, as does the next handler, so a false after destruction cannot come from a
    // handler that is still being called.
    item->SetOnGetIsEnabled([](QObject*, const QString&, bool& ret) { ret = true; });
    item->SetOnGetIsWorkState([](QObject*, bool& workState) { workState = true; });
    item->SetAddressType(AT_NoVisible);
    item->SetShortCut(112);
    item->SetActive(true);
    // This copy keeps the link itself alive after the item is destroyed, just as a service holding
    // on to it would.
    const IAddressItemPtr link = addresses->items.at(0);
    item.reset();
    // Removes the entries of activation and destruction; whatever appears from here on would be an
    // event fired by an item that no longer exists.
    log.clear();

    link->EnterAddress({});
    link->UpdateAddress({});
    link->LeaveAddress();
    link->ExitAddress();
    link->ChangeTheme({ctColor});
    link->SetIsWorkAddressPos(QStringLiteral("x"));
    EXPECT_TRUE(log.isEmpty());
    // The number is back to the -1 of a new item instead of the 2001 it was registered under.
    EXPECT_EQ(link->GetAddressNo(), -1);
    EXPECT_EQ(link->GetHotKey(), NoHotKey);
    EXPECT_TRUE(link->GetAddressName().isEmpty());
    // A living item without handlers answers true here, and for visibility as well. Once it is
    // gone the link refuses, so the service is not led to enter an address with nothing behind it.
    EXPECT_FALSE(link->GetIsEnabled({}));
    EXPECT_FALSE(link->GetIsVisible({}));
    EXPECT_FALSE(link->GetIsWorkState());
    EXPECT_FALSE(link->BeginEnterAddress({}));
    EXPECT_FALSE(link->GetPowerEnabled());
}

TEST_F(ZorAddressItemTest, FrameAndPanelReferencesClearWhenTheirWidgetsGo)
{
    TZorAddressItem item;
    auto frame = std::make_unique<QWidget>();
    auto panel = std::make_unique<QWidget>();
    item.SetFrame(frame.get());
    item.SetPanel(panel.get());
    EXPECT_EQ(item.GetFrame(), frame.get());
    EXPECT_EQ(item.GetPanel(), panel.get());
    // Only the reference to the destroyed widget may clear; the frame is still alive and must stay
    // set.
    panel.reset();
    EXPECT_EQ(item.GetFrame(), frame.get());
    EXPECT_EQ(item.GetPanel(), nullptr);
    frame.reset();
    EXPECT_EQ(item.GetFrame(), nullptr);
}

TEST_F(ZorAddressItemTest, AWidgetThatIsBothFrameAndPanelClearsBoth)
{
    TZorAddressItem item;
    auto widget = std::make_unique<QWidget>();
    item.SetFrame(widget.get());
    item.SetPanel(widget.get());
    // One destruction has to clear both references. Stopping at the first match would leave the
    // other one dangling.
    widget.reset();
    EXPECT_EQ(item.GetFrame(), nullptr);
    EXPECT_EQ(item.GetPanel(), nullptr);
}

TEST_F(ZorAddressItemTest, UsageIsRecordedForAddressesOtherThanMainPanelPages)
{
    QTemporaryDir folder;
    Assigned<ISysWorkDataPath> paths(SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder.path()));
    // Both numbers are in the filter, so it cannot explain why only one of them is recorded; that
    // leaves the address type.
    ASSERT_TRUE(servicefakes::WriteBehaviorFilter(SysWorkDataPath->GetSysWorkDataPath(), {5, 6}));
    auto behavior = std::make_shared<TUserBehaviorProc>();
    Assigned<TUserBehaviorProc> assignedBehavior(UserBehaviorProc, behavior);

    const struct {
        int addressNo;
        TAddressType type;
        int recorded;  // position in the statistics, -1 for none
    } cases[] = {{5, AT_MainFormPanel, -1}, {6, AT_Windows, 0}};
    for (const auto& c : cases) {
        TZorAddressItem item;
        item.SetAutoAddressNo(false);
        item.SetAddressNo(c.addressNo);
        item.SetAddressType(c.type);
        // Usage is measured between this call and the next, made through the link as the service
        // would; the item does not need to be active.
        item.GetAddressItem()->UserBehaviorBegin();
        item.GetAddressItem()->UserBehaviorEnd();
        // Position 0 for number 6 also confirms that number 5, which ran first, left no entry
        // ahead of it.
        EXPECT_EQ(behavior->Details().InFind(c.addressNo), c.recorded) << c.addressNo;
    }
}

}  // namespace
