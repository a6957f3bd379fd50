// The menu service on a menu loaded in memory: finding, changing and
// deleting items by path, the records kept for them, and the entries.
#include "MenuWindowFixture.h"

#include "L2MainMenu/service/KvtMenuTaskItem.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>
#include <stdexcept>

namespace menutesting {
namespace {

using ZorPlugInterface::TMenuTaskItem;

// Starts each test with the base menu already loaded through the entry list. The end of loading is
// not run, so no journal has been replayed and no row call comes from loading; what a test then
// sees in the journal and the rows comes from its own edits.
class MenuServiceTest : public MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        LoadBaseMenu();
    }

    // Goes from the path to the item and from the item to its place in the entry list. An item may
    // have no entry, as separators have none, and the negative index then becomes a null pointer
    // that callers have to check.
    TMenuTaskItem* EntryOf(const QString& path)
    {
        const int index = window->GetMenuTaskItems()->Indexof(Find(path));
        return index >= 0 ? window->GetMenuTaskItems()->GetItems(index) : nullptr;
    }
};

TEST_F(MenuServiceTest, FindFollowsTheCaptionsSegmentBySegment)
{
    // The caption with a blank in it sits beside 我的股票, so that the path 股票|我的 below would be found
    // if a segment were matched by its beginning or cut at the blank. Passing false keeps the
    // group out of the journal.
    window->MainMenuAddMenu(QStringLiteral("股票|我的 股票"), false);
    const struct {
        QString path;
        QString found;  // its caption path, empty for none
    } cases[] = {
        {QStringLiteral("系统|配色方案|经典"), QStringLiteral("系统|配色方案|经典")},
        {QStringLiteral("系统|配色方案"), QStringLiteral("系统|配色方案")},
        {QStringLiteral("资讯"), QStringLiteral("资讯")},
        {QStringLiteral("股票|我的 股票"), QStringLiteral("股票|我的 股票")},
        {QStringLiteral("股票|我的"), QString()},
        {QStringLiteral("系统|无此项|经典"), QString()},
        {QStringLiteral("系统|配色方案|经典|更深"), QString()},
        {QStringLiteral("|系统"), QString()},
        {QString(), QString()},
    };
    for (const auto& [path, found] : cases) {
        SCOPED_TRACE(path.toStdString());
        QAction* item = Find(path);
        // A missing item counts as an empty path, so one comparison covers hits and misses.
        // Comparing the path built back from the item, not just its presence, shows that the right
        // item was found.
        EXPECT_EQ(item ? CaptionPath(*item, QStringLiteral("|")) : QString(), found);
    }
}

TEST_F(MenuServiceTest, FindLogsTheSegmentItMissed)
{
    Find(QStringLiteral("系统|无此项|经典"));
    Find(QString());
    const QStringList messages = Messages(window->OperationLog().Lines());
    // Each search logs two lines, the call and its outcome, so the last four belong to the two
    // searches above; earlier lines of the window are skipped. The failure line puts the missed
    // segment in brackets, 无此项 for the first search and nothing for the empty path.
    EXPECT_EQ(messages.mid(messages.size() - 4),
              (QStringList{QStringLiteral("MainMenuFind，参数:系统|无此项|经典"),
                           QStringLiteral("MainMenuFind失败，参数:系统|无此项|经典(无此项)"),
                           QStringLiteral("MainMenuFind，参数:"), QStringLiteral("MainMenuFind失败，参数:()")}));
}

// One edit with all its expected effects. The edit runs on a window of its own, so the cases do
// not build on each other and may be reordered.
struct EditCase {
    const char* name;
    std::function<bool(TZorL2MainMenuWL&)> edit;
    bool changed;
    // Kept apart from the answer, because the two can differ: adding the existing group 股票|我的股票
    // answers false and still leaves a record, while an edit made with save false answers true and
    // leaves none.
    std::optional<TJournalRecord> record;
    QString parent;  // the group whose children are looked at ("" for the top level)
    QStringList children;
    // In the table a successful change at the top level or directly below it rebuilds the rows,
    // such as 股票|港股. A change further down, such as 股票|我的股票|长线, and an edit that changes nothing
    // do not.
    bool rowsRebuilt;
};

TEST_F(MenuServiceTest, EditsAnswerChangeTheTreeAndKeepTheirRecords)
{
    // The returned function runs long after this call has ended, so it captures the path and the
    // flag by value; references would dangle.
    const auto addMenu = [](QString path, bool save = true) {
        return [=](TZorL2MainMenuWL& w) { return w.MainMenuAddMenu(path, save); };
    };
    // The parameters of a record are joined by commas, and a field with a blank or a comma is
    // quoted, as in "银行, 保险"; an empty field leaves two commas side by side. Position is the path
    // of the item after the edit: inserting 行情设置 before 系统|字体调节 gives 系统|行情设置, and at the top
    // level the parent part is empty, which gives |行情. The kinds are 1 for AddMenu, 2 for Add, 3
    // for Insert, 4 for Delete and 5 for Modify.
    const EditCase cases[] = {
        {"a nested group", addMenu("股票|我的股票|长线"), true,
         TJournalRecord{"AddMenu", "股票|我的股票|长线", "股票|我的股票|长线", 1}, "股票|我的股票", {"长线"}, false},
        {"a new top-level group", addMenu("自选|短线"), true, TJournalRecord{"AddMenu", "自选|短线", "自选|短线", 1}, "",
         {"系统", "股票", "资讯", "自选"}, true},
        {"an existing group is still kept", addMenu("股票|我的股票"), false,
         TJournalRecord{"AddMenu", "股票|我的股票", "股票|我的股票", 1}, "股票", {"我的股票"}, false},
        {"an empty path", addMenu(""), false, std::nullopt, "", {"系统", "股票", "资讯"}, false},
        {"a group not kept", addMenu("自选", false), true, std::nullopt, "", {"系统", "股票", "资讯", "自选"}, true},
        {"an entry with blanks and a comma",
         [](TZorL2MainMenuWL& w) { return w.MainMenuAdd("股票|我的股票", "银行, 保险", "分类报价", "银行 股", 2, true); },
         true, TJournalRecord{"Add", "股票|我的股票|银行, 保险", R"(股票|我的股票,"银行, 保险",分类报价,"银行 股",2)", 2},
         "股票|我的股票", {"银行, 保险"}, false},
        {"an entry on the second row",
         [](TZorL2MainMenuWL& w) { return w.MainMenuAdd("股票", "港股", "港股通", "", 1, true); }, true,
         TJournalRecord{"Add", "股票|港股", "股票,港股,港股通,,1", 2}, "股票", {"我的股票", "港股"}, true},
        {"an entry that exists",
         [](TZorL2MainMenuWL& w) { return w.MainMenuAdd("系统", "配色方案", "x", "", 0, true); }, false, std::nullopt,
         "系统", {"配色方案", "字体调节"}, false},
        {"an entry without its group",
         [](TZorL2MainMenuWL& w) { return w.MainMenuAdd("无此组", "x", "x", "", 0, true); }, false, std::nullopt, "",
         {"系统", "股票", "资讯"}, false},
        {"an entry inserted",
         [](TZorL2MainMenuWL& w) { return w.MainMenuIns("系统|字体调节", "行情设置", "设置", "p", 0, true); }, true,
         TJournalRecord{"Insert", "系统|行情设置", "系统|字体调节,行情设置,设置,p,0", 3}, "系统",
         {"配色方案", "行情设置", "字体调节"}, true},
        {"an entry inserted at the top level",
         [](TZorL2MainMenuWL& w) { return w.MainMenuIns("资讯", "行情", "行情页", "", 0, true); }, true,
         TJournalRecord{"Insert", "|行情", "资讯,行情,行情页,,0", 3}, "", {"系统", "股票", "行情", "资讯"}, true},
        {"an insert beside an equal caption",
         [](TZorL2MainMenuWL& w) { return w.MainMenuIns("系统|字体调节", "配色方案", "x", "", 0, true); }, false,
         std::nullopt, "系统", {"配色方案", "字体调节"}, false},
        {"an insert before nothing",
         [](TZorL2MainMenuWL& w) { return w.MainMenuIns("系统|无此项", "新", "x", "", 0, true); }, false,
         std::nullopt, "系统", {"配色方案", "字体调节"}, false},
        {"an entry of the loaded menu changed",
         [](TZorL2MainMenuWL& w) { return w.MainMenuMod("系统|字体调节", "字体", "字体设置", "1", 0, true); }, true,
         TJournalRecord{"Modify", "系统|字体", "系统|字体调节,字体,字体设置,1,0", 5}, "系统", {"配色方案", "字体"}, true},
        {"a change of nothing",
         [](TZorL2MainMenuWL& w) { return w.MainMenuMod("系统|无此项", "新", "x", "", 0, true); }, false,
         std::nullopt, "系统", {"配色方案", "字体调节"}, false},
        {"a group deleted", [](TZorL2MainMenuWL& w) { return w.MainMenuDel("系统|配色方案", true); }, true,
         TJournalRecord{"Delete", "系统|配色方案", "系统|配色方案", 4}, "系统", {"字体调节"}, true},
        {"a deep entry deleted", [](TZorL2MainMenuWL& w) { return w.MainMenuDel("系统|配色方案|经典", true); }, true,
         TJournalRecord{"Delete", "系统|配色方案|经典", "系统|配色方案|经典", 4}, "系统|配色方案", {}, false},
        {"nothing deleted", [](TZorL2MainMenuWL& w) { return w.MainMenuDel("系统|无此项", true); }, false,
         std::nullopt, "系统", {"配色方案", "字体调节"}, false},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The member is replaced as well as the service, because StoredJournal() reads through the
        // member. Both must be in place before Open(), or the new window would work with the
        // journal that the previous case stored.
        userParams = FreshParams();
        Assigned<palettehub::IPlugInParamServices> freshUser{ZorPlugInterface::UserParamServices, userParams};
        Open();
        LoadBaseMenu();

        EXPECT_EQ(c.edit(*window), c.changed);

        // An edit without a record expects an empty list, so the same comparison catches a missing
        // record, a wrong one and one too many.
        const QList<TJournalRecord> expected = c.record ? QList<TJournalRecord>{*c.record} : QList<TJournalRecord>{};
        EXPECT_EQ(JournalRecords(), expected);
        // The window is still open here, so this also shows that the edit itself stores the
        // journal and does not leave that to the closing of the window.
        EXPECT_EQ(StoredJournal(), expected);
        EXPECT_EQ(ChildCaptions(c.parent), c.children);
        // Open() made a new recorder for this case, so a rebuild found here was caused by this
        // edit.
        EXPECT_EQ(rows->calls.contains(QStringLiteral("LoadMenuItem")), c.rowsRebuilt);
    }
}

TEST_F(MenuServiceTest, AddedEntriesEnterTheirAddressByName)
{
    ASSERT_TRUE(window->MainMenuAdd(QStringLiteral("股票|我的股票"), QStringLiteral("银行"), QStringLiteral("分类报价"),
                                    QStringLiteral("银行 股"), 1, false));
    // The cast tells the package's own entry type from the one the loaded menu uses; only the
    // former is expected for an item added by path.
    auto* entry = dynamic_cast<TKvtMenuTaskItem*>(EntryOf(QStringLiteral("股票|我的股票|银行")));
    ASSERT_NE(entry, nullptr);
    // The entry has no address number because it is opened by name. The 1 passed above turns up as
    // the radio flag.
    EXPECT_EQ(entry->AddressNo, -1);
    EXPECT_TRUE(entry->IsRadioMenu);

    entry->MenuItem()->trigger();
    // The recorder joins name and parameter with a bar, and the blank in the parameter arrives
    // unchanged.
    EXPECT_EQ(addresses->entered, QStringList{QStringLiteral("分类报价|银行 股")});

    // A group made by path enters nothing.
    window->MainMenuAddMenu(QStringLiteral("自选|短线"), false);
    Find(QStringLiteral("自选|短线"))->trigger();
    // The count is still the one from the click before, so the click on the group added nothing.
    EXPECT_EQ(addresses->entered.size(), 1);
}

// Throws on entering by name, which is the call a click on an added entry makes. The text of the
// exception is what the report must end with.
class FailingAddresses : public servicefakes::RecordingAddressServices {
public:
    void EnterAddressByName(const QString&, const QString&) override { throw std::runtime_error("page gone"); }
};

TEST_F(MenuServiceTest, AnAddressThatFailsIsReportedWithTheItemsPath)
{
    // Takes the place of the recorder that the fixture installed, and has to be there before the
    // click.
    Assigned<ZorPlugInterface::IAddressServices> failing{ZorPlugInterface::AddressServices,
                                                         std::make_shared<FailingAddresses>()};
    window->MainMenuAdd(QStringLiteral("股票|我的股票"), QStringLiteral("银行"), QStringLiteral("分类报价"), {}, 0, false);
    Find(QStringLiteral("股票|我的股票|银行"))->trigger();
    // The path is written with arrows here instead of bars, followed by the exception's text. That
    // the test gets this far shows that the exception does not leave trigger().
    EXPECT_EQ(debug->lines(), QStringList{QStringLiteral("股票->我的股票->银行菜单项点击错误:page gone")});
}

TEST_F(MenuServiceTest, ChangingAnEntryOfTheLoadedMenuPutsAnEntryOfThePackageInItsPlace)
{
    // The item is held by pointer because its path changes twice below, while the item itself has
    // to stay the same.
    QAction* fonts = Find(QStringLiteral("系统|字体调节"));
    const int index = window->GetMenuTaskItems()->Indexof(fonts);
    const int count = window->GetMenuTaskItems()->GetCount();
    // Makes sure the entry starts out as one of the loaded menu; otherwise the replacement below
    // would prove nothing.
    ASSERT_EQ(dynamic_cast<TKvtMenuTaskItem*>(EntryOf(QStringLiteral("系统|字体调节"))), nullptr);

    ASSERT_TRUE(window->MainMenuMod(QStringLiteral("系统|字体调节"), QStringLiteral("字体"), QStringLiteral("字体设置"),
                                    QStringLiteral("2"), 1, false));

    // The new entry takes over the index of the old one. Count and index both stay, so positions
    // held elsewhere still fit.
    EXPECT_EQ(window->GetMenuTaskItems()->GetCount(), count);
    auto* entry = dynamic_cast<TKvtMenuTaskItem*>(window->GetMenuTaskItems()->GetItems(index));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->MenuItem(), fonts);
    EXPECT_EQ(entry->MenuName, QStringLiteral("字体"));
    EXPECT_TRUE(entry->IsRadioMenu);
    fonts->trigger();
    // Comparing the whole list shows that the click entered one address only, the new one by name,
    // and that the entry's former address 301 was not entered too.
    EXPECT_EQ(addresses->entered, QStringList{QStringLiteral("字体设置|2")});

    // A second change updates the package's own entry in place.
    ASSERT_TRUE(window->MainMenuMod(QStringLiteral("系统|字体"), QStringLiteral("字号"), QStringLiteral("字体设置"),
                                    QStringLiteral("3"), 0, false));
    // Same object this time: the entry is already of the package's type, so only its values change
    // and the pointer taken above stays valid.
    EXPECT_EQ(window->GetMenuTaskItems()->GetItems(index), entry);
    EXPECT_EQ(fonts->text(), QStringLiteral("字号"));
    EXPECT_FALSE(entry->IsRadioMenu);
}

TEST_F(MenuServiceTest, ChangingAnItemWithoutEntryRenamesItAnswersFalseAndKeepsTheRecord)
{
    // The leading dash makes two items, a separator whose caption is the dash and then 退出. Only 退出
    // gets an entry, so the separator serves as the item without one.
    window->GetMenuTaskItems()->Add(Find(QStringLiteral("系统")), QStringLiteral("-退出"), 303, {}, false);
    ASSERT_NE(Find(QStringLiteral("系统|-")), nullptr);
    ASSERT_TRUE(Find(QStringLiteral("系统|-"))->isSeparator());

    // False does not mean that nothing happened: the item is renamed first, and the record is
    // written although there is no entry to change. A caller must not take the answer as proof
    // that the tree is as before.
    EXPECT_FALSE(window->MainMenuMod(QStringLiteral("系统|-"), QStringLiteral("分隔"), {}, {}, 0, true));
    EXPECT_NE(Find(QStringLiteral("系统|分隔")), nullptr);
    EXPECT_EQ(JournalRecords(), (QList<TJournalRecord>{{"Modify", "系统|分隔", "系统|-,分隔,,,0", 5}}));
}

TEST_F(MenuServiceTest, DeletingAGroupTakesItsEntriesAndSeparators)
{
    QAction* themes = Find(QStringLiteral("系统|配色方案"));
    window->GetMenuTaskItems()->Add(themes, QStringLiteral("-夏日"), 300, QStringLiteral("b.ini"), false);
    window->MainMenuAdd(QStringLiteral("系统|配色方案"), QStringLiteral("秋"), QStringLiteral("皮肤设置"), {}, 0, false);
    const int count = window->GetMenuTaskItems()->GetCount();
    // Collected before the deletion, since the group cannot be walked afterwards. From then on the
    // raw pointers may only be compared, not followed.
    const QList<QAction*> subtree = SubtreeBottomUp(*themes);
    ASSERT_EQ(subtree.size(), 5);  // 经典, the line, 夏日, 秋 and the group
    // A QPointer turns null when its object is destroyed, which lets the test look at the items
    // after they are gone.
    QList<QPointer<QAction>> watched(subtree.begin(), subtree.end());

    ASSERT_TRUE(window->MainMenuDel(QStringLiteral("系统|配色方案"), false));

    // Five items go but only four entries, for the separator has none: 经典, 夏日, 秋 and the group
    // itself.
    EXPECT_EQ(window->GetMenuTaskItems()->GetCount(), count - 4);
    for (const QPointer<QAction>& item : watched)
        EXPECT_TRUE(item.isNull());
    EXPECT_EQ(ChildCaptions(QStringLiteral("系统")), QStringList{QStringLiteral("字体调节")});
}

TEST_F(MenuServiceTest, AddMenuAnswersByTheEntriesItFinds)
{
    ZorPlugInterface::TMenuTaskItems& entries = *window->GetMenuTaskItems();
    // Taken before the first call, because the answers below are counted from it.
    const int classic = entries.Indexof(QStringLiteral("经典"), 300);
    const struct {
        const char* name;
        QString parent;
        QString entry;
        int addressNo;
        // Minus one means neither parent nor entry was found. Without the parent, an existing
        // entry answers with its index from zero; with the parent, the answer is the index plus
        // one. The seven loaded entries make the last answer 8, the index 7 of the new entry plus
        // one. That case adds an entry, so it stays last.
        int answer;
    } cases[] = {
        {"no parent, no entry", QStringLiteral("无此组"), QStringLiteral("深色"), 300, -1},
        {"no parent, the entry", QStringLiteral("无此组"), QStringLiteral("经典"), 300, classic},
        {"both", QStringLiteral("配色方案"), QStringLiteral("经典"), 300, classic + 1},
        {"the name under another address", QStringLiteral("配色方案"), QStringLiteral("经典"), 301,
         entries.GetCount() + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(window->AddMenu(c.parent, c.entry, c.addressNo, QStringLiteral("c.ini"), true), c.answer);
    }
    // Caption and address number together make an entry, so 经典 with 301 stands beside 经典 with 300
    // instead of being taken for it.
    EXPECT_EQ(ChildCaptions(QStringLiteral("系统|配色方案")), (QStringList{QStringLiteral("经典"), QStringLiteral("经典")}));
    EXPECT_EQ(MenuTag(*Children(*Find(QStringLiteral("系统|配色方案"))).last()), 0);

    // Eight entries now. 行情 becomes the ninth and answers 9 both times, as the second call finds
    // it. 分时 below it answers 10, and with a parent that does not exist it answers 9, its index
    // from zero. K线 answers 11 and is read back at index 10.
    const int count = entries.GetCount();
    EXPECT_EQ(window->AddMainMenu(QStringLiteral("行情")), count + 1);
    EXPECT_EQ(window->AddMainMenu(QStringLiteral("行情")), count + 1);
    EXPECT_EQ(MenuTag(*Find(QStringLiteral("行情"))), kLoadedGroupTag);
    EXPECT_EQ(window->AddMainMenu(QStringLiteral("无此组"), QStringLiteral("分时")), -1);
    EXPECT_EQ(window->AddMainMenu(QStringLiteral("行情"), QStringLiteral("分时")), count + 2);
    EXPECT_EQ(window->AddMainMenu(QStringLiteral("无此组"), QStringLiteral("分时")), count + 1);
    EXPECT_EQ(window->AddMainMenu(QStringLiteral("K线"), 305, QStringLiteral("日")), count + 3);
    EXPECT_EQ(entries.GetItems(count + 2)->AddressNo, 305);
    EXPECT_EQ(ChildCaptions(QStringLiteral("行情")), QStringList{QStringLiteral("分时")});
}

TEST_F(MenuServiceTest, DeleteBarItemRemovesEntriesByNameOrAddress)
{
    // Gives address 300 a second entry beside 经典, so that deleting by address has to remove both
    // and not stop at the first.
    window->AddMainMenu(QStringLiteral("K线"), 300, QStringLiteral("日"));
    EXPECT_TRUE(window->DeleteBarItem(300));
    EXPECT_EQ(window->GetMenuTaskItems()->Indexof(300), -1);
    EXPECT_EQ(Find(QStringLiteral("K线")), nullptr);
    EXPECT_EQ(Find(QStringLiteral("系统|配色方案|经典")), nullptr);

    EXPECT_TRUE(window->DeleteBarItem(QStringLiteral("资讯")));
    EXPECT_EQ(Find(QStringLiteral("资讯")), nullptr);
    // The answer is true even when no entry has the name, so it cannot be used to tell whether
    // something was deleted.
    EXPECT_TRUE(window->DeleteBarItem(QStringLiteral("无此项")));
}

TEST_F(MenuServiceTest, ItemsOfTheFactoryCarryTheGroupTagAndDoubtfulCaptionsAreReported)
{
    // The item made with -1 gets the group tag and the one made with 12 gets tag 0. A question
    // mark in the caption, plain or full width, is reported, but the item is made all the same.
    QAction* group = window->CreateMenuItem(nullptr, -1, QStringLiteral("问答?"));
    QAction* page = window->CreateMenuItem(group, 12, QStringLiteral("问答？"));
    EXPECT_EQ(MenuTag(*group), kLoadedGroupTag);
    EXPECT_EQ(MenuTag(*page), 0);
    EXPECT_EQ(ParentItem(*page), group);
    EXPECT_EQ(debug->lines(), (QStringList{QStringLiteral("问答?:菜单初始化出现异常!"),
                                           QStringLiteral("问答？:菜单初始化出现异常!")}));
    QPointer<QAction> watched = page;
    window->DeleteMenuItem(page);
    window->DeleteMenuItem(nullptr);
    // No event loop has run since the call, so the item was destroyed at once and not by a
    // deferred delete. The null pointer passed after it must be accepted.
    EXPECT_TRUE(watched.isNull());
}

TEST_F(MenuServiceTest, ADelayedClickRunsItsEntryOnceTheRowIsRepainted)
{
    // Both entries share the address name and differ in the parameter, which is how the result
    // shows which of them was clicked.
    window->MainMenuAdd(QStringLiteral("股票|我的股票"), QStringLiteral("银行"), QStringLiteral("分类报价"), {}, 0, false);
    window->MainMenuAdd(QStringLiteral("股票|我的股票"), QStringLiteral("保险"), QStringLiteral("分类报价"),
                        QStringLiteral("保"), 0, false);
    window->SetMenuItemDelay(Find(QStringLiteral("股票")), true);
    // Switched on twice on purpose: a handler connected a second time would give a second repaint
    // or enter the address twice.
    window->SetMenuItemDelay(Find(QStringLiteral("股票")), true);

    Find(QStringLiteral("股票|我的股票|保险"))->trigger();
    // The click has only asked for the repaint so far; the entry waits for the event loop.
    EXPECT_TRUE(addresses->entered.isEmpty());
    EXPECT_EQ(rows->calls.count(QStringLiteral("RepaintSecondRow")), 1);

    // Runs the event loop for 50 ms, which is time for the delayed entry to run, and then quits so
    // that the test cannot hang.
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(addresses->entered, QStringList{QStringLiteral("分类报价|保")});
}

TEST_F(MenuServiceTest, TheWindowPublishesItselfAndDocksItsPanelAtTheTop)
{
    // The cast picks the interface part of the window, whose address may differ from that of the
    // whole object when a class has several bases.
    EXPECT_EQ(ZorPlugInterface::MenuServices.get().get(), static_cast<ZorPlugInterface::IManuServices*>(window.get()));
    EXPECT_EQ(ZorPlugInterface::MenuDes.get().get(), static_cast<ZorPlugInterface::IMenuDes*>(window.get()));
    EXPECT_EQ(host->docked, &rows->panel);
    EXPECT_EQ(host->dockedSide, ZorPlugInterface::TDockSide::dsTop);
    ASSERT_TRUE(themes->onSkinChanged);

    // Closing has to withdraw both services and the skin handler, which would otherwise lead to a
    // destroyed window. TearDown() resets the pointer again, which does nothing on an empty one.
    window.reset();
    EXPECT_FALSE(ZorPlugInterface::MenuServices.assigned());
    EXPECT_FALSE(ZorPlugInterface::MenuDes.assigned());
    EXPECT_FALSE(themes->onSkinChanged);
}

}  // namespace
}  // namespace menutesting
