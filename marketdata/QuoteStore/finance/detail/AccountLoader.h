#pragma once

// Loads the downloaded financial files into the stock objects: the financial
// and the share-capital datasets of all stocks, one stock's account record and
// the earnings list. A file is checked whole before any figure changes: a
// damaged one is refused and logged, and the figures stay as they were. Rows
// of a dataset that name no Shenzhen or Shanghai stock object are skipped.

#include "QuoteStore_export.h"

#include <QByteArrayView>
#include <QString>


namespace QuoteStore {

class TQuoteStore;

class QUOTESTORE_EXPORT TAccountLoader {
public:
    explicit TAccountLoader(TQuoteStore& store) : store_(store) {}

    // The financial dataset (a data packet). False when it was refused.
    bool InitStockAccountData(QByteArrayView packet);
    bool InitStockAccountDataFromFile(const QString& fileName);
    // The share-capital dataset (a data packet); sets the module's AccountLoaded.
    bool InitOtherAccountData(QByteArrayView packet);
    bool InitOtherAccountDataFromFile(const QString& fileName);
    // One stock's 280-byte account record: its financial part replaces the
    // stock's, its share-capital part is ignored. A short record leaves the
    // missing bytes zero; an empty one changes nothing.
    bool ReceiveAccountData(int codeNum, QByteArrayView record);
    // The same, the stock named by the file's name ("0000002.dat", "10600000.dat").
    bool ReceiveAccountFile(const QString& fileName, QByteArrayView record);
    bool ReceiveAccountFile(const QString& fileName);
    // The earnings list: 32-byte items of EPS and report end date.
    bool ReciveHqAccountEPSData(QByteArrayView list);
    bool ReciveHqAccountEPSFile(const QString& fileName);

private:
    TQuoteStore& store_;
};

// The code number a per-stock account file's name spells (the digits before
// the last six are the market type, the last six the code); 0 when it spells
// none.
QUOTESTORE_EXPORT int AccountFileCodeNum(const QString& fileName);

}  // namespace QuoteStore
