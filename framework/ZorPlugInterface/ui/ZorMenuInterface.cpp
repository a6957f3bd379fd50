/*
 * Builds the terminal's menu tree from data packets and keeps it in step with the QActions that
 * show it. A loader empties the tree, reads the packet into records and has Add create a QAction
 * through the menu-item maker and wrap it in an entry. Triggering the action enters the entry's
 * address; opening a submenu refreshes its children from the address service. SetMenuItemProc has
 * to come before a load, because Add makes nothing without a maker. GetData writes the entries
 * back as a packet that the loaders can read.
 */
#include "ZorPlugInterface/ui/ZorMenuInterface.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/Application.h"
#include "classlib/ClientDataSet.h"
#include "classlib/IniFile.h"
#include "classlib/Paths.h"

#include <QAction>
#include <QActionGroup>
#include <QBuffer>
#include <QFileInfo>
#include <QMenu>

#include <optional>
#include <utility>

namespace ZorPlugInterface {

ServiceVariable<IManuServices> MenuServices;
ServiceVariable<IMenuDes> MenuDes;

void LoadMenuServices(std::shared_ptr<IManuServices> services)
{
    MenuServices.set(std::move(services));
}

void UnLoadMenuServices()
{
    MenuServices.reset();
}

void InitMenuInterface()
{
    // Code that fetches the service before the menu package is loaded gets an object whose calls
    // do nothing, not null.
    MenuServices.set(std::make_shared<TNilMenuServices>());
}

void FinalMenuInterface()
{
    MenuDes.reset();
    MenuServices.reset();
}

namespace {

const QString hotSection = QStringLiteral("HotItem");
const QString hotMark = QStringLiteral("/*");
const QString fontMenuName = QStringLiteral("字体调节");
// Set on the radio items and on their QActionGroup, so both can be matched by number.
const char* const groupIndexProperty = "GroupIndex";

using classlib::FieldType;

int groupIndexOf(const QAction* item)
{
    // An action without the property yields 0, which therefore means "in no group".
    return item->property(groupIndexProperty).toInt();
}

// A radio item of a group: the group's items share one exclusive QActionGroup
// beside them in their parent.
void makeRadioItem(QAction* item, int groupIndex)
{
    const int index = groupIndex & 0xFF;
    item->setCheckable(true);
    item->setProperty(groupIndexProperty, index);
    // Items find a common group only through a common parent object; an item without a parent owns
    // its group itself.
    QObject* owner = item->parent() ? item->parent() : item;
    QActionGroup* group = nullptr;
    // The search stays at direct children, so groups deeper in the object tree are not picked up.
    for (QActionGroup* candidate : owner->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly)) {
        if (candidate->property(groupIndexProperty).toInt() == index)
            group = candidate;
    }
    if (!group) {
        // The group belongs to the owner and is freed with it. A QActionGroup is exclusive by
        // default, which gives the radio behaviour.
        group = new QActionGroup(owner);
        group->setProperty(groupIndexProperty, index);
    }
    group->addAction(item);
}

QList<QAction*> childItems(const QAction* item)
{
    return item->menu() ? item->menu()->actions() : QList<QAction*>();
}

// The item whose submenu holds item, or null at the top.
QAction* parentItemOf(const QAction* item)
{
    // An action may also sit in other widgets, such as a menu bar; those are passed over, and the
    // first QMenu decides.
    for (QObject* object : item->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object))
            return menu->menuAction();
    }
    return nullptr;
}

IAddressItemPtr addressItem(int addressNo)
{
    const auto addresses = AddressServices.get();
    // Null both without the service and for an address it does not know, so callers test only
    // once.
    return addresses ? addresses->GetAddressItem(addressNo, 1) : nullptr;
}

QString currentFontTheme()
{
    const auto params = UserParamServices.get();
    const QString value = params ? params->GetParamValue(QStringLiteral("fonttheme"), QStringLiteral("ItemIndex")) : QString();
    // A missing service and an unset parameter both count as theme "0".
    return value.isEmpty() ? QStringLiteral("0") : value;
}

// "/*" in front of the captions that WebInfo.txt marks as hot.
class HotMarks {
public:
    static std::optional<HotMarks> fromConfig()
    {
        const auto paths = SysWorkDataPath.get();
        if (!paths)
            return std::nullopt;
        const QString file = classlib::localPath(paths->GetSysWorkConfigPath() + QStringLiteral("WebInfo.txt"));
        if (!QFileInfo(file).isFile())
            return std::nullopt;
        classlib::IniFile ini(file);
        // The default of -1 makes a missing key count as switched off; the captions then stay as
        // they are.
        if (ini.readInteger(hotSection, QStringLiteral("HotIniEnable"), -1) != 1)
            return std::nullopt;
        return HotMarks(std::move(ini));
    }

    QString adjust(const QString& caption) const
    {
        const QString plain = caption.startsWith(hotMark) ? caption.mid(hotMark.size()) : caption;
        return FIni.readInteger(hotSection, plain, -1) == 1 ? hotMark + plain : plain;
    }

private:
    explicit HotMarks(classlib::IniFile ini) : FIni(std::move(ini)) {}
    classlib::IniFile FIni;
};

// One row of a menu packet. Parents are found by parentMenuName; parentId only tells top-level
// records (-1) from children and takes part in the sort order.
struct MenuRecord {
    int id;
    int parentId;
    QString menuName;
    QString parentMenuName;
    int addressNo;
    QString paramValue;
    bool isRadioMenu;
};

std::vector<MenuRecord> readMenuRecords(const QByteArray& packet)
{
    classlib::ClientDataSet data;
    data.loadFromPacket(packet);
    // Top-level records have ParentID -1 and so come first, ahead of the children that need them.
    data.setIndexFieldNames(QStringLiteral("ParentID;ID"));
    // The field is optional: in a packet without it no record is a radio item.
    const bool hasRadioField = data.fieldIndex(QStringLiteral("IsRadioMenu")) >= 0;
    std::vector<MenuRecord> records;
    for (data.first(); !data.eof(); data.next()) {
        const auto field = [&](const char* name) { return data.fieldByName(QLatin1String(name)); };
        records.push_back({field("ID").asInteger(), field("ParentID").asInteger(), field("MenuName").asString(),
                           field("ParentMenuName").asString(), field("AddressNo").asInteger(),
                           field("ParamValue").asString(), hasRadioField && field("IsRadioMenu").asInteger() == 1});
    }
    return records;
}

// The column order here must match the value order of the appendRecord calls: GetData for the
// table with parents, GetPlugData for the one without.
classlib::ClientDataSet menuPacketTable(bool withParents)
{
    QList<classlib::FieldDef> fields{{QStringLiteral("ID"), FieldType::Integer}};
    if (withParents)
        fields << classlib::FieldDef{QStringLiteral("ParentID"), FieldType::Integer};
    fields << classlib::FieldDef{QStringLiteral("MenuName"), FieldType::String, 30};
    if (withParents)
        fields << classlib::FieldDef{QStringLiteral("ParentMenuName"), FieldType::String, 20};
    fields << classlib::FieldDef{QStringLiteral("AddressNo"), FieldType::Integer}
           << classlib::FieldDef{QStringLiteral("AddressName"), FieldType::String, 30}
           << classlib::FieldDef{QStringLiteral("ParamValue"), FieldType::String, 50}
           << classlib::FieldDef{QStringLiteral("IsRadioMenu"), FieldType::Integer};
    if (withParents)
        fields << classlib::FieldDef{QStringLiteral("AddressIsOk"), FieldType::Integer};
    classlib::ClientDataSet table;
    table.setFieldDefs(fields);
    return table;
}

}  // namespace

// ---- Entries ---------------------------------------------------------------------

TCustomMenuTaskItem::TCustomMenuTaskItem(TMenuTaskItems* items, const QString& menuName, int addressNo,
                                         const QString& paramValue, bool isRadioMenu)
    : Items(items), AddressNo(addressNo), MenuName(menuName), ParamValue(paramValue), IsRadioMenu(isRadioMenu)
{
}

void TCustomMenuTaskItem::SetMenuName(const QString& value)
{
    MenuName = value;
}

void TCustomMenuTaskItem::SetAddressNo(int value)
{
    AddressNo = value;
}

void TCustomMenuTaskItem::SetParamValue(const QString& value)
{
    ParamValue = value;
}

void TCustomMenuTaskItem::SetIsRadioMenu(bool value)
{
    IsRadioMenu = value;
}

// Counted up before use, so the first group is 1 and 0 stays free for "no group".
int TMenuTaskItem::FMaxGroupIndex = 0;

TMenuTaskItem::TMenuTaskItem(TMenuTaskItems* items, const QString& menuName, QAction* item, int addressNo,
                             const QString& paramValue, bool isRadioMenu)
    : TCustomMenuTaskItem(items, menuName, addressNo, paramValue, isRadioMenu), FMenuItem(item)
{
    // The lambdas capture this, so the connections must be cut if the item outlives the entry;
    // ForgetMenuItem does that.
    FConnections.push_back(QObject::connect(item, &QAction::triggered, item, [this, item] { MenuClick(item); }));
    FConnections.push_back(QObject::connect(item, &QAction::changed, item, [this] { WatchSubmenu(); }));
    // Covers an item that already has its submenu; one added later is noticed through the changed
    // signal.
    WatchSubmenu();
    if (addressNo != -1 && !paramValue.isEmpty()) {
        // This entry joins the tree only after its construction, so the search can't find the
        // entry itself, only an earlier one with the same address.
        const int first = items->Indexof(addressNo);
        JoinRadioGroup(first >= 0 ? items->GetItems(first) : nullptr);
    }
}

TMenuTaskItem::~TMenuTaskItem()
{
    // The QPointer is null if the action has already been destroyed elsewhere, and deleting null
    // does nothing.
    delete FMenuItem.data();
}

void TMenuTaskItem::ForgetMenuItem()
{
    // Without this, an action that lives on would call into a destroyed entry.
    for (const QMetaObject::Connection& connection : FConnections)
        QObject::disconnect(connection);
    FConnections.clear();
    QObject::disconnect(FSubmenuOpening);
    FMenuItem = nullptr;
}

void TMenuTaskItem::WatchSubmenu()
{
    QMenu* submenu = FMenuItem ? FMenuItem->menu() : nullptr;
    // The changed signal also fires for text or state changes; returning here avoids a second
    // connection to the same submenu, which would run MenuClick twice for one opening.
    if (submenu == FSubmenu)
        return;
    QObject::disconnect(FSubmenuOpening);
    FSubmenu = submenu;
    if (submenu)
        FSubmenuOpening = QObject::connect(submenu, &QMenu::aboutToShow, FMenuItem, [this] { MenuClick(FMenuItem); });
}

// Entries of one address with different parameters form one radio group.
void TMenuTaskItem::JoinRadioGroup(const TMenuTaskItem* sameAddress)
{
    // The flag opens a new group. Without it, take three entries of one address with the
    // parameters a, b and c, and the counter at 0: a finds no partner and stays plain, b raises
    // the counter to 1 and puts a and itself in group 1, c finds a already grouped and joins group
    // 1. Joining uses the latest number, so a group's entries have to be added before another
    // group is opened.
    if (IsRadioMenu) {
        ++FMaxGroupIndex;
    } else if (!sameAddress || !sameAddress->MenuItem()) {
        return;
    } else if (groupIndexOf(sameAddress->MenuItem()) == 0) {
        ++FMaxGroupIndex;
        makeRadioItem(sameAddress->MenuItem(), FMaxGroupIndex);
    }
    makeRadioItem(FMenuItem, FMaxGroupIndex);
}

void TMenuTaskItem::SetMenuName(const QString& value)
{
    TCustomMenuTaskItem::SetMenuName(value);
    if (FMenuItem)
        FMenuItem->setText(value);
}

void TMenuTaskItem::MenuClick(QObject*)
{
    // Entries with an address end here, even when the address service is missing; only submenu
    // holders go on to their children.
    if (AddressNo != -1) {
        if (const auto addresses = AddressServices.get())
            addresses->EnterAddress(AddressNo, ParamValue);
        return;
    }
    if (!FMenuItem)
        return;
    for (QAction* child : childItems(FMenuItem))
        UpdateChild(child);
}

void TMenuTaskItem::UpdateChild(QAction* child)
{
    const int index = Items->Indexof(child);
    // Separators and other actions without an entry are left alone.
    if (index < 0)
        return;
    const TMenuTaskItem* entry = Items->GetItems(index);
    if (entry->AddressNo == -1)
        return;
    const IAddressItemPtr address = addressItem(entry->AddressNo);
    if (!address)
        return;
    // The parameter goes along, so entries that share an address can differ in state.
    child->setEnabled(address->GetIsEnabled(entry->ParamValue));
    child->setVisible(address->GetIsVisible(entry->ParamValue));
    if (!child->isCheckable())
        return;
    // MenuName is the caption of the opening submenu, not of the child. In the font menu the
    // stored theme decides: with "2" stored, the child whose ParamValue is "2" is checked.
    // Elsewhere the address reports its current position.
    const QString current = MenuName == fontMenuName ? currentFontTheme() : address->GetIsWorkAddressPos();
    child->setChecked(entry->ParamValue == current);
}

// ---- The tree --------------------------------------------------------------------

struct TMenuTaskItems::LoadRules {
    // Leaves out the records whose address number ChkIsRight refuses.
    bool checkRights;
    std::optional<HotMarks> hotMarks;
    // Looks for the parent by caption and address -1, so that a command with the same caption is
    // not taken for the submenu holder.
    bool parentHoldsSubmenuOnly;

    // Applied to a record's own caption and to its parent's name alike; otherwise a marked parent
    // would not be found by its children.
    QString caption(const QString& name) const { return hotMarks ? hotMarks->adjust(name) : name; }
};

TMenuTaskItems::TMenuTaskItems()
{
    const auto params = ParamServices.get();
    // Read once here; a later change of the parameter does not affect this tree.
    FSupportAH = params && params->GetParamValue(QStringLiteral("功能"), QStringLiteral("支持a+h")) == u"1";
}

TMenuTaskItems::~TMenuTaskItems()
{
    ClearItems();
}

TMenuTaskItem* TMenuTaskItems::Add(QAction* parent, const QString& menuName, int addressNo,
                                   const QString& paramValue, bool isRadioMenu)
{
    const bool isAH = menuName == u"沪A+H股" || menuName == u"深A+H股";
    if (!FOpen || (isAH && !FSupportAH) || !FMenuItemProc)
        return nullptr;
    QAction* item = nullptr;
    // A leading "-" asks for a separator above the item: "-退出" makes a separator and an item
    // captioned "退出". The entry keeps "-退出", so lookups by name need the dash.
    if (menuName.startsWith(u'-')) {
        FMenuItemProc->CreateMenuItem(parent, 0, QStringLiteral("-"));
        item = FMenuItemProc->CreateMenuItem(parent, addressNo, menuName.mid(1));
    } else {
        item = FMenuItemProc->CreateMenuItem(parent, addressNo, menuName);
    }
    if (!item)
        return nullptr;
    auto entry = std::make_unique<TMenuTaskItem>(this, menuName, item, addressNo, paramValue, isRadioMenu);
    FItems.push_back(std::move(entry));
    return FItems.back().get();
}

TMenuTaskItem* TMenuTaskItems::Append(std::unique_ptr<TMenuTaskItem> entry)
{
    FItems.push_back(std::move(entry));
    return FItems.back().get();
}

std::unique_ptr<TMenuTaskItem> TMenuTaskItems::Replace(int index, std::unique_ptr<TMenuTaskItem> entry)
{
    // An index out of range throws. The entry handed back still owns its action, so dropping it
    // deletes the action too.
    return std::exchange(FItems.at(index), std::move(entry));
}

void TMenuTaskItems::ClearItems()
{
    if (FMenuItemProc) {
        // Goes backwards because Add places children after their submenu holder, so they are
        // removed first. The maker frees each action, and ForgetMenuItem then keeps the entry's
        // destructor from deleting it again.
        for (auto entry = FItems.rbegin(); entry != FItems.rend(); ++entry) {
            if (QAction* item = (*entry)->MenuItem())
                FMenuItemProc->DeleteMenuItem(item);
            (*entry)->ForgetMenuItem();
        }
    }
    // Without a maker the entries still hold their actions and delete them here.
    FItems.clear();
}

void TMenuTaskItems::Delete(int index)
{
    // An index out of range is ignored. Unlike in ClearItems, the entry's destructor deletes the
    // action, not the maker.
    if (index >= 0 && index < GetCount())
        FItems.erase(FItems.begin() + index);
}

int TMenuTaskItems::Indexof(const QString& menuName) const
{
    // The first match in tree order wins when captions repeat; the other searches work the same
    // way.
    for (int i = 0; i < GetCount(); ++i) {
        if (FItems[i]->MenuName == menuName)
            return i;
    }
    return -1;
}

int TMenuTaskItems::Indexof(const QAction* item) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (FItems[i]->MenuItem() == item)
            return i;
    }
    return -1;
}

int TMenuTaskItems::Indexof(const QString& menuName, int addressNo) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (FItems[i]->MenuName == menuName && FItems[i]->AddressNo == addressNo)
            return i;
    }
    return -1;
}

int TMenuTaskItems::Indexof(int addressNo) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (FItems[i]->AddressNo == addressNo)
            return i;
    }
    return -1;
}

bool TMenuTaskItems::ChkIsRight(int addressNo) const
{
    const auto addresses = AddressServices.get();
    // Without the address service nothing is permitted, so a load that checks rights makes no
    // entries.
    return addresses && addresses->GetAddressRight(addressNo) != 0;
}

void TMenuTaskItems::LoadMainMenuFromStream(QIODevice& stream)
{
    ClearItems();
    // LoadMainMenuByParam may have closed the tree, and Add refuses every entry while it is
    // closed.
    FOpen = true;
    LoadRules rules{true, HotMarks::fromConfig(), true};
    LoadRecords(stream.readAll(), rules);
}

void TMenuTaskItems::SetData(const QByteArray& data)
{
    ClearItems();
    FOpen = true;
    // Takes the packet as it is: no rights check, no hot marks, and parents found by caption
    // alone.
    LoadRecords(data, LoadRules{false, std::nullopt, false});
}

// Records are taken in passes until a pass places none: a child whose parent
// entry does not exist yet waits for a later pass.
void TMenuTaskItems::LoadRecords(const QByteArray& packet, const LoadRules& rules)
{
    std::vector<MenuRecord> pending = readMenuRecords(packet);
    bool progress = true;
    // Suppose B (ID 9) belongs under A (ID 12, top level), and C (ID 5) under B. The sort gives A,
    // C, B: the first pass places A, skips C because B is missing, then places B; the second
    // places C; the third places nothing and ends the loop.
    while (progress) {
        progress = false;
        for (auto record = pending.begin(); record != pending.end();) {
            QAction* parent = nullptr;
            if (record->parentId != -1) {
                const QString parentName = rules.caption(record->parentMenuName);
                const int parentIndex =
                    rules.parentHoldsSubmenuOnly ? Indexof(parentName, -1) : Indexof(parentName);
                if (parentIndex < 0) {
                    ++record;
                    classlib::Application::processMessages();
                    continue;
                }
                parent = FItems[parentIndex]->MenuItem();
            }
            // The root row that GetData writes has -1 in both fields; it is dropped without making
            // an entry.
            const bool isRoot = record->parentId == -1 && record->id == -1;
            // A record refused for lack of rights is still taken off the list, so its children
            // find no parent unless another entry bears the same caption. A top-level record has
            // no parent, so its radio flag is ignored.
            if (!isRoot && (!rules.checkRights || ChkIsRight(record->addressNo)))
                Add(parent, rules.caption(record->menuName), record->addressNo, record->paramValue,
                    parent && record->isRadioMenu);
            record = pending.erase(record);
            progress = true;
            // Event handlers may run here and change the tree. The parent has been used by now,
            // and the next record looks its own up again.
            classlib::Application::processMessages();
        }
    }
}

void TMenuTaskItems::LoadMainMenuByParam(const QString& section, const QString& name)
{
    // Only a successful load sets the flag; after a missing service or an empty parameter a later
    // call tries again.
    if (FLoadedByParam)
        return;
    const auto params = ParamServices.get();
    if (!params)
        return;
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    params->ReadBlobParamValue(section, name, stream);
    if (stream.size() == 0)
        return;
    // The service has written up to the end of the buffer, and the loader reads from the current
    // position.
    stream.seek(0);
    LoadMainMenuFromStream(stream);
    // Must follow the load, which opens the tree itself.
    FOpen = false;
    FLoadedByParam = true;
}

void TMenuTaskItems::SetAddrList(const QList<int>& list)
{
    FAddrList = list;
}

void TMenuTaskItems::SetMenuItemProc(std::shared_ptr<IMenuItemProc> proc)
{
    // ClearItems uses the maker set at that time, so a new maker also has to be able to delete the
    // items made by the previous one.
    FMenuItemProc = std::move(proc);
}

int TMenuTaskItems::GetCount() const
{
    return static_cast<int>(FItems.size());
}

TMenuTaskItem* TMenuTaskItems::GetItems(int index) const
{
    // Throws for an index out of range. The tree keeps ownership, so the pointer is good only
    // until the entry is deleted, replaced or cleared.
    return FItems.at(index).get();
}

QByteArray TMenuTaskItems::GetData() const
{
    classlib::ClientDataSet table = menuPacketTable(true);
    table.appendRecord({-1, -1, QStringLiteral("Root"), QString(), -1, QString(), QString(), 0, 1});
    for (int i = 0; i < GetCount(); ++i) {
        const TMenuTaskItem& entry = *FItems[i];
        // The parent is taken from the menu in which the action sits now, not from the packet it
        // was loaded from.
        const QAction* parentItem = entry.MenuItem() ? parentItemOf(entry.MenuItem()) : nullptr;
        const int parentIndex = parentItem ? Indexof(parentItem) : -1;
        QString addressName;
        // Submenu holders have no address to look up and count as fine; 0 marks an address number
        // that the service does not know.
        int addressIsOk = 1;
        if (entry.AddressNo != -1) {
            const IAddressItemPtr address = addressItem(entry.AddressNo);
            addressName = address ? address->GetAddressName() : QString();
            addressIsOk = address ? 1 : 0;
        }
        // IDs are positions in the tree: the entry at 4 under the one at 1 is written with ID 4
        // and ParentID 1. A parent that is no entry gives -1 and an empty name.
        table.appendRecord({i, parentIndex, entry.MenuName,
                            parentIndex >= 0 ? FItems[parentIndex]->MenuName : QString(), entry.AddressNo,
                            addressName, entry.ParamValue, entry.IsRadioMenu ? 1 : 0, addressIsOk});
    }
    return table.saveToPacket();
}

// Nothing in the system fills the plug-in entries; the packet keeps its form.
QByteArray TMenuTaskItems::GetPlugData() const
{
    classlib::ClientDataSet table = menuPacketTable(false);
    for (int i = 0; i < static_cast<int>(FPlugItems.size()); ++i) {
        const TCustomMenuTaskItem& entry = *FPlugItems[i];
        const IAddressItemPtr address = addressItem(entry.AddressNo);
        // Entries with an unknown address are skipped but keep their number: if the second of
        // three is unknown, the IDs written are 0 and 2.
        if (address)
            table.appendRecord({i, entry.MenuName, entry.AddressNo, address->GetAddressName(), entry.ParamValue,
                                entry.IsRadioMenu ? 1 : 0});
    }
    return table.saveToPacket();
}

int TMenuTaskItems::GetPlugDataCount() const
{
    return static_cast<int>(FPlugItems.size());
}

}  // namespace ZorPlugInterface
