// The quote tables' files fetched from a server through the framework's
// download roles, as the terminal fetches them.
#include "SectorQuotes/files/SectorDataFiles.h"

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/files/SectorFilePaths.h"
#include "SectorQuotes/files/SectorFileRole.h"
#include "SectorQuotes/processors/GridDataItemsProc.h"

#include "files/FileFixtures.h"
#include "processors/GridDataPackets.h"
#include "ServiceFakes.h"

#include "QplFixture.h"

#include <map>
#include <set>

namespace {

using namespace filetest;
using namespace qpltest;
using namespace ZorCommandKey;

class SectorDataFilesServerTest : public QplFixture {
protected:
    void SetUp() override
    {
        QplFixture::SetUp();
        server_.setHandler([this](FakeServer& server, const Received& request) { Serve(server, request); });
    }

    // Answers a file request with the file served under its path (sent
    // uncompressed); a path nobody serves has no file; a held path gets no
    // answer while the test runs.
    void Serve(FakeServer& server, const Received& request)
    {
        const qpl::Frame& frame = request.frame;
        if (frame.service != u"FILE")
            return;
        qpl::TDFieldSet answer;
        const QString path = frame.fields.GetUtf8(u"Path"_qs);
        if (held.contains(path))
            return;
        const auto found = served.find(path);
        if (found == served.end()) {
            answer.AddUInt32(u"ErrCode"_qs, GFE_NoFile);
        } else {
            answer.AddUInt32(u"ErrCode"_qs, GFE_NoError);
            answer.AddUInt32(u"Compressed"_qs, 0);
            answer.AddBytes(u"Data"_qs, found->second);
        }
        server.reply(request, answer);
    }

    std::set<QString> RequestedPaths() const
    {
        std::set<QString> paths;
        for (const Received& received : server_.received()) {
            if (received.frame.service == u"FILE")
                paths.insert(received.frame.fields.GetUtf8(u"Path"_qs));
        }
        return paths;
    }

    bool Called(const QString& routine)
    {
        for (const auto& call : host.Calls()) {
            if (call.routine == routine)
                return true;
        }
        return false;
    }

    std::map<QString, QByteArray> served;
    std::set<QString> held;
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> debugServers{ZorPlugInterface::DebugServers, debug};
    TCPDataPackage package{20};
    RecordingHost host;
};

TEST_F(SectorDataFilesServerTest, TheRequestsFetchTheirFilesIntoTheTables)
{
    const QByteArray hongKong = KindPacket(TDataFileKind::HkStock, {u"00005"_qs});
    const QByteArray fore = KindPacket(TDataFileKind::Fore, {u"USDCNY"_qs});
    served[u"KTLV\\GG\\FLBJ\\GGZS.Dat"_qs] = hongKong;
    served[u"KTLV\\WH\\FLBJ\\FLBJ.Dat"_qs] = fore;
    served[u"KTLV\\MyStock\\ZorInvestRate.dat"_qs] = KindPacket(TDataFileKind::InvestRate, {u"600000"_qs}, 5);
    host.groups[u"OptionalStock"_qs] = {u"600000;10;"_qs};

    TSectorDataFiles files(package, host, folder("work"));
    files.RequestHQHkStockData(1302);
    files.RequestHQForeData();
    files.RequestHQFutuData(1401);
    files.GetBoardCodeInfo(u"OptionalStock"_qs);
    ASSERT_TRUE(waitUntil([&] {
        return Called(u"RefreshHQHkStockDataToItems"_qs) && Called(u"RefreshHQForeDataToItems"_qs) &&
               files.BoardCodeInfoLists().front().ZorInvestRate == 5 && RequestedPaths().size() == 4;
    }));

    EXPECT_EQ(RequestedPaths(), (std::set<QString>{u"KTLV\\GG\\FLBJ\\GGZS.Dat"_qs, u"KTLV\\WH\\FLBJ\\FLBJ.Dat"_qs,
                                                   u"KTLV\\QH\\FLBJ\\SC.Dat"_qs,
                                                   u"KTLV\\MyStock\\ZorInvestRate.dat"_qs}));
    EXPECT_EQ(KeysOf(*files.HQHkStockCDS(1302), TDataFileKind::HkStock), QStringList{u"00005"_qs});
    EXPECT_EQ(KeysOf(files.HQForeCDS(), TDataFileKind::Fore), QStringList{u"USDCNY"_qs});
    EXPECT_EQ(ReadFile(files.Paths().LocalFile(u"GGZS.Dat"_qs)), hongKong);
    EXPECT_EQ(ReadFile(files.Paths().LocalFile(u"WHFLBJ.Dat"_qs)), fore);
    EXPECT_EQ(files.HQFutuCDS(1401)->fieldCount(), 0);
}

// A finance copy loaded from the local folder does not stop the first
// finance page from fetching the file; once it has arrived it is marked.
TEST_F(SectorDataFilesServerTest, TheFinanceFileIsFetchedAlsoOverALoadedLocalCopy)
{
    served[u"FLBJ\\Account\\AccountData.Dat"_qs] = gridpackets::FinancePacket(4);
    TSectorDataFiles files(package, host, folder("work"));
    {
        std::lock_guard guard(package);
        ASSERT_TRUE(package.AccountGridData2ItemsProc().LoadFromStream(gridpackets::FinancePacket(2)));
        package.AccountGridData2ItemsProc().SetCodeList(gridpackets::FinanceCodeNums(4));
        package.SetDataType(cdtFina);
    }
    files.RequestFinaStockData();
    EXPECT_TRUE(waitUntil([&] {
        std::lock_guard guard(package);
        return package.AccountGridData2ItemsProc().Count() == 4;
    }));
    EXPECT_EQ(files.Role(TSectorFileRoleId::InfoFinaStockDown).Tag(), TSectorFileRole::FileArrived);
}

// The rating requests get no answer here: the tests raise the rating events
// themselves.
class SectorDataFilesRatingTest : public SectorDataFilesServerTest {
protected:
    void SetUp() override
    {
        SectorDataFilesServerTest::SetUp();
        held.insert(u"KTLV\\MyStock\\ZorInvestRate.dat"_qs);
    }
};

// Each entry whose six-digit code the rating file holds takes its rating;
// a later file without the code leaves the entry's rating as it was.
TEST_F(SectorDataFilesRatingTest, TheRatingFillsTheEntriesItHolds)
{
    host.groups[u"OptionalStock"_qs] = {u"600000;1;"_qs, u"1000001;2;"_qs};
    TSectorDataFiles files(package, host, folder("work"));
    files.GetBoardCodeInfo(u"OptionalStock"_qs);

    files.FHQInvestRateReciveStearm({}, {}, GFE_NoError, KindPacket(TDataFileKind::InvestRate, {u"600000"_qs, u"000001"_qs}, 4));
    auto infos = files.BoardCodeInfoLists();
    EXPECT_EQ(infos[0].ZorInvestRate, 4);
    EXPECT_EQ(infos[1].ZorInvestRate, 4);

    const QString local = files.Paths().LocalFile(u"ZorInvestRate.dat"_qs);
    WriteFile(local, KindPacket(TDataFileKind::InvestRate, {u"600000"_qs}, 2));
    files.FHQInvestRateReciveAFile({}, local, GFE_NoError);
    infos = files.BoardCodeInfoLists();
    EXPECT_EQ(infos[0].ZorInvestRate, 2);
    EXPECT_EQ(infos[1].ZorInvestRate, 4);
    EXPECT_EQ(host.notices.size(), 2u);

    // The same file again when it is the newest: kept, filled again, announced.
    files.FHQInvestRateReciveAFile({}, local, GFE_LocalNewest);
    EXPECT_EQ(files.BoardCodeInfoLists()[0].ZorInvestRate, 2);
    EXPECT_EQ(host.notices.size(), 3u);
}

// A rating that does not read as an integer is reported when it arrives and
// never replaces the rating data set; every entry keeps the rating it had.
TEST_F(SectorDataFilesRatingTest, ARatingThatDoesNotReadKeepsTheEntries)
{
    host.groups[u"OptionalStock"_qs] = {u"1000001;2;"_qs, u"600000;1;"_qs};
    TSectorDataFiles files(package, host, folder("work"));
    files.GetBoardCodeInfo(u"OptionalStock"_qs);
    files.FHQInvestRateReciveStearm({}, {}, GFE_NoError, KindPacket(TDataFileKind::InvestRate, {u"600000"_qs, u"000001"_qs}, 4));

    classlib::ClientDataSet rates;
    rates.setFieldDefs({{u"CODENUM"_qs, FieldType::String, 6}, {u"ZorInvestRate"_qs, FieldType::Float}});
    rates.appendRecord({u"000001"_qs, 3.0});
    rates.appendRecord({u"600000"_qs, 1e12});
    files.FHQInvestRateReciveStearm({}, {}, GFE_NoError, rates.saveToPacket());

    const auto infos = files.BoardCodeInfoLists();
    EXPECT_EQ(infos[0].ZorInvestRate, 4);
    EXPECT_EQ(infos[1].ZorInvestRate, 4);
    EXPECT_EQ(KeysOf(package.InvestRate(), TDataFileKind::InvestRate), (QStringList{u"000001"_qs, u"600000"_qs}));
    ASSERT_EQ(debug->lines().size(), 1);
    EXPECT_TRUE(debug->lines()[0].startsWith(u"SectorQuotes.bpl->SectorQuotesDMForm->LoadDataFromStream 发生错误!"_qs))
        << debug->lines()[0].toStdString();
}

}  // namespace
