#pragma once

// "我的股票设置": the user's boards and the stocks of each. The stocks page
// picks stocks from a range into the chosen board's grid, where they are
// ordered, given entry prices and marks, and saved to the board's group
// (my stocks also tell the server what was removed). The boards page
// creates, renames and deletes boards.

#include "SectorQuotes/boardlist/BoardLimits.h"
#include "SectorQuotes/boardlist/BoardListEdits.h"
#include "SectorQuotes/boardlist/DefineModuleDialog.h"
#include "SectorQuotes/boardlist/PageButtons.h"
#include "SectorQuotes/boardlist/StockPicker.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace SectorQuotes {

class TGridInplaceEditor;
class TSectorContentGrid;

// Shows a message (text, caption, buttons and icon of ZorMessageBox; an
// empty caption for the box's own) and gives the result.
using TEditorMessage = std::function<int(const QString& text, const QString& caption, int buttons, int icon)>;
// Shows a mark in the mark dialog; the edited mark, or nothing when cancelled.
using TMarkDialog = std::function<std::optional<QString>(const QString& mark)>;

struct TSectorGatherExSetup {
    QString ListFile;     // the board list, UserModuleFile()
    QString WebInfoFile;  // the limits, TBoardLimits::WebInfoFile()
    // The groups, the code service and the classification; all must outlive the dialog.
    TMyStockServices* Groups = nullptr;
    ZorPlugInterface::ICodeNumServices* Codes = nullptr;
    TRangeTables* Tables = nullptr;
    bool WithAPlusH = false;  // the ranges 1200 and 1201 offered
    TEditorMessage Message;
    TMarkDialog EditMark;
    // After a board was created, renamed or deleted: the quote window, when
    // there is one, rebuilds its custom-board menu.
    std::function<void()> BoardsChanged;
};

class TfmSectorGatherEx final : public QDialog {
public:
    static TSectorGatherExSetup TerminalSetup();
    // Makes the global dialog when there is none, preselects the board named
    // tabCaption and shows it modally; it is freed when it closes. True when
    // it closed with OK.
    static bool Open(const QString& tabCaption);

    explicit TfmSectorGatherEx(TSectorGatherExSetup setup, QWidget* parent = nullptr);
    // Switches the keyboard wizard on again and clears the global.
    ~TfmSectorGatherEx() override;

    // The board name to preselect, set before ShowX.
    QString FTabCaption;

    bool ShowX(bool optionalStock);
    bool ShowXX(bool optionalStock);
    // Re-reads the theme's colours and pictures.
    void LoadImageDatas();
    void SetPagePos(TPageIndex page);
    TPageIndex PageIndex() const { return FPageIndex; }

    // The stocks page.
    void sbtnAddStockClick();
    void sbtnDelStockClick();
    void MoveGridRow(bool up);
    void ComboBox1Change();
    void LoadDefinedStock(const QString& section);
    // Saves the grid's stocks as group's; my stocks also send the server the removed ones.
    bool SaveDefine(const QString& group);
    void Button3Click();
    bool ContentChanged() const { return FSectorContentChanged; }
    const QStringList& DelMyStock() const { return FDelMyStock; }
    int CodeNumCount() const { return FCodeNumCount; }

    // The boards page.
    void setDefineModuleList(int row);
    void lstDefineChange();
    void btnAddClick();
    void btnChangeClick();
    void btnDelClick();
    const TDefineModuleList& DefineModuleList() const { return edits_.List(); }

    // A close asks to save changed stocks; it stays open on Cancel or a failed save.
    void done(int result) override;

    QStackedWidget& PageControl1() const { return *PageControl1_; }
    QComboBox& cbxStocks() const { return *cbxStocks_; }
    QLineEdit& memKeyCode() const { return *memKeyCode_; }
    QListWidget& lbxStocks() const { return *lbxStocks_; }
    QComboBox& ComboBox1() const { return *ComboBox1_; }
    TSectorContentGrid& StringGrid1() const { return *StringGrid1_; }
    TGridInplaceEditor& InplaceEditor() const { return *inplace_; }
    QListWidget& lstDefine() const { return *lstDefine_; }
    QPushButton& btnAdd() const { return *btnAdd_; }
    QPushButton& btnChange() const { return *btnChange_; }
    QPushButton& btnDel() const { return *btnDel_; }
    QLabel& Label3() const { return *Label3_; }
    const QList<QLabel*>& TitleLabels() const { return FLabelTitleList; }
    TPageButtons& PageButtons() { return pages_; }
    TfrmDefineModule& frmDefineModule() const { return *frmDefineModule_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* CreateStocksPage();
    QWidget* CreateBoardsPage();
    // One of the frames behind a page's parts, painted in the theme's background.
    void AddShape(QWidget& page, QRect geometry);
    void CreateTitleCaption();
    void ConnectStocksPage(QToolButton& add, QToolButton& remove, QToolButton& up, QToolButton& down);
    void DrawPageState();
    void LoadWidgetColors();
    // The board box back on the board whose stocks the grid holds.
    void ShowLoadedBoard();
    void AddSelStock();
    QStringList NewRow(int codeNum) const;
    void FillRow(int row, const QStringList& fields);
    void GridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int col, int row);
    void GridWheel();
    // Commits the in-place editor's text and closes it.
    void CloseInplaceEditor();
    void EditMarkOfRow(int row);
    bool SaveOptionalStock(const QString& group);
    void SendMyStockDeletions();
    int CurrentBoardEntry() const;
    // The group of the board box's board; empty without one.
    QString CurrentBoardGroup() const;
    int SelectedBoardRow() const;
    void EnableNewBoard();
    void EnableBoardButtons();
    void RefreshAddress(bool withNavigator) const;
    // The editor's messages with the box's own caption.
    TBoardMessage BoardMessage() const;
    int Message(const QString& text, int buttons, int icon, const QString& caption = QString()) const;

    TSectorGatherExSetup setup_;
    TBoardListEdits edits_;
    TPageIndex FPageIndex = TPageIndex::Gp;
    QString loadedGroup_;  // the group whose stocks the grid holds
    bool FSectorContentChanged = false;
    QStringList FDelMyStock;  // code numbers removed from my stocks since the last save
    int FCodeNumCount;

    TPageButtons pages_;
    QLabel* Label2_;
    QLabel* Label3_;
    QStackedWidget* PageControl1_;
    QComboBox* cbxStocks_;
    QLineEdit* memKeyCode_;
    QListWidget* lbxStocks_;
    QLabel* boardLabel_;  // "分类:"
    QComboBox* ComboBox1_;
    QWidget* RzPanel1_;
    QWidget* RzPanel3_;
    QLabel* Image1_;
    QList<QLabel*> FLabelTitleList;
    QList<QFrame*> shapes_;
    TSectorContentGrid* StringGrid1_;
    std::unique_ptr<TGridInplaceEditor> inplace_;
    QListWidget* lstDefine_;
    QPushButton* btnAdd_;
    QPushButton* btnChange_;
    QPushButton* btnDel_;
    TfrmDefineModule* frmDefineModule_;
    std::unique_ptr<TStockPicker> picker_;
};

// The dialog Open shows; nullptr while there is none.
extern TfmSectorGatherEx* fmSectorGatherEx;

}  // namespace SectorQuotes
