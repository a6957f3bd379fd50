#pragma once

// "保存到我的股票": files the terminal's current security into one of the
// user's boards, and creates, renames and deletes boards.

#include "SectorQuotes/boardlist/BoardLimits.h"
#include "SectorQuotes/boardlist/BoardListEdits.h"
#include "SectorQuotes/boardlist/DefineModuleDialog.h"

#include <QDialog>

#include <functional>

class QFrame;
class QListWidget;
class QPushButton;

namespace ZorPlugInterface {
class ICodeNumServices;
}

namespace SectorQuotes {

class TMyStockServices;

struct TDefineBKSetup {
    QString ListFile;     // the board list, UserModuleFile()
    QString WebInfoFile;  // the limits, TBoardLimits::WebInfoFile()
    // The groups, and the code service that names the current security
    // (nothing is filed without it); both must outlive the dialog.
    TMyStockServices* Groups = nullptr;
    ZorPlugInterface::ICodeNumServices* Codes = nullptr;
    // Called after a board was created or renamed: the quote window, when
    // there is one, rebuilds its custom-board menu.
    std::function<void()> BoardsChanged;
    TBoardMessage Message = ZorBoardMessage();
};

class TFrmDefineBK final : public QDialog {
public:
    // The dialog of the setup of the running terminal.
    static TDefineBKSetup TerminalSetup(TMyStockServices& groups, std::function<void()> boardsChanged);

    explicit TFrmDefineBK(TDefineBKSetup setup, QWidget* parent = nullptr);
    // Tells the host the popup has closed.
    ~TFrmDefineBK() override;

    QListWidget& lstDefine() const { return *lstDefine_; }
    QPushButton& btnNew() const { return *btnNew_; }
    QPushButton& btnDel() const { return *btnDel_; }
    QPushButton& btnChange() const { return *btnChange_; }
    TfrmDefineModule& frmDefineModule() const { return *frmDefineModule_; }
    const TDefineModuleList& DefineModuleList() const { return edits_.List(); }

    // Reads the list and sets the rows and buttons; done on every show.
    void FormShow();
    // One row per entry shown, row selected.
    void setDefineModuleList(int row);
    // Rename and delete are enabled exactly for a selected row that is not reserved.
    void lstDefineClick();

    void btnOKClick();
    void btnNewClick();
    void btnChangeClick();
    void btnDelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadColors();
    void EnableNewBoard();
    // The entry of the selected row; -1 without one.
    int SelectedEntry() const;
    void FileCurrentSecurity(const TDefineModule& board);

    TDefineBKSetup setup_;
    TBoardListEdits edits_;
    QFrame* Shape1_;
    QListWidget* lstDefine_;
    QPushButton* btnNew_;
    QPushButton* btnDel_;
    QPushButton* btnChange_;
    TfrmDefineModule* frmDefineModule_;
};

}  // namespace SectorQuotes
