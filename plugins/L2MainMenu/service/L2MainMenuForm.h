#pragma once

#include "L2MainMenu/service/KvtMenuTaskItem.h"
#include "L2MainMenu/service/MenuJournal.h"
#include "L2MainMenu/service/MenuRows.h"
#include "L2MainMenu/service/OperationLog.h"

#include "ZorPlugInterface/ui/ZorMenuInterface.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class QMouseEvent;

namespace L2MainMenu {

// The main-menu window: the menu service other packages change the menu
// through, the item factory of the menu tree the host loads, and the owner of
// that tree. It is never shown: its rows panel shows the tree inside the
// host's window. Changes a caller asks to keep go to a journal in the user's
// parameters, replayed every time the menu has been loaded; every service
// call goes to the operation log.
class TZorL2MainMenuWL : public QObject,
                         public ZorPlugInterface::IMenuDes,
                         public ZorPlugInterface::IMenuItemProc,
                         public ZorPlugInterface::IManuServices {
public:
    // Publishes the window as MenuServices and MenuDes and hands the rows'
    // panel to the host.
    explicit TZorL2MainMenuWL(std::unique_ptr<IMenuRows> rows);
    // Saves the operation log and clears MenuServices and MenuDes.
    ~TZorL2MainMenuWL() override;

    // IMenuDes: the menu has no use for the host's messages.
    void Execute() override {}

    // IMenuItemProc
    QAction* CreateMenuItem(QAction* parent, int addressNo, const QString& caption) override;
    void DeleteMenuItem(QAction* item) override;

    // IManuServices
    int AddMenu(const QString& parentMenuName, const QString& menuName, int addressNo, const QString& paramValue,
                bool isRadioMenu) override;
    ZorPlugInterface::TMenuTaskItems* GetMenuTaskItems() override { return entries_.get(); }
    void ReloadColorTheme() override;
    void OnEndLoadMenu() override;
    void NoRightAddrS(const QList<int>& addressNumbers) override;
    void LoadMainMenuByParam(const QString& section, const QString& name) override;
    void LoadMainMenuFromStream(QIODevice& stream) override;
    bool MainMenuAddMenu(const QString& path, bool save) override;
    bool MainMenuAdd(const QString& parentPath, const QString& caption, const QString& addressName,
                     const QString& paramValue, int flags, bool save) override;
    bool MainMenuDel(const QString& path, bool save) override;
    bool MainMenuIns(const QString& referencePath, const QString& caption, const QString& addressName,
                     const QString& paramValue, int flags, bool save) override;
    bool MainMenuMod(const QString& path, const QString& caption, const QString& addressName,
                     const QString& paramValue, int flags, bool save) override;
    QAction* MainMenuFind(const QString& path) override;

    // Entries by name, answered like AddMenu: the position + 1 of an entry
    // that exists, else the new entry's position + 1 (0 when none was made).
    int AddMainMenu(const QString& name);
    int AddMainMenu(const QString& parentName, const QString& name);
    int AddMainMenu(const QString& name, int addressNo, const QString& paramValue);
    bool DeleteBarItem(const QString& name);
    bool DeleteBarItem(int addressNo);
    // From now on a click on the item, or on any item of its subtree, only
    // marks it; its entry runs a moment later, once the click has been drawn.
    void SetMenuItemDelay(QAction* item, bool wholeSubtree);
    void MegerMainMenu(classlib::ClientDataSet& journal);
    // A left press drags the host's main window while it is not maximised.
    void MenuPNMouseDown(const QMouseEvent& event);

    // Replays the stored journal with nothing kept again, then drops the
    // records that changed nothing. The rows are left to the caller to rebuild.
    void LoadMenuFromDataMeta();
    // Replays one journal record; true when it changed the menu.
    bool ReadMainMenu(const QString& operation, const QString& position, const QString& parameters, int kind);
    // Rebuilds the rows from the tree.
    void LoadMenuItem();

    QMenu& PlugInMenu() { return plugInMenu_; }
    const TOperationLog& OperationLog() const { return log_; }
    TMenuJournal& Journal() { return journal_; }

private:
    template <typename Edit>
    bool LoggedEdit(const QString& operation, const QStringList& arguments, Edit edit);
    // After an item of that depth was created, changed or removed: the rows show depths 1 and 2.
    void RowsChangedAt(int depth);

    std::unique_ptr<TKvtMenuTaskItem> MakeEntry(QAction* item, const TEntryParameters& entry);
    void ModifyEntry(int index, QAction* item, const TEntryParameters& entry);
    void RemoveWithEntry(QAction* item);
    template <typename Add>
    int AnswerOrAdd(bool parentFound, int found, Add add);
    QAction* EntryItem(int index) const;

    void WriteMainMenu(TJournalKind kind, const QString& position, const QString& parameters);
    void SaveMenuDataMeta();
    bool ReplayEntryRecord(int kind, const QString& parameters);

    void DeleteNoUsedMainMenu(const QList<QAction*>& items);
    void ApplySavedThemes();
    void RunDelayedClick();

    QMenu plugInMenu_;
    std::unique_ptr<IMenuRows> rows_;
    TOperationLog log_;
    std::unique_ptr<ZorPlugInterface::TMenuTaskItems> entries_;
    TMenuJournal journal_;
    QTimer delayTimer_;
    QPointer<QAction> delayedItem_;
    bool holdRowRebuilds_ = false;
};

// The package's one menu window, made by the entry routine.
std::unique_ptr<TZorL2MainMenuWL>& ZorL2MainMenuWL();

}  // namespace L2MainMenu
