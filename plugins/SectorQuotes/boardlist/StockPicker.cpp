/*
 * Ties a range box, a code field and a list box to one range tree and one pick list. Both change
 * handlers read the range and the digits afresh from the widgets, refill the pick list and show
 * its lines. The constructor connects no signals, so the owner has to call the handlers.
 */
#include "SectorQuotes/boardlist/StockPicker.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace SectorQuotes {

TStockPicker::TStockPicker(QComboBox& cbxStocks, QLineEdit& memKeyCode, QListWidget& lbxStocks,
                           ZorPlugInterface::ICodeNumServices& codes, TMyStockServices& groups,
                           std::vector<int> hiddenTops)
    : cbxStocks_(cbxStocks)
    , memKeyCode_(memKeyCode)
    , lbxStocks_(lbxStocks)
    , ranges_(std::move(hiddenTops))
    , picks_(ranges_, codes, groups)
{
    memKeyCode_.installEventFilter(this);
}

void TStockPicker::LoadSectorSelect(TRangeTables& tables, bool withAPlusH)
{
    ranges_.LoadSectorSelect(tables, withAPlusH);
    // Refilling the box sends no change signal, so the pick list stays as it was until FillStock
    // or a handler is called.
    const QSignalBlocker quiet(&cbxStocks_);
    cbxStocks_.clear();
    for (const TRangeEntry& entry : ranges_.Entries())
        cbxStocks_.addItem(entry.Caption, entry.ID);
    cbxStocks_.setCurrentIndex(0);
}

void TStockPicker::FillStock(int rangeId)
{
    picks_.FillStock(rangeId, memKeyCode_.text());
    ShowPickLines(lbxStocks_, picks_.Lines());
}

int TStockPicker::CurrentRange() const { return ranges_.RangeOfEntry(cbxStocks_.currentIndex()); }

void TStockPicker::cbxStocksChange() { FillStock(CurrentRange()); }

void TStockPicker::memKeyCodeChange()
{
    picks_.KeyCodeChanged(CurrentRange(), memKeyCode_.text());
    ShowPickLines(lbxStocks_, picks_.Lines());
}

bool TStockPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &memKeyCode_ && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Arrow and function keys carry no text and pass through. A letter is one character
        // outside the accepted set, and returning true keeps it from the field.
        if (text.size() == 1 && !IsKeyCodeKey(text.front()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace SectorQuotes
