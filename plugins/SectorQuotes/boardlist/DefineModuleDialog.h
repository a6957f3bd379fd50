#pragma once

// The board-name dialog: one name field, checked against the board list
// before the dialog closes with OK.

#include "SectorQuotes/tabs/UserModules.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace SectorQuotes {

// Shows a message (text, buttons, icon of ZorMessageBox) and gives the result.
using TBoardMessage = std::function<int(const QString& text, int buttons, int icon)>;
// ZorMessageBox's box with its default caption.
TBoardMessage ZorBoardMessage();

// Whether the board editors may rename or delete (verb "修改" or "删除") the
// board of a row; tells the user why not for no row or the reserved row 0.
bool BoardRowEditable(int row, const QString& verb, const TBoardMessage& message);

class TfrmDefineModule final : public QDialog {
public:
    // The result of "取消".
    static constexpr int AbortResult = 3;

    explicit TfrmDefineModule(TBoardMessage message = ZorBoardMessage(), QWidget* parent = nullptr);

    // The list names are checked against, kept (not copied) until the dialog
    // closes, and the entry under edit (-1 for a new board).
    void iniData(const TDefineModuleList& list, int index);

    QLineEdit& edtModuleName() const { return *edtModuleName_; }
    QLineEdit& ectShortName() const { return *ectShortName_; }
    // The red hint that commas and spaces are refused.
    QLabel& Label1() const { return *Label1_; }

    // Shows the dialog modally with caption over board's names, checked
    // against list as iniData; true when it closed with OK.
    bool Execute(const QString& caption, const TDefineModule& board, const TDefineModuleList& list, int index);

    // "确定": closes with OK when the name passes, else says why and stays.
    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChangeColor();
    bool NameKeyPress(QChar key);
    static bool ShortNameKeyPress(QChar key);

    TBoardMessage message_;
    QLineEdit* edtModuleName_;
    QLineEdit* ectShortName_;
    QLabel* Label1_;
    QLabel* Label3_;
    QLabel* Label4_;
    const TDefineModuleList* FDefineModuleList = nullptr;
    int FIndex = -1;
};

}  // namespace SectorQuotes
