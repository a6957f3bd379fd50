#pragma once

#include <QPoint>
#include <QString>

namespace SectorQuotes {

// A scroll bar's position and range.
struct TScrollBarState {
    int position = 0;
    int min = 0;
    int max = 0;
};

// What the quote table reads and moves of the window that hosts it.
class TDetailHost {
public:
    virtual ~TDetailHost() = default;
    // The caption of the window's current board tab.
    virtual QString CurrentTabCaption() const = 0;

    // The horizontal scroll bar of the movable columns.
    virtual TScrollBarState HorzScrollBar() const = 0;
    // notify: the window's change handler runs and scrolls the columns to the bar.
    virtual void SetHorzScrollPosition(int position, bool notify) = 0;
    // How far the header's movable band scrolls: its width less its visible width.
    virtual int HeaderScrollRange() const = 0;
    // Moves the header's movable band to left and repaints it.
    virtual void SetHeaderLeft(int left) = 0;

    // The vertical scroll bar's position: the list position of the page.
    virtual int VertScrollPosition() const = 0;
    // Moves the vertical bar with its change handler, which scrolls the list to it.
    virtual void SetVertScrollPosition(int position) = 0;

    // Shows a hint ("title<tab>body") at a point of the table's paint box.
    virtual void ShowTableHint(const QString& text, QPoint at) = 0;
    virtual void HideTableHint() = 0;
    virtual bool TableHintShown() const = 0;
};

}  // namespace SectorQuotes
