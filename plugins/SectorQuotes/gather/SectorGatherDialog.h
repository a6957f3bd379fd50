#pragma once

// "板块设置", the older editor of the user's stock groups: my stocks and the
// boards of the board list. The left side picks stocks, from all A and B
// shares narrowed by a typed code or from a tree of kinds and boards; the
// right side edits the chosen group's contents and the list of groups.

#include "SectorQuotes/boardlist/BoardListEdits.h"
#include "SectorQuotes/boardlist/DefineModuleDialog.h"
#include "SectorQuotes/boardlist/PageButtons.h"
#include "SectorQuotes/boardlist/StockPicker.h"
#include "SectorQuotes/gather/IndexCodes.h"

#include <QDialog>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ZorPlugInterface {
class ICodeNumServices;
}

namespace SectorQuotes {

class TMyStockServices;

struct TSectorGatherSetup {
    QString ListFile;   // the board list, UserModuleFile()
    QString IndexFile;  // "Index.XML" of TIndexCodes::XmlPath()
    // The groups, the code service and the kind tables; all must outlive the dialog.
    TMyStockServices* Groups = nullptr;
    ZorPlugInterface::ICodeNumServices* Codes = nullptr;
    TRangeTables* Tables = nullptr;
    bool WithAPlusH = false;  // the kinds 1200 and 1201 offered
    TBoardMessage Message = ZorBoardMessage();
};

class TfmSectorGather final : public QDialog {
public:
    // The setup of the running terminal.
    static TSectorGatherSetup TerminalSetup();

    explicit TfmSectorGather(TSectorGatherSetup setup, QWidget* parent = nullptr);
    // Clears the global and tells the host the dialog has closed.
    ~TfmSectorGather() override;

    // Shows the global dialog, made when there is none, modally in one of the
    // two modes; true when it closed with OK.
    static bool ShowX(bool optionalStock);
    // My-stocks mode (the stock page and my stocks only) or the module mode.
    void ShowXX(bool optionalStock);
    void SetPagePos(TPageIndex page);
    TPageIndex PageIndex() const { return FPageIndex; }

    // The left pages.
    void FillStock(int kindId);
    void cbxStocksChange();
    void memKeyCodeChange();
    // A keypad button: appends its caption to the code field.
    void SpeedButton1Click(const QString& caption);
    // "←": deletes the character before the caret.
    void SpeedButton13Click();
    void tvSectorSelectChange(QTreeWidgetItem* item);

    // The contents.
    void AddSelStock();
    void sbtnAddStockClick();
    void sbtnDelStockClick();
    void sbtnSectorContentUpClick();
    void sbtnSectorContentDownClick();
    void LoadDefinedStock(const QString& group);
    bool ContentChanged() const { return FSectorContentChanged; }

    // The group list.
    void setDefineModuleList(int index);
    // Asks to save changed contents before another group is loaded.
    void lstDefineChanging();
    void lstDefineChange();
    void btnAddClick();
    void btnChangeClick();
    void btnDelClick();
    const TDefineModuleList& DefineModuleList() const { return FDefineModuleList; }

    bool SaveDefine();
    void Button3Click();
    // "取消", Esc and the close box: with changed contents asks whether to
    // save; stays open on Cancel or a failed save.
    void reject() override;

    QStackedWidget& PageControl1() const { return *PageControl1_; }
    QComboBox& cbxStocks() const { return *cbxStocks_; }
    QListWidget& lbxStocks() const { return *lbxStocks_; }
    QLineEdit& memKeyCode() const { return *memKeyCode_; }
    QTreeWidget& tvSectorSelect() const { return *tvSectorSelect_; }
    QListWidget& lbxStocks2() const { return *lbxStocks2_; }
    QListWidget& lstDefine() const { return *lstDefine_; }
    QListWidget& lbxSectorContent() const { return *lbxSectorContent_; }
    QPushButton& btnChange() const { return *btnChange_; }
    QPushButton& btnDel() const { return *btnDel_; }
    QLabel& Label3() const { return *Label3_; }
    TfrmDefineModule& frmDefineModule() const { return *frmDefineModule_; }

    QLabel& imggp() const { return pages_.imggp(); }
    QLabel& imgbk() const { return pages_.imgbk(); }
    QPushButton& Lbl_GP() const { return pages_.Lbl_GP(); }
    QPushButton& Lbl_BK() const { return pages_.Lbl_BK(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* CreateStockPage();
    QWidget* CreateSectorPage();
    void CreateRightPart();
    // The lists' background, the panels' border and the texts' colours of the theme.
    void LoadColors();
    void LoadSectorSelect();
    void AddTreeNode(QTreeWidgetItem* parent, const TRangeNode& node);
    void GetDefineModuleList();
    void EnableGroupButtons(const QStringList& reserved);
    int CurrentEntry() const;
    QString CurrentGroup() const;
    QListWidget& ActivePickList() const;
    QString ContentLine(int codeNum) const;
    bool SaveOptionalStock(const QString& group);
    // The quote window, when it is the current address, shows the groups again.
    static void RefreshQuoteWindow();

    TSectorGatherSetup setup_;
    TBoardListEdits edits_;
    TIndexCodes FIndexList;
    TDefineModuleList FDefineModuleList;
    std::vector<const TRangeNode*> treeNodes_;  // by the items' Qt::UserRole
    QString loadedGroup_;                       // the group the contents were loaded from
    bool FSectorContentChanged = false;
    TPageIndex FPageIndex = TPageIndex::Gp;
    bool showing_ = false;  // ShowXX running: page changes do not re-enter it

    QLabel* Label2_;
    QWidget* RzPanel1_;
    QWidget* RzPanel2_;
    TPageButtons pages_;
    QStackedWidget* PageControl1_;
    QComboBox* cbxStocks_;
    QListWidget* lbxStocks_;
    QLineEdit* memKeyCode_;
    QTreeWidget* tvSectorSelect_;
    QListWidget* lbxStocks2_;
    QListWidget* lstDefine_;
    QPushButton* btnAdd_;
    QPushButton* btnChange_;
    QPushButton* btnDel_;
    QLabel* Label3_;
    QListWidget* lbxSectorContent_;
    TfrmDefineModule* frmDefineModule_;
    std::unique_ptr<TStockPicker> picker_;  // made with the stock page's widgets
};

// The dialog ShowX shows; nullptr while there is none.
extern TfmSectorGather* fmSectorGather;

}  // namespace SectorQuotes
