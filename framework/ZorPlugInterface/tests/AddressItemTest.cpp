/*
 * Exercises address items, the address stack, the interface list, the guard wrappers and the proxy
 * settings against in-memory fakes of the services they call. The services are globals, so a test
 * that needs one puts its fake in through Assigned before the code under test asks for it. Page
 * and entry() supply the items, CurrentOnlyAddresses the current position, and MapParams and
 * RecordingPlatform the two ends of a proxy save.
 */
#include "PackedFields.h"
#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/AddressStack.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/InterfaceList.h"
#include "ZorPlugInterface/product/ProxyInfo.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/login/UserBehaviorProc.h"

#include "classlib/ChinaClock.h"
#include "classlib/ClientDataSet.h"

#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ZorPlugInterface;
using servicefakes::Assigned;

namespace {

// The smallest usable item: it counts colour changes and lets a test set its type and work state,
// and leaves the other answers to TAddressItem, so the tests see the base class at work.
class Page : public TAddressItem {
public:
    using TAddressItem::TAddressItem;
    void EnterAddress(const QString&) override {}
    void ChangeColorTheme() override { ++colorChanges; }
    void SetType(TAddressType type) { FAddressType = type; }
    bool GetIsWorkState() override { return working; }

    int colorChanges = 0;
    bool working = true;
};


// An address service that only knows the current entry and the names.
class CurrentOnlyAddresses : public servicefakes::NullAddressServices {
public:
    // Mirrors an empty history: while current is null there is no entry, no item, and the number
    // is -1.
    int GetCurAddressNo() override { return current ? current->number() : -1; }
    std::shared_ptr<TAddressInfoItem> GetCurAddressInfo() override { return current; }
    IAddressItemPtr GetCurrentAddress() override { return current ? current->AddressItem : nullptr; }
    // Knows a single name, so a result of 1001 proves that the lookup went through this service.
    int GetAddressNoByName(const QString& name) override { return name == QStringLiteral("分时走势") ? 1001 : 0; }
    QString GetAddressNameByNo(int no) override { return QStringLiteral("page %1").arg(no); }

    TAddressInfoItemPtr current;
};


// The item inside is a Page, which FindEnabledAddressAndData relies on when it casts an entry's
// AddressItem back.
TAddressInfoItemPtr entry(int number, const QString& name = {})
{
    return std::make_shared<TAddressInfoItem>(AEMV1, std::make_shared<Page>(number, name, NoHotKey, QString(), false, false));
}

}  // namespace

TEST(AddressItem, BaseAnswersForAnItemThatOnlyEnters)
{
    Page page(7, QStringLiteral("分时走势"), 112, QStringLiteral("(06)"), true, false);
    EXPECT_TRUE(page.GetIsEnabled({}));
    EXPECT_TRUE(page.GetIsVisible({}));
    EXPECT_TRUE(page.GetPowerEnabled());
    EXPECT_FALSE(page.GetIsDB());
    EXPECT_EQ(page.GetKeyPilotAct(), nullptr);
    EXPECT_EQ(page.GetAddressType(), AT_MainFormPanel);
    EXPECT_EQ(page.GetAddrItemType(), AT_AddrYes);
    EXPECT_TRUE(page.GetPlugInHost().isEmpty()) << "no package is being entered";
    EXPECT_TRUE(page.GetReciveCodeListNotice());
    EXPECT_FALSE(page.GetEnableNotice());
    EXPECT_EQ(page.GetKeyCommand(), "(06)");

    page.ChangeTheme({ctFont});
    EXPECT_EQ(page.colorChanges, 0);
    // Only ctColor in the set leads to ChangeColorTheme: the call with ctFont alone left the count
    // at 0, and this one raises it by one, not two.
    page.ChangeTheme({ctColor, ctFont});
    EXPECT_EQ(page.colorChanges, 1);
}

TEST(AddressItem, NumberByNameComesFromTheAddressService)
{
    Assigned<IAddressServices> services(AddressServices, std::make_shared<CurrentOnlyAddresses>());
    // This constructor takes no number, so GetAddressNo has to ask AddressServices for the name
    // and answers the 1001 of the fake.
    Page page(QStringLiteral("分时走势"), NoHotKey, QString(), false, true);
    EXPECT_EQ(page.GetAddressNo(), 1001);
}

TEST(AddressItem, ShortCutsAndHotKeyTexts)
{
    Page page(1, QString(), 0, QString(), false, false);
    // The shortcut packs key and modifiers into one value. SetShortCut splits it into hot key and
    // shift state, and GetShortCut must put the same value together again.
    page.SetShortCut(scCtrl | scShift | 'A');
    EXPECT_EQ(page.GetHotKey(), 'A');
    EXPECT_EQ(page.GetShift(), ssCtrl | ssShift);
    EXPECT_EQ(page.GetShortCut(), scCtrl | scShift | 'A');

    // Function keys count up from 112 for F1, so F12 is 123 and F3 below is 114. The modifiers may
    // come in either order. A key or modifier that is not known ("F25", "Hyper") makes the whole
    // text 0, not just its part.
    const std::pair<const char*, TShortCut> texts[] = {
        {"F1", 112}, {"Ctrl+F12", scCtrl | 123}, {"Shift+Del", scShift | 46}, {"Alt+Ctrl+X", scAlt | scCtrl | 'X'},
        {"Enter", 13}, {"F25", 0}, {"Hyper+A", 0}, {"", 0},
    };
    for (auto [text, shortCut] : texts)
        EXPECT_EQ(TextToShortCut(QString::fromLatin1(text)), shortCut) << text;
    page.SetHotKeyStr("Ctrl+F3");
    EXPECT_EQ(page.GetHotKey(), 114);
    EXPECT_EQ(page.GetShift(), ssCtrl);
}

TEST(AddressItem, UserBehaviourSkipsMainPanelPages)
{
    QTemporaryDir folder;
    Assigned<ISysWorkDataPath> paths(SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder.path()));
    // Both numbers go into the filter, so it treats the two pages alike, and the missing record
    // for page 5 must come from its address type.
    ASSERT_TRUE(servicefakes::WriteBehaviorFilter(SysWorkDataPath->GetSysWorkDataPath(), {5, 6}));
    QDateTime clock(QDate(2026, 5, 6), QTime(10, 0), classlib::chinaZone());
    // The lambda holds a reference to the local clock, so moving clock forward moves the time the
    // code under test sees, with no waiting.
    classlib::setChinaClock([&clock] { return clock; });
    auto behavior = std::make_shared<TUserBehaviorProc>();
    Assigned<TUserBehaviorProc> assigned(UserBehaviorProc, behavior);
    Page panel(5, QString(), 0, QString(), false, false);
    panel.UserBehaviorBegin();
    Page window(6, QString(), 0, QString(), false, false);
    // The panel page keeps the AT_MainFormPanel type of the base class; this type is the one
    // difference that matters between the two.
    window.SetType(AT_Windows);
    window.UserBehaviorBegin();
    clock = clock.addSecs(30);
    panel.UserBehaviorEnd();
    window.UserBehaviorEnd();
    // Reset before the checks: ASSERT_EQ leaves the test at once on failure, and the global clock
    // would then still refer to a local variable that is gone.
    classlib::setChinaClock({});
    EXPECT_EQ(behavior->Details().InFind(5), -1);
    ASSERT_EQ(behavior->Details().GetCount(), 1);
    const TUserBehaviorDetail page = behavior->Details().GetItem(0);
    EXPECT_EQ(testsupport::aligned(page.AddressNo), 6);
    EXPECT_EQ(testsupport::aligned(page.EnterCount), 1);
    // SpentTime is a fraction of a day: 30 seconds are 30 / 86400, about 0.000347, and the product
    // brings them back to 30.
    EXPECT_NEAR(page.SpentTime * 86400.0, 30.0, 1e-3) << "seconds between entering and leaving";
}

TEST(ZorBoolean, OnlyOneIsTrue)
{
    EXPECT_EQ(BooleanToZorBoolean(true), 1);
    EXPECT_EQ(BooleanToZorBoolean(false), 0);
    // Being non-zero is not enough: 2 and 255 count as false too, unlike in a plain C++ conversion
    // to bool.
    for (int value : {0, 2, 255})
        EXPECT_FALSE(ZorBooleanToBoolean(static_cast<ZorBoolean>(value))) << value;
    EXPECT_TRUE(ZorBooleanToBoolean(1));
}

TEST(AddressStack, PushPopPeek)
{
    TAddressStack stack;
    EXPECT_EQ(stack.PopItem(), nullptr);
    EXPECT_EQ(stack.Peek(), -1);
    const auto a = entry(1), b = entry(2);
    stack.Push(a);
    EXPECT_EQ(stack.PopItem(), a) << "the bottom entry is never popped";
    EXPECT_EQ(stack.Count(), 1);
    stack.Push(b);
    // The stack was a, b from the bottom up and is now b, a. An entry is held once, so the count
    // stays at 2.
    stack.Push(a);  // moves to the top
    EXPECT_EQ(stack.Count(), 2);
    EXPECT_EQ(stack.Peek(), 1);
    // Pop takes a off and answers the number of the entry now on top, b, not that of the entry
    // removed.
    EXPECT_EQ(stack.Pop(), 2);
    // The answer is true because b was found, even though it is the last entry and is kept, as the
    // count of 1 shows. An entry that is not in the stack, such as a by now, gives false.
    EXPECT_TRUE(stack.DeleteItem(b)) << "the bottom entry stays";
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_FALSE(stack.DeleteItem(a));
    EXPECT_FALSE(stack.DeleteItem(nullptr));
}

TEST(AddressStack, NavigationAroundTheCurrentEntry)
{
    auto services = std::make_shared<CurrentOnlyAddresses>();
    Assigned<IAddressServices> assigned(AddressServices, services);
    TAddressStack stack;
    const auto a = entry(1), b = entry(2), c = entry(3), outside = entry(9);
    for (const auto& e : {a, b, c})
        stack.Push(e);

    bool inStack = true;
    // The service is assigned but its current entry is still null, so there is no position to step
    // from.
    EXPECT_EQ(stack.InPirorItem(inStack), nullptr) << "no current entry";

    services->current = b;
    // From the bottom up the stack is a, b, c. With b current, the step down gives a and the step
    // up gives 3, the number of c. Moving about only reads the stack; the position itself belongs
    // to the address service.
    EXPECT_EQ(stack.InPirorItem(inStack), a);
    EXPECT_TRUE(inStack);
    EXPECT_EQ(stack.Next(), 3);

    services->current = a;
    EXPECT_EQ(stack.InPirorItem(inStack), nullptr) << "the bottom has nothing below";
    EXPECT_EQ(stack.InCyclePirorItem(inStack), c) << "the history wraps to the top";
    // The plain step down does not wrap as the cyclic one does: at the bottom it has no entry, and
    // the variant that answers a number says so with -1.
    EXPECT_EQ(stack.Piror(), -1);

    services->current = outside;
    // A current entry outside the stack counts as lying above it: the step down lands on the top
    // entry c, inStack turns false to tell the caller so, and there is no step up.
    EXPECT_EQ(stack.InPirorItem(inStack), c);
    EXPECT_FALSE(inStack);
    EXPECT_EQ(stack.NextItem(), nullptr);

    services->current = c;
    EXPECT_EQ(stack.NextItem(), nullptr) << "the top has nothing above";
}

TEST(AddressStack, FindEnabledAndData)
{
    auto services = std::make_shared<CurrentOnlyAddresses>();
    Assigned<IAddressServices> assigned(AddressServices, services);
    TAddressStack stack;
    const auto a = entry(1, QStringLiteral("分时走势")), b = entry(2, QStringLiteral("K线走势"));
    // Puts the top entry out of work, so that the search below has to pass over it to reach a.
    std::static_pointer_cast<Page>(b->AddressItem)->working = false;
    stack.Push(a);
    stack.Push(b);
    EXPECT_EQ(stack.FindEnabledAddressItem(), a);
    // Entry b is found by name although it is not at work, so this lookup, unlike
    // FindEnabledAddressItem, does not depend on the work state.
    EXPECT_EQ(stack.FindEnabledAddressNo({QStringLiteral("K线走势"), QStringLiteral("分时走势")}), 2);
    EXPECT_EQ(stack.FindEnabledAddressNo({QStringLiteral("k线走势")}), -1) << "names compare exactly";

    classlib::ClientDataSet data;
    // GetData answers a packet, which is loaded into a data set of its own so that the records can
    // be read by field name.
    data.loadFromPacket(stack.GetData());
    ASSERT_EQ(data.recordCount(), 2);
    data.first();
    EXPECT_EQ(data.fieldByName("AddressNo").asInteger(), 2) << "top entry first";
    // The name is the one the address service gives for number 2, not the name "K线走势" the item was
    // made with.
    EXPECT_EQ(data.fieldByName("AddressName").asString(), "page 2");
}

TEST(InterfaceList, LockedOperations)
{
    TInterfaceList<IAddressItem> list;
    const IAddressItemPtr a = std::make_shared<Page>(1, QString(), 0, QString(), false, false);
    const IAddressItemPtr b = std::make_shared<Page>(2, QString(), 0, QString(), false, false);
    EXPECT_EQ(list.Add(a), 0);
    EXPECT_EQ(list.Add(b), 1);
    // The list is now b, a, which is why a is found at index 1 below and why its first removal
    // answers 1. The second removal finds nothing and answers -1.
    list.Exchange(0, 1);
    EXPECT_EQ(list.First(), b);
    EXPECT_EQ(list.Last(), a);
    EXPECT_EQ(list.IndexOf(a), 1);
    EXPECT_EQ(list.Remove(a), 1);
    EXPECT_EQ(list.Remove(a), -1);
    EXPECT_THROW(list.Get(5), std::out_of_range);
    EXPECT_THROW(list.Put(-1, a), std::out_of_range);
    // Only b is left. The handle from Lock is a temporary that is gone at the end of this
    // statement, before Clear is called.
    EXPECT_EQ(list.Lock()->size(), 1u);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(Guarded, ErrorsAreReportedNeverPropagated)
{
    auto debug = std::make_shared<servicefakes::RecordingDebug>();
    Assigned<IDebugServers> assigned(DebugServers, debug);
    // The lambda needs its "-> int": a body that only throws would be deduced as void and would
    // not fit the fallback value -1, which is what the caller gets back after the error.
    const int result = Guarded(QStringLiteral("QuoteStore"), QStringLiteral("QuoteStoreDM"), QStringLiteral("Load"),
                               []() -> int { throw std::runtime_error("磁盘已满"); }, -1);
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(RunGuarded(QStringLiteral("P"), QStringLiteral("U"), QStringLiteral("R"), [] { throw 5; }));
    // EAbort makes the run fail like other errors but leaves no line in the log, so four guarded
    // calls after the first failure add only one: the list below holds the disk error and the
    // thrown 5, which has no message and gets the general text.
    EXPECT_FALSE(RunGuarded(QStringLiteral("P"), QStringLiteral("U"), QStringLiteral("R"), [] { throw classlib::EAbort(); }));
    EXPECT_TRUE(RunGuarded(QStringLiteral("P"), QStringLiteral("U"), QStringLiteral("R"), [] {}));
    EXPECT_EQ(debug->lines(), QStringList({QStringLiteral("QuoteStore.bpl->QuoteStoreDM->Load 发生错误!错误信息:磁盘已满"),
                                         QStringLiteral("P.bpl->U->R 发生错误!错误信息:发生未知错误!")}));
}

namespace {

// Keeps the parameters in a map under "section:name", so a test can fill in and check values
// directly. Blob, memo and registration calls do nothing.
class MapParams : public IPlugInParamServices {
public:
    bool RegisterParam(const QString&, const QString&, TPlugInParamType, const QString&, const QString&) override { return false; }
    bool IsExists(const QString& s, const QString& n) override { return values.contains(s + ':' + n); }
    QString GetParamValue(const QString& s, const QString& n) override { return values.value(s + ':' + n); }
    QString GetParamValueDef(const QString& s, const QString& n, const QString& d) override { return values.value(s + ':' + n, d); }
    QString GetParamDesc(const QString&, const QString&) override { return {}; }
    void SetParamValue(const QString& s, const QString& n, const QString& v, bool save) override
    {
        values[s + ':' + n] = v;
        // Counts the writes that ask for a save, not all writes, so a test can tell one save of
        // several values from a save per value.
        saves += save ? 1 : 0;
    }
    void SetParamValue(const QString& s, const QString& n, const QString& v, const QString&, bool save) override { SetParamValue(s, n, v, save); }
    void SetMemParamValue(const QString&, const QString&, const QString&) override {}
    bool ReadBlobParamValue(const QString&, const QString&, QIODevice&) override { return false; }
    bool WriteBlobParamValue(const QString&, const QString&, QIODevice&, bool) override { return false; }
    QString ReadMemoParamValue(const QString&, const QString&) override { return {}; }
    void WriteMemoParamValue(const QString&, const QString&, const QString&) override {}
    bool SaveToFile() override { return true; }
    classlib::ClientDataSet& GetData() override { return data; }
    void SetIndex(const QString&) override {}

    QMap<QString, QString> values;
    int saves = 0;
    classlib::ClientDataSet data;
};

class RecordingPlatform : public IPlatSrvInft {
public:
    void SendAppMessage(const QString& receiver, const QString& name, const QString& param, const QString&, int,
                        int) override
    {
        // One text per message, "receiver|name|param"; the remaining arguments are not recorded.
        sent.append(receiver + '|' + name + '|' + param);
    }
    QStringList sent;
};

}  // namespace

TEST(ProxyInfo, ReadsAndSavesTheUserSettings)
{
    auto params = std::make_shared<MapParams>();
    params->values = {{QStringLiteral("代理设置:使用代理"), "1"},
                      {QStringLiteral("代理设置:代理地址"), "10.0.0.1"},
                      {QStringLiteral("代理设置:代理端口"), "x"},
                      {QStringLiteral("代理设置:协议"), "2"}};
    auto platform = std::make_shared<RecordingPlatform>();
    Assigned<IPlugInParamServices> assignedParams(UserParamServices, params);
    Assigned<IPlatSrvInft> assignedPlatform(IPlatSrv, platform);

    // The constructor reads the store, so both fakes must be assigned by now. The port text "x" is
    // no number and falls back to 80, while the protocol text "2" is taken as it is.
    TProxyInfo proxy;
    EXPECT_TRUE(proxy.UseProxy);
    EXPECT_EQ(proxy.Address, "10.0.0.1");
    EXPECT_EQ(proxy.Port, 80) << "not a number";
    EXPECT_EQ(proxy.Protocol, 2);
    proxy.User = "u";
    proxy.SaveToDatabase();
    EXPECT_EQ(params->values.value(QStringLiteral("代理设置:验证用户")), "u");
    EXPECT_EQ(params->saves, 1) << "the store is written once";
    // The parts are use flag, protocol, address, port, user and password in that order. The port
    // goes out as the 80 in use, not as the "x" that was read.
    EXPECT_EQ(platform->sent, QStringList({"Crier|message_proxy|1;2;10.0.0.1;80;u;"}));
}
