#pragma once

#include "ZorCommandKey/HqCommandType.h"

#include <QByteArrayView>
#include <QString>

#include <memory>
#include <vector>

namespace ZorControl {
class TThreadClientDataSet;
}

namespace SectorQuotes {

class TCPDataPackage;
class TSectorFileRole;
class TSectorFilePaths;
class TSectorFilesHost;

// One code of the current user board with what the user group and the
// rating file say of it.
struct TBoardCodeInfoList {
    int codeNum = 0;
    double InPrice = 0;   // price stored with the code in the group
    QString Notes;        // note stored with the code in the group
    int ZorInvestRate = 0;  // 0 until the rating file has been read
};

// The download roles of the quote tables.
enum class TSectorFileRoleId {
    InfoHQQQIndexDown,
    InfoHQHKStockDown,
    InfoHQFutuDown,
    InfoHQForeDown,
    InfoFinaStockDown,
    InfoStatStockDown,
    InfoMHTDown,
    InfoPredictDown,
    FHQInvestRate,
};

// The tables fed by downloaded files rather than subscriptions: global
// indices, Hong Kong and futures boards, foreign exchange, finance,
// statistics, main trace, earnings forecast and the rating of the user's
// stocks. It asks the data servers for their files, keeps each file that
// arrives and reads as its local copy (under the work data folder's
// "QMX\SectorQuotes\", the main trace under "KTLV\MyStock\MainTrace\"), loads
// the data sets and has the tables rebuilt. A fresh file always replaces
// what is loaded; a failed download falls back on the local copy.
//
// The receive events run on the framework's file thread and take the locks
// in one order: module lock, package lock, data set lock. A file that does
// not read is reported and the tables keep the data they had.
class TSectorDataFiles {
public:
    // package and host must outlive this object. rootPath is the work data folder.
    TSectorDataFiles(TCPDataPackage& package, TSectorFilesHost& host, const QString& rootPath);
    ~TSectorDataFiles();
    TSectorDataFiles(const TSectorDataFiles&) = delete;
    TSectorDataFiles& operator=(const TSectorDataFiles&) = delete;

    const TSectorFilePaths& Paths() const { return *paths_; }
    TSectorFileRole& Role(TSectorFileRoleId id);

    // Data sets of the module: the global indices, the Hong Kong boards 1301
    // to 1304 and 1306, the futures boards 1401 to 1405, foreign exchange.
    // Board data sets are null for any other board.
    ZorControl::TThreadClientDataSet& HQQQIndexCDS();
    ZorControl::TThreadClientDataSet* HQHkStockCDS(int CID);
    ZorControl::TThreadClientDataSet* HQFutuCDS(int CID);
    ZorControl::TThreadClientDataSet& HQForeCDS();

    // The requests; each returns at once, the file comes through the events.
    void RequestHQQQIndexData();  // when the table kind is quotes
    void RequestHQHkStockData(int CID);
    void RequestHQFutuData(int CID);
    void RequestHQForeData();
    void RequestFinaStockData();  // when the kind is finance
    void RequestStatStockData();  // when the kind is statistics
    void RequestMainTraceData();
    void RequestPredictData();
    // The main-trace rows from the local main-trace file (on data-initialised).
    void ReloadMainTraceData();

    // Rebuilds the per-code entries from the user group Name and asks for the
    // rating file, whose arrival fills in the ratings.
    void GetBoardCodeInfo(const QString& Name);
    std::vector<TBoardCodeInfoList> BoardCodeInfoLists();

    // The roles' events.
    using TFileError = ZorCommandKey::GETFILEERROR;
    void InfoHQQQIndexDownReciveAFile(const QString& RemoteFile, const QString& LocalFile, TFileError Error);
    void InfoHQQQIndexDownReciveFileFail(const QString& RemoteFile, const QString& LocalFile, TFileError Error);
    void InfoHQQQIndexDownReciveStearm(const QString& RemoteFile, const QString& LocalFile, TFileError Error,
                                       QByteArrayView Stream);
    void InfoHQHKStockDownReciveAFile(const QString& RemoteFile, const QString& LocalFile, TFileError Error);
    void InfoHQHKStockDownReciveFileFail(const QString& RemoteFile, const QString& LocalFile, TFileError Error);
    void InfoHQHKStockDownReciveStearm(const QString& RemoteFile, const QString& LocalFile, TFileError Error,
                                       QByteArrayView Stream);
    void InfoHQFutuDownReciveAFile(const QString& RemoteFile, const QString& LocalFile, TFileError Error);
    void InfoHQFutuDownReciveFileFail(const QString& RemoteFile, const QString& LocalFile, TFileError Error);
    void InfoHQFutuDownReciveStearm(const QString& RemoteFile, const QString& LocalFile, TFileError Error,
                                    QByteArrayView Stream);
    void InfoHQForeDownReciveAFile(const QString& RemoteFile, const QString& LocalFile, TFileError Error);
    void InfoHQForeDownReciveFileFail(const QString& RemoteFile, const QString& LocalFile, TFileError Error);
    void InfoFinaStockDownReciveAFile(const QString& RemoteFile, const QString& LocalFile, TFileError Error);
    void InfoFinaStockDownReciveFileFail(const QString& RemoteFile, const QString& LocalFile, TFileError Error);
    void InfoFinaStockDownReciveStearm(const QString& RemoteFile, const QString& LocalFile, TFileError Error,
                                       QByteArrayView Stream);
    void InfoStatStockDownReciveAFile(const QString& RemoteFile, const QString& LocalFile, TFileError Error);
    void InfoStatStockDownReciveFileFail(const QString& RemoteFile, const QString& LocalFile, TFileError Error);
    void InfoStatStockDownReciveStearm(const QString& RemoteFile, const QString& LocalFile, TFileError Error,
                                       QByteArrayView Stream);
    void InfoMHTDownReciveAFile(const QString& RemoteFile, const QString& LocalFile, TFileError Error);
    void InfoMHTDownReciveStearm(const QString& RemoteFile, const QString& LocalFile, TFileError Error,
                                 QByteArrayView Stream);
    void InfoPredictDownReciveAFile(const QString& RemoteFile, const QString& LocalFile, TFileError Error);
    void InfoPredictDownReciveAFileFail(const QString& RemoteFile, const QString& LocalFile, TFileError Error);
    void InfoPredictDownReciveStearm(const QString& RemoteFile, const QString& LocalFile, TFileError Error,
                                     QByteArrayView Stream);
    void FHQInvestRateReciveAFile(const QString& RemoteFile, const QString& LocalFile, TFileError Error);
    void FHQInvestRateReciveAFileFail(const QString& RemoteFile, const QString& LocalFile, TFileError Error);
    void FHQInvestRateReciveStearm(const QString& RemoteFile, const QString& LocalFile, TFileError Error,
                                   QByteArrayView Stream);

    // Under the module lock: when the forecast data set is to be reloaded,
    // loads it from Stream (IsStream) or the local "PerformPredict.dat" and
    // rebuilds the forecast list for the board.
    void LoadAndPreparePredictData(TFileError Error, bool IsStream, QByteArrayView Stream);

private:
    struct TDataSets;
    struct TRoles;
    struct TBoardFiles;

    TBoardFiles HkBoard();
    TBoardFiles FutuBoard();
    void ReceiveBoardFile(const TBoardFiles& board, const QString& LocalFile, TFileError Error);
    void ReceiveBoardStream(const TBoardFiles& board, const QString& LocalFile, QByteArrayView Stream);
    // The local file of the finance, statistics or main-trace role.
    QString ProcLocalFile(TSectorFileRoleId id) const;
    template <class Proc>
    void ReceiveProcFile(TSectorFileRoleId id, Proc& proc, TFileError Error);
    template <class Proc>
    void ReceiveProcFail(TSectorFileRoleId id, Proc& proc);
    template <class Proc>
    void ReceiveProcStream(TSectorFileRoleId id, Proc& proc, QByteArrayView Stream);
    QString InvestRateLocalFile() const;
    void FillInvestRate();
    void AttachEvents();

    TCPDataPackage& package_;
    TSectorFilesHost& host_;
    std::unique_ptr<TSectorFilePaths> paths_;
    std::unique_ptr<TDataSets> dataSets_;
    std::vector<TBoardCodeInfoList> FBoardCodeInfoLists;  // under the module lock
    std::unique_ptr<TRoles> roles_;  // last: its events stop first
};

}  // namespace SectorQuotes
