#pragma once

#include <memory>

class QMenu;
class QWidget;

namespace L2MainMenu {

// What the menu window asks of the panel of tab rows that shows its tree.
class IMenuRows {
public:
    virtual ~IMenuRows() = default;
    // The panel the host embeds at the top of its main window.
    virtual QWidget* Panel() = 0;
    // Rebuilds the first two rows from the tree; the first row's selection is kept.
    virtual void LoadMenuItem(QMenu& root) = 0;
    virtual int FirstRowCount() const = 0;
    // Selects a first-row tab as a user's choice would.
    virtual void SelectFirstRowTab(int index) = 0;
    // From now on the first row draws the main window's caption buttons and acts as its caption.
    virtual void EnableCaptionButtons() = 0;
    // Reads the custom buttons of the third row.
    virtual void LoadCustomButtons() = 0;
    // Applies the current colour theme to the rows.
    virtual void ReloadColorTheme() = 0;
    // Repaints the second row, as after a delayed click was stored.
    virtual void RepaintSecondRow() = 0;
};

// The panel of the package.
std::unique_ptr<IMenuRows> MakeMenuRows();

}  // namespace L2MainMenu
