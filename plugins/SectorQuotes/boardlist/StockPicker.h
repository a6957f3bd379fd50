#pragma once

// The range box, code field and pick list of both stock editors, kept in
// step: a range chosen or a digit typed fills the list again.

#include "SectorQuotes/boardlist/PickList.h"
#include "SectorQuotes/boardlist/RangeTree.h"

#include <QObject>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace SectorQuotes {

class TStockPicker final : public QObject {
public:
    // The widgets, the code service and the groups must outlive the picker;
    // hiddenTops as TRangeTree's, by default the my-stock editor's.
    TStockPicker(QComboBox& cbxStocks, QLineEdit& memKeyCode, QListWidget& lbxStocks,
                 ZorPlugInterface::ICodeNumServices& codes, TMyStockServices& groups,
                 std::vector<int> hiddenTops = TRangeTree::EditorHiddenTops());

    // Builds the ranges and the range box, entry 0 selected.
    void LoadSectorSelect(TRangeTables& tables, bool withAPlusH);
    const TRangeTree& Ranges() const { return ranges_; }
    const TPickList& Picks() const { return picks_; }

    // Fills the pick list for a range, -1 for all stocks, narrowed by the code field.
    void FillStock(int rangeId);
    // The range of the range box's entry.
    int CurrentRange() const;

    void cbxStocksChange();
    void memKeyCodeChange();

protected:
    // The code field takes only Backspace and digits.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox& cbxStocks_;
    QLineEdit& memKeyCode_;
    QListWidget& lbxStocks_;
    TRangeTree ranges_;
    TPickList picks_;
};

}  // namespace SectorQuotes
