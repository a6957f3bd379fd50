/*
 * Keeps the menu tree, the list of entries that act on clicks and the journal of kept changes in
 * step. An edit by path finds its action from the top level down, changes action and entry
 * together, rebuilds the rows if they show that depth, and is journalled when the caller asks.
 * OnEndLoadMenu has to follow the loading of the tree: it prunes empty groups, replays the journal
 * through the same edit methods with saving off, and only then fills the rows.
 */
#include "L2MainMenu/service/L2MainMenuForm.h"

#include "L2MainMenu/skins/SkinMenu.h"
#include "L2MainMenu/tree/MenuTree.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/product/ZorAppSrv.h"

#include "palettehub/ColorThemeInterface.h"

#include <QAction>
#include <QBuffer>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <vector>

namespace L2MainMenu {
namespace {

const QString journalSection = QStringLiteral("主系统");
const QString journalName = QStringLiteral("动态菜单");
// Far beyond what years of kept changes take; a larger blob is not replayed.
constexpr qsizetype kMaxJournalBytes = 4 * 1024 * 1024;

// The window publishes itself; the services do not own it.
template <typename Interface>
std::shared_ptr<Interface> Unowned(Interface* object)
{
    // The empty deleter leaves the object alive when the last copy is dropped. In return no copy
    // may be used after the window is gone, so the destructor clears the services that hold one.
    return std::shared_ptr<Interface>(object, [](Interface*) {});
}

QString ProductLogFolder()
{
    const std::unique_ptr<ZorPlugInterface::TZorAppSrv>& product = ZorPlugInterface::FZorAppSrv();
    return product ? product->LogPath() : QString();
}

QString BooleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QStringList EntryArguments(const TEntryParameters& entry, bool save)
{
    return {entry.path, entry.caption, entry.addressName, entry.paramValue, QString::number(entry.flags),
            BooleanText(save)};
}

int IntegerOr(const QString& text, int fallback)
{
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    return isNumber ? value : fallback;
}

QString UserParam(const QString& section, const QString& name)
{
    const auto params = ZorPlugInterface::UserParamServices.get();
    return params ? params->GetParamValue(section, name) : QString();
}

void ReportWindowError(const QString& routine, const QString& message)
{
    ZorPlugInterface::ReportGuardedError(QStringLiteral("L2MainMenu"), QStringLiteral("L2MainMenuForm"), routine,
                                         message);
}

}  // namespace

TZorL2MainMenuWL::TZorL2MainMenuWL(std::unique_ptr<IMenuRows> rows)
    : rows_(std::move(rows)), log_(ProductLogFolder())
{
    log_.Load();
    log_.Add(QStringLiteral("开始加载!") + TOperationLog::TimeStamp());
    // The list has to exist before MenuServices is set below, since a package that gets the
    // service may call GetMenuTaskItems at once.
    entries_ = std::make_unique<ZorPlugInterface::TMenuTaskItems>();
    entries_->SetMenuItemProc(Unowned<ZorPlugInterface::IMenuItemProc>(this));
    if (const auto themes = palettehub::ColorThemeServices.get())
        themes->SetOnSkinChanged(
            [](std::int32_t unused, std::int32_t newIndex) { return SkinChanged(unused, newIndex); });
    if (const auto host = ZorPlugInterface::PlugSystemInfo.get())
        host->DockPanel(rows_->Panel(), ZorPlugInterface::TDockSide::dsTop);
    ZorPlugInterface::MenuServices.set(Unowned<ZorPlugInterface::IManuServices>(this));
    ZorPlugInterface::MenuDes.set(Unowned<ZorPlugInterface::IMenuDes>(this));

    // The short wait lets control return to the event loop between the click and its entry. The
    // timer repeats by nature, so RunDelayedClick has to stop it.
    delayTimer_.setInterval(1);
    connect(&delayTimer_, &QTimer::timeout, this, &TZorL2MainMenuWL::RunDelayedClick);
}

TZorL2MainMenuWL::~TZorL2MainMenuWL()
{
    delayTimer_.stop();
    log_.Save();
    // Released by hand while the window is whole: the list holds this object as its item factory
    // and its entries refer to actions of plugInMenu_.
    entries_.reset();
    // The handler's code goes with the package.
    if (const auto themes = palettehub::ColorThemeServices.get())
        themes->SetOnSkinChanged({});
    ZorPlugInterface::MenuServices.reset();
    ZorPlugInterface::MenuDes.reset();
}

// ---- The item factory ------------------------------------------------------------

QAction* TZorL2MainMenuWL::CreateMenuItem(QAction* parent, int addressNo, const QString& caption)
{
    if (caption.contains(u'?') || caption.contains(u'？'))
        ZorPlugInterface::WriteDebug(caption + QStringLiteral(":菜单初始化出现异常!"));
    QAction* item = AddChild(plugInMenu_, parent, caption);
    // The tag marks an item made for address number -1 as a group; DeleteNoUsedMainMenu takes out
    // only items with this tag.
    SetMenuTag(*item, addressNo == -1 ? kLoadedGroupTag : 0);
    return item;
}

void TZorL2MainMenuWL::DeleteMenuItem(QAction* item)
{
    delete item;
}

// ---- Entries by name -------------------------------------------------------------

QAction* TZorL2MainMenuWL::EntryItem(int index) const
{
    return entries_->GetItems(index)->MenuItem();
}

// Without the parent entry: the entry's position or -1. With it: the entry's
// position + 1, or, for a new entry, the position + 1 it was added at (0 when
// the list made none).
template <typename Add>
int TZorL2MainMenuWL::AnswerOrAdd(bool parentFound, int found, Add add)
{
    // With seven entries and a name found at position 4, the answer is 4 when the parent is
    // missing and 5 when it is there. A new name gives -1 without the parent and 8 with it.
    if (!parentFound)
        return found;
    if (found >= 0)
        return found + 1;
    return add() ? entries_->GetCount() : 0;
}

int TZorL2MainMenuWL::AddMenu(const QString& parentMenuName, const QString& menuName, int addressNo,
                              const QString& paramValue, bool isRadioMenu)
{
    const int parent = entries_->Indexof(parentMenuName);
    return AnswerOrAdd(parent >= 0, entries_->Indexof(menuName, addressNo), [&] {
        return entries_->Add(EntryItem(parent), menuName, addressNo, paramValue, isRadioMenu);
    });
}

int TZorL2MainMenuWL::AddMainMenu(const QString& name)
{
    return AddMainMenu(name, -1, QString());
}

int TZorL2MainMenuWL::AddMainMenu(const QString& parentName, const QString& name)
{
    const int parent = entries_->Indexof(parentName);
    return AnswerOrAdd(parent >= 0, entries_->Indexof(name),
                       [&] { return entries_->Add(EntryItem(parent), name, -1, QString(), false); });
}

int TZorL2MainMenuWL::AddMainMenu(const QString& name, int addressNo, const QString& paramValue)
{
    // A top-level entry needs no parent, so passing true rules out the -1 answer: a name already
    // there gives its position + 1.
    return AnswerOrAdd(true, entries_->Indexof(name),
                       [&] { return entries_->Add(nullptr, name, addressNo, paramValue, false); });
}

bool TZorL2MainMenuWL::DeleteBarItem(const QString& name)
{
    entries_->Delete(entries_->Indexof(name));
    return true;
}

bool TZorL2MainMenuWL::DeleteBarItem(int addressNo)
{
    // Several entries may share an address number, and a deletion shifts the positions behind it,
    // so the search starts afresh until nothing is found.
    for (int index = entries_->Indexof(addressNo); index >= 0; index = entries_->Indexof(addressNo))
        entries_->Delete(index);
    return true;
}

// ---- Forwarded services ----------------------------------------------------------

void TZorL2MainMenuWL::ReloadColorTheme()
{
    rows_->ReloadColorTheme();
}

void TZorL2MainMenuWL::NoRightAddrS(const QList<int>& addressNumbers)
{
    if (entries_)
        entries_->SetAddrList(addressNumbers);
}

void TZorL2MainMenuWL::LoadMainMenuByParam(const QString& section, const QString& name)
{
    if (entries_)
        entries_->LoadMainMenuByParam(section, name);
}

void TZorL2MainMenuWL::LoadMainMenuFromStream(QIODevice& stream)
{
    if (entries_)
        entries_->LoadMainMenuFromStream(stream);
}

// ---- Changes by path -------------------------------------------------------------

template <typename Edit>
bool TZorL2MainMenuWL::LoggedEdit(const QString& operation, const QStringList& arguments, Edit edit)
{
    // The edit runs once, between its start line and its result line. Edits nest, so the lines of
    // MainMenuFind or of a replayed edit stand between the two. An exception leaves the start line
    // without a result.
    const QString joined = arguments.join(u',');
    log_.AddStamped(operation + QStringLiteral("，参数:") + joined);
    const bool changed = edit();
    log_.AddStamped(operation + (changed ? QStringLiteral("成功，参数:") : QStringLiteral("失败，参数:")) + joined);
    return changed;
}

void TZorL2MainMenuWL::RowsChangedAt(int depth)
{
    // A change at depth 2 rebuilds the rows, one at depth 3 does not. While a journal replay holds
    // rebuilds back, the caller of the replay has to rebuild once at the end.
    if (depth < 3 && !holdRowRebuilds_)
        LoadMenuItem();
}

void TZorL2MainMenuWL::LoadMenuItem()
{
    log_.AddStamped(QStringLiteral(" 重新加载菜单"));
    rows_->LoadMenuItem(plugInMenu_);
}

std::unique_ptr<TKvtMenuTaskItem> TZorL2MainMenuWL::MakeEntry(QAction* item, const TEntryParameters& entry)
{
    // Only bit 0 of the flags is read here: 1 and 3 make a radio entry, 0 and 2 do not.
    return std::make_unique<TKvtMenuTaskItem>(entries_.get(), entry.caption, item, entry.addressName,
                                              entry.paramValue, (entry.flags & 1) != 0);
}

QAction* TZorL2MainMenuWL::MainMenuFind(const QString& path)
{
    log_.AddStamped(QStringLiteral("MainMenuFind，参数:") + path);
    // Each segment is looked for among the children of the item before it. For "A|B|C" with no B
    // under A the walk stops with a null item and the log names B. An empty path finds nothing.
    QAction* item = nullptr;
    QString missing;
    if (!path.isEmpty()) {
        QList<QAction*> level = plugInMenu_.actions();
        for (const QString& segment : SplitMenuPath(path)) {
            item = FindByCaption(level, segment);
            if (!item) {
                missing = segment;
                break;
            }
            level = Children(*item);
        }
    }
    if (item)
        log_.AddStamped(QStringLiteral("MainMenuFind成功，参数:") + path);
    else
        log_.AddStamped(QStringLiteral("MainMenuFind失败，参数:%1(%2)").arg(path, missing));
    return item;
}

bool TZorL2MainMenuWL::MainMenuAddMenu(const QString& path, bool save)
{
    return LoggedEdit(QStringLiteral("MainMenuAddMenu"), {path, BooleanText(save)}, [&] {
        if (path.isEmpty())
            return false;
        // The smallest depth among the new items decides on the rebuild; the maximum value means
        // nothing was created. For "A|B|C" with only A there, B at depth 2 and C at depth 3 are
        // made, so the rows are rebuilt once, for depth 2.
        int shallowestCreated = std::numeric_limits<int>::max();
        QAction* parent = nullptr;
        for (const QString& segment : SplitMenuPath(path)) {
            QAction* child = FindByCaption(parent ? Children(*parent) : plugInMenu_.actions(), segment);
            if (!child) {
                child = AddChild(plugInMenu_, parent, segment);
                entries_->Append(MakeEntry(child, {path, segment, {}, {}, 0}));
                shallowestCreated = std::min(shallowestCreated, Depth(*child));
            }
            parent = child;
        }
        const bool created = shallowestCreated != std::numeric_limits<int>::max();
        if (created)
            RowsChangedAt(shallowestCreated);
        if (save)
            WriteMainMenu(jkAddMenu, path, path);
        return created;
    });
}

bool TZorL2MainMenuWL::MainMenuAdd(const QString& parentPath, const QString& caption, const QString& addressName,
                                   const QString& paramValue, int flags, bool save)
{
    const TEntryParameters entry{parentPath, caption, addressName, paramValue, flags};
    return LoggedEdit(QStringLiteral("MainMenuAdd"), EntryArguments(entry, save), [&] {
        // A caption the parent already has is refused, so adding the same item twice leaves one.
        // An empty parent path fails too, since MainMenuFind answers it with null; MainMenuAddMenu
        // can make a top-level item.
        const QString position = parentPath + u'|' + caption;
        if (MainMenuFind(position))
            return false;
        QAction* parent = MainMenuFind(parentPath);
        if (!parent)
            return false;
        QAction* item = AddChild(plugInMenu_, parent, caption);
        entries_->Append(MakeEntry(item, entry));
        RowsChangedAt(Depth(*item));
        if (save)
            WriteMainMenu(jkAdd, position, JoinEntryParameters(entry));
        return true;
    });
}

bool TZorL2MainMenuWL::MainMenuIns(const QString& referencePath, const QString& caption,
                                   const QString& addressName, const QString& paramValue, int flags, bool save)
{
    const TEntryParameters entry{referencePath, caption, addressName, paramValue, flags};
    return LoggedEdit(QStringLiteral("MainMenuIns"), EntryArguments(entry, save), [&] {
        QAction* reference = MainMenuFind(referencePath);
        if (!reference)
            return false;
        // The new item becomes a sibling of the reference: for "File|Open" and caption "New" the
        // position is "File|New". The parameters keep the reference path, so a replay needs the
        // reference in the menu.
        const QString position = ParentMenuPath(referencePath) + u'|' + caption;
        if (MainMenuFind(position))
            return false;
        QAction* item =
            AddChild(plugInMenu_, ParentItem(*reference), caption, IndexInParent(plugInMenu_, *reference));
        entries_->Append(MakeEntry(item, entry));
        RowsChangedAt(Depth(*item));
        if (save)
            WriteMainMenu(jkInsert, position, JoinEntryParameters(entry));
        return true;
    });
}

// An entry of the loaded menu gives way to one of this package for the same item.
void TZorL2MainMenuWL::ModifyEntry(int index, QAction* item, const TEntryParameters& entry)
{
    if (auto* own = dynamic_cast<TKvtMenuTaskItem*>(entries_->GetItems(index))) {
        own->SetMenuName(entry.caption);
        own->SetAddressName(entry.addressName);
        own->SetParamValue(entry.paramValue);
        own->SetIsRadioMenu((entry.flags & 1) != 0);
        return;
    }
    // The new entry takes over the same action. The replaced one is destroyed when this method
    // ends and has to let go of the action before that, or two entries would lay claim to it.
    std::unique_ptr<ZorPlugInterface::TMenuTaskItem> loaded = entries_->Replace(index, MakeEntry(item, entry));
    loaded->ForgetMenuItem();
}

bool TZorL2MainMenuWL::MainMenuMod(const QString& path, const QString& caption, const QString& addressName,
                                   const QString& paramValue, int flags, bool save)
{
    const TEntryParameters entry{path, caption, addressName, paramValue, flags};
    return LoggedEdit(QStringLiteral("MainMenuMod"), EntryArguments(entry, save), [&] {
        QAction* item = MainMenuFind(path);
        if (!item)
            return false;
        item->setText(caption);
        const int index = entries_->Indexof(item);
        if (index >= 0) {
            ModifyEntry(index, item, entry);
            RowsChangedAt(Depth(*item));
        }
        // For "File|Open" renamed to "Load" the position is "File|Load", while the parameters keep
        // "File|Open": the next replay meets a freshly loaded menu, where the old caption still
        // stands.
        if (save)
            WriteMainMenu(jkModify, ParentMenuPath(path) + u'|' + caption, JoinEntryParameters(entry));
        return index >= 0;
    });
}

void TZorL2MainMenuWL::RemoveWithEntry(QAction* item)
{
    // The entry forgets the action before it is dropped, which leaves the delete below as the one
    // that frees it. An item without an entry is just deleted.
    const int index = entries_->Indexof(item);
    if (index >= 0) {
        entries_->GetItems(index)->ForgetMenuItem();
        entries_->Delete(index);
    }
    delete item;
}

bool TZorL2MainMenuWL::MainMenuDel(const QString& path, bool save)
{
    return LoggedEdit(QStringLiteral("MainMenuDel"), {path, BooleanText(save)}, [&] {
        QAction* item = MainMenuFind(path);
        if (!item)
            return false;
        // Read before the loop, which deletes the item as well. Going bottom up removes children
        // ahead of their parent, so no pointer still to be visited refers to an item that went
        // with its parent.
        const int depth = Depth(*item);
        for (QAction* each : SubtreeBottomUp(*item))
            RemoveWithEntry(each);
        RowsChangedAt(depth);
        if (save)
            WriteMainMenu(jkDelete, path, path);
        return true;
    });
}

// ---- The journal -----------------------------------------------------------------

void TZorL2MainMenuWL::WriteMainMenu(TJournalKind kind, const QString& position, const QString& parameters)
{
    const QString operation = JournalOperation(kind);
    log_.AddStamped(QStringLiteral("WriteMainMenu，参数:") + operation);
    journal_.Append({operation, position, parameters, kind});
    SaveMenuDataMeta();
}

void TZorL2MainMenuWL::SaveMenuDataMeta()
{
    const auto params = ZorPlugInterface::UserParamServices.get();
    if (journal_.IsEmpty() || !params)
        return;
    QBuffer packet;
    packet.setData(journal_.Packet());
    packet.open(QIODevice::ReadOnly);
    params->WriteBlobParamValue(journalSection, journalName, packet, true);
    log_.AddStamped(QStringLiteral("SaveMenuDataMeta，保存菜单数据"));
}

void TZorL2MainMenuWL::LoadMenuFromDataMeta()
{
    const auto params = ZorPlugInterface::UserParamServices.get();
    if (!params)
        return;
    QBuffer stored;
    stored.open(QIODevice::ReadWrite);
    params->ReadBlobParamValue(journalSection, journalName, stored);
    if (stored.size() == 0)
        return;
    if (stored.size() > kMaxJournalBytes) {
        ReportWindowError(QStringLiteral("LoadMenuFromDataMeta"),
                          QStringLiteral("a journal of %1 bytes is not replayed").arg(stored.size()));
        return;
    }
    try {
        journal_.Load(stored.data());
    } catch (const std::exception& error) {
        ReportWindowError(QStringLiteral("LoadMenuFromDataMeta"), QString::fromUtf8(error.what()));
        return;
    }
    // Keeps the replayed edits from rebuilding the rows one by one; the old value returns when the
    // method ends, also by an exception.
    const QScopedValueRollback hold(holdRowRebuilds_, true);
    std::vector<int> failed;
    // Replayed edits run with saving off, so the journal does not grow under this loop. Failures
    // are only noted, because removing a record at once would shift the ones still to come.
    for (int index = 0; index < journal_.Count(); ++index) {
        const TJournalRecord record = journal_.At(index);
        if (!ReadMainMenu(record.operation, record.position, record.parameters, record.kind))
            failed.push_back(index);
    }
    // Removal goes from the back so that the noted positions stay right: with 1 and 4 noted,
    // taking 1 first would move record 4 to 3. The stored blob changes only with the next
    // SaveMenuDataMeta.
    for (auto index = failed.crbegin(); index != failed.crend(); ++index)
        journal_.Remove(*index);
}

bool TZorL2MainMenuWL::ReadMainMenu(const QString& operation, const QString& position, const QString& parameters,
                                    int kind)
{
    Q_UNUSED(position)  // the position serves the compaction only
    return LoggedEdit(QStringLiteral("ReadMainMenu"), {operation}, [&] {
        // The operation name, case aside, has to belong to the kind; a kind without a name fails.
        // Parameters that may have been cut are refused, since a shortened path could lead to
        // another item.
        const QString expected = JournalOperation(kind);
        if (expected.isEmpty() || operation.compare(expected, Qt::CaseInsensitive) != 0
            || TMenuJournal::MayHaveBeenCut(parameters))
            return false;
        switch (kind) {
        case jkAddMenu:
            return MainMenuAddMenu(parameters, false);
        case jkDelete:
            return MainMenuDel(parameters, false);
        default:
            return ReplayEntryRecord(kind, parameters);
        }
    });
}

bool TZorL2MainMenuWL::ReplayEntryRecord(int kind, const QString& parameters)
{
    const std::optional<TEntryParameters> entry = SplitEntryParameters(parameters);
    if (!entry)
        return false;
    const auto& [path, caption, addressName, paramValue, flags] = *entry;
    switch (kind) {
    case jkAdd:
        return MainMenuAdd(path, caption, addressName, paramValue, flags, false);
    case jkInsert:
        return MainMenuIns(path, caption, addressName, paramValue, flags, false);
    case jkModify:
        return MainMenuMod(path, caption, addressName, paramValue, flags, false);
    }
    return false;
}

void TZorL2MainMenuWL::MegerMainMenu(classlib::ClientDataSet& journal)
{
    MergeJournalDeletes(
        journal, [this](const QString& line) { log_.AddStamped(line); }, [this] { SaveMenuDataMeta(); });
}

// ---- The end of menu loading -----------------------------------------------------

void TZorL2MainMenuWL::OnEndLoadMenu()
{
    // The order matters: the replay works on the pruned menu and leaves the rows alone, so
    // LoadMenuItem has to follow it, and the tab choice needs filled rows.
    DeleteNoUsedMainMenu(plugInMenu_.actions());
    LoadMenuFromDataMeta();
    LoadMenuItem();
    if (rows_->FirstRowCount() > 1)
        rows_->SelectFirstRowTab(1);
    rows_->EnableCaptionButtons();
    rows_->LoadCustomButtons();
    rows_->ReloadColorTheme();
    RefreshSkinMenu(false);
    ApplySavedThemes();
}

// Groups of the loaded menu left without children are taken out of the menu.
// A group is judged before its own groups are: one that empties only then stays.
void TZorL2MainMenuWL::DeleteNoUsedMainMenu(const QList<QAction*>& items)
{
    // The list is a copy of the level, so taking actions out of the menu does not disturb the
    // walk. Items with another tag are passed over together with what is below them.
    for (auto each = items.crbegin(); each != items.crend(); ++each) {
        QAction* item = *each;
        if (MenuTag(*item) != kLoadedGroupTag)
            continue;
        if (HasChildren(*item)) {
            DeleteNoUsedMainMenu(Children(*item));
        } else {
            // removeAction takes the action off the menu without deleting it, so an entry that
            // refers to it still has a live action. A null parent means the top level.
            QAction* parent = ParentItem(*item);
            (parent ? parent->menu() : &plugInMenu_)->removeAction(item);
        }
    }
}

// The colour theme the user chose last, when the theme list still has it,
// and the font theme.
void TZorL2MainMenuWL::ApplySavedThemes()
{
    const auto addresses = ZorPlugInterface::AddressServices.get();
    if (!addresses)
        return;
    // The user's index comes first, then the default parameter, then 0. With no usable user value
    // and a default of 3 the colour is 3; a saved 5 with only four colour sets fails the range
    // test below.
    const int defaultColor = IntegerOr(ZorPlugInterface::MainParamValue(QStringLiteral("默认皮肤颜色")), 0);
    const int color = IntegerOr(UserParam(QStringLiteral("ColorTheme"), QStringLiteral("ItemIndex")), defaultColor);
    const auto themes = palettehub::ColorThemeServices.get();
    if (themes && color >= 0 && color < themes->GetColorSetCount())
        addresses->EnterAddressByName(QStringLiteral("皮肤设置"), QString::number(color));
    const int font = IntegerOr(UserParam(QStringLiteral("FontTheme"), QStringLiteral("ItemIndex")), 0);
    addresses->EnterAddressByName(QStringLiteral("字体设置"), QString::number(font));
}

// ---- Delayed clicks and the caption drag -----------------------------------------

void TZorL2MainMenuWL::SetMenuItemDelay(QAction* item, bool wholeSubtree)
{
    if (!item)
        return;
    for (QAction* each : wholeSubtree ? SubtreeBottomUp(*item) : QList<QAction*>{item}) {
        // The entry's own click goes; the delayed one comes once.
        QObject::disconnect(each, &QAction::triggered, each, nullptr);
        // Without this a second call for the same item would connect the handler twice.
        QObject::disconnect(each, &QAction::triggered, this, nullptr);
        // The item is asked for children at click time, as it may have gained some since. A second
        // click before the timer fires replaces the first, and only the later item's entry runs.
        connect(each, &QAction::triggered, this, [this, each] {
            if (HasChildren(*each))
                return;
            delayedItem_ = each;
            delayTimer_.start();
            rows_->RepaintSecondRow();
        });
    }
}

void TZorL2MainMenuWL::RunDelayedClick()
{
    // Stopped before the entry runs: a click that opens a dialog keeps the event loop turning, and
    // the timer would fire again. delayedItem_ turns null if the item was deleted in the meantime.
    delayTimer_.stop();
    if (!delayedItem_)
        return;
    const int index = entries_->Indexof(delayedItem_.data());
    if (index >= 0)
        entries_->GetItems(index)->MenuClick(delayedItem_);
}

void TZorL2MainMenuWL::MenuPNMouseDown(const QMouseEvent& event)
{
    const auto host = ZorPlugInterface::PlugSystemInfo.get();
    QWidget* mainForm = host ? host->GetMainForm() : nullptr;
    if (!mainForm || mainForm->isMaximized() || !(event.buttons() & Qt::LeftButton))
        return;
    // A widget holding the mouse has to give it up before the window system takes over the drag.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (QWindow* window = mainForm->windowHandle())
        window->startSystemMove();
}

std::unique_ptr<TZorL2MainMenuWL>& ZorL2MainMenuWL()
{
    // Starts out empty; callers get a reference, so they can fill or reset the one window.
    static std::unique_ptr<TZorL2MainMenuWL> window;
    return window;
}

}  // namespace L2MainMenu
