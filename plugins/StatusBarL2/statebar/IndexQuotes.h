#pragma once

#include "StatusBarL2/statebar/StatusBarValues.h"

#include <QString>

#include <memory>

// The status bar's view of the data centre: asking for the indices' quotes
// and reading one index's figures.
namespace StatusBarL2 {

class IIndexQuotes {
public:
    virtual ~IIndexQuotes() = default;
    // Subscribes the indices of codes (market type and code, joined by ",")
    // for the address; each arrival is announced as CKIndexData.
    virtual void SendIndexNowData(int addressNo, const QString& codes) = 0;
    virtual TIndexQuote IndexQuote(int codeNum) = 0;
};

// The quotes of QuoteStore5; nothing while it is not there.
std::unique_ptr<IIndexQuotes> MakeQuoteStoreIndexQuotes();

}  // namespace StatusBarL2
