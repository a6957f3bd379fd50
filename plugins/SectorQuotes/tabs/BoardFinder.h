#pragma once

// Finding and opening a board of the kind menus by its caption, the
// level-2 pick module and the special boards a page entry opens.

#include <QString>

class QAction;

namespace SectorQuotes {

class TKindMenus;

// Whether the host's current security (CodeNumServices) is a Shenzhen fund.
bool CurrentCodeIsShenzhenFund();

// What opening a found board asks of the form.
class TBoardFinderHost {
public:
    virtual ~TBoardFinderHost() = default;
    // Selects kind tab index with the bar's click event detached.
    virtual void SetTabIndex(int index) = 0;
    // The kind tab that holds the current board (FTabIndex).
    virtual void SetCurrentKindIndex(int index) = 0;
    // Opens a board item (the form's board change).
    virtual void OpenItem(QAction& item) = 0;
    // A kind was opened by its caption: the information pane's title follows.
    virtual void KindOpenedByCaption() = 0;
    // Whether the host's current security is a fund of the Shenzhen market.
    virtual bool CurrentCodeIsShenzhenFund() = 0;
    // Before the level-2 pick module opens: an entry through the industry
    // page goes back to the quote tab.
    virtual void BeforeL2PickOpens() = 0;
};

class TBoardFinder {
public:
    // Both must outlive the finder.
    TBoardFinder(TKindMenus& menus, TBoardFinderHost& host);

    // Opens the board captioned value, else the one captioned fallback (the
    // package's caption, when not empty). tabCaption becomes the caption
    // searched last ("905" in front restricts the search to the industry
    // list and is not part of it). False when nothing was found.
    bool SetTabCaption(const QString& value, const QString& fallback, QString& tabCaption);
    // Opens the level-2 pick module; false when there is none.
    bool Level2XG();
    // The level-2 pick module's name; empty when none.
    QString GetL2actName() const;
    // 900: the first board of the kind's first group; 1100: the first user module.
    void BKClick(int tag);

private:
    bool search(const QString& caption, QString& tabCaption);
    bool searchKind(int index, const QString& caption, bool industriesOnly);
    bool boardAccepted(const QAction& group, bool industriesOnly);
    void open(int kindIndex, QAction& item);

    TKindMenus& menus_;
    TBoardFinderHost& host_;
};

}  // namespace SectorQuotes
