// The quote tables' download roles and their receive events, with a
// recording data module in place of the real one.
#include "SectorQuotes/files/SectorDataFiles.h"

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/files/SectorFilePaths.h"
#include "SectorQuotes/files/SectorFileRole.h"
#include "SectorQuotes/processors/GridDataItemsProc.h"

#include "files/FileFixtures.h"
#include "processors/GridDataPackets.h"
#include "ServiceFakes.h"

namespace {

using namespace filetest;
using namespace ZorCommandKey;
using ZorControl::TThreadClientDataSet;

const QStringList None;

// The tests call the receive events directly, with a local path, an outcome code and, for streams,
// the bytes. What an event did is then read from the host's calls and notices, the role's tag, the
// data sets and the local files.
class SectorDataFilesTest : public ::testing::Test {
protected:
    QString LocalFile(const QString& name) const { return files.Paths().LocalFile(name); }

    // Leaves out keys and code lists, for tests that compare only which routines ran and in what
    // order.
    QStringList Routines()
    {
        QStringList routines;
        for (const auto& call : host.Calls())
            routines.append(call.routine);
        return routines;
    }

    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> debugServers{ZorPlugInterface::DebugServers, debug};
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes{
        ZorPlugInterface::CodeNumServices, std::make_shared<gridpackets::NamingCodeNumServices>()};
    QTemporaryDir root;
    TCPDataPackage package{20};
    RecordingHost host;
    // Declared last because it is built from package, host and root; in reverse order of
    // declaration it is also destroyed before them.
    TSectorDataFiles files{package, host, root.path()};
};

TEST_F(SectorDataFilesTest, EachRoleHasItsSettings)
{
    struct TCase {
        TSectorFileRoleId id;
        const char* name;
        bool stream;
        qpl::TLocalDirType dir;
    };
    // Two settings differ between the roles: only InfoHQForeDown receives a file instead of a
    // stream, and the first six use ldCustomDir where the last three use ldCurDir. The values
    // written out in the loop hold for all nine.
    const TCase cases[] = {
        {TSectorFileRoleId::InfoHQQQIndexDown, "CP_InfoHQQQIndexDown", true, qpl::ldCustomDir},
        {TSectorFileRoleId::InfoHQHKStockDown, "CP_InfoHQHKStockDown", true, qpl::ldCustomDir},
        {TSectorFileRoleId::InfoHQFutuDown, "CP_InfoHQFutuDown", true, qpl::ldCustomDir},
        {TSectorFileRoleId::InfoHQForeDown, "CP_InfoHQForeDown", false, qpl::ldCustomDir},
        {TSectorFileRoleId::InfoFinaStockDown, "CP_InfoFinaStockDown", true, qpl::ldCustomDir},
        {TSectorFileRoleId::InfoStatStockDown, "CP_InfoStatStockDown", true, qpl::ldCustomDir},
        {TSectorFileRoleId::InfoMHTDown, "InfoMHTDown", true, qpl::ldCurDir},
        {TSectorFileRoleId::InfoPredictDown, "InfoPredictDown", true, qpl::ldCurDir},
        {TSectorFileRoleId::FHQInvestRate, "FHQZorInves", true, qpl::ldCurDir},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSectorFileRole& role = files.Role(c.id);
        EXPECT_EQ(role.GetComponentName(), QString::fromLatin1(c.name));
        EXPECT_EQ(role.GetIsStream(), c.stream);
        EXPECT_EQ(role.GetLocalDirType(), c.dir);
        EXPECT_FALSE(role.GetDownFailTips());
        EXPECT_FALSE(role.GetDownWaitTips());
        EXPECT_EQ(role.GetDownWaitStartTime(), 500);
        EXPECT_EQ(role.GetDownWaitTimeOut(), 20000);
        EXPECT_TRUE(role.GetIsCompress());
        EXPECT_EQ(role.GetDefaultPath(), u"\\"_qs);
        // 0 is the state before anything has arrived; the receive events change it to FileArrived.
        EXPECT_EQ(role.Tag(), 0);
    }
}

// A freshly received global-index file replaces rows already loaded; a local
// file that is the newest, or a failed download, is read only while nothing
// is loaded. The list is refreshed from the data set in every case.
TEST_F(SectorDataFilesTest, GlobalIndicesReloadEveryFreshFile)
{
    const QString local = LocalFile(u"QQZS.Dat"_qs);
    WriteFile(local, KindPacket(TDataFileKind::QQIndex, {u"1"_qs}));
    // Nothing is loaded yet, so even a failed download reads the local file and brings in key 1.
    files.InfoHQQQIndexDownReciveFileFail({}, local, GFE_NoConnect);
    // From here the file holds key 2 while the data set holds key 1, so the keys of each call show
    // whether its event read the file again.
    WriteFile(local, KindPacket(TDataFileKind::QQIndex, {u"2"_qs}));
    files.InfoHQQQIndexDownReciveAFile({}, local, GFE_LocalNewest);
    files.InfoHQQQIndexDownReciveFileFail({}, local, GFE_Other);
    // Only GFE_NoError replaces loaded rows. The two events before it find key 1 in place and pass
    // it on; this one brings in key 2.
    files.InfoHQQQIndexDownReciveAFile({}, local, GFE_NoError);

    const auto calls = host.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].keys, QStringList{u"1"_qs});
    EXPECT_EQ(calls[1].keys, QStringList{u"1"_qs});
    EXPECT_EQ(calls[2].keys, QStringList{u"1"_qs});
    EXPECT_EQ(calls[3].keys, QStringList{u"2"_qs});
    EXPECT_EQ(calls[3].routine, u"FillHQQQIndexItems"_qs);
}

// The empty stream outweighs GFE_NoError: no data is loaded, no tag is set, and the host gets
// neither a call nor a notice.
TEST_F(SectorDataFilesTest, AStreamEventWithoutAStreamChangesNothing)
{
    files.InfoHQQQIndexDownReciveStearm({}, LocalFile(u"QQZS.Dat"_qs), GFE_NoError, {});
    files.InfoHQHKStockDownReciveStearm({}, LocalFile(u"SYGG.Dat"_qs), GFE_NoError, {});
    files.InfoHQFutuDownReciveStearm({}, LocalFile(u"SC.Dat"_qs), GFE_NoError, {});
    files.InfoFinaStockDownReciveStearm({}, LocalFile(u"AccountData.Dat"_qs), GFE_NoError, {});
    files.InfoStatStockDownReciveStearm({}, LocalFile(u"StatisticsData.Dat"_qs), GFE_NoError, {});
    files.FHQInvestRateReciveStearm({}, {}, GFE_NoError, {});

    EXPECT_TRUE(host.Calls().empty());
    EXPECT_TRUE(host.notices.empty());
    EXPECT_EQ(files.Role(TSectorFileRoleId::InfoFinaStockDown).Tag(), 0);
    EXPECT_EQ(files.Role(TSectorFileRoleId::InfoStatStockDown).Tag(), 0);
    // A field count of 0 means that no packet was ever loaded; a loaded packet without records
    // would still have fields.
    EXPECT_EQ(files.HQQQIndexCDS().fieldCount(), 0);
    EXPECT_EQ(files.HQHkStockCDS(1301)->fieldCount(), 0);
    EXPECT_EQ(files.HQFutuCDS(1401)->fieldCount(), 0);
    EXPECT_FALSE(package.AccountGridData2ItemsProc().Loaded());
    EXPECT_EQ(package.InvestRate().fieldCount(), 0);
}

// The stream is the board's file: it loads into the board's data set and
// becomes its local copy, which the failure events read.
TEST_F(SectorDataFilesTest, AHongKongStreamLoadsTheBoardAndBecomesItsLocalCopy)
{
    const QByteArray stream = KindPacket(TDataFileKind::HkStock, {u"00001"_qs, u"00700"_qs});
    files.InfoHQHKStockDownReciveStearm({}, LocalFile(u"GGZB.Dat"_qs), GFE_NoError, stream);

    // GGZB.Dat is the file of board 1303, so only that data set fills; 1301 has to stay without
    // fields.
    EXPECT_EQ(KeysOf(*files.HQHkStockCDS(1303), TDataFileKind::HkStock), (QStringList{u"00001"_qs, u"00700"_qs}));
    EXPECT_EQ(files.HQHkStockCDS(1301)->fieldCount(), 0);
    // The local copy equals the received bytes exactly.
    EXPECT_EQ(ReadFile(LocalFile(u"GGZB.Dat"_qs)), stream);
    ASSERT_EQ(host.Calls().size(), 1u);
    // The name without (true) shows that the refresh was asked for with onlyRTime false.
    EXPECT_EQ(host.Calls()[0].routine, u"RefreshHQHkStockDataToItems"_qs);
}

// The board is the one whose file the role names, whatever the letter case;
// a name of no board, or a file outside the local folder, is ignored.
TEST_F(SectorDataFilesTest, ABoardFileSelectsItsBoardByName)
{
    struct TCase {
        QString localFile;
        int cid;       // 0: no board
        QString file;  // the board's file as written
    };
    const QString folder = files.Paths().LocalFolder();
    // The rows with 0 fail in different ways: QQZS.Dat lies in the right folder but belongs to no
    // board, root/SC.Dat lies outside the local folder, ../SYGG.Dat steps out of it, and the bare
    // SC.Dat names no folder at all.
    const TCase cases[] = {
        {folder + u"sygg.dat"_qs, 1301, u"SYGG.Dat"_qs}, {folder + u"HCG.Dat"_qs, 1306, u"HCG.Dat"_qs},
        {folder + u"DC.Dat"_qs, 1403, u"DC.Dat"_qs},     {folder + u"gc.DAT"_qs, 1405, u"GC.Dat"_qs},
        {folder + u"QQZS.Dat"_qs, 0, u"QQZS.Dat"_qs},    {root.path() + u"/SC.Dat"_qs, 0, u"SC.Dat"_qs},
        {folder + u"../SYGG.Dat"_qs, 0, u"SYGG.Dat"_qs}, {u"SC.Dat"_qs, 0, u"SC.Dat"_qs},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.localFile.toStdString());
        // A new folder and new data sets for each row, so the check of all boards below sees only
        // what this row loaded.
        QTemporaryDir work;
        TSectorDataFiles board(package, host, work.path());
        const bool hongKong = c.cid > 0 && c.cid < 1400;
        // The file is written under its proper name in the local folder for the 0 rows too, so
        // that an empty result comes from the refused path and not from a missing file. For
        // sygg.dat the file on disk is SYGG.Dat; where file names are case-sensitive, the load has
        // to use the board's own spelling.
        WriteFile(board.Paths().LocalFile(c.file),
                  KindPacket(hongKong ? TDataFileKind::HkStock : TDataFileKind::Futu, {u"K"_qs}));
        // Moves the path from the fixture's local folder to this row's. The two SC.Dat paths do
        // not contain that folder and stay unchanged.
        const QString localFile = QString(c.localFile).replace(files.Paths().LocalFolder(), board.Paths().LocalFolder());
        if (hongKong)
            board.InfoHQHKStockDownReciveAFile({}, localFile, GFE_NoError);
        else
            board.InfoHQFutuDownReciveAFile({}, localFile, GFE_NoError);
        // Each id is checked, not just the expected one: HCG.Dat must fill 1306 and leave the
        // other nine without fields, and a row with 0 must leave all ten so. 1305 is left out
        // because it has no data set to dereference.
        for (int cid : {1301, 1302, 1303, 1304, 1306, 1401, 1402, 1403, 1404, 1405}) {
            TThreadClientDataSet* data = cid < 1400 ? board.HQHkStockCDS(cid) : board.HQFutuCDS(cid);
            EXPECT_EQ(data->fieldCount() > 0, cid == c.cid) << cid;
        }
    }
    // An id without a board gives a null pointer, both in a gap of the range (1305) and just past
    // its end (1406), so callers have to check the result.
    EXPECT_EQ(files.HQHkStockCDS(1305), nullptr);
    EXPECT_EQ(files.HQFutuCDS(1406), nullptr);
}

TEST_F(SectorDataFilesTest, AMalformedBoardStreamIsReportedAndKeepsTheRows)
{
    const QString local = LocalFile(u"SC.Dat"_qs);
    const QByteArray good = KindPacket(TDataFileKind::Futu, {u"IF"_qs});
    files.InfoHQFutuDownReciveStearm({}, local, GFE_NoError, good);
    // This packet is readable but of the Hong Kong kind, so it is refused for what it contains and
    // not for broken bytes.
    files.InfoHQFutuDownReciveStearm({}, local, GFE_NoError, KindPacket(TDataFileKind::HkStock, {u"00700"_qs}));

    EXPECT_EQ(KeysOf(*files.HQFutuCDS(1401), TDataFileKind::Futu), QStringList{u"IF"_qs});
    // The refused stream does not overwrite the local copy either, so a later failure event still
    // finds the good rows there.
    EXPECT_EQ(ReadFile(local), good);
    // The one call comes from the good stream; a refused one does not refresh the items.
    EXPECT_EQ(host.Calls().size(), 1u);
    ASSERT_EQ(debug->lines().size(), 1);
    EXPECT_TRUE(debug->lines()[0].startsWith(u"SectorQuotes.bpl->SectorQuotesDMForm->"_qs));
}

TEST_F(SectorDataFilesTest, ForeignExchangeReadsItsLocalFileOnEveryEvent)
{
    const QString local = LocalFile(u"WHFLBJ.Dat"_qs);
    WriteFile(local, KindPacket(TDataFileKind::Fore, {u"USDCNY"_qs}));
    files.InfoHQForeDownReciveAFile({}, local, GFE_NoError);
    WriteFile(local, KindPacket(TDataFileKind::Fore, {u"EURCNY"_qs}));
    // Here a failure reads the file although USDCNY is already loaded, and EURCNY replaces it. The
    // global indices keep their loaded rows in the same situation.
    files.InfoHQForeDownReciveFileFail({}, local, GFE_NoConnect);

    const auto calls = host.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].keys, QStringList{u"USDCNY"_qs});
    EXPECT_EQ(calls[1].keys, QStringList{u"EURCNY"_qs});
    EXPECT_EQ(calls[1].routine, u"RefreshHQForeDataToItems"_qs);
}

// The finance role marks its arrival, loads and announces; a failure clears
// the mark (so that the next page asks again) and reads the local copy.
TEST_F(SectorDataFilesTest, FinanceMarksArrivalLoadsAndAnnounces)
{
    TSectorFileRole& role = files.Role(TSectorFileRoleId::InfoFinaStockDown);
    const QString local = LocalFile(u"AccountData.Dat"_qs);
    files.InfoFinaStockDownReciveStearm({}, local, GFE_NoError, gridpackets::FinancePacket(3));
    EXPECT_EQ(role.Tag(), TSectorFileRole::FileArrived);
    EXPECT_TRUE(package.AccountGridData2ItemsProc().Loaded());
    EXPECT_EQ(ReadFile(local), gridpackets::FinancePacket(3));
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0], std::make_pair(CKTypeOk, 0));

    files.InfoFinaStockDownReciveFileFail({}, local, GFE_NoConnect);
    EXPECT_EQ(role.Tag(), 0);

    // GFE_LocalNewest counts as an arrival as well: it sets the mark that the failure has just
    // cleared.
    files.InfoFinaStockDownReciveAFile({}, local, GFE_LocalNewest);
    EXPECT_EQ(role.Tag(), TSectorFileRole::FileArrived);
    EXPECT_EQ(host.notices.size(), 2u);
}

TEST_F(SectorDataFilesTest, StatisticsAndMainTraceFailuresReadTheLocalCopy)
{
    TSectorFileRole& stat = files.Role(TSectorFileRoleId::InfoStatStockDown);
    // The tag starts at 0, so it is set by hand first; otherwise the check for 0 after the failure
    // would prove nothing.
    stat.SetTag(TSectorFileRole::FileArrived);
    files.InfoStatStockDownReciveFileFail({}, {}, GFE_NoFile);
    EXPECT_EQ(stat.Tag(), 0);
    EXPECT_FALSE(package.StatGridData2ItemsProc().Loaded());  // no local copy yet

    gridpackets::Record trace{{u"StockCode"_qs, u"600000"_qs}, {u"Market"_qs, 83}};
    WriteFile(files.Paths().MainTraceFile(), gridpackets::Packet(gridpackets::MainTraceFields(), {trace}));
    // The event is given no path, yet the data loads, so the handler finds the file through
    // Paths() itself. That is why the test has to write to MainTraceFile() beforehand.
    files.InfoMHTDownReciveAFile({}, {}, GFE_LocalNewest);
    EXPECT_TRUE(package.MHTGridData2ItemsProc().Loaded());
    EXPECT_EQ(files.Role(TSectorFileRoleId::InfoMHTDown).Tag(), TSectorFileRole::FileArrived);
}

// A forecast arrives, is loaded and listed for the board's codes; then the
// board's extract is prepared. A failure only prepares the extract.
TEST_F(SectorDataFilesTest, TheForecastLoadsListsAndPreparesTheBoard)
{
    package.SetBoardID(1000);
    {
        // The code list has to be in place before the stream event, which hands it on to
        // FillPredictStockItems. It is changed under the package's lock.
        std::lock_guard guard(package);
        package.Rows().FBoardCodeList = {600000, 1000001};
    }
    const QByteArray forecast = KindPacket(TDataFileKind::Predict, {u"600000"_qs});
    files.InfoPredictDownReciveStearm({}, {}, GFE_NoError, forecast);
    // A failure leaves the forecast's mark alone: the tag is checked after this call and is still
    // FileArrived, whereas a finance or statistics failure resets it to 0.
    files.InfoPredictDownReciveAFileFail({}, {}, GFE_NoConnect);

    EXPECT_EQ(Routines(), (QStringList{u"FillPredictStockItems"_qs, u"PreparePredictCustomDataForShow"_qs,
                                      u"PreparePredictCustomDataForShow"_qs}));
    const auto calls = host.Calls();
    EXPECT_EQ(calls[0].keys, QStringList{u"600000"_qs});
    // The whole board list is passed on, including 1000001, for which the forecast has no record.
    EXPECT_EQ(calls[0].codeList, (std::vector<int>{600000, 1000001}));
    EXPECT_EQ(calls[1].keys, QStringList{u"1000"_qs});
    EXPECT_EQ(files.Role(TSectorFileRoleId::InfoPredictDown).Tag(), TSectorFileRole::FileArrived);
    // The stream event got no path, so the name PerformPredict.dat comes from the handler.
    EXPECT_EQ(ReadFile(LocalFile(u"PerformPredict.dat"_qs)), forecast);
}

TEST_F(SectorDataFilesTest, AForecastFileEventReadsTheLocalCopyOnlyWhenNeeded)
{
    WriteFile(LocalFile(u"PerformPredict.dat"_qs), KindPacket(TDataFileKind::Predict, {u"000001"_qs}));
    files.InfoPredictDownReciveAFile({}, {}, GFE_LocalNewest);
    WriteFile(LocalFile(u"PerformPredict.dat"_qs), KindPacket(TDataFileKind::Predict, {u"000002"_qs}));
    // A row is loaded and the local copy is only the newest, so the rewritten file is not read and
    // the forecast is not listed again; just the extract is prepared.
    files.InfoPredictDownReciveAFile({}, {}, GFE_LocalNewest);
    files.InfoPredictDownReciveAFile({}, {}, GFE_NoError);

    // Three events give two, one and two calls: load with extract, extract alone, then load with
    // extract again.
    EXPECT_EQ(Routines(), (QStringList{u"FillPredictStockItems"_qs, u"PreparePredictCustomDataForShow"_qs,
                                      u"PreparePredictCustomDataForShow"_qs, u"FillPredictStockItems"_qs,
                                      u"PreparePredictCustomDataForShow"_qs}));
    // Index 3 is the fill of the third event. Its key 000002 shows that GFE_NoError read the file
    // again over the loaded 000001.
    EXPECT_EQ(host.Calls()[3].keys, QStringList{u"000002"_qs});
}

TEST_F(SectorDataFilesTest, UserGroupLinesBecomeBoardCodeEntries)
{
    // The parts are code, price and notes, split at semicolons. A price of abc becomes 0, a line
    // with only a code still makes an entry, and x is no code, so its line is dropped: five lines
    // give four entries. Text after a further semicolon is cut off, so a;b leaves the note a.
    host.groups[u"OptionalStock"_qs] = {u"600000;12.5;长期持有"_qs, u"1000001;abc;"_qs, u"600036"_qs,
                                        u"x;1;2"_qs, u"1000002;8;a;b"_qs};
    files.GetBoardCodeInfo(u"OptionalStock"_qs);

    const std::vector<TBoardCodeInfoList> infos = files.BoardCodeInfoLists();
    ASSERT_EQ(infos.size(), 4u);
    EXPECT_EQ(infos[0].codeNum, 600000);
    EXPECT_DOUBLE_EQ(infos[0].InPrice, 12.5);
    EXPECT_EQ(infos[0].Notes, u"长期持有"_qs);
    // The group line carries no rating, and none has been loaded, so it stays 0.
    EXPECT_EQ(infos[0].ZorInvestRate, 0);
    EXPECT_EQ(infos[1].codeNum, 1000001);
    EXPECT_DOUBLE_EQ(infos[1].InPrice, 0);
    EXPECT_EQ(infos[2].codeNum, 600036);
    EXPECT_TRUE(infos[2].Notes.isEmpty());
    EXPECT_EQ(infos[3].Notes, u"a"_qs);

    // An unknown group has no lines. The call replaces the list instead of adding to it, so the
    // four earlier entries are gone.
    files.GetBoardCodeInfo(u"Nothing"_qs);
    EXPECT_TRUE(files.BoardCodeInfoLists().empty());
}

TEST_F(SectorDataFilesTest, ARatingFailureReadsTheLocalCopy)
{
    const QString local = files.Paths().LocalFile(u"ZorInvestRate.dat"_qs);
    // Without a local copy the failure has nothing to read and the data set stays without fields;
    // the same event loads it once the file exists.
    files.FHQInvestRateReciveAFileFail({}, local, GFE_NoConnect);
    EXPECT_EQ(package.InvestRate().fieldCount(), 0);
    WriteFile(local, KindPacket(TDataFileKind::InvestRate, {u"600000"_qs}, 3));
    files.FHQInvestRateReciveAFileFail({}, local, GFE_NoConnect);
    EXPECT_EQ(KeysOf(package.InvestRate(), TDataFileKind::InvestRate), QStringList{u"600000"_qs});
    // Reading the local copy after a failure is not announced to the host, even when it brings in
    // a rating.
    EXPECT_TRUE(host.notices.empty());
}

}  // namespace
