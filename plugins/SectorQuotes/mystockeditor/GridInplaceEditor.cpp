/*
 * Lays one line edit over a grid cell and carries text between the two. FInplaceCol and
 * FInplaceRow name the open cell, and -1 means closed. Key events reach the event filter first:
 * KeyDown handles the moves between cells, KeyPress decides which characters the line may take,
 * and what neither consumes goes on to the line edit. A move must call Commit before it changes
 * the cell fields, or the text would land in the new cell.
 */
#include "SectorQuotes/mystockeditor/GridInplaceEditor.h"

#include "SectorQuotes/mystockeditor/InplaceKeys.h"
#include "SectorQuotes/mystockeditor/MarkTexts.h"
#include "SectorQuotes/mystockeditor/SectorContentGrid.h"
#include "ZorPlugInterface/contract/KeyCenterInterfaceUnit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace SectorQuotes {

void SetKeyWizardEnabled(bool enabled)
{
    // Without a key service there is nothing to switch.
    if (const auto keys = ZorPlugInterface::KeyCodeServices.get())
        keys->SetKeyEnabled(enabled);
}

TGridInplaceEditor::TGridInplaceEditor(TSectorContentGrid& grid) : grid_(grid), edit_(new QLineEdit(grid.viewport()))
{
    edit_->setObjectName(QStringLiteral("FInplaceEdit"));
    edit_->hide();
    edit_->installEventFilter(this);
}

// The line belongs to the grid's viewport and lives on after the editor, so the filter is taken
// off here.
TGridInplaceEditor::~TGridInplaceEditor() { edit_->removeEventFilter(this); }

void TGridInplaceEditor::Open(int col, int row)
{
    FInplaceCol = col;
    FInplaceRow = row;
    ShowEditor();
}

void TGridInplaceEditor::ShowEditor()
{
    if (!grid_.GetIshaveData() || FInplaceCol < 0 || FInplaceRow < 0 || FInplaceRow >= grid_.GetRowCount())
        return;
    edit_->show();
    grid_.SetCol(FInplaceCol);
    grid_.SetRow(FInplaceRow);
    // Fits just inside the frame DrawCell paints: in a cell 100 wide the frame's sides are at x 4
    // and 95, and the line covers 5 to 94.
    edit_->setGeometry(grid_.CellRect(FInplaceCol, FInplaceRow).adjusted(5, 3, -5, -3));
    if (FInplaceCol == ccShownMark) {
        // The shown text is derived anew from the full mark in ccMark.
        const QString shown = ShownMark(grid_.GetCells(ccMark, FInplaceRow), grid_.fontMetrics());
        grid_.SetCells(ccShownMark, FInplaceRow, shown);
        edit_->setText(shown);
    } else {
        edit_->setText(grid_.GetCells(FInplaceCol, FInplaceRow));
    }
    edit_->setFocus();
    // selectAll moves the caret to the end and deselect drops the selection, so the next key
    // appends instead of replacing the text.
    edit_->selectAll();
    edit_->deselect();
}

// The cell fields are reset before the line is cleared and hidden. Hiding a focused line sends
// FocusOut, whose Commit would otherwise write the emptied text into the cell.
void TGridInplaceEditor::UpdateEditor()
{
    FInplaceCol = -1;
    FInplaceRow = -1;
    edit_->clear();
    edit_->hide();
}

void TGridInplaceEditor::Commit()
{
    // The row is checked again because the grid may have lost rows since the editor opened.
    if (edit_->isVisible() && FInplaceCol >= 0 && FInplaceRow >= 0 && FInplaceRow < grid_.GetRowCount())
        grid_.SetCells(FInplaceCol, FInplaceRow, edit_->text());
}

bool TGridInplaceEditor::IsLastRow() const { return FInplaceRow >= grid_.GetRowCount() - 1; }

void TGridInplaceEditor::MoveTo(int col, int row)
{
    FInplaceCol = col;
    FInplaceRow = row;
    // Switched off here too, since setFocus sends no FocusIn to a line that already has the focus.
    SetKeyWizardEnabled(false);
    ShowEditor();
}

// Walks price, mark, then the next row's price: Tab from the mark in row 2 leads to the price in
// row 3, and Shift+Tab leads back. At the first price and the last mark the cell stays the same.
void TGridInplaceEditor::MoveByTab(bool back)
{
    Commit();
    int col = FInplaceCol;
    int row = FInplaceRow;
    if (col == ccPrice && !back) {
        col = ccShownMark;
    } else if (col == ccPrice && row > 0) {
        col = ccShownMark;
        --row;
    } else if (col == ccShownMark && back) {
        col = ccPrice;
    } else if (col == ccShownMark && !IsLastRow()) {
        col = ccPrice;
        ++row;
    }
    MoveTo(col, row);
}

bool TGridInplaceEditor::KeyDown(int key)
{
    switch (key) {
    case Qt::Key_Tab: MoveByTab(false); return true;
    case Qt::Key_Backtab: MoveByTab(true); return true;
    case Qt::Key_Up:
        Commit();
        MoveTo(FInplaceCol, FInplaceRow > 0 ? FInplaceRow - 1 : FInplaceRow);
        return true;
    case Qt::Key_Down:
        Commit();
        MoveTo(FInplaceCol, IsLastRow() ? FInplaceRow : FInplaceRow + 1);
        return true;
    default: return false;
    }
}

// Returns true when the key is used up, be it refused or Enter, and false to let the line edit
// insert or erase as usual.
bool TGridInplaceEditor::KeyPress(QChar key)
{
    const QString text = InplaceTextBeforeKey(edit_->text());
    if (text != edit_->text())
        edit_->setText(text);
    if (!InplaceKeyAccepted(text, edit_->cursorPosition(), key, FInplaceCol == ccPrice))
        return true;
    if (key != u'\r')
        return false;
    Commit();
    if (FInplaceCol == grid_.GetColCount() - 1 && IsLastRow())
        UpdateEditor();
    else
        MoveByTab(false);
    return true;
}

bool TGridInplaceEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: SetKeyWizardEnabled(false); break;
    case QEvent::FocusOut:
        SetKeyWizardEnabled(true);
        Commit();
        break;
    case QEvent::KeyPress: {
        const auto* press = static_cast<QKeyEvent*>(event);
        if (KeyDown(press->key()))
            return true;
        // The keypad's Enter is mapped to the carriage return that KeyPress expects.
        const QString text = press->key() == Qt::Key_Enter ? QStringLiteral("\r") : press->text();
        if (text.size() == 1 && KeyPress(text.front()))
            return true;
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace SectorQuotes
