// The history replies as the roles hand them over: which security and which
// store each reaches, and what a failed or unreadable reply leaves.
#include "QuoteStore/historyfeed/detail/HistoryFeed.h"

#include "HistoryFeedTestSupport.h"

#include "QuoteStore/quotes/BaseData.h"

#include "ModuleTestSupport.h"
#include "TestCodes.h"

#include "ZorCompresse100/CompressedStreams.h"
#include "classlib/ClientDataSet.h"
#include "qpl/FieldSet.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace QuoteStore;
using ZorCommandKey::TChangeKey;

using quotestoretest::Shenzhen;
using quotestoretest::Shanghai;
using quotestoretest::ShanghaiIndex;
using quotestoretest::AH;
constexpr int FeedToday = 20240614;
constexpr int Yesterday = 20240613;
// Ends on FeedToday and leaves out the weekends and Monday 10 June, so the trading day before 11
// June is 7 June.
const QStringList FeedTradingDays{"2024-05-30", "2024-05-31", "2024-06-03", "2024-06-04", "2024-06-05",
                                  "2024-06-06", "2024-06-07", "2024-06-11", "2024-06-12", "2024-06-13", "2024-06-14"};

using quotestoretest::Bar;

// Price and average share one value, so a test can find it in a slot without caring which of the
// two was read.
qpl::TDFieldSet Minute(double price)
{
    qpl::TDFieldSet entry;
    entry.AddDecimal(QStringLiteral("Price"), price);
    entry.AddDecimal(QStringLiteral("AvgPrice"), price);
    entry.AddDecimal(QStringLiteral("Volume"), 100);
    return entry;
}

// Makes ten equal minutes, which fill slots 0 to 9 and leave slot 10 empty. The list name is a
// parameter because stock replies and AH replies call the same list differently.
qpl::TDFieldSet PastDay(std::uint32_t date, const char* listName, double price)
{
    qpl::TDFieldSet day;
    day.AddUInt32(QStringLiteral("Date"), date);
    day.AddSequence(QString::fromLatin1(listName), qpl::TDSequence(std::vector<qpl::TDFieldSet>(10, Minute(price))));
    return day;
}

// Hands replies straight to the feed, with no server and no waiting, so each test can check the
// store right after OnReply returns.
class HistoryFeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        classlib::ClientDataSet table;
        table.setFieldDefs({{QStringLiteral("TradingDay"), classlib::FieldType::String, 10}});
        for (const QString& day : FeedTradingDays)
            table.appendRecord({day});
        const QString file = dir_.filePath(QStringLiteral("F9/CJ_JYRQ/DateList.dat"));
        // The temporary folder starts empty, and saving the table does not get far without its two
        // parent folders, so they are made first.
        QDir().mkpath(QFileInfo(file).path());
        ASSERT_TRUE(table.saveToFile(file));
        store().InitDataArray();
        store().SetRecDate(FeedToday);
        store().SetCurCodeNum(QString::number(Shanghai));
    }

    TQuoteStore& store() const { return *module_.store; }
    THistoryFeed& feed() const { return store().HistoryFeed(); }

    // Builds the part that the replies have in common. The market type is given in the store's own
    // numbering and converted here to the one used in replies. An error code of 0 stands for
    // success.
    qpl::TDFieldSet Reply(int marketType, const char* code, std::uint32_t errCode = 0) const
    {
        qpl::TDFieldSet reply;
        reply.AddUInt32(QStringLiteral("ErrCode"), errCode);
        reply.AddAscii(QStringLiteral("CodeNum"), QString::fromLatin1(code));
        reply.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(store().ConvertZORtoQPLMarketType(marketType)));
        return reply;
    }
    // With no bars it still adds HISLIST as an empty list, which differs from a plain Reply, where
    // the list is absent.
    qpl::TDFieldSet BarReply(int marketType, const char* code, std::vector<qpl::TDFieldSet> bars) const
    {
        qpl::TDFieldSet reply = Reply(marketType, code);
        reply.AddSequence(QStringLiteral("HISLIST"), qpl::TDSequence(std::move(bars)));
        return reply;
    }
    // Past days travel under HISDATA_LIST, with one entry per day and the minutes nested inside
    // it, unlike the flat HISLIST of bars.
    qpl::TDFieldSet PastDaysReply(int marketType, const char* code, std::vector<qpl::TDFieldSet> days) const
    {
        qpl::TDFieldSet reply = Reply(marketType, code);
        reply.AddSequence(QStringLiteral("HISDATA_LIST"), qpl::TDSequence(std::move(days)));
        return reply;
    }

    IHisData2Ptr History(int codeNum) const { return store().LookUp(codeNum)->GetHisData2(); }
    int Notices(TChangeKey key, int codeNum) const
    {
        const auto notices = module_.notices->notices();
        return static_cast<int>(std::count(notices.begin(), notices.end(), std::pair(key, codeNum)));
    }
    // The first cache entry of the security and date.
    std::optional<TMultDayStockDataItem> CachedDay(int codeNum, int date) const
    {
        // The optional holds its own copy of the entry, so it shows the cache at the time of the
        // call and has to be fetched again after a later reply.
        for (const TMultDayStockDataItem& day : store().MultStockMinuteData())
            if (day.CodeNum == codeNum && day.Date == date)
                return day;
        return std::nullopt;
    }

    // Comes first because assignedPaths_ below reads its path while the members are being built.
    // For the same reason it is the last to be destroyed, after everything that uses the folder.
    QTemporaryDir dir_;
    QuoteStore::storetest::PublishedModule module_{{{0, Shenzhen, "PAYH"}, {10, Shanghai, "PFYH"}, {19, ShanghaiIndex, "SZZS"},
                                      {30, AH, "GSYH"}}};
    // Declared before assignedDebug_, whose initializer needs the pointer already set.
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug_{ZorPlugInterface::DebugServers, debug_};
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> assignedPaths_{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(dir_.path())};
};

TEST_F(HistoryFeedTest, ADayReplyReachesTheSecurityOfItsMarket)
{
    // The code 000001 belongs to both the Shenzhen stock and the Shanghai index, so only the
    // market type, 0 here, leads to the right one. The last argument of Bar is the stop bits.
    feed().OnReply(THistoryReply::Day, BarReply(0, "000001", {Bar(Yesterday, 11, 2)}));
    feed().OnReply(THistoryReply::Day, BarReply(10, "600000", {Bar(20240612, 8), Bar(Yesterday, 9)}));

    ASSERT_EQ(History(Shenzhen)->GetDayHisData().size(), 1U);
    // Stop bit 2 on a bar of 2024 sets LoadYear to the year before it: 20240613 / 10000 - 1 =
    // 2023.
    EXPECT_EQ(+History(Shenzhen)->GetDayHisInfo().LoadYear, 2023);
    EXPECT_EQ(History(Shanghai)->GetDayHisData().size(), 2U);
    EXPECT_EQ(Notices(TChangeKey::CKHisData, Shenzhen), 1);
    EXPECT_EQ(Notices(TChangeKey::CKHisData, Shanghai), 1);
}

TEST_F(HistoryFeedTest, EachPeriodsReplyMergesIntoItsOwnArray)
{
    struct TCase {
        THistoryReply kind;
        int codeNum;
        int marketType;
        const char* code;
        // The getter of the array that this kind of reply has to reach. It lets one loop check
        // day, week, month and minute arrays alike.
        THisData (IHisData2::*array)() const;
        // Used by the rows that name no dates. The minute rows replace them with month, day, hour
        // and minute: 6140935 is 14 June, 09:35.
        std::uint32_t older = 20240531, newer = 20240607;
    };
    const TCase cases[] = {
        {THistoryReply::AHDay, AH, 30, "001398", &IHisData2::GetDayHisData},
        {THistoryReply::Week, Shanghai, 10, "600000", &IHisData2::GetWeekHisData},
        {THistoryReply::Week, AH, 30, "001398", &IHisData2::GetWeekHisData},
        {THistoryReply::Month, Shenzhen, 0, "000001", &IHisData2::GetMonthHisData},
        {THistoryReply::AHMonth, AH, 30, "001398", &IHisData2::GetMonthHisData},
        {THistoryReply::Minute, ShanghaiIndex, 19, "000001", &IHisData2::GetMinHisData, 6131500, 6140935},
        {THistoryReply::AHMinute, AH, 30, "001398", &IHisData2::GetMinHisData, 6131600, 6140935},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << ' ' << c.codeNum);
        // The size beforehand makes the check about the two bars added, whatever the array already
        // held. The temporary pointer from History lives to the end of the statement, so the raw
        // pointer taken from it is valid for the call.
        const std::size_t before = (History(c.codeNum).get()->*c.array)().size();
        feed().OnReply(c.kind, BarReply(c.marketType, c.code, {Bar(c.older, 5), Bar(c.newer, 6)}));
        const THisData merged = (History(c.codeNum).get()->*c.array)();
        // Stops here on a wrong size, because the lines below index up to before + 1.
        ASSERT_EQ(merged.size(), before + 2);
        EXPECT_EQ(merged[before].Date, c.older);
        EXPECT_EQ(merged[before].Close, 5);
        EXPECT_EQ(merged[before + 1].Date, c.newer);
        EXPECT_EQ(merged[before + 1].Close, 6);
    }
}

TEST_F(HistoryFeedTest, AnAHDayReplyWithoutAListDoesNothing)
{
    // The first reply has no list at all, the second has an empty one. Both have to pass without
    // bars and without a notice.
    feed().OnReply(THistoryReply::AHDay, Reply(30, "001398"));
    feed().OnReply(THistoryReply::AHDay, BarReply(30, "001398", {}));
    EXPECT_TRUE(History(AH)->GetDayHisData().empty());
    EXPECT_EQ(Notices(TChangeKey::CKHisData, AH), 0);
}

TEST_F(HistoryFeedTest, FailedRepliesAreLoggedAsTheirHandlersSayAndChangeNothing)
{
    // A successful reply with an empty list is no failure, so it adds no line to the log checked
    // below.
    feed().OnReply(THistoryReply::Day, BarReply(10, "600000", {}));
    qpl::TDFieldSet failed = Reply(10, "600000", 404);
    // The failed reply carries a perfectly readable bar, so the test shows that the error code
    // alone keeps it out.
    failed.AddSequence(QStringLiteral("HISLIST"), qpl::TDSequence(std::vector<qpl::TDFieldSet>{Bar(Yesterday, 9)}));
    for (const THistoryReply kind : {THistoryReply::Day, THistoryReply::Week, THistoryReply::Minute,
                                     THistoryReply::AHMonth, THistoryReply::PastStockDays, THistoryReply::PastAHDays})
        feed().OnReply(kind, failed);

    // Six failed replies leave five lines, in the order sent: the one for Minute is dropped
    // silently. The two past-day lines also differ from the others in not naming the code.
    EXPECT_EQ(debug_->lines(), (QStringList{
                                   QStringLiteral("QuoteStore.bpl->QPL_HQ_HisEndDataUpdate->600000数据返回错误:404"),
                                   QStringLiteral("QuoteStore.bpl->QPL_HQ_HIS_WEEKEndDataUpdate->600000数据返回错误:404"),
                                   QStringLiteral("QuoteStore.bpl->QPL_HQ_SZAHHis_MonthEndDataUpdate->600000数据返回错误:404"),
                                   QStringLiteral("QuoteStore.bpl->tdQPL_HQ_INDEXHISTMINUTEREALEndDataUpdate->数据返回错误:404"),
                                   QStringLiteral("QuoteStore.bpl->tdQPL_HQ_AHHISTMINUTEREALEndDataUpdate->数据返回错误:404"),
                               }));
    EXPECT_TRUE(History(Shanghai)->GetDayHisData().empty());
    EXPECT_EQ(Notices(TChangeKey::CKHisData, Shanghai), 0);
}

TEST_F(HistoryFeedTest, AnUnreadableReplyIsLoggedAndSkippedWhole)
{
    qpl::TDFieldSet bad = Bar(Yesterday, 9);
    // A text that is no number in a price field makes this bar unreadable, while the bar ahead of
    // it in the list is fine.
    bad.AddAscii(QStringLiteral("Open"), QStringLiteral("x"));
    feed().OnReply(THistoryReply::Day, BarReply(10, "600000", {Bar(20240612, 8, 1), bad}));
    // The code is not a number, so no security can be found, however good the bar is.
    feed().OnReply(THistoryReply::Day, BarReply(10, "60000X", {Bar(20240612, 8, 1)}));
    // A date of 0 also refuses the whole list, including the valid bar in front of it.
    feed().OnReply(THistoryReply::Day, BarReply(10, "600000", {Bar(20240612, 8, 1), Bar(0, 9)}));

    EXPECT_TRUE(History(Shanghai)->GetDayHisData().empty());
    EXPECT_FALSE(History(Shanghai)->GetDayHisInfo().NoOlderData) << "no stop bit of a refused list";
    // One line for each of the three refused replies.
    EXPECT_EQ(debug_->lines().size(), 3);
}

TEST_F(HistoryFeedTest, ARepliedSecurityWithoutAQuoteObjectIsDropped)
{
    // 601988 is not among the securities of module_, so the lookup finds no object of its own for
    // it.
    feed().OnReply(THistoryReply::Day, BarReply(10, "601988", {Bar(Yesterday, 9)}));
    EXPECT_TRUE(store().NilStockData()->GetHisData2()->GetDayHisData().empty());
    EXPECT_TRUE(debug_->lines().isEmpty());
}

TEST_F(HistoryFeedTest, PastDaysFillTheMultiDayCacheAndSkipToday)
{
    // The past days have to be laid out in the cache first, since the replies fill entries by code
    // and date.
    store().AddMultStockMinuteDate(Shenzhen);
    // Today comes first in the list, which shows that skipping it does not end the loop over the
    // days behind it.
    feed().OnReply(THistoryReply::PastStockDays,
                   PastDaysReply(0, "000001", {PastDay(FeedToday, "HISDATA_MIN_LIST", 1), PastDay(Yesterday, "HISDATA_MIN_LIST", 12),
                                               PastDay(20240612, "HISDATA_MIN_LIST", 11)}));

    const auto yesterday = CachedDay(Shenzhen, Yesterday);
    ASSERT_TRUE(yesterday);
    EXPECT_NE(yesterday->Loaded, 0);
    // The ten minutes of the reply end in slot 9. Slot 10 has to stay 0 and not repeat the last
    // price.
    EXPECT_FLOAT_EQ(yesterday->Items[9].Price, 12);
    EXPECT_FLOAT_EQ(yesterday->Items[10].Price, 0);
    EXPECT_NE(CachedDay(Shenzhen, 20240612)->Loaded, 0);
    // Two days were stored, yet the reply as a whole posts one notice.
    EXPECT_EQ(Notices(TChangeKey::CKHisReal, Shenzhen), 1);
    EXPECT_TRUE(QFileInfo::exists(dir_.filePath(QStringLiteral("SecuData/Old/MultDay/Sz/000001.Dat"))));
}

TEST_F(HistoryFeedTest, AnAHPastDayReplyDatedTodayStillStoresItsOtherDays)
{
    store().AddMultStockMinuteDate(AH);
    // AH days carry their minutes under STOCKLIST. As in the stock case, today's entry stands
    // first and must not hold back the one after it.
    feed().OnReply(THistoryReply::PastAHDays,
                   PastDaysReply(30, "001398", {PastDay(FeedToday, "STOCKLIST", 5), PastDay(Yesterday, "STOCKLIST", 4.5)}));

    const auto yesterday = CachedDay(AH, Yesterday);
    ASSERT_TRUE(yesterday);
    EXPECT_NE(yesterday->Loaded, 0);
    // Hong Kong minutes are stored from HKAreaFirstSlot on, so the first minute of the reply is
    // looked for there and not in slot 0.
    EXPECT_FLOAT_EQ(yesterday->Items[HKAreaFirstSlot].Price, 4.5);
    EXPECT_FLOAT_EQ(yesterday->Items[0].Price, 0) << "the mainland slots are not the Hong Kong day's";
    EXPECT_EQ(Notices(TChangeKey::CKHisReal, AH), 1);
}

TEST_F(HistoryFeedTest, ADateListReplyForAPastDayGoesToItsCache)
{
    store().AddMultIndexMinuteDate(ShanghaiIndex);
    qpl::TDFieldSet reply = Reply(19, "000001");
    // This kind of reply holds a single day: the date stands on the reply itself and the minutes
    // lie directly under it, with no list of days between. Its average field is also spelled
    // AvePrice, not AvgPrice.
    reply.AddUInt32(QStringLiteral("Date"), Yesterday);
    qpl::TDFieldSet minute;
    for (const char* name : {"Price", "AvePrice", "Amount"})
        minute.AddDecimal(QString::fromLatin1(name), 3000);
    minute.AddUInt64(QStringLiteral("Volume"), 100);
    reply.AddSequence(QStringLiteral("HISDATE_MIN_LIST"), qpl::TDSequence(std::vector<qpl::TDFieldSet>{minute}));
    feed().OnReply(THistoryReply::DateListDay, reply);

    const TMultDayIndexData days = store().MultIndexMinuteData();
    const auto held = std::find_if(days.begin(), days.end(), [](const auto& day) { return day.Date == Yesterday; });
    // Guards the dereference below, as find_if returns the end when the date has no entry.
    ASSERT_NE(held, days.end());
    EXPECT_FLOAT_EQ(held->Items[0].Price, 3000);
}

TEST_F(HistoryFeedTest, ADownloadedPastDayFileGoesByItsPath)
{
    store().AddMultStockMinuteDate(Shanghai);
    // Lays out the file by hand: 12 + 192 = 204 zero bytes, then the 242 minutes as raw structs. A
    // change to the size of TStockMinuteDataItem changes this content as well.
    QByteArray content(12 + 192, '\0');
    const std::vector<TStockMinuteDataItem> minutes(242, TStockMinuteDataItem{7, 7, 7});
    content.append(reinterpret_cast<const char*>(minutes.data()), static_cast<qsizetype>(minutes.size() * sizeof(TStockMinuteDataItem)));
    const QByteArray file = ZorCompresse100::ZipStrm(content);

    // Both calls pass the same content, so only the path can tell them apart. Its folders give the
    // date and the market, and the file name gives the code.
    feed().OnPastDayFile(false, QStringLiteral("HQ\\min\\20240614\\Sh\\600000.dat"), &file);
    EXPECT_FALSE(CachedDay(Shanghai, FeedToday)) << "today is never a past day";
    feed().OnPastDayFile(false, QStringLiteral("HQ\\min\\20240613\\Sh\\600000.dat"), &file);

    const auto yesterday = CachedDay(Shanghai, Yesterday);
    ASSERT_TRUE(yesterday);
    // The last of the 242 minutes carries the price, so the content was unpacked and read to its
    // end.
    EXPECT_FLOAT_EQ(yesterday->Items[241].Price, 7);
}

}  // namespace
