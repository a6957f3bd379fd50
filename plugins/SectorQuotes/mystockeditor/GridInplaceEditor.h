#pragma once

// The in-place editor of the my-stock grid's entry price and mark cells. It
// is closed, or open on one cell; leaving it writes its text into that cell.
// Tab, Shift+Tab, Up, Down and Enter move it between the price and mark
// cells of neighbouring rows. While it has the focus the terminal's keyboard
// wizard is off, so that typed digits stay in the cell.

#include <QObject>

class QLineEdit;

namespace SectorQuotes {

class TSectorContentGrid;

class TGridInplaceEditor final : public QObject {
public:
    // The editor's line is a child of the grid, which must outlive the editor.
    explicit TGridInplaceEditor(TSectorContentGrid& grid);
    ~TGridInplaceEditor() override;

    QLineEdit& FInplaceEdit() const { return *edit_; }
    int Col() const { return FInplaceCol; }
    int Row() const { return FInplaceRow; }

    // Opens the editor on a cell of the price or mark column.
    void Open(int col, int row);
    // Shows the editor on its cell; nothing while the grid holds no stock.
    void ShowEditor();
    // Closes the editor without writing its text.
    void UpdateEditor();
    // The editor's text into its cell, when it is shown.
    void Commit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool KeyDown(int key);
    bool KeyPress(QChar key);
    void MoveTo(int col, int row);
    void MoveByTab(bool back);
    bool IsLastRow() const;

    TSectorContentGrid& grid_;
    QLineEdit* edit_;
    int FInplaceCol = -1;
    int FInplaceRow = -1;
};

// Switches the terminal's keyboard wizard on or off.
void SetKeyWizardEnabled(bool enabled);

}  // namespace SectorQuotes
