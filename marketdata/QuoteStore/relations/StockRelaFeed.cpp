/*
 * Requests the relation file from the server and merges it into the local table. Received bytes
 * are parsed, kept as the local copy and merged, in that order. A failed download, or bytes that
 * do not parse, fall back to the file already on disk. A file without rows is only logged and
 * changes nothing.
 */
#include "QuoteStore/relations/detail/StockRelaFeed.h"

#include "QuoteStore/finance/LocalCopy.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/relations/detail/StockRelaMerge.h"
#include "QuoteStore/wire/detail/FileRoles.h"

#include <QFileInfo>

#include <exception>

namespace QuoteStore {
namespace {

const QString ServerFile = QStringLiteral("Public\\StockRela.dat");

}  // namespace

QString StockRelaLocalFile()
{
    return WorkDataFile(QStringLiteral("SecuCode\\StockRela.dat"));
}

TStockRelaFeed::TStockRelaFeed(TQuoteStore& store)
    : store_(store), role_(MakeFileRole(QStringLiteral("QPL_StockRelaFile")))
{
    // Both handlers capture this, so neither may run once the feed is gone; StopEvents is the way
    // to end them earlier.
    role_->SetOnReciveStearm([this](auto*, const QString&, const QString& localFile, auto, const QByteArray& bytes) {
        OnReceived(localFile, bytes);
    });
    role_->SetOnReciveAFileFail([this](auto*, const QString&, const QString& localFile, auto) { OnFailed(localFile); });
}

TStockRelaFeed::~TStockRelaFeed() = default;

void TStockRelaFeed::StopEvents()
{
    StopFileRoleEvents(*role_);
}

void TStockRelaFeed::GetStockRelaFile()
{
    role_->SendCommand(ServerFile, StockRelaLocalFile(), 0, 0);
}

TCodeNumOfCode TStockRelaFeed::CodeNumOf() const
{
    // The returned function refers to the store, so it must not be kept longer than the store
    // lives.
    return [&store = store_](const QString& code) { return store.ChangeCodeCNumToCodeNum(code); };
}

bool TStockRelaFeed::InRegisterStockRelaFile(const QString& fileName)
{
    return QuoteStore::InRegisterStockRelaFile(fileName, CodeNumOf());
}

void TStockRelaFeed::OnReceived(const QString& localFile, QByteArrayView bytes)
{
    std::vector<TStockRela> relations;
    try {
        relations = ReadStockRela(bytes, CodeNumOf());
    } catch (const EStockRelaEmpty& error) {
        // Nothing to merge: the table stays as it is.
        LogStockRelaError(QString::fromUtf8(error.what()) + QStringLiteral(": ") + localFile);
        return;
    } catch (const std::exception& error) {
        LogStockRelaError(QString::fromUtf8(error.what()) + QStringLiteral(": ") + localFile);
        OnFailed(localFile);
        return;
    }
    // Reached only by bytes that parsed, so this call does not put unreadable ones over the copy
    // that OnFailed reads.
    KeepLocalCopy(localFile, bytes);
    MergeStockRela(relations);
}

void TStockRelaFeed::OnFailed(const QString& localFile)
{
    // Without a file on disk there is nothing to fall back to, and the table is left alone.
    if (QFileInfo(localFile).isFile())
        InRegisterStockRelaFile(localFile);
}

}  // namespace QuoteStore
