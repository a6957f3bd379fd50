#pragma once

#include "IntradayChartL2/overlay/OverlayChoice.h"

#include <QColor>
#include <QDialog>
#include <QListWidget>

#include <memory>
#include <vector>

class QFrame;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ZorPlugInterface {
class TKeyWizardFrm;
}

namespace IntradayChartL2 {

class IOverlayChooserSources;
class TOverlayStockGrid;
struct TCategoryNode;

// The chosen list: its items dragged off onto nothing are dropped from the choice.
class TChosenList : public QListWidget {
public:
    explicit TChosenList(QWidget* parent = nullptr);
    std::function<void()> OnDraggedOff;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// The modal chooser of the securities drawn over the intraday chart: the
// category tree, the securities of the chosen category, the chosen list and
// the keyboard wizard. OK opens the multi-stock address with the choice.
class TfrmMultStock : public QDialog {
public:
    explicit TfrmMultStock(std::unique_ptr<IOverlayChooserSources> sources, QWidget* parent = nullptr);
    ~TfrmMultStock() override;

    // Shows the chooser modally; codes are the overlays drawn, each preceded by a comma.
    int ShowModal(const QString& codes);

    void btnOKClick();
    void btnDecClick();
    // Adds the grid's selected securities to the choice.
    void GridStockDblClick();
    // Adds the wizard's current security; false after a message.
    bool AddtoLvselect();
    // Fills the grid with the securities of the tree's current node.
    void tvTreeChange();

    const TOverlayPicks& Picks() const { return picks_; }
    QTreeWidget* tvTree() const { return tvTree_; }
    TOverlayStockGrid* GridStock() const { return gridStock_; }
    TChosenList* lvSelect() const { return lvSelect_; }
    QWidget* WizardForm() const { return wizardForm_; }
    ZorPlugInterface::TKeyWizardFrm* KeyWizardFrm1() const { return keyWizard_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWidgets();
    void connectWidgets();
    void FLStockEX();
    void addTreeNodes(QTreeWidgetItem* parent, const std::vector<TCategoryNode>& nodes);
    void ReflashStockList();
    void InitSelectCode();
    void showPicks();
    void removeSelectedPicks();
    // Adds one pick; false after the full-list message.
    bool addPick(const TOverlayPick& pick);
    void loadColors();
    // Key press of the form: false when the key goes on to the control.
    bool formKeyPress(const QString& typed);
    bool treeKeyDown(int key);
    bool wizardKeyDown(int key);
    void KeyformShow();

    std::unique_ptr<IOverlayChooserSources> sources_;
    QTreeWidget* tvTree_ = nullptr;
    TOverlayStockGrid* gridStock_ = nullptr;
    TChosenList* lvSelect_ = nullptr;
    QPushButton* btnAdd_ = nullptr;
    QPushButton* btnDec_ = nullptr;
    QPushButton* btnOK_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    std::vector<QFrame*> paneFrames_;
    QWidget* wizardForm_ = nullptr;
    ZorPlugInterface::TKeyWizardFrm* keyWizard_ = nullptr;
    std::vector<int> codeList_;
    TOverlayPicks picks_;
    QColor background_;
    QColor rowSelect_;
    QColor titleFont_;
    QString initCodes_;
};

// The one chooser, made by the first ShowModelX and kept until freed.
extern TfrmMultStock* frmMultStock;
void ShowModelX(const QString& codes);
// Frees the chooser while the host still exists (the package's finalization).
void FreeMultStockChooser();

}  // namespace IntradayChartL2
