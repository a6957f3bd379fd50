/*
 * Requests the account, share-capital, earnings and ex-rights files from the server and passes
 * each reply on to the code that loads it. Every kind of file has its own download role, whose
 * handlers are tied to this object in the constructor; the Get and Send methods only start a
 * transfer, and the matching On method runs when the reply arrives. A dataset is stored as the
 * local copy only after it has loaded, so a damaged reply cannot replace the last usable file.
 * When a transfer or a load fails, that local copy is the fallback.
 */
#include "QuoteStore/finance/detail/AccountFeed.h"

#include "classlib/RegularFile.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/codes/MarketClass.h"
#include "QuoteStore/exrights/detail/QuanFile.h"
#include "QuoteStore/finance/LocalCopy.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/wire/detail/FileRoles.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QFile>
#include <QFileInfo>

namespace QuoteStore {
namespace {

const QString QGServerFile = QStringLiteral("BaseData\\QG.dat");
const QString FinancialServerFile = QStringLiteral("BaseData\\SecuAccount.dat");
const QString ShareCapitalServerFile = QStringLiteral("FLBJ\\Account\\AccountData.dat");
const QString EPSListServerFile = QStringLiteral("sys\\AccountEPSData.dat");
// The ex-rights file is downloaded beside the local one and replaces it once it reads.
const QString QGStagedSuffix = QStringLiteral(".download");

// Without a parameter service the answer is false, so nothing is downloaded until the setting can
// be read as "1".
bool QGDownloadWanted()
{
    const auto params = ZorPlugInterface::ParamServices.get();
    return params && params->GetParamValue(QStringLiteral("数据下载"), QStringLiteral("下载权数据")) == u"1";
}

// The staged ex-rights file when it reads whole.
std::optional<QByteArray> ReadableQGFile(const QString& stagedFile)
{
    std::optional<QByteArray> bytes;
    ZorPlugInterface::RunGuarded(QStringLiteral("QuoteStore"), QStringLiteral("AccountFeed"),
                                 QStringLiteral("HQFile_QGReciveAFile"), [&] {
                                     // Parses the file only to test it: an error thrown here
                                     // leaves bytes empty, and the caller then treats the download
                                     // as failed.
                                     ReadQuan(stagedFile);
                                     QFile file(stagedFile);
                                     if (!classlib::openRegularFile(file))
                                         throw std::runtime_error("cannot open " + stagedFile.toStdString());
                                     bytes = file.readAll();
                                 });
    return bytes;
}

QString LastPathComponent(const QString& path)
{
    // Server paths use backslashes, so they are turned into slashes first; "Account\Sz\x.dat"
    // gives "x.dat".
    return QString(path).replace(u'\\', u'/').section(u'/', -1);
}

}  // namespace

// One role for each kind of file, so a reply is told apart by the role it arrives on. A role added
// here also needs its handlers in the constructor and a place in the list of StopEvents.
struct TAccountFeed::TRoles {
    std::unique_ptr<qpl::TQPLAsynDownFileRole> qg = MakeFileRole(QStringLiteral("HQFile_QG"));
    std::unique_ptr<qpl::TQPLAsynDownFileRole> account = MakeFileRole(QStringLiteral("HQFile_Account"));
    std::unique_ptr<qpl::TQPLAsynDownFileRole> otherAccount = MakeFileRole(QStringLiteral("ZX_Account"));
    std::unique_ptr<qpl::TQPLAsynDownFileRole> epsList = MakeFileRole(QStringLiteral("QPL_HQ_AccountEPSFile"));
    std::unique_ptr<qpl::TQPLAsynDownFileRole> accountOne = MakeFileRole(QStringLiteral("QPL_HQ_AccountOne"));
};

QString FinancialLocalFile()
{
    return WorkDataFile(QStringLiteral("SecuCode\\SecuAccount.dat"));
}

QString ShareCapitalLocalFile()
{
    return WorkDataFile(QStringLiteral("QMX\\SectorQuotes\\AccountData.dat"));
}

// Turns a comma-separated list into code numbers, in the order given and with duplicates kept. An
// entry that cannot be read is skipped and does not spoil the rest.
std::vector<int> CodeNumsOfCodeTexts(const QString& codeTexts)
{
    std::vector<int> codeNums;
    for (const QString& text : codeTexts.split(u',', Qt::SkipEmptyParts)) {
        const TRequestKey key = SplitRequestKey(text.trimmed());
        const std::optional<int> marketType = ParseCodeNum(key.marketType);
        // Tested before the lookup, which needs a numeric market type and a code of exactly six
        // characters.
        if (!marketType || key.code.size() != 6)
            continue;
        if (const int codeNum = GetIntegratedCodeNum(*marketType, key.code); codeNum > 0)
            codeNums.push_back(codeNum);
    }
    return codeNums;
}

// Builds the path from the market type and the code. The file name matters beyond the request:
// OnAccountOneReceived gets the stock back from it, so it has to stay in the form that
// AccountFileCodeNum reads.
std::optional<QString> AccountServerFile(int marketType, int codeNum)
{
    const QString name = MakeRequestKey(marketType, IntCodeNumToStr(codeNum)) + QStringLiteral(".dat");
    if (IsSzByType(marketType))
        return QStringLiteral("Account\\Sz\\") + name;
    if (IsShByType(marketType))
        return QStringLiteral("Account\\Sh\\") + name;
    // Only the two exchanges have per-stock files; for any other market type SendAccountData sends
    // nothing.
    return std::nullopt;
}

TAccountFeed::TAccountFeed(TQuoteStore& store) : store_(store), loader_(store), roles_(std::make_unique<TRoles>())
{
    // The handlers capture a bare this, so they may run only while the feed exists.
    roles_->account->SetOnReciveStearm(
        [this](auto*, const QString&, const QString& localFile, auto, const QByteArray& bytes) {
            OnFinancialReceived(localFile, bytes);
        });
    roles_->account->SetOnReciveAFileFail(
        [this](auto*, const QString&, const QString& localFile, auto) { OnFinancialFailed(localFile); });
    roles_->otherAccount->SetOnReciveStearm(
        [this](auto*, const QString&, const QString& localFile, auto, const QByteArray& bytes) {
            OnShareCapitalReceived(localFile, bytes);
        });
    roles_->otherAccount->SetOnReciveAFileFail(
        [this](auto*, const QString&, const QString& localFile, auto) { OnShareCapitalFailed(localFile); });
    roles_->qg->SetOnReciveAFile(
        [this](auto*, const QString&, const QString& localFile, ZorCommandKey::GETFILEERROR error) {
            // This handler also receives an error code, so an arrival counts as a transfer only
            // with GFE_NoError.
            OnQGReceived(localFile, error == ZorCommandKey::GFE_NoError);
        });
    roles_->qg->SetOnReciveAFileFail([this](auto*, const QString&, const QString&, auto) { OnQGFailed(); });
    roles_->epsList->SetOnReciveStearm(
        [this](auto*, const QString&, const QString&, auto, const QByteArray& bytes) { OnEPSListReceived(bytes); });
    roles_->accountOne->SetOnReciveStearm(
        [this](auto*, const QString& serverFile, const QString&, auto, const QByteArray& bytes) {
            OnAccountOneReceived(serverFile, bytes);
        });
}

// Defaulted here because deleting the roles needs TRoles to be a complete type.
TAccountFeed::~TAccountFeed() = default;

void TAccountFeed::StopEvents()
{
    for (qpl::TQPLAsynDownFileRole* role : {roles_->qg.get(), roles_->account.get(), roles_->otherAccount.get(),
                                             roles_->epsList.get(), roles_->accountOne.get()})
        StopFileRoleEvents(*role);
}

void TAccountFeed::GetQGFile()
{
    // An empty path must not get the suffix, or the download would go to a file named just
    // ".download".
    const QString localFile = WorkDataFile(QString::fromUtf16(QuanFileName));
    if (QGDownloadWanted() && !localFile.isEmpty())
        roles_->qg->SendCommand(QGServerFile, localFile + QGStagedSuffix, 0, 0);
}

void TAccountFeed::GetAccountData()
{
    roles_->account->SendCommand(FinancialServerFile, FinancialLocalFile(), 0, 0);
}

void TAccountFeed::GetOtherAccountData()
{
    roles_->otherAccount->SendCommand(ShareCapitalServerFile, ShareCapitalLocalFile(), 0, 0);
}

void TAccountFeed::SendAccountData(const QString& codeNumText)
{
    const std::optional<int> codeNum = ParseCodeNum(codeNumText);
    if (!codeNum)
        return;
    // The market type comes from the stock object, so a code number without one cannot be
    // requested.
    const std::shared_ptr<TNStockData> stock = store_.GetNStockData(*codeNum);
    if (!stock)
        return;
    // No local file is named; the reply is handled from its bytes and its server path alone.
    if (const std::optional<QString> serverFile = AccountServerFile(stock->MarketType, *codeNum))
        roles_->accountOne->SendCommand(*serverFile, QString(), 0, 0);
}

void TAccountFeed::SendAccountDataOfCodeTexts(const QString& codeTexts)
{
    // Sends one request per code, passing the number as text because SendAccountData parses text.
    for (const int codeNum : CodeNumsOfCodeTexts(codeTexts))
        SendAccountData(QString::number(codeNum));
}

void TAccountFeed::SendAllAccountEPSData()
{
    roles_->epsList->SendCommand(EPSListServerFile, QString(), 0, 0);
}

void TAccountFeed::OnFinancialReceived(const QString& localFile, QByteArrayView bytes)
{
    // Loads first and stores second: a packet that is refused leaves the older local copy in
    // place, which is then loaded instead.
    if (loader_.InitStockAccountData(bytes))
        KeepLocalCopy(localFile, bytes);
    else
        OnFinancialFailed(localFile);
}

void TAccountFeed::OnFinancialFailed(const QString& localFile)
{
    // Reads the copy kept from an earlier packet; when there is none, the stocks keep their
    // figures.
    loader_.InitStockAccountDataFromFile(localFile);
}

void TAccountFeed::OnShareCapitalReceived(const QString& localFile, QByteArrayView bytes)
{
    // Same order as for the financial packet: only bytes that loaded become the local copy.
    if (store_.InitOtherAccountData(bytes))
        KeepLocalCopy(localFile, bytes);
    else
        OnShareCapitalFailed(localFile);
}

void TAccountFeed::OnShareCapitalFailed(const QString& localFile)
{
    // The older copy serves only until a dataset has loaded once.
    if (!store_.AccountLoaded)
        store_.InitOtherAccountData(localFile);
}

void TAccountFeed::OnQGReceived(const QString& stagedFile, bool transferred)
{
    // A broken transfer leaves the staged file unread and the local file as it was.
    if (!transferred) {
        OnQGFailed();
        return;
    }
    const std::optional<QByteArray> bytes = ReadableQGFile(stagedFile);
    // Cutting the nine characters of ".download" gives back the local name that GetQGFile started
    // from. The local file has to be replaced before InitStockQuanData, which is handed no bytes.
    if (!bytes || !KeepLocalCopy(stagedFile.chopped(QGStagedSuffix.size()), *bytes)) {
        OnQGFailed();
        return;
    }
    store_.InitStockQuanData();
}

void TAccountFeed::OnQGFailed()
{
    // Once ex-rights data has loaded, a failed download changes nothing; before that, the load is
    // tried without the new file.
    if (!store_.QGLoaded)
        store_.InitStockQuanData();
}

void TAccountFeed::OnAccountOneReceived(const QString& serverFile, QByteArrayView bytes)
{
    // The reply carries no code number beside the record, so the file name is what tells the
    // loader which stock it belongs to.
    loader_.ReceiveAccountFile(LastPathComponent(serverFile), bytes);
}

void TAccountFeed::OnEPSListReceived(QByteArrayView bytes)
{
    loader_.ReciveHqAccountEPSData(bytes);
}

}  // namespace QuoteStore
