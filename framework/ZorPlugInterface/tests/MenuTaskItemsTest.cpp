/*
 * Tests how a menu tree is built from a stored table, kept in step with the current address,
 * changed and written out again. Most tests pack rows into a table packet, load it into the task
 * item list and then inspect both the list and the QActions made for it. A fake address service
 * decides which pages exist and may be opened, and records the addresses that clicks enter. The
 * last tests stand apart from the tree: one covers the menu service that does nothing, the other
 * the work folders derived from the product code.
 */
#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/AddressStack.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/product/SysWorkDataPath.h"
#include "ZorPlugInterface/ui/ZorMenuInterface.h"

#include "classlib/ClientDataSet.h"
#include "classlib/Paths.h"

#include "palettehub/ParamServices.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QMenu>

#include <gtest/gtest.h>

using namespace ZorPlugInterface;
using servicefakes::Assigned;

namespace {


// Exists so that a page number resolves to an item that can hold a work position. Entering it does
// nothing, as clicks are recorded by the service below.
class MenuPage : public TAddressItem {
public:
    MenuPage(int number, const QString& name) : TAddressItem(number, name, 0, QString(), false, false) {}
    void EnterAddress(const QString&) override {}
};

// Pages by number, rights by number, and a record of the addresses entered.
class FakeAddresses : public servicefakes::NullAddressServices {
public:
    // Records "number:parameter", so entering address 300 with b.ini gives "300:b.ini".
    void EnterAddress(int no, const QString& param) override { entered.append(QStringLiteral("%1:%2").arg(no).arg(param)); }
    // A number without a page gives an empty pointer, the default value of the map.
    IAddressItemPtr GetAddressItem(int no, int) override { return pages.value(no); }
    int GetAddressRight(int no) override { return noRight.contains(no) ? 0 : 1; }

    // Adding a number twice replaces the earlier page, as the map holds one page per number.
    std::shared_ptr<MenuPage> addPage(int no, const QString& name)
    {
        auto page = std::make_shared<MenuPage>(no, name);
        pages.insert(no, page);
        return page;
    }

    QMap<int, IAddressItemPtr> pages;
    QList<int> noRight;
    QStringList entered;
};

// Menu items as QActions under one top menu; a parent gets its submenu on demand.
class MenuMaker : public IMenuItemProc {
public:
    QAction* CreateMenuItem(QAction* parent, int, const QString& caption) override
    {
        QMenu* menu = &top;
        // A null parent means the top level. The submenu is made with the first child, so an
        // action whose menu() is still null has had no child created under it.
        if (parent) {
            if (!parent->menu())
                parent->setMenu(new QMenu(&top));
            menu = parent->menu();
        }
        return menu->addAction(caption);
    }
    // Deleting a QAction also takes it out of the menus that show it.
    void DeleteMenuItem(QAction* item) override { delete item; }

    QMenu top;
};

// One row of the stored menu table. In the test data a parentId of -1 puts an entry at the top
// level, and an addressNo of -1 marks one that opens no page.
struct MenuRow {
    int id;
    int parentId;
    QString name;
    QString parentName;
    int addressNo;
    QString param;
    int isRadio;
};

// Rows keep the order given. The values passed to appendRecord must follow the order of the field
// definitions, since they are matched by position.
QByteArray menuPacket(const std::vector<MenuRow>& rows)
{
    classlib::ClientDataSet table;
    table.setFieldDefs({{QStringLiteral("ID"), classlib::FieldType::Integer},
                        {QStringLiteral("ParentID"), classlib::FieldType::Integer},
                        {QStringLiteral("MenuName"), classlib::FieldType::String, 30},
                        {QStringLiteral("ParentMenuName"), classlib::FieldType::String, 20},
                        {QStringLiteral("AddressNo"), classlib::FieldType::Integer},
                        {QStringLiteral("ParamValue"), classlib::FieldType::String, 50},
                        {QStringLiteral("IsRadioMenu"), classlib::FieldType::Integer}});
    for (const MenuRow& row : rows)
        table.appendRecord({row.id, row.parentId, row.name, row.parentName, row.addressNo, row.param, row.isRadio});
    return table.saveToPacket();
}

// Children listed before their parents in "ParentID;ID" order: 报价 (ID 9)
// holds 行情 (ID 5), which holds the two theme entries.
const std::vector<MenuRow> nestedMenu = {
    {-1, -1, QStringLiteral("Root"), {}, -1, {}, 0},
    {1, 5, QStringLiteral("经典"), QStringLiteral("行情"), 300, QStringLiteral("a.ini"), 0},
    {2, 5, QStringLiteral("深色"), QStringLiteral("行情"), 300, QStringLiteral("b.ini"), 0},
    {3, 5, QStringLiteral("禁区"), QStringLiteral("行情"), 400, {}, 0},
    {4, 77, QStringLiteral("孤儿"), QStringLiteral("无此项"), 500, {}, 0},
    {5, 9, QStringLiteral("行情"), QStringLiteral("报价"), -1, {}, 0},
    {9, -1, QStringLiteral("报价"), {}, -1, {}, 0},
};

class MenuTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The maker has to be in place before a load, because the load creates the actions through
        // it.
        items.SetMenuItemProc(maker);
        addresses->addPage(300, QStringLiteral("配色"));
        // Page 400 exists but carries no right, which separates a refusal for lack of rights from
        // one for a missing page.
        addresses->addPage(400, QStringLiteral("禁页"));
        addresses->noRight = {400};
    }

    // Lists the names in the order the items are held, so a comparison also checks the order in
    // which they were added.
    QStringList captions() const
    {
        QStringList names;
        for (int i = 0; i < items.GetCount(); ++i)
            names << items.GetItems(i)->MenuName;
        return names;
    }

    void load(const QByteArray& packet)
    {
        QBuffer stream;
        stream.setData(packet);
        stream.open(QIODevice::ReadOnly);
        items.LoadMainMenuFromStream(stream);
    }

    // The order of these members matters: the fake must exist before it is assigned to the global.
    // On destruction items goes first, while the maker, its menus and the address service are
    // still there.
    std::shared_ptr<FakeAddresses> addresses = std::make_shared<FakeAddresses>();
    Assigned<IAddressServices> assigned{AddressServices, addresses};
    std::shared_ptr<MenuMaker> maker = std::make_shared<MenuMaker>();
    TMenuTaskItems items;
};

// Sorted by "ParentID;ID", 报价 comes first, then the children of 行情, then 行情 itself. A first pass
// can therefore place 报价 and 行情, and the children need a second one, which explains the expected
// order. 禁区 is dropped because address 400 has no right, and 孤儿 because its parent 77 is not in
// the table.
TEST_F(MenuTree, ChildrenBeforeParentsLoadInLaterPassesWithRightsChecked)
{
    load(menuPacket(nestedMenu));

    EXPECT_EQ(captions(), (QStringList{QStringLiteral("报价"), QStringLiteral("行情"), QStringLiteral("经典"),
                                       QStringLiteral("深色")}));
    QAction* quotes = items.GetItems(items.Indexof(QStringLiteral("报价")))->MenuItem();
    QAction* market = items.GetItems(items.Indexof(QStringLiteral("行情")))->MenuItem();
    ASSERT_NE(quotes->menu(), nullptr);
    EXPECT_EQ(quotes->menu()->actions(), QList<QAction*>{market});
    ASSERT_NE(market->menu(), nullptr);
    EXPECT_EQ(market->menu()->actions().size(), 2);
}

// 禁区 is kept here although address 400 has no right. 孤儿 is still missing, so skipping the rights
// check does not lift the need for a parent.
TEST_F(MenuTree, SetDataSkipsTheRightsCheck)
{
    items.SetData(menuPacket(nestedMenu));
    EXPECT_NE(items.Indexof(QStringLiteral("禁区")), -1);
    EXPECT_EQ(items.Indexof(QStringLiteral("孤儿")), -1);
}

// Both rows have IsRadioMenu 0, yet they become a radio group because they share address 300 and
// differ by parameter.
TEST_F(MenuTree, SameAddressWithParametersFormsOneRadioGroupCheckedByWorkPosition)
{
    load(menuPacket(nestedMenu));
    TMenuTaskItem* classic = items.GetItems(items.Indexof(QStringLiteral("经典")));
    TMenuTaskItem* dark = items.GetItems(items.Indexof(QStringLiteral("深色")));
    ASSERT_TRUE(classic->MenuItem()->isCheckable());
    ASSERT_TRUE(dark->MenuItem()->isCheckable());
    EXPECT_EQ(classic->MenuItem()->actionGroup(), dark->MenuItem()->actionGroup());
    // The group number is read from the class instead of being fixed here, and just its low byte
    // is compared: a value of 258 would be expected as 2.
    EXPECT_EQ(dark->MenuItem()->property("GroupIndex").toInt(), TMenuTaskItem::FMaxGroupIndex & 0xFF);

    // The work position lives on the page, not on the entries. The marks are brought up to date
    // when the parent entry is clicked, so the click on 行情 is what moves the check to 深色.
    addresses->pages.value(300)->SetIsWorkAddressPos(QStringLiteral("b.ini"));
    items.GetItems(items.Indexof(QStringLiteral("行情")))->MenuClick(nullptr);
    EXPECT_FALSE(classic->MenuItem()->isChecked());
    EXPECT_TRUE(dark->MenuItem()->isChecked());
}

// The submenu of 行情 is created with its first child, after the entry itself, so the entry must
// still react to a menu it did not have at first. Two positions in turn show that the mark moves
// and is not just set once.
TEST_F(MenuTree, OpeningASubmenuMadeAfterItsEntryChecksTheWorkPosition)
{
    load(menuPacket(nestedMenu));
    TMenuTaskItem* classic = items.GetItems(items.Indexof(QStringLiteral("经典")));
    TMenuTaskItem* dark = items.GetItems(items.Indexof(QStringLiteral("深色")));
    QMenu* themes = items.GetItems(items.Indexof(QStringLiteral("行情")))->MenuItem()->menu();
    ASSERT_NE(themes, nullptr);

    for (const QString& position : {QStringLiteral("a.ini"), QStringLiteral("b.ini")}) {
        addresses->pages.value(300)->SetIsWorkAddressPos(position);
        // Sends the signal directly, so no menu has to appear on screen.
        emit themes->aboutToShow();
        EXPECT_EQ(classic->MenuItem()->isChecked(), position == u"a.ini");
        EXPECT_EQ(dark->MenuItem()->isChecked(), position == u"b.ini");
    }
}

TEST_F(MenuTree, ClickEntersTheAddressWithItsParameter)
{
    load(menuPacket(nestedMenu));
    items.GetItems(items.Indexof(QStringLiteral("深色")))->MenuItem()->trigger();
    EXPECT_EQ(addresses->entered, QStringList{QStringLiteral("300:b.ini")});
}

TEST_F(MenuTree, HotMarksFollowWebInfo)
{
    // This folder must match the work path assigned below: with no product code set, the settings
    // lie in Config directly under MenuHot.
    const QString config = QDir(classlib::dataRoot()).filePath(QStringLiteral("MenuHot/Config/"));
    ASSERT_TRUE(QDir().mkpath(config));
    QFile ini(config + QStringLiteral("WebInfo.txt"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[HotItem]\nHotIniEnable=1\n报价=1\n");
    // Closing flushes the text to disk, so that the load reads the complete file.
    ini.close();
    Assigned<ISysWorkDataPath> paths{SysWorkDataPath, std::make_shared<TSysWorkDataPath>(QString(), QStringLiteral("MenuHot\\"))};

    load(menuPacket({{9, -1, QStringLiteral("报价"), {}, -1, {}, 0},
                     {5, 9, QStringLiteral("/*行情"), QStringLiteral("报价"), -1, {}, 0}}));

    EXPECT_EQ(captions(), (QStringList{QStringLiteral("/*报价"), QStringLiteral("行情")}));
}

// Add is tried with page 300, which exists and may be opened, so the null result comes from the
// tree being closed after a load by parameter.
TEST_F(MenuTree, LoadingByParameterClosesTheTreeForAdd)
{
    auto params = std::make_shared<palettehub::TParamServices>(classlib::dataRoot() + QStringLiteral("/menu.dat"));
    QBuffer blob;
    blob.setData(menuPacket(nestedMenu));
    blob.open(QIODevice::ReadOnly);
    params->WriteBlobParamValue(QStringLiteral("主系统"), QStringLiteral("菜单模板"), blob, false);
    // This local hides the fixture member of the same name, which goes on holding the address
    // service; both services are set during the test.
    Assigned<IPlugInParamServices> assigned{ParamServices, params};

    items.LoadMainMenuByParam(QStringLiteral("主系统"), QStringLiteral("菜单模板"));

    EXPECT_EQ(items.GetCount(), 4);
    EXPECT_EQ(items.Add(nullptr, QStringLiteral("新项"), 300, {}, false), nullptr);
}

// The IDs written out are positions in the list, not those that were loaded. 行情 came in as 5 under
// 9 and goes out as 1 under 0, and its children now name 1 as their parent. The Root row with -1
// is written in front, though it is no item of the list.
TEST_F(MenuTree, DataListsEntriesWithTheirParents)
{
    load(menuPacket(nestedMenu));
    classlib::ClientDataSet data;
    data.loadFromPacket(items.GetData());

    struct Expected {
        int id;
        int parentId;
        QString name;
        QString parentName;
        int addressIsOk;
    };
    const Expected rows[] = {
        {-1, -1, QStringLiteral("Root"), {}, 1},
        {0, -1, QStringLiteral("报价"), {}, 1},
        {1, 0, QStringLiteral("行情"), QStringLiteral("报价"), 1},
        {2, 1, QStringLiteral("经典"), QStringLiteral("行情"), 1},
        {3, 1, QStringLiteral("深色"), QStringLiteral("行情"), 1},
    };
    // Checked before the loop, which relies on one record for each expected row and on their
    // stored order.
    ASSERT_EQ(data.recordCount(), int(std::size(rows)));
    data.first();
    for (const Expected& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_EQ(data.fieldByName(QStringLiteral("ID")).asInteger(), row.id);
        EXPECT_EQ(data.fieldByName(QStringLiteral("ParentID")).asInteger(), row.parentId);
        EXPECT_EQ(data.fieldByName(QStringLiteral("MenuName")).asString(), row.name);
        EXPECT_EQ(data.fieldByName(QStringLiteral("ParentMenuName")).asString(), row.parentName);
        EXPECT_EQ(data.fieldByName(QStringLiteral("AddressIsOk")).asInteger(), row.addressIsOk);
        data.next();
    }
}

// The A+H name is refused although page 300 is open to the user. A leading dash asks for a
// separator: the name keeps the dash, the visible text drops it, and the top menu ends with two
// actions, the separator and 退出. That count also shows that the refused entry left no action
// behind.
TEST_F(MenuTree, AddRefusesAHEntriesWithoutSupportAndMarksSeparators)
{
    EXPECT_EQ(items.Add(nullptr, QStringLiteral("沪A+H股"), 300, {}, false), nullptr);
    TMenuTaskItem* entry = items.Add(nullptr, QStringLiteral("-退出"), 300, {}, false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->MenuName, QStringLiteral("-退出"));
    EXPECT_EQ(entry->MenuItem()->text(), QStringLiteral("退出"));
    EXPECT_EQ(maker->top.actions().size(), 2);
}

// Loading by parameter closes the tree for Add, but entries that come with a ready action are
// still taken.
TEST_F(MenuTree, AppendAndReplaceTakeReadyEntriesEvenWhenClosed)
{
    auto params = std::make_shared<palettehub::TParamServices>(classlib::dataRoot() + QStringLiteral("/closed.dat"));
    QBuffer blob;
    blob.setData(menuPacket(nestedMenu));
    blob.open(QIODevice::ReadOnly);
    params->WriteBlobParamValue(QStringLiteral("主系统"), QStringLiteral("菜单模板"), blob, false);
    Assigned<IPlugInParamServices> assigned{ParamServices, params};
    items.LoadMainMenuByParam(QStringLiteral("主系统"), QStringLiteral("菜单模板"));

    QAction* own = maker->top.addAction(QStringLiteral("自选"));
    // The list takes ownership of the new entry; the pointer returned here just refers to it.
    TMenuTaskItem* appended =
        items.Append(std::make_unique<TMenuTaskItem>(&items, QStringLiteral("自选"), own, 300, QString(), false));
    EXPECT_EQ(items.GetItems(items.GetCount() - 1), appended);

    const int index = items.Indexof(QStringLiteral("行情"));
    // The old and the new entry share this action, so the menu keeps its place and its submenu
    // while the entry behind it changes.
    QAction* market = items.GetItems(index)->MenuItem();
    std::unique_ptr<TMenuTaskItem> old =
        items.Replace(index, std::make_unique<TMenuTaskItem>(&items, QStringLiteral("新行情"), market, -1, QString(), false));
    EXPECT_EQ(old->MenuName, QStringLiteral("行情"));
    EXPECT_EQ(items.Indexof(QStringLiteral("新行情")), index);
    // The old entry must let go of the shared action before it is destroyed, because the action
    // now belongs to its replacement.
    old->ForgetMenuItem();
    old.reset();
    EXPECT_EQ(items.GetItems(index)->MenuItem(), market);
}

// Code that gets this service must be able to live with a null item list and a null search result.
TEST(NilMenuServices, AnswersEveryCallWithNothing)
{
    TNilMenuServices menu;
    EXPECT_EQ(menu.AddMenu(QStringLiteral("配色方案"), QStringLiteral("经典"), 1, QStringLiteral("a.ini"), true), 0);
    EXPECT_EQ(menu.GetMenuTaskItems(), nullptr);
    EXPECT_EQ(menu.MainMenuFind(QStringLiteral("报价")), nullptr);
}

// ---- Work paths -------------------------------------------------------------------

TEST(SysWorkDataPath, FoldersFollowTheProductCode)
{
    // The product code is read from this store, so it is assigned before the first path is asked
    // for.
    auto params = std::make_shared<palettehub::TParamServices>(classlib::dataRoot() + QStringLiteral("/paths.dat"));
    Assigned<IPlugInParamServices> assigned{ParamServices, params};
    TSysWorkDataPath paths(QString(), QStringLiteral("ZorSoft\\"));
    const QString root = classlib::dataRoot() + QStringLiteral("/ZorSoft/");

    struct Case {
        QString code;
        QString data;
        QString config;
    };
    // Blanks around the code are cut off. An empty code adds no folder, and a code with a path in
    // it is treated like an empty one, so the result stays below the root.
    const Case cases[] = {
        {QStringLiteral(" Zor8 "), root + QStringLiteral("Zor8/"), root + QStringLiteral("Zor8/Config/")},
        {QString(), root, root + QStringLiteral("Config/")},
        {QStringLiteral("../escape"), root, root + QStringLiteral("Config/")},
    };
    // The same object serves all cases, so a path fixed at construction would fail from the second
    // case on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        params->SetParamValue(QStringLiteral("主系统"), QStringLiteral("产品代码"), c.code, false);
        EXPECT_EQ(paths.GetSysWorkDataPath(), c.data);
        EXPECT_EQ(paths.GetSysWorkConfigPath(), c.config);
    }
    // The application data path leaves out both the product folder and the code, and ends in a
    // slash like the others.
    EXPECT_EQ(paths.SysAppDataPath(), classlib::dataRoot() + u'/');
}

}  // namespace
