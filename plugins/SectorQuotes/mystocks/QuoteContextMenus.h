#pragma once

// The context menus of the quote table: ppm_ZXG on the boards of the user
// modules, ppmItem on every other board when a security is focused, and
// ppm_ZDY with its single delete item. Page jumps enter the host's
// addresses; the my-stock commands and the depth and F10 pages are the
// form's.

#include <QColor>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace SectorQuotes {

class TQuoteMenuHost {
public:
    virtual ~TQuoteMenuHost() = default;
    // The table's focused code.
    virtual QString FocusedCode() = 0;
    // The current board's caption; nothing while no board is open.
    virtual std::optional<QString> CurrentBoardCaption() = 0;
    // The user-module file, read at every pop-up.
    virtual QString ModuleFile() = 0;
    // AddCodeNumToUserSelect(focused code, group).
    virtual void AddFocusedToGroup(const QString& group) = 0;
    virtual void DeleteStock() = 0;
    virtual void EditMark() = 0;
    virtual void OpenDepthF9() = 0;
    virtual void OpenF10() = 0;
};

class TQuoteContextMenus {
public:
    // Items of the user modules in "添加到我的股票" carry this tag.
    static constexpr int ModuleItemTag = 1000;

    // host must outlive the menus. owner, when given, is their parent: they
    // go with it or with this object, whichever goes first.
    TQuoteContextMenus(TQuoteMenuHost& host, QWidget* owner);
    ~TQuoteContextMenus();
    TQuoteContextMenus(const TQuoteContextMenus&) = delete;
    TQuoteContextMenus& operator=(const TQuoteContextMenus&) = delete;

    QMenu& ppm_ZXG() const;
    QMenu& ppmItem() const;
    QMenu& ppm_ZDY() const;
    // The menu a press on board installs: ppm_ZXG on a user module's board,
    // ppmItem on any other when a security is focused, else none.
    QMenu* MenuForBoard(int boardTag, bool securityFocused) const;
    // An item by its design name (mnDel, N3, F91 ...); nullptr for none.
    QAction* Item(const QString& name) const;

    // The colour of the menus' separator lines, applied at every pop-up; an
    // invalid colour leaves the style's own.
    void SetSeparationLine(const QColor& color) { separationLine_ = color; }

    // The pop-up steps, run when a menu is about to show.
    void ppmItemPopup();
    void ppm_ZXGPopup();

    // Makes the index the host's current code and enters the K-line page.
    static void ChangeToIndex(int codeNum);

private:
    void buildZxg();
    void buildItem();
    void addSwitchMenu(QMenu& menu);
    void addTail(QMenu& menu, const char* depthName, const char* f10Name);
    // Items whose page no package has registered yet are disabled.
    void enableTail(QMenu& menu, const char* depthName, const char* f10Name) const;
    QAction* add(QMenu& menu, const char* name, const QString& caption, std::function<void()> run);
    void colour(QMenu& menu) const;

    TQuoteMenuHost& host_;
    QPointer<QMenu> zxg_;
    QPointer<QMenu> item_;
    QPointer<QMenu> zdy_;
    QColor separationLine_;
};

}  // namespace SectorQuotes
