/*
 * Requests data files from the server, loads what arrives and passes it on to the host's tables. A
 * Request method sends a server name and a local path on a download role; the role later raises a
 * file, failure or stream event, which AttachEvents has tied to a handler here. Handlers fill data
 * sets of this class or of the package, or a package processor. Where several locks are held, the
 * order is the host's module lock, the package, then the data set. A stream is written to its
 * local file only after it has loaded, so later failures can fall back on a readable copy.
 */
#include "SectorQuotes/files/SectorDataFiles.h"

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/data/DataSetIndex.h"
#include "SectorQuotes/files/DataFileLoad.h"
#include "SectorQuotes/files/SectorFilePaths.h"
#include "SectorQuotes/files/SectorFileRole.h"
#include "SectorQuotes/files/SectorFilesHost.h"
#include "SectorQuotes/processors/GridDataItemsProc.h"

#include "QuoteStore/finance/LocalCopy.h"
#include "QuoteStore/groups/GroupLines.h"
#include "ZorControl/general/dataset/ThreadClientDatasetUnit.h"
#include "ZorPlugInterface/contract/Guard.h"

#include <array>
#include <mutex>

namespace SectorQuotes {

using ZorCommandKey::GFE_NoError;
using ZorControl::TThreadClientDataSet;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;
using PackageGuard = std::lock_guard<TCPDataPackage>;

// ServerFile goes out with the request. LocalName is the file's name in the local folder and also
// the key by which an arriving event finds its board again. Both are UTF-16 literals so that the
// tables can be constexpr; QString::fromUtf16 converts them at use.
struct TBoardFile {
    int CID;
    const char16_t* ServerFile;
    const char16_t* LocalName;
};

// Sizes both tables and both arrays of data sets. A board's position in its table is also the
// position of its data set, so the two must keep the same length and order.
constexpr int BoardCount = 5;
using TBoardFileTable = std::array<TBoardFile, BoardCount>;

// The position has to be looked up and not computed from the CID: 1306 stands at index 4, while
// 1306 - 1301 would give 5, one past the end.
constexpr TBoardFileTable HkStockFiles{{
    {1301, u"KTLV\\GG\\FLBJ\\SYGG.Dat", u"SYGG.Dat"},
    {1302, u"KTLV\\GG\\FLBJ\\GGZS.Dat", u"GGZS.Dat"},
    {1303, u"KTLV\\GG\\FLBJ\\GGZB.Dat", u"GGZB.Dat"},
    {1304, u"KTLV\\GG\\FLBJ\\GGCY.Dat", u"GGCY.Dat"},
    {1306, u"KTLV\\GG\\FLBJ\\HCG.Dat", u"HCG.Dat"},
}};

// Local names must differ between the two tables as well as within each, because the files of both
// are stored through the same LocalFile paths.
constexpr TBoardFileTable FutuFiles{{
    {1401, u"KTLV\\QH\\FLBJ\\SC.Dat", u"SC.Dat"},
    {1402, u"KTLV\\QH\\FLBJ\\ZC.Dat", u"ZC.Dat"},
    {1403, u"KTLV\\QH\\FLBJ\\DC.Dat", u"DC.Dat"},
    {1404, u"KTLV\\QH\\FLBJ\\HC.Dat", u"HC.Dat"},
    {1405, u"KTLV\\QH\\FLBJ\\GC.Dat", u"GC.Dat"},
}};

const QString QQIndexServerFile = QStringLiteral("KTLV\\ZS\\FLBJ\\QQZS.Dat");
const QString QQIndexLocalName = QStringLiteral("QQZS.Dat");
// The local name differs from the server's: FLBJ.Dat is stored as WHFLBJ.Dat.
const QString ForeServerFile = QStringLiteral("KTLV\\WH\\FLBJ\\FLBJ.Dat");
const QString ForeLocalName = QStringLiteral("WHFLBJ.Dat");
const QString FinaServerFile = QStringLiteral("FLBJ\\Account\\AccountData.Dat");
const QString FinaLocalName = QStringLiteral("AccountData.Dat");
const QString StatServerFile = QStringLiteral("FLBJ\\Account\\StatisticsData.Dat");
const QString StatLocalName = QStringLiteral("StatisticsData.Dat");
// Main trace has no local name beside it, since its path comes from MainTraceFile() and not from
// LocalFile().
const QString MHTServerFile = QStringLiteral("KTLV\\MyStock\\MainTrace\\MainTrace.dat");
const QString PredictServerFile = QStringLiteral("KTLV\\MyStock\\PerformPredict\\PerformPredict.dat");
const QString PredictLocalName = QStringLiteral("PerformPredict.dat");
const QString InvestRateServerFile = QStringLiteral("KTLV\\MyStock\\ZorInvestRate.dat");
const QString InvestRateLocalName = QStringLiteral("ZorInvestRate.dat");

const QString GuardedPackage = QStringLiteral("SectorQuotes");
const QString GuardedUnit = QStringLiteral("SectorQuotesDMForm");

// Gives the table position for a CID, or nothing for a number that is not listed: 1303 gives 2 and
// 1305 gives nothing. Callers take nothing as "no such board" and do no work.
std::optional<int> BoardIndexOfCID(const TBoardFileTable& files, int CID)
{
    for (int i = 0; i < BoardCount; ++i) {
        if (files[static_cast<std::size_t>(i)].CID == CID)
            return i;
    }
    return std::nullopt;
}

// The board whose local file the name is, whatever its letter case.
std::optional<int> BoardIndexOfName(const TBoardFileTable& files, const QString& name)
{
    for (int i = 0; i < BoardCount; ++i) {
        if (name.compare(QString::fromUtf16(files[static_cast<std::size_t>(i)].LocalName), Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

// One line of a user group: code number, price and note between ';'.
// A line whose first part is no number stands for no code.
std::optional<TBoardCodeInfoList> BoardCodeInfoOfLine(const QString& line)
{
    QStringList parts;
    QuoteStore::SplitString(line, QStringLiteral(";"), parts);
    bool isCode = false;
    TBoardCodeInfoList info;
    // value() gives an empty string for a part that is not there, so short lines need no length
    // check. "1600000;12.5;abc" gives code 1600000, price 12.5 and note "abc"; "1600000" alone
    // gives price 0 and an empty note.
    info.codeNum = parts.value(0).trimmed().toInt(&isCode);
    if (!isCode)
        return std::nullopt;
    bool isPrice = false;
    info.InPrice = parts.value(1).trimmed().toDouble(&isPrice);
    if (!isPrice)
        info.InPrice = 0;
    info.Notes = parts.value(2);
    return info;
}

}  // namespace

// What differs between the Hong Kong and the futures boards, so that ReceiveBoardFile and
// ReceiveBoardStream can serve both. It refers to the tables and data sets without owning them and
// is built anew for each event. Refresh is a plain function pointer, so the lambdas given to it
// cannot capture anything.
struct TSectorDataFiles::TBoardFiles {
    const TBoardFileTable& Files;
    std::array<TThreadClientDataSet, BoardCount>& DataSets;
    TDataFileKind Kind;
    void (*Refresh)(TSectorFilesHost& host, TThreadClientDataSet& cds);
};

// Data sets owned by this class, each with its own lock. The forecast and rating data sets belong
// to the package, and finance, statistics and main trace live in the package's processors.
struct TSectorDataFiles::TDataSets {
    TThreadClientDataSet FHQQQIndexCDS;
    std::array<TThreadClientDataSet, BoardCount> FHQHkCDS;    // boards 1301 to 1304, 1306
    std::array<TThreadClientDataSet, BoardCount> FHQFutuCDS;  // boards 1401 to 1405
    TThreadClientDataSet FHQForeCDS;
};

// One role serves all five boards of a market, so an event does not say by its role which board it
// is for; the local file name tells that. InfoHQForeDown is the one role built with false, and
// also the one without a stream handler.
struct TSectorDataFiles::TRoles {
    TSectorFileRole InfoHQQQIndexDown{{u"CP_InfoHQQQIndexDown"_qs, true, qpl::ldCustomDir}};
    TSectorFileRole InfoHQHKStockDown{{u"CP_InfoHQHKStockDown"_qs, true, qpl::ldCustomDir}};
    TSectorFileRole InfoHQFutuDown{{u"CP_InfoHQFutuDown"_qs, true, qpl::ldCustomDir}};
    TSectorFileRole InfoHQForeDown{{u"CP_InfoHQForeDown"_qs, false, qpl::ldCustomDir}};
    TSectorFileRole InfoFinaStockDown{{u"CP_InfoFinaStockDown"_qs, true, qpl::ldCustomDir}};
    TSectorFileRole InfoStatStockDown{{u"CP_InfoStatStockDown"_qs, true, qpl::ldCustomDir}};
    TSectorFileRole InfoMHTDown{{u"InfoMHTDown"_qs, true, std::nullopt}};
    TSectorFileRole InfoPredictDown{{u"InfoPredictDown"_qs, true, std::nullopt}};
    TSectorFileRole FHQInvestRate{{u"FHQZorInves"_qs, true, std::nullopt}};
};

TSectorDataFiles::TSectorDataFiles(TCPDataPackage& package, TSectorFilesHost& host, const QString& rootPath)
    : package_(package),
      host_(host),
      paths_(std::make_unique<TSectorFilePaths>(rootPath)),
      dataSets_(std::make_unique<TDataSets>()),
      roles_(std::make_unique<TRoles>())
{
    // Comes last because it reaches through roles_, which must exist by then. The callbacks it
    // installs capture this.
    AttachEvents();
}

// Defined here, where TDataSets and TRoles are complete types, as the unique_ptr members need for
// deleting them.
TSectorDataFiles::~TSectorDataFiles() = default;

// The last identifier leaves the switch by break, so the function returns a role on every path,
// even for a value outside the enumeration.
TSectorFileRole& TSectorDataFiles::Role(TSectorFileRoleId id)
{
    switch (id) {
    case TSectorFileRoleId::InfoHQQQIndexDown:
        return roles_->InfoHQQQIndexDown;
    case TSectorFileRoleId::InfoHQHKStockDown:
        return roles_->InfoHQHKStockDown;
    case TSectorFileRoleId::InfoHQFutuDown:
        return roles_->InfoHQFutuDown;
    case TSectorFileRoleId::InfoHQForeDown:
        return roles_->InfoHQForeDown;
    case TSectorFileRoleId::InfoFinaStockDown:
        return roles_->InfoFinaStockDown;
    case TSectorFileRoleId::InfoStatStockDown:
        return roles_->InfoStatStockDown;
    case TSectorFileRoleId::InfoMHTDown:
        return roles_->InfoMHTDown;
    case TSectorFileRoleId::InfoPredictDown:
        return roles_->InfoPredictDown;
    case TSectorFileRoleId::FHQInvestRate:
        break;
    }
    return roles_->FHQInvestRate;
}

// Each role hands its events to the handler of its name. The stream roles
// of this framework write no local file and raise no file event on success,
// so the main-trace role takes its stream too.
void TSectorDataFiles::AttachEvents()
{
    using Role = qpl::TQPLAsynDownFileRole;
    using FileHandler = void (TSectorDataFiles::*)(const QString&, const QString&, TFileError);
    using StreamHandler = void (TSectorDataFiles::*)(const QString&, const QString&, TFileError, QByteArrayView);
    // Turns a member function into the callback that a role expects and drops the role pointer, as
    // the handlers reach their role through roles_ or by its identifier.
    const auto onFile = [this](FileHandler handler) {
        return [this, handler](Role*, const QString& remote, const QString& local, TFileError error) {
            (this->*handler)(remote, local, error);
        };
    };
    // The handler gets a view of the event's byte array, not a copy, so it must finish with the
    // bytes before it returns. A null array gives a null view, which the handlers test for.
    const auto onStream = [this](StreamHandler handler) {
        return [this, handler](Role*, const QString& remote, const QString& local, TFileError error,
                               const QByteArray& stream) { (this->*handler)(remote, local, error, stream); };
    };
    TRoles& r = *roles_;
    r.InfoHQQQIndexDown.SetOnReciveAFile(onFile(&TSectorDataFiles::InfoHQQQIndexDownReciveAFile));
    r.InfoHQQQIndexDown.SetOnReciveAFileFail(onFile(&TSectorDataFiles::InfoHQQQIndexDownReciveFileFail));
    r.InfoHQQQIndexDown.SetOnReciveStearm(onStream(&TSectorDataFiles::InfoHQQQIndexDownReciveStearm));
    r.InfoHQHKStockDown.SetOnReciveAFile(onFile(&TSectorDataFiles::InfoHQHKStockDownReciveAFile));
    r.InfoHQHKStockDown.SetOnReciveAFileFail(onFile(&TSectorDataFiles::InfoHQHKStockDownReciveFileFail));
    r.InfoHQHKStockDown.SetOnReciveStearm(onStream(&TSectorDataFiles::InfoHQHKStockDownReciveStearm));
    r.InfoHQFutuDown.SetOnReciveAFile(onFile(&TSectorDataFiles::InfoHQFutuDownReciveAFile));
    r.InfoHQFutuDown.SetOnReciveAFileFail(onFile(&TSectorDataFiles::InfoHQFutuDownReciveFileFail));
    r.InfoHQFutuDown.SetOnReciveStearm(onStream(&TSectorDataFiles::InfoHQFutuDownReciveStearm));
    r.InfoHQForeDown.SetOnReciveAFile(onFile(&TSectorDataFiles::InfoHQForeDownReciveAFile));
    r.InfoHQForeDown.SetOnReciveAFileFail(onFile(&TSectorDataFiles::InfoHQForeDownReciveFileFail));
    r.InfoFinaStockDown.SetOnReciveAFile(onFile(&TSectorDataFiles::InfoFinaStockDownReciveAFile));
    r.InfoFinaStockDown.SetOnReciveAFileFail(onFile(&TSectorDataFiles::InfoFinaStockDownReciveFileFail));
    r.InfoFinaStockDown.SetOnReciveStearm(onStream(&TSectorDataFiles::InfoFinaStockDownReciveStearm));
    r.InfoStatStockDown.SetOnReciveAFile(onFile(&TSectorDataFiles::InfoStatStockDownReciveAFile));
    r.InfoStatStockDown.SetOnReciveAFileFail(onFile(&TSectorDataFiles::InfoStatStockDownReciveFileFail));
    r.InfoStatStockDown.SetOnReciveStearm(onStream(&TSectorDataFiles::InfoStatStockDownReciveStearm));
    // No failure handler is set for the main trace; its local copy can be read at any time through
    // ReloadMainTraceData.
    r.InfoMHTDown.SetOnReciveAFile(onFile(&TSectorDataFiles::InfoMHTDownReciveAFile));
    r.InfoMHTDown.SetOnReciveStearm(onStream(&TSectorDataFiles::InfoMHTDownReciveStearm));
    r.InfoPredictDown.SetOnReciveAFile(onFile(&TSectorDataFiles::InfoPredictDownReciveAFile));
    r.InfoPredictDown.SetOnReciveAFileFail(onFile(&TSectorDataFiles::InfoPredictDownReciveAFileFail));
    r.InfoPredictDown.SetOnReciveStearm(onStream(&TSectorDataFiles::InfoPredictDownReciveStearm));
    r.FHQInvestRate.SetOnReciveAFile(onFile(&TSectorDataFiles::FHQInvestRateReciveAFile));
    r.FHQInvestRate.SetOnReciveAFileFail(onFile(&TSectorDataFiles::FHQInvestRateReciveAFileFail));
    r.FHQInvestRate.SetOnReciveStearm(onStream(&TSectorDataFiles::FHQInvestRateReciveStearm));
}

TThreadClientDataSet& TSectorDataFiles::HQQQIndexCDS()
{
    return dataSets_->FHQQQIndexCDS;
}

// Gives a null pointer for a CID outside the table, such as 1305. The data set is handed out
// unlocked, so a caller has to take its lock while reading, because events replace the contents.
TThreadClientDataSet* TSectorDataFiles::HQHkStockCDS(int CID)
{
    const std::optional<int> index = BoardIndexOfCID(HkStockFiles, CID);
    return index ? &dataSets_->FHQHkCDS[static_cast<std::size_t>(*index)] : nullptr;
}

TThreadClientDataSet* TSectorDataFiles::HQFutuCDS(int CID)
{
    const std::optional<int> index = BoardIndexOfCID(FutuFiles, CID);
    return index ? &dataSets_->FHQFutuCDS[static_cast<std::size_t>(*index)] : nullptr;
}

TThreadClientDataSet& TSectorDataFiles::HQForeCDS()
{
    return dataSets_->FHQForeCDS;
}

// ---- requests

void TSectorDataFiles::RequestHQQQIndexData()
{
    // Asked for only while the package shows quote data; in any other mode the call does nothing.
    if (package_.GetDataType() == cdtHQ)
        roles_->InfoHQQQIndexDown.SendCommand(QQIndexServerFile, paths_->LocalFile(QQIndexLocalName), 0, 0);
}

void TSectorDataFiles::RequestHQHkStockData(int CID)
{
    if (const std::optional<int> index = BoardIndexOfCID(HkStockFiles, CID)) {
        const TBoardFile& file = HkStockFiles[static_cast<std::size_t>(*index)];
        // The local path sent here comes back with the event, and ReceiveBoardFile finds the board
        // from its file name. An unlisted CID sends nothing.
        roles_->InfoHQHKStockDown.SendCommand(QString::fromUtf16(file.ServerFile),
                                             paths_->LocalFile(QString::fromUtf16(file.LocalName)), 0, 0);
    }
}

void TSectorDataFiles::RequestHQFutuData(int CID)
{
    if (const std::optional<int> index = BoardIndexOfCID(FutuFiles, CID)) {
        const TBoardFile& file = FutuFiles[static_cast<std::size_t>(*index)];
        roles_->InfoHQFutuDown.SendCommand(QString::fromUtf16(file.ServerFile),
                                          paths_->LocalFile(QString::fromUtf16(file.LocalName)), 0, 0);
    }
}

void TSectorDataFiles::RequestHQForeData()
{
    roles_->InfoHQForeDown.SendCommand(ForeServerFile, paths_->LocalFile(ForeLocalName), 0, 0);
}

// Asked for also when the local copy is loaded, so that the table does not
// keep an old copy for good; the finance page asks only until the file arrives.
void TSectorDataFiles::RequestFinaStockData()
{
    if (package_.GetDataType() == cdtFina)
        roles_->InfoFinaStockDown.SendCommand(FinaServerFile, paths_->LocalFile(FinaLocalName), 0, 0);
}

void TSectorDataFiles::RequestStatStockData()
{
    if (package_.GetDataType() == cdtStat)
        roles_->InfoStatStockDown.SendCommand(StatServerFile, paths_->LocalFile(StatLocalName), 0, 0);
}

void TSectorDataFiles::RequestMainTraceData()
{
    roles_->InfoMHTDown.SendCommand(MHTServerFile, paths_->MainTraceFile(), 0, 0);
}

void TSectorDataFiles::RequestPredictData()
{
    roles_->InfoPredictDown.SendCommand(PredictServerFile, paths_->LocalFile(PredictLocalName), 0, 0);
}

// Reads the local main-trace file straight into its processor, without a request, a change of the
// role's tag or a notice to the host.
void TSectorDataFiles::ReloadMainTraceData()
{
    PackageGuard guard(package_);
    package_.MHTGridData2ItemsProc().LoadFromDataSet(paths_->MainTraceFile());
}

// ---- global indices

void TSectorDataFiles::InfoHQQQIndexDownReciveAFile(const QString&, const QString&, TFileError Error)
{
    // Module lock, package, data set: the other handlers that take these locks together keep the
    // same order, and turning it round in one place could deadlock two threads. LoadDataFromFile
    // locks the data set again inside this one.
    Guard module(host_.DMLock());
    PackageGuard package(package_);
    std::lock_guard dataSet(dataSets_->FHQQQIndexCDS);
    if (NeedReLoadData(Error, dataSets_->FHQQQIndexCDS)) {
        LoadDataFromFile(paths_->LocalFile(QQIndexLocalName), dataSets_->FHQQQIndexCDS, TDataFileKind::QQIndex);
    }
    // Runs even when nothing was loaded, so the table is filled from whatever rows the data set
    // holds.
    host_.FillHQQQIndexItems(dataSets_->FHQQQIndexCDS);
}

void TSectorDataFiles::InfoHQQQIndexDownReciveFileFail(const QString& RemoteFile, const QString& LocalFile,
                                                       TFileError Error)
{
    // Failure shares the file handler; Error alone decides there whether the local copy is read.
    InfoHQQQIndexDownReciveAFile(RemoteFile, LocalFile, Error);
}

void TSectorDataFiles::InfoHQQQIndexDownReciveStearm(const QString&, const QString&, TFileError,
                                                     QByteArrayView Stream)
{
    if (Stream.isNull())
        return;
    Guard module(host_.DMLock());
    PackageGuard package(package_);
    std::lock_guard dataSet(dataSets_->FHQQQIndexCDS);
    // The local copy is written only after the bytes have loaded, so a damaged packet does not
    // overwrite a readable file. The table is filled in either case, after a failed load from the
    // earlier rows.
    if (LoadDataFromStream(Stream, dataSets_->FHQQQIndexCDS, TDataFileKind::QQIndex))
        QuoteStore::KeepLocalCopy(paths_->LocalFile(QQIndexLocalName), Stream);
    host_.FillHQQQIndexItems(dataSets_->FHQQQIndexCDS);
}

// ---- Hong Kong and futures boards

void TSectorDataFiles::ReceiveBoardFile(const TBoardFiles& board, const QString& LocalFile, TFileError Error)
{
    // Without a name from NameInLocalFolder, or with one that the table lacks, the event is
    // dropped before a lock is taken. Letter case does not matter, so "sygg.dat" finds board 1301
    // at index 0.
    const std::optional<QString> name = paths_->NameInLocalFolder(LocalFile);
    const std::optional<int> index = name ? BoardIndexOfName(board.Files, *name) : std::nullopt;
    if (!index)
        return;
    const TBoardFile& file = board.Files[static_cast<std::size_t>(*index)];
    TThreadClientDataSet& cds = board.DataSets[static_cast<std::size_t>(*index)];
    Guard module(host_.DMLock());
    PackageGuard package(package_);
    std::lock_guard dataSet(cds);
    // Unlike the global indices, a board that already holds rows and gets no new file is not
    // refreshed at all.
    if (!NeedReLoadData(Error, cds))
        return;
    LoadDataFromFile(paths_->LocalFile(QString::fromUtf16(file.LocalName)), cds, board.Kind);
    // Follows the load whatever its result; after a failed load the data set still has its earlier
    // rows and the host gets those.
    board.Refresh(host_, cds);
}

// The bytes received are the board's file: they become its data set and,
// once they have loaded, its local copy.
void TSectorDataFiles::ReceiveBoardStream(const TBoardFiles& board, const QString& LocalFile,
                                          QByteArrayView Stream)
{
    const std::optional<QString> name = paths_->NameInLocalFolder(LocalFile);
    const std::optional<int> index = name ? BoardIndexOfName(board.Files, *name) : std::nullopt;
    if (Stream.isNull() || !index)
        return;
    const TBoardFile& file = board.Files[static_cast<std::size_t>(*index)];
    TThreadClientDataSet& cds = board.DataSets[static_cast<std::size_t>(*index)];
    Guard module(host_.DMLock());
    PackageGuard package(package_);
    std::lock_guard dataSet(cds);
    // A stream that does not load ends here: the local copy, the data set and the table stay as
    // they were.
    if (!LoadDataFromStream(Stream, cds, board.Kind))
        return;
    QuoteStore::KeepLocalCopy(paths_->LocalFile(QString::fromUtf16(file.LocalName)), Stream);
    board.Refresh(host_, cds);
}

// Ties the Hong Kong table to its data sets and its refresh. The table and the array must belong
// together, since one index is used for both.
TSectorDataFiles::TBoardFiles TSectorDataFiles::HkBoard()
{
    return {HkStockFiles, dataSets_->FHQHkCDS, TDataFileKind::HkStock,
            [](TSectorFilesHost& host, TThreadClientDataSet& cds) { host.RefreshHQHkStockDataToItems(cds, false); }};
}

TSectorDataFiles::TBoardFiles TSectorDataFiles::FutuBoard()
{
    return {FutuFiles, dataSets_->FHQFutuCDS, TDataFileKind::Futu,
            [](TSectorFilesHost& host, TThreadClientDataSet& cds) { host.RefreshHQFutuDataToItems(cds); }};
}

void TSectorDataFiles::InfoHQHKStockDownReciveAFile(const QString&, const QString& LocalFile, TFileError Error)
{
    ReceiveBoardFile(HkBoard(), LocalFile, Error);
}

// A failure takes the same route as a file, so a board without rows can still be filled from its
// local copy.
void TSectorDataFiles::InfoHQHKStockDownReciveFileFail(const QString&, const QString& LocalFile, TFileError Error)
{
    ReceiveBoardFile(HkBoard(), LocalFile, Error);
}

void TSectorDataFiles::InfoHQHKStockDownReciveStearm(const QString&, const QString& LocalFile, TFileError,
                                                     QByteArrayView Stream)
{
    ReceiveBoardStream(HkBoard(), LocalFile, Stream);
}

void TSectorDataFiles::InfoHQFutuDownReciveAFile(const QString&, const QString& LocalFile, TFileError Error)
{
    ReceiveBoardFile(FutuBoard(), LocalFile, Error);
}

void TSectorDataFiles::InfoHQFutuDownReciveFileFail(const QString&, const QString& LocalFile, TFileError Error)
{
    ReceiveBoardFile(FutuBoard(), LocalFile, Error);
}

void TSectorDataFiles::InfoHQFutuDownReciveStearm(const QString&, const QString& LocalFile, TFileError,
                                                  QByteArrayView Stream)
{
    ReceiveBoardStream(FutuBoard(), LocalFile, Stream);
}

// ---- foreign exchange: the role writes its file; both events read it

void TSectorDataFiles::InfoHQForeDownReciveAFile(const QString&, const QString&, TFileError)
{
    Guard module(host_.DMLock());
    PackageGuard package(package_);
    std::lock_guard dataSet(dataSets_->FHQForeCDS);
    // There is no NeedReLoadData test here: both events read the local file each time. If it is
    // missing or does not load, the data set keeps its rows and the refresh below shows those.
    LoadDataFromFile(paths_->LocalFile(ForeLocalName), dataSets_->FHQForeCDS, TDataFileKind::Fore);
    host_.RefreshHQForeDataToItems(dataSets_->FHQForeCDS);
}

void TSectorDataFiles::InfoHQForeDownReciveFileFail(const QString& RemoteFile, const QString& LocalFile,
                                                    TFileError Error)
{
    InfoHQForeDownReciveAFile(RemoteFile, LocalFile, Error);
}

// ---- finance, statistics and main trace: whole-file processors of the package

QString TSectorDataFiles::ProcLocalFile(TSectorFileRoleId id) const
{
    // Called for the finance, statistics and main-trace roles only; default stands for the main
    // trace. A further processor needs its own case, or it would read the main-trace file.
    switch (id) {
    case TSectorFileRoleId::InfoFinaStockDown:
        return paths_->LocalFile(FinaLocalName);
    case TSectorFileRoleId::InfoStatStockDown:
        return paths_->LocalFile(StatLocalName);
    default:
        return paths_->MainTraceFile();
    }
}

// Shared by the three processors, which must offer Loaded, LoadFromDataSet and LoadFromStream. The
// file is read when it is newly received or when the processor has nothing yet; the notice goes
// out in both cases.
template <class Proc>
void TSectorDataFiles::ReceiveProcFile(TSectorFileRoleId id, Proc& proc, TFileError Error)
{
    Role(id).SetTag(TSectorFileRole::FileArrived);
    {
        // The block ends the package lock before AddNotice, so the host is not called while the
        // package is held.
        PackageGuard package(package_);
        if (!proc.Loaded() || Error == GFE_NoError)
            proc.LoadFromDataSet(ProcLocalFile(id));
    }
    host_.AddNotice(ZorCommandKey::CKTypeOk, 0);
}

template <class Proc>
void TSectorDataFiles::ReceiveProcFail(TSectorFileRoleId id, Proc& proc)
{
    // Takes back the FileArrived mark, so the role no longer counts as served. The local copy is
    // then read even if the processor is already loaded, and no notice is sent.
    Role(id).SetTag(0);
    PackageGuard package(package_);
    proc.LoadFromDataSet(ProcLocalFile(id));
}

// A stream is the freshly received file: it is always taken in, kept as the
// local copy once it has loaded, and announced like a received file.
template <class Proc>
void TSectorDataFiles::ReceiveProcStream(TSectorFileRoleId id, Proc& proc, QByteArrayView Stream)
{
    if (Stream.isNull())
        return;
    Role(id).SetTag(TSectorFileRole::FileArrived);
    // Carries the result out of the locked block, so that writing the local copy and telling the
    // host happen without the package lock.
    bool loaded = false;
    {
        PackageGuard package(package_);
        loaded = proc.LoadFromStream(Stream);
    }
    if (!loaded)
        return;
    QuoteStore::KeepLocalCopy(ProcLocalFile(id), Stream);
    host_.AddNotice(ZorCommandKey::CKTypeOk, 0);
}

void TSectorDataFiles::InfoFinaStockDownReciveAFile(const QString&, const QString&, TFileError Error)
{
    ReceiveProcFile(TSectorFileRoleId::InfoFinaStockDown, package_.AccountGridData2ItemsProc(), Error);
}

void TSectorDataFiles::InfoFinaStockDownReciveFileFail(const QString&, const QString&, TFileError)
{
    ReceiveProcFail(TSectorFileRoleId::InfoFinaStockDown, package_.AccountGridData2ItemsProc());
}

void TSectorDataFiles::InfoFinaStockDownReciveStearm(const QString&, const QString&, TFileError,
                                                     QByteArrayView Stream)
{
    ReceiveProcStream(TSectorFileRoleId::InfoFinaStockDown, package_.AccountGridData2ItemsProc(), Stream);
}

void TSectorDataFiles::InfoStatStockDownReciveAFile(const QString&, const QString&, TFileError Error)
{
    ReceiveProcFile(TSectorFileRoleId::InfoStatStockDown, package_.StatGridData2ItemsProc(), Error);
}

void TSectorDataFiles::InfoStatStockDownReciveFileFail(const QString&, const QString&, TFileError)
{
    ReceiveProcFail(TSectorFileRoleId::InfoStatStockDown, package_.StatGridData2ItemsProc());
}

void TSectorDataFiles::InfoStatStockDownReciveStearm(const QString&, const QString&, TFileError,
                                                     QByteArrayView Stream)
{
    ReceiveProcStream(TSectorFileRoleId::InfoStatStockDown, package_.StatGridData2ItemsProc(), Stream);
}

void TSectorDataFiles::InfoMHTDownReciveAFile(const QString&, const QString&, TFileError Error)
{
    ReceiveProcFile(TSectorFileRoleId::InfoMHTDown, package_.MHTGridData2ItemsProc(), Error);
}

void TSectorDataFiles::InfoMHTDownReciveStearm(const QString&, const QString&, TFileError, QByteArrayView Stream)
{
    ReceiveProcStream(TSectorFileRoleId::InfoMHTDown, package_.MHTGridData2ItemsProc(), Stream);
}

// ---- earnings forecast

void TSectorDataFiles::LoadAndPreparePredictData(TFileError Error, bool IsStream, QByteArrayView Stream)
{
    Guard module(host_.DMLock());
    PackageGuard package(package_);
    TThreadClientDataSet& cds = package_.PredictCDS();
    std::lock_guard dataSet(cds);
    // The test holds for streams too: one that comes with an error is passed over while rows are
    // loaded. Leaving here also skips the fill below.
    if (!NeedReLoadData(Error, cds))
        return;
    // A stream event with null bytes takes the other branch and reads the local file.
    if (IsStream && !Stream.isNull()) {
        if (LoadDataFromStream(Stream, cds, TDataFileKind::Predict))
            QuoteStore::KeepLocalCopy(paths_->LocalFile(PredictLocalName), Stream);
    } else {
        LoadDataFromFile(paths_->LocalFile(PredictLocalName), cds, TDataFileKind::Predict);
    }
    // The code list belongs to the package, so the fill has to stay under the package lock taken
    // above.
    host_.FillPredictStockItems(cds, package_.Rows().FBoardCodeList);
}

void TSectorDataFiles::InfoPredictDownReciveAFile(const QString&, const QString&, TFileError Error)
{
    roles_->InfoPredictDown.SetTag(TSectorFileRole::FileArrived);
    LoadAndPreparePredictData(Error, false, {});
    // Runs after LoadAndPreparePredictData has released its locks, and also when that returned
    // early, so the page is prepared from whatever rows are there.
    host_.PreparePredictCustomDataForShow(package_.BoardID());
}

// Reads no file and leaves the tag alone; the page is prepared for the current board from the
// forecast already loaded.
void TSectorDataFiles::InfoPredictDownReciveAFileFail(const QString&, const QString&, TFileError)
{
    host_.PreparePredictCustomDataForShow(package_.BoardID());
}

void TSectorDataFiles::InfoPredictDownReciveStearm(const QString&, const QString&, TFileError Error,
                                                   QByteArrayView Stream)
{
    roles_->InfoPredictDown.SetTag(TSectorFileRole::FileArrived);
    LoadAndPreparePredictData(Error, true, Stream);
    host_.PreparePredictCustomDataForShow(package_.BoardID());
}

// ---- rating of the user's stocks

// The rating file is asked for once the entries are there for it to fill.
void TSectorDataFiles::GetBoardCodeInfo(const QString& Name)
{
    {
        // Cleared before the look-up, so a reader meanwhile gets an empty list and not the entries
        // of the group asked for earlier.
        Guard module(host_.DMLock());
        FBoardCodeInfoLists.clear();
    }
    // The host is asked and the lines are parsed outside the module lock; the lock is taken again
    // only to put the finished list in place.
    const QStringList lines = host_.GetGroupCodeNumListEx(Name);
    std::vector<TBoardCodeInfoList> infos;
    infos.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) {
        if (std::optional<TBoardCodeInfoList> info = BoardCodeInfoOfLine(line))
            infos.push_back(std::move(*info));
    }
    {
        Guard module(host_.DMLock());
        FBoardCodeInfoLists = std::move(infos);
    }
    roles_->FHQInvestRate.SendCommand(InvestRateServerFile, InvestRateLocalFile(), 0, 0);
}

// Returns a copy made under the lock, so the caller can walk it freely while a rating file
// arrives. Ratings filled in later do not show in it.
std::vector<TBoardCodeInfoList> TSectorDataFiles::BoardCodeInfoLists()
{
    Guard module(host_.DMLock());
    return FBoardCodeInfoLists;
}

// Each entry whose six-digit code the rating file holds takes its rating;
// the others keep theirs. A rating that does not read leaves all as they were.
void TSectorDataFiles::FillInvestRate()
{
    Guard module(host_.DMLock());
    TThreadClientDataSet& rates = package_.InvestRate();
    std::lock_guard dataSet(rates);
    // A rating data set that was never loaded has no CODENUM field to index, so there is nothing
    // to fill from.
    if (rates.fieldIndex(QStringLiteral("CODENUM")) < 0)
        return;
    // Ratings go into a copy that replaces the list only after the whole pass has succeeded; a
    // throw halfway leaves no mix of old and new ratings.
    std::vector<TBoardCodeInfoList> infos = FBoardCodeInfoLists;
    const bool filled = ZorPlugInterface::RunGuarded(GuardedPackage, GuardedUnit, QStringLiteral("FHQInvestRateReciveAFile"), [&] {
        // findKey searches by the current index, so the index on CODENUM has to be set before the
        // loop.
        CreateIndexName(rates, QStringLiteral("CODENUM"));
        for (TBoardCodeInfoList& info : infos) {
            // The key is the last six digits of the number: 1600000 is looked up as "600000".
            if (rates.findKey({QString::number(info.codeNum).right(6)}))
                info.ZorInvestRate = rates.fieldByName(QStringLiteral("ZorInvestRate")).asInteger();
        }
    });
    if (filled)
        FBoardCodeInfoLists = std::move(infos);
}

QString TSectorDataFiles::InvestRateLocalFile() const
{
    return paths_->LocalFile(InvestRateLocalName);
}

void TSectorDataFiles::FHQInvestRateReciveAFile(const QString&, const QString&, TFileError Error)
{
    {
        // This block must end before FillInvestRate, which takes the module lock first and the
        // rating data set second. Keeping the data set locked across that call would reverse the
        // order.
        TThreadClientDataSet& rates = package_.InvestRate();
        std::lock_guard dataSet(rates);
        if (NeedReLoadData(Error, rates))
            LoadDataFromFile(InvestRateLocalFile(), rates, TDataFileKind::InvestRate);
    }
    FillInvestRate();
    // Sent even when no rating was loaded or filled, so the host hears of each file event.
    host_.AddNotice(ZorCommandKey::CKTypeOk, 0);
}

// Only reloads the data set from the local copy, whatever it held; the entries are not filled and
// no notice is sent. LoadDataFromFile takes the data set's lock itself.
void TSectorDataFiles::FHQInvestRateReciveAFileFail(const QString&, const QString&, TFileError)
{
    LoadDataFromFile(InvestRateLocalFile(), package_.InvestRate(), TDataFileKind::InvestRate);
}

void TSectorDataFiles::FHQInvestRateReciveStearm(const QString&, const QString&, TFileError, QByteArrayView Stream)
{
    if (Stream.isNull())
        return;
    // Bytes that do not load end the event: the local copy, the entries' ratings and the host are
    // left alone. After a good load the ratings are filled before the notice, so the host finds
    // them in place when it reads the entries.
    if (!LoadDataFromStream(Stream, package_.InvestRate(), TDataFileKind::InvestRate))
        return;
    QuoteStore::KeepLocalCopy(InvestRateLocalFile(), Stream);
    FillInvestRate();
    host_.AddNotice(ZorCommandKey::CKTypeOk, 0);
}

}  // namespace SectorQuotes
