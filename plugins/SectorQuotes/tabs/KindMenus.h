#pragma once

// The security kinds of the kind-tab bar and their board menus, built from
// the local classification tables: per kind a popup whose root item stands
// for the kind, whose items are the kind's groups and whose groups hold their
// boards; the kind of the user modules (tag 1100) lists the modules of the
// user-module file first. Kinds and groups of markets the terminal cannot
// carry are left out (ZorCommandKey's classification says which).

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace SectorQuotes {

class TClassificationTables;

// Items per menu column for a group of rowCount boards.
int BoardsPerColumn(int rowCount);
// The tag of a board of the group groupTag; nothing when oldSubId is no
// number outside the industry list (905), whose boards read it as 0.
std::optional<int> BoardItemTag(int groupTag, const QString& oldSubId);
// Whether a kind's root caption belongs to the equity family, whose boards
// may show every data tab.
bool IsEquityKind(const QString& rootCaption);

class TKindMenus {
public:
    // What a click on a board item runs (the form's board change).
    using TItemClick = std::function<void(QAction& item)>;

    // tables must outlive the menus; the popups are owned by owner, which
    // must outlive this object; moduleFile is the user-module file.
    TKindMenus(TClassificationTables& tables, QWidget* owner, TItemClick onClick, QString moduleFile);
    ~TKindMenus();
    TKindMenus(const TKindMenus&) = delete;
    TKindMenus& operator=(const TKindMenus&) = delete;

    // Rebuilds every kind; with withAPlusH off the A+H groups (1200, 1201)
    // are left out. False, with the kinds as a failed query left them, when
    // a query fails; no kind rows leave the old kinds.
    bool MakeSecuKindEx(bool withAPlusH);
    void FreeKindListObjects();

    int Count() const { return int(kinds_.size()); }
    QStringList Captions() const;
    // The kind's popup, its root item and the root's tag; index in range.
    QMenu& Popup(int index) const;
    QAction& Root(int index) const;
    int RootTag(int index) const;
    // The index of the kind whose popup holds item below its root; -1 for none.
    int KindOf(const QAction& item) const;

    // Brings the user-module items of a popup in step with the file.
    void CreateCustomPM(QMenu& popup);
    // CreateCustomPM on the popup of every kind captioned "我的股票".
    void CreateCustomPMEx();
    const QString& ModuleFile() const { return moduleFile_; }

private:
    struct TKind {
        QString caption;
        std::unique_ptr<QMenu> popup;
    };

    bool addGroups(QMenu& popup, const QString& kindId, bool withAPlusH);
    bool addGroup(QMenu& popup, int groupTag, const QString& caption);
    QAction* addClickable(QMenu& menu, int tag, const QString& caption, const QString& hint);

    TClassificationTables& tables_;
    QWidget* owner_;
    TItemClick onClick_;
    QString moduleFile_;
    std::vector<TKind> kinds_;
};

}  // namespace SectorQuotes
