/*
 * Checks the collector of page visits and server traffic, from single records to the bytes of the
 * stream it writes. The fixture supplies a temporary data folder, a filter of allowed page
 * addresses, a parameter store and a clock that moves only through advance(), so durations and
 * time stamps can be compared with exact values. Times are in days, as in Delphi date values. The
 * stream is a fixed head, a count with page records, then a count with server records, and the
 * tests read it by byte offset.
 */
#include "ServiceFakes.h"

#include "ZorPlugInterface/login/UserBehaviorProc.h"

#include "classlib/ChinaClock.h"
#include "classlib/DataFields.h"
#include "classlib/Gbk.h"

#include "palettehub/ParamServices.h"

#include "PackedFields.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <cstring>

#include <gtest/gtest.h>

using namespace ZorPlugInterface;
using servicefakes::Assigned;

namespace {

// Section and name under which the collector looks up the product number.
const QString mainSystem = QStringLiteral("主系统");
const QString productKey = QStringLiteral("产品号");
constexpr double secondsPerDay = 86400.0;
constexpr double timeTolerance = 1e-9;  // days, well below a millisecond

// Converts to days: seconds(30) is 30 / 86400, about 0.000347.
double seconds(double count)
{
    return count / secondsPerDay;
}

// A value of the stream at a byte offset.
template <typename T>
T at(const QByteArray& stream, qsizetype offset)
{
    T value{};
    EXPECT_LE(offset + qsizetype(sizeof(T)), stream.size());
    // Copied instead of cast, because the fields are packed and offsets such as 63 or 67 are not
    // aligned for their types.
    std::memcpy(&value, stream.constData() + offset, sizeof(T));
    return value;
}

// A short string field of the stream: length byte, then the GBK text.
QString shortStringAt(const QByteArray& stream, qsizetype offset)
{
    // The length byte is read as unsigned, since a plain char may be signed and a large length
    // would turn negative.
    return classlib::fromGbk(stream.mid(offset + 1, static_cast<unsigned char>(stream.at(offset))));
}

// Not a pure read: GetData also stamps the stop time of the collector.
QByteArray streamOf(TUserBehaviorProc& behavior)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    behavior.GetData(buffer);
    return buffer.data();
}

class UserBehaviorProcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The function reads the member at each call, so advance() is seen at once by the code
        // under test. It holds this, which is why TearDown must replace it before the fixture is
        // gone.
        classlib::setChinaClock([this] { return clock; });
        // Pages 1001 and 1002 are the ones that may be recorded; tests use 2000 as an address
        // outside the list.
        ASSERT_TRUE(servicefakes::WriteBehaviorFilter(dataFolder(), {1001, 1002}));
        testsupport::writeFile(dataFolder() + QStringLiteral("Config/Upgrade.ini"),
                               "[Upgrade]\nLastDate=2026-05-01 (V5.0.3.1)\n");
        params->SetParamValue(mainSystem, productKey, QStringLiteral("7"), false);
    }
    void TearDown() override { classlib::setChinaClock({}); }

    // Callers append file names directly, so the service has to return the path with its closing
    // slash.
    QString dataFolder() { return SysWorkDataPath->GetSysWorkDataPath(); }
    void advance(int secs) { clock = clock.addSecs(secs); }
    double nowDays() const { return classlib::toDelphiDateTime(clock); }

    // Declared first because paths and params are built from its path; params in turn has to come
    // before assignedParams.
    QTemporaryDir folder;
    Assigned<ISysWorkDataPath> paths{SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder.path())};
    std::shared_ptr<palettehub::TParamServices> params =
        std::make_shared<palettehub::TParamServices>(folder.filePath(QStringLiteral("params.dat")));
    Assigned<IPlugInParamServices> assignedParams{ParamServices, params};
    QDateTime clock{QDate(2026, 5, 6), QTime(9, 30), classlib::chinaZone()};
};

// The second entry restarts the timing. Entries at 0 s and 60 s with a leave at 90 s give 30 s
// spent, not 90 s, while the count is 2 and the first entry time is kept.
TEST_F(UserBehaviorProcTest, EnteringTwiceAndLeavingOnceCountsFromTheSecondEntry)
{
    TUserBehaviorProc behavior;
    const double first = nowDays();
    behavior.PageEnter(1001);
    advance(60);
    const double second = nowDays();
    behavior.PageEnter(1001);
    advance(30);
    behavior.PageLeave(1001);

    ASSERT_EQ(behavior.Details().GetCount(), 1);
    const TUserBehaviorDetail page = behavior.Details().GetItem(0);
    EXPECT_EQ(testsupport::aligned(page.AddressNo), 1001);
    EXPECT_EQ(testsupport::aligned(page.EnterCount), 2);
    EXPECT_NEAR(testsupport::aligned(page.SpentTime), seconds(30), timeTolerance);
    EXPECT_DOUBLE_EQ(testsupport::aligned(page.FirstEnterTime), first);
    EXPECT_DOUBLE_EQ(testsupport::aligned(page.LastEnterTime), second);
}

TEST_F(UserBehaviorProcTest, AddressesOutsideTheFilterAreNotRecorded)
{
    TUserBehaviorProc behavior;
    behavior.PageEnter(2000);
    behavior.PageLeave(2000);
    // Leaving a page that was not entered must not create a record, even for an allowed address.
    behavior.PageLeave(1002);  // listed, never entered
    EXPECT_EQ(behavior.Details().GetCount(), 0);
    EXPECT_EQ(behavior.Details().InFind(2000), -1);
}

TEST_F(UserBehaviorProcTest, WithoutAReadableFilterNoPagesAreRecorded)
{
    const struct {
        const char* name;
        QByteArray contents;  // empty: no file
    } cases[] = {{"missing", {}}, {"damaged", "not a data packet"}};
    // One recorder serves both cases and nothing here empties it in between, so the missing file,
    // which expects no line, has to come before the damaged one, which expects one.
    auto debug = std::make_shared<servicefakes::RecordingDebug>();
    Assigned<IDebugServers> assignedDebug(DebugServers, debug);
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString fileName = dataFolder() + QStringLiteral("UserBehaviorAddrtessList.Dat");
        // SetUp has written a valid list; without the removal the first case would read that.
        QFile::remove(fileName);
        if (!testCase.contents.isEmpty())
            testsupport::writeFile(fileName, testCase.contents);
        TUserBehaviorProc behavior;
        behavior.PageEnter(1001);
        EXPECT_EQ(behavior.Details().GetCount(), 0);
        EXPECT_EQ(debug->lines().size(), testCase.contents.isEmpty() ? 0 : 1) << "a damaged list is reported";
    }
}

// The new record takes over the old one's place and values, nothing is added up: address 5 stays
// at index 0 with 9.0 and 7, not 10.0 and 11.
TEST_F(UserBehaviorProcTest, CheckAndAddReplacesTheRecordOfItsAddress)
{
    TUserBehaviorDetailItems pages;
    pages.CheckAndAdd({5, 1.0, 2.0, 3.0, 4});
    pages.CheckAndAdd({6, 0, 0, 0, 1});
    pages.CheckAndAdd({5, 9.0, 2.0, 8.0, 7});
    ASSERT_EQ(pages.GetCount(), 2);
    EXPECT_EQ(pages.InFind(5), 0);
    EXPECT_EQ(testsupport::aligned(pages.GetItem(0).EnterCount), 7);
    EXPECT_DOUBLE_EQ(testsupport::aligned(pages.GetItem(0).SpentTime), 9.0);
}

TEST_F(UserBehaviorProcTest, NamesAreCutToTwentyCharactersWithoutSplittingOne)
{
    // The limit is twenty bytes of GBK, not twenty characters. In the last case "a" and nine
    // Chinese characters take 1 + 18 = 19 bytes; a tenth would need 21, so it is dropped whole and
    // one byte stays unused.
    const struct {
        QString name;
        QString kept;
    } cases[] = {
        {QStringLiteral("abcdefghijklmnopqrstuvwxy"), QStringLiteral("abcdefghijklmnopqrst")},
        {QStringLiteral("12345678"), QStringLiteral("12345678")},
        // Twenty bytes of GBK hold ten Chinese characters.
        {QStringLiteral("上海证券交易所行情服务器"), QStringLiteral("上海证券交易所行情服")},
        {QStringLiteral("a上海证券交易所行情服务器"), QStringLiteral("a上海证券交易所行情")},
    };
    TUserBehaviorProc behavior;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name.toStdString());
        behavior.SetLoginUserName(testCase.name);
        behavior.SetNATIP(testCase.name);
        EXPECT_EQ(behavior.GetLoginUserName(), testCase.kept);
        const QByteArray stream = streamOf(behavior);
        // The head starts with three string fields of 21 bytes: user name at 0, version at 21,
        // address at 42.
        EXPECT_EQ(shortStringAt(stream, 0), testCase.kept);
        EXPECT_EQ(shortStringAt(stream, 42), testCase.kept);
    }
}

TEST_F(UserBehaviorProcTest, AnEmptyRecordIsTheHeadAndTwoZeroCounts)
{
    TUserBehaviorProc behavior;
    const double loginTime = nowDays();
    behavior.SetLoginUserName(QStringLiteral("trader"));
    behavior.SetNATIP(QStringLiteral("10.1.2.3"));
    // Separates the login time from the stop time; otherwise a mix-up of the two fields would not
    // show.
    advance(3600);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    buffer.write("XY");
    behavior.GetData(buffer);
    const QByteArray stream = buffer.data();
    // The head takes 87 bytes: three strings of 21, a 4-byte number, two 8-byte times and a last
    // 4-byte number. Two empty counts of 4 bytes make 95, after the two bytes already written.
    ASSERT_EQ(stream.size(), 2 + 95) << "appended after what the stream held";
    EXPECT_TRUE(stream.startsWith("XY"));

    QByteArray head = stream.mid(2);
    // Builds the expected 21-byte field: length byte, text, zeros up to the end. It works for
    // texts of at most 20 bytes.
    auto shortString = [](const QByteArray& text) { return char(text.size()) + text + QByteArray(20 - text.size(), '\0'); };
    EXPECT_EQ(head.mid(0, 21), shortString("trader"));
    EXPECT_EQ(head.mid(21, 21), shortString("5.0.3.1"));
    EXPECT_EQ(head.mid(42, 21), shortString("10.1.2.3"));
    EXPECT_EQ(at<std::int32_t>(head, 63), 7);
    EXPECT_DOUBLE_EQ(at<double>(head, 67), nowDays()) << "stop time stamped by the call";
    EXPECT_DOUBLE_EQ(at<double>(head, 75), loginTime);
    EXPECT_EQ(at<std::int32_t>(head, 83), 1);
    EXPECT_EQ(head.mid(87), QByteArray(8, '\0'));
    EXPECT_DOUBLE_EQ(behavior.GetStopTime(), nowDays());
    EXPECT_DOUBLE_EQ(behavior.GetLoginTime(), loginTime);
}

TEST_F(UserBehaviorProcTest, ProductNumberIsFiftyWhenNotANumber)
{
    // The whole text must be a number: "7x" falls back to 50 instead of being read as 7.
    const struct {
        const char* value;
        std::int32_t number;
    } cases[] = {{"7", 7}, {"12345", 12345}, {"abc", 50}, {"", 50}, {"7x", 50}};
    TUserBehaviorProc behavior;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.value);
        // Changed under the same collector, so a product number remembered from an earlier stream
        // would fail the next case.
        params->SetParamValue(mainSystem, productKey, QString::fromUtf8(testCase.value), false);
        EXPECT_EQ(at<std::int32_t>(streamOf(behavior), 63), testCase.number) << "read again for every stream";
    }
    // Without a parameter service the number falls back to 50 as well.
    Assigned<IPlugInParamServices> noParams(ParamServices, nullptr);
    TUserBehaviorMain head{};
    TUserBehaviorProc().GetUserBehaviorMain(head);
    EXPECT_EQ(testsupport::aligned(head.ProductNo), 50);
}

TEST_F(UserBehaviorProcTest, StreamWithOnePageAndOneServer)
{
    TUserBehaviorProc behavior;
    const double entered = nowDays();
    behavior.PageEnter(1002);
    advance(45);
    behavior.PageLeave(1002);
    TUserCommunicationDetailItems& servers = behavior.Communications();
    // The bytes are reported in the same instant as the connection, so no speed exists yet. It
    // comes from the disconnection 20 s later: 4000 / 20 = 200 received and 100 / 20 = 5 sent.
    servers.SetConnected(QStringLiteral("Quote1"), true);
    servers.SetReciveSpeed(QStringLiteral("Quote1"), 4000);
    servers.SetSendSpeed(QStringLiteral("Quote1"), 100);
    advance(20);
    const double disconnected = nowDays();
    servers.SetConnected(QStringLiteral("Quote1"), false);

    const QByteArray stream = streamOf(behavior);
    // Head 87, page count 4, one page of 32, server count 4, one server of 73 bytes.
    ASSERT_EQ(stream.size(), 87 + 4 + 32 + 4 + 73);
    EXPECT_EQ(at<std::int32_t>(stream, 87), 1);
    EXPECT_EQ(at<std::int32_t>(stream, 91), 1002);
    EXPECT_NEAR(at<double>(stream, 95), seconds(45), timeTolerance);
    EXPECT_DOUBLE_EQ(at<double>(stream, 103), entered);
    // First and last entry are equal because the page was entered once.
    EXPECT_DOUBLE_EQ(at<double>(stream, 111), entered);
    EXPECT_EQ(at<std::int32_t>(stream, 119), 1);

    EXPECT_EQ(at<std::int32_t>(stream, 123), 1);
    // Page records start at 91, so one record of 32 bytes puts the server count at 123 and the
    // first server at 127. With more pages this offset would move.
    const qsizetype server = 127;
    EXPECT_EQ(shortStringAt(stream, server), "Quote1");
    EXPECT_NEAR(at<double>(stream, server + 21), seconds(20), timeTolerance);
    EXPECT_EQ(at<std::int32_t>(stream, server + 29), 1);
    EXPECT_FLOAT_EQ(at<float>(stream, server + 33), 200.0f);
    EXPECT_FLOAT_EQ(at<float>(stream, server + 37), 200.0f);
    // The peak was first reached when the speed was worked out at the disconnection, so its time
    // is that moment and not the time of the transfer.
    EXPECT_DOUBLE_EQ(at<double>(stream, server + 41), disconnected);
    EXPECT_EQ(at<std::int32_t>(stream, server + 49), 4000);
    EXPECT_FLOAT_EQ(at<float>(stream, server + 53), 5.0f);
    EXPECT_FLOAT_EQ(at<float>(stream, server + 57), 5.0f);
    EXPECT_DOUBLE_EQ(at<double>(stream, server + 61), disconnected);
    EXPECT_EQ(at<std::int32_t>(stream, server + 69), 100);

    TUserBehaviorData data;
    behavior.GetUserBehaviorData(data);
    EXPECT_EQ(data.Details.size(), 1u);
    EXPECT_EQ(data.Communications.size(), 1u);
    EXPECT_EQ(testsupport::aligned(data.Main.Reserved), 1);
}

// Follows one server through two connections. The speed is the sum of all bytes divided by the
// total connected time, not the rate of the latest transfer.
TEST_F(UserBehaviorProcTest, SpeedsAreBytesOverTheWholeConnectedSeconds)
{
    TUserCommunicationDetailItems servers;
    const QString name = QStringLiteral("Quote1");
    servers.SetConnected(name, true);
    servers.SetReciveSpeed(name, 500);  // not a whole second yet: no speed
    EXPECT_FLOAT_EQ(testsupport::aligned(servers.GetItem(0).ReciveSpeed), 0.0f);

    advance(10);
    const double fastest = nowDays();
    // 500 + 1500 bytes over 10 s give 200, which remains the peak for the rest of the session.
    servers.SetReciveSpeed(name, 1500);
    EXPECT_FLOAT_EQ(testsupport::aligned(servers.GetItem(0).ReciveSpeed), 200.0f);
    EXPECT_NEAR(servers.GetSumTime(name), seconds(10), timeTolerance);

    advance(10);
    // 3000 bytes over 20 s give 150: the current speed falls, the peak stays.
    servers.SetReciveSpeed(name, 1000);
    EXPECT_FLOAT_EQ(testsupport::aligned(servers.GetItem(0).ReciveSpeed), 150.0f);

    advance(20);
    // Disconnecting works the speed out once more, now 3000 bytes over 40 s, which is 75. The peak
    // and its time are still those of the tenth second.
    servers.SetConnected(name, false);
    TUserCommunicationDetail record = servers.GetItem(0);
    EXPECT_FLOAT_EQ(testsupport::aligned(record.ReciveSpeed), 75.0f);
    EXPECT_FLOAT_EQ(testsupport::aligned(record.MaxReciveSpeed), 200.0f);
    EXPECT_DOUBLE_EQ(testsupport::aligned(record.MaxReciveSpeedTime), fastest);
    EXPECT_FLOAT_EQ(testsupport::aligned(record.MaxSendSpeed), 0.0f);
    EXPECT_EQ(testsupport::aligned(record.MaxSendSpeedTime), 0.0);
    EXPECT_NEAR(testsupport::aligned(record.SumTime), seconds(40), timeTolerance);

    advance(60);
    EXPECT_NEAR(servers.GetSumTime(name), seconds(40), timeTolerance) << "no time counts while disconnected";
    servers.SetConnected(name, true);
    advance(10);
    // Divided by 50 s, the 40 s of the first connection plus 10 s of this one, so 1000 bytes give
    // 20 and not 100.
    servers.SetSendSpeed(name, 1000);
    record = servers.GetItem(0);
    EXPECT_EQ(testsupport::aligned(record.ConnectCount), 2);
    EXPECT_NEAR(testsupport::aligned(record.SumTime), seconds(50), timeTolerance) << "the earlier session still counts";
    EXPECT_FLOAT_EQ(testsupport::aligned(record.SendSpeed), 20.0f);
    EXPECT_FLOAT_EQ(testsupport::aligned(record.MaxSendSpeed), 20.0f);
    EXPECT_DOUBLE_EQ(testsupport::aligned(record.MaxSendSpeedTime), nowDays());
}

TEST_F(UserBehaviorProcTest, ServersAreNamedWithoutLetterCase)
{
    TUserCommunicationDetailItems servers;
    // 23 characters, longer than the name field of a record. Both spellings must still lead to one
    // server.
    const QString longName = QStringLiteral("quote-server-shanghai-1");
    servers.IncConnectCount(QStringLiteral("Quote1"));
    servers.IncConnectCount(QStringLiteral("QUOTE1"));
    servers.SetReciveSpeed(QStringLiteral("quote1"), 10);
    servers.IncConnectCount(longName);
    servers.IncConnectCount(longName.toUpper());
    // The calls with an empty name, and SetSumTime for a name not seen before, must leave the list
    // at two servers.
    servers.IncConnectCount(QString());
    servers.SetConnected(QString(), true);
    servers.SetReciveSpeed(QString(), 5);
    servers.SetSendSpeed(QString(), 5);
    servers.SetSumTime(QStringLiteral("unknown"), 1.0);

    ASSERT_EQ(servers.GetCount(), 2);
    EXPECT_EQ(servers.InFind(QStringLiteral("qUoTe1")), 0);
    EXPECT_EQ(testsupport::aligned(servers.GetItem(0).ConnectCount), 2);
    EXPECT_EQ(testsupport::aligned(servers.GetItem(0).ReciveBytes), 10);
    EXPECT_EQ(testsupport::aligned(servers.GetItem(1).ConnectCount), 2);
    TUserCommunicationDetailArray records;
    servers.SetData(records);
    ASSERT_EQ(records.size(), 2u);
    // Byte 0 of the name is its length, the text follows. The spelling of the first call is kept,
    // cut to 20 characters.
    EXPECT_EQ(classlib::fromGbk(QByteArrayView(records[1].ServerName + 1, records[1].ServerName[0])), longName.left(20));
}

// A caller cannot take the result for a duration without knowing that the server exists: for an
// unknown name GetSumTime returns the present date value. Once the server is listed but not
// connected, the stored sum comes back unchanged.
TEST_F(UserBehaviorProcTest, SumTimeOfAnUnknownServerIsTheCurrentTime)
{
    TUserCommunicationDetailItems servers;
    EXPECT_DOUBLE_EQ(servers.GetSumTime(QStringLiteral("Quote9")), nowDays());
    servers.IncConnectCount(QStringLiteral("Quote9"));
    servers.SetSumTime(QStringLiteral("Quote9"), seconds(90));
    EXPECT_DOUBLE_EQ(servers.GetSumTime(QStringLiteral("Quote9")), seconds(90));
}

TEST_F(UserBehaviorProcTest, InitAssignsTheCollectorForTheLoginService)
{
    // Empties the global collector first, so the one examined below can only come from
    // InitUserBehaviorProc.
    Assigned<TUserBehaviorProc> released(UserBehaviorProc, nullptr);
    InitUserBehaviorProc();
    const auto behavior = UserBehaviorProc.get();
    ASSERT_NE(behavior, nullptr);
    EXPECT_EQ(behavior->GetLoginType(), TLoginType::LTRegister);
    // The initial login date lies 30 days after the start of the current day in China, since one
    // day counts as 1.0.
    EXPECT_DOUBLE_EQ(behavior->GetLoginDate(), classlib::toDelphiDateTime(clock.date().startOfDay(classlib::chinaZone())) + 30);
    EXPECT_EQ(behavior->GetLoginUserName(), QString()) << "nobody logged in";

    behavior->SetLoginType(TLoginType::LTPreview);
    behavior->SetLoginDate(46000.0);
    behavior->SetLoginCompUserName(QStringLiteral("13800000000"));
    // This call has no effect: the login time stays 0 until a user name is set, whereas the other
    // setters store their value.
    behavior->SetLoginTime(1.0);
    EXPECT_EQ(behavior->GetLoginType(), TLoginType::LTPreview);
    EXPECT_DOUBLE_EQ(behavior->GetLoginDate(), 46000.0);
    EXPECT_EQ(behavior->GetLoginCompUserName(), "13800000000");
    EXPECT_EQ(behavior->GetLoginTime(), 0.0) << "only a login sets it";
}

}  // namespace
