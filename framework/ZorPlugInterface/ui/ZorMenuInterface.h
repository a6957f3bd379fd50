#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/contract/ServiceVariable.h"

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QAction>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;

// The terminal's menu service and the model of its menu tree. Menu items are
// QActions; an item that holds a submenu has its QMenu as menu().
namespace ZorPlugInterface {

class TMenuTaskItems;

// Made by the main-menu package: makes and frees the actual menu items.
class IMenuItemProc {
public:
    virtual ~IMenuItemProc() = default;
    // Under parent, or under the menu package's own top item when parent is null.
    virtual QAction* CreateMenuItem(QAction* parent, int addressNo, const QString& caption) = 0;
    virtual void DeleteMenuItem(QAction* item) = 0;
};

// The main-menu package's service. Until it is loaded, MenuServices holds a
// TNilMenuServices. What the MainMenu operations do is the menu package's.
class IManuServices {
public:
    virtual ~IManuServices() = default;
    // Adds an entry under the entry captioned parentMenuName.
    virtual int AddMenu(const QString& parentMenuName, const QString& menuName, int addressNo,
                        const QString& paramValue, bool isRadioMenu) = 0;
    virtual TMenuTaskItems* GetMenuTaskItems() = 0;
    virtual void ReloadColorTheme() = 0;
    virtual void OnEndLoadMenu() = 0;
    virtual void NoRightAddrS(const QList<int>& addressNumbers) = 0;
    virtual void LoadMainMenuByParam(const QString& section, const QString& name) = 0;
    virtual void LoadMainMenuFromStream(QIODevice& stream) = 0;
    // Paths are captions from the top level down joined by "|". The Boolean
    // answers whether the menu changed; save keeps the change for later starts.
    virtual bool MainMenuAddMenu(const QString& path, bool save) = 0;
    virtual bool MainMenuAdd(const QString& parentPath, const QString& caption, const QString& addressName,
                             const QString& paramValue, int flags, bool save) = 0;
    virtual bool MainMenuDel(const QString& path, bool save) = 0;
    virtual bool MainMenuIns(const QString& referencePath, const QString& caption, const QString& addressName,
                             const QString& paramValue, int flags, bool save) = 0;
    virtual bool MainMenuMod(const QString& path, const QString& caption, const QString& addressName,
                             const QString& paramValue, int flags, bool save) = 0;
    virtual QAction* MainMenuFind(const QString& path) = 0;
};

// Assigned by the main-menu package; this package does not call it.
class IMenuDes {
public:
    virtual ~IMenuDes() = default;
    virtual void Execute() = 0;
};

// Answers every call without doing anything.
class ZORPLUGINTERFACE_EXPORT TNilMenuServices : public IManuServices {
public:
    int AddMenu(const QString&, const QString&, int, const QString&, bool) override { return 0; }
    TMenuTaskItems* GetMenuTaskItems() override { return nullptr; }
    void ReloadColorTheme() override {}
    void OnEndLoadMenu() override {}
    void NoRightAddrS(const QList<int>&) override {}
    void LoadMainMenuByParam(const QString&, const QString&) override {}
    void LoadMainMenuFromStream(QIODevice&) override {}
    bool MainMenuAddMenu(const QString&, bool) override { return false; }
    bool MainMenuAdd(const QString&, const QString&, const QString&, const QString&, int, bool) override { return false; }
    bool MainMenuDel(const QString&, bool) override { return false; }
    bool MainMenuIns(const QString&, const QString&, const QString&, const QString&, int, bool) override { return false; }
    bool MainMenuMod(const QString&, const QString&, const QString&, const QString&, int, bool) override { return false; }
    QAction* MainMenuFind(const QString&) override { return nullptr; }
};

extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IManuServices> MenuServices;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IMenuDes> MenuDes;

ZORPLUGINTERFACE_EXPORT void LoadMenuServices(std::shared_ptr<IManuServices> services);
ZORPLUGINTERFACE_EXPORT void UnLoadMenuServices();

// The package's initialisation installs the null menu service; its
// finalisation releases both menu globals.
ZORPLUGINTERFACE_EXPORT void InitMenuInterface();
ZORPLUGINTERFACE_EXPORT void FinalMenuInterface();

// One menu command: caption, the address it enters and the parameter it gives.
class ZORPLUGINTERFACE_EXPORT TCustomMenuTaskItem {
public:
    TCustomMenuTaskItem(TMenuTaskItems* items, const QString& menuName, int addressNo, const QString& paramValue,
                        bool isRadioMenu);
    virtual ~TCustomMenuTaskItem() = default;
    TCustomMenuTaskItem(const TCustomMenuTaskItem&) = delete;
    TCustomMenuTaskItem& operator=(const TCustomMenuTaskItem&) = delete;

    virtual void SetMenuName(const QString& value);
    virtual void SetAddressNo(int value);
    virtual void SetParamValue(const QString& value);
    QString GetMenuName() const { return MenuName; }
    TMenuTaskItems* GetMenuTaskItems() const { return Items; }
    void SetIsRadioMenu(bool value);

    TMenuTaskItems* Items;
    int AddressNo;  // -1 for an entry that only holds a submenu
    QString MenuName;  // with the leading "-" it was added with
    QString ParamValue;
    bool IsRadioMenu;
};

// An entry that drives a menu item, owned with the entry.
class ZORPLUGINTERFACE_EXPORT TMenuTaskItem : public TCustomMenuTaskItem {
public:
    TMenuTaskItem(TMenuTaskItems* items, const QString& menuName, QAction* item, int addressNo,
                  const QString& paramValue, bool isRadioMenu);
    ~TMenuTaskItem() override;

    void SetMenuName(const QString& value) override;
    // Enters the address, or, for a submenu holder, updates its children's
    // enabled, visible and checked states before the submenu opens.
    virtual void MenuClick(QObject* sender);

    QAction* MenuItem() const { return FMenuItem; }
    // The menu item is no longer the entry's to free, nor does it call the entry.
    void ForgetMenuItem();

    // The last radio group index handed out, shared by all entries.
    static int FMaxGroupIndex;

private:
    void JoinRadioGroup(const TMenuTaskItem* sameAddress);
    void UpdateChild(QAction* child);
    // Follows the item's submenu, which the menu package may give it only
    // when the first child is added.
    void WatchSubmenu();

    QPointer<QAction> FMenuItem;
    std::vector<QMetaObject::Connection> FConnections;
    QPointer<QObject> FSubmenu;
    QMetaObject::Connection FSubmenuOpening;
};

// The menu tree's entries, in the order they were added.
class ZORPLUGINTERFACE_EXPORT TMenuTaskItems {
public:
    TMenuTaskItems();
    ~TMenuTaskItems();
    TMenuTaskItems(const TMenuTaskItems&) = delete;
    TMenuTaskItems& operator=(const TMenuTaskItems&) = delete;

    // Null when closed, for an A+H entry without A+H support, or without a menu-item maker.
    TMenuTaskItem* Add(QAction* parent, const QString& menuName, int addressNo, const QString& paramValue,
                       bool isRadioMenu);
    // An entry the menu package made for a menu item of its own, appended
    // whether or not the tree is closed for Add.
    TMenuTaskItem* Append(std::unique_ptr<TMenuTaskItem> entry);
    // Puts entry in the place of the one at index and hands that one back.
    std::unique_ptr<TMenuTaskItem> Replace(int index, std::unique_ptr<TMenuTaskItem> entry);
    void ClearItems();
    void Delete(int index);
    // Each -1 when absent.
    int Indexof(const QString& menuName) const;
    int Indexof(const QAction* item) const;
    int Indexof(const QString& menuName, int addressNo) const;
    int Indexof(int addressNo) const;
    bool ChkIsRight(int addressNo) const;

    // Loaders of a menu description (a data packet). A child is placed under
    // the entry whose caption is its ParentMenuName; records whose parent
    // never appears make no entry.
    void LoadMainMenuFromStream(QIODevice& stream);
    void SetData(const QByteArray& data);
    // Once it has loaded a menu, the tree is closed for Add.
    void LoadMainMenuByParam(const QString& section, const QString& name);

    void SetAddrList(const QList<int>& list);
    void SetMenuItemProc(std::shared_ptr<IMenuItemProc> proc);
    int GetCount() const;
    TMenuTaskItem* GetItems(int index) const;
    // The menu description of the entries.
    QByteArray GetData() const;
    QByteArray GetPlugData() const;
    int GetPlugDataCount() const;

private:
    struct LoadRules;
    void LoadRecords(const QByteArray& packet, const LoadRules& rules);

    QList<int> FAddrList;
    std::vector<std::unique_ptr<TMenuTaskItem>> FItems;
    std::vector<std::unique_ptr<TCustomMenuTaskItem>> FPlugItems;
    std::shared_ptr<IMenuItemProc> FMenuItemProc;
    bool FOpen = true;
    bool FLoadedByParam = false;
    bool FSupportAH = false;
};

}  // namespace ZorPlugInterface
