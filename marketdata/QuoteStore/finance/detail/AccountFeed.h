#pragma once

// The downloads of the financial files: the financial and the share-capital
// datasets of all stocks, the earnings list, one stock's account record and
// the ex-rights file, each loaded into the stock objects when it arrives.
//
// The datasets arrive as bytes on the framework's file thread. Bytes that load
// become the local copy; bytes that do not load are logged and the older
// local copy is loaded instead, as after a failed download.

#include "QuoteStore_export.h"

#include "QuoteStore/finance/detail/AccountLoader.h"

#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace qpl {
class TQPLAsynDownFileRole;
}

namespace QuoteStore {

class TQuoteStore;

class QUOTESTORE_EXPORT TAccountFeed {
public:
    // The data module must outlive the feed.
    explicit TAccountFeed(TQuoteStore& store);
    ~TAccountFeed();
    TAccountFeed(const TAccountFeed&) = delete;
    TAccountFeed& operator=(const TAccountFeed&) = delete;

    // No reply or download event of the feed runs from here on (the module
    // calls it before any of its members goes).
    void StopEvents();

    TAccountLoader& Loader() { return loader_; }

    // The downloads; each returns at once.
    // The ex-rights file, when the parameter "数据下载"/"下载权数据" is "1".
    void GetQGFile();
    void GetAccountData();
    void GetOtherAccountData();
    // The account record of the stock whose code number the text spells.
    void SendAccountData(const QString& codeNumText);
    // The account record of every stock among the code texts (market type and
    // six-digit code, ','-separated, as a snapshot request names them).
    void SendAccountDataOfCodeTexts(const QString& codeTexts);
    void SendAllAccountEPSData();

    // The downloads' events.
    void OnFinancialReceived(const QString& localFile, QByteArrayView bytes);
    void OnFinancialFailed(const QString& localFile);
    void OnShareCapitalReceived(const QString& localFile, QByteArrayView bytes);
    void OnShareCapitalFailed(const QString& localFile);
    // The ex-rights file comes to a staging copy first: it replaces the local
    // file only when it reads whole. A file event without a transfer (the
    // local copy is the newest) loads the local file only until one has loaded.
    void OnQGReceived(const QString& stagedFile, bool transferred);
    void OnQGFailed();
    void OnAccountOneReceived(const QString& serverFile, QByteArrayView bytes);
    void OnEPSListReceived(QByteArrayView bytes);

private:
    struct TRoles;

    TQuoteStore& store_;
    TAccountLoader loader_;
    std::unique_ptr<TRoles> roles_;  // last: goes first
};

// The local copies of the financial and the share-capital datasets.
QUOTESTORE_EXPORT QString FinancialLocalFile();
QUOTESTORE_EXPORT QString ShareCapitalLocalFile();

// The code numbers of code texts (market type and six-digit code); texts
// that name no code number are left out.
QUOTESTORE_EXPORT std::vector<int> CodeNumsOfCodeTexts(const QString& codeTexts);

// The server file of a stock's account record ("Account\Sz\0000001.dat",
// "Account\Sh\10600000.dat"); nothing for a market type of neither exchange.
QUOTESTORE_EXPORT std::optional<QString> AccountServerFile(int marketType, int codeNum);

}  // namespace QuoteStore
