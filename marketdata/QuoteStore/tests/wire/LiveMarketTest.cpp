// The live-market fixture and the data roles against the stand-in server.
#include "QuoteStore/wire/DataRoles.h"

#include "LiveMarket.h"

#include "ZorPlugInterface/database/DatabaseProc.h"
#include "classlib/ChinaClock.h"

#include <QDate>

#include <atomic>
#include <mutex>
#include <optional>

namespace {

using namespace QuoteStore;

// The first role is sent without a parameter handler, the second needs one to fill its request.
// Both leave the thread name and the subscription flags at their defaults.
const TDataRoleDef LiveRoles[] = {
    {.name = "QPL_ServerDateTime", .service = "HQINIT_DIST", .messageId = 72006, .typeName = "HQ_SERVERDATETIME",
     .modelFile = "HQInit_Dist.xml"},
    {.name = "QPL_HQ_His_DAYCOUNT", .service = "HISDATA_L1_DIST", .messageId = 65032, .typeName = "HISDATA_DAYCOUNT",
     .modelFile = "HISDATA_DIST.xml"},
};

// The first reply a role's handler was given, from its reply thread.
class FirstReply {
public:
    // The handler captures this object by pointer, so the object must outlive the role it is
    // attached to. Later replies are dropped, which keeps the result stable while the test reads
    // it.
    TReplyHandler Handler()
    {
        return [this](const qpl::TDMessage& msg) {
            std::lock_guard lock(mutex_);
            if (!reply_)
                reply_ = msg;
        };
    }
    // Polls until a reply is stored and then returns a copy. If the wait ends without one the
    // result is an empty optional, so the calling test has to check it before reading fields.
    std::optional<qpl::TDMessage> Wait() const
    {
        QuoteStore::storetest::LiveMarket::WaitUntil([this] {
            std::lock_guard lock(mutex_);
            return reply_.has_value();
        });
        // The predicate releases its lock on each return, so the copy needs the lock again: the
        // reply thread may still call the handler.
        std::lock_guard lock(mutex_);
        return reply_;
    }

private:
    mutable std::mutex mutex_;
    std::optional<qpl::TDMessage> reply_;
};

// The roles go before the replies their handlers fill, and before the
// fixture's module and framework.
class LiveMarketTest : public QuoteStore::storetest::LiveMarket {
protected:
    void SetUp() override
    {
        LiveMarket::SetUp();
        // The base set-up comes first, so the roles are made when the fixture is already running.
        roles_.emplace(LiveRoles);
    }
    void TearDown() override
    {
        // Resetting destroys the container, which stops its events and waits for running handlers;
        // only then may the base fixture be taken down.
        roles_.reset();
        LiveMarket::TearDown();
    }

    // Declared before the roles, so that even plain member destruction, which runs in reverse
    // order, removes the roles first.
    FirstReply first_;
    std::optional<TDataRoles> roles_;
};

TEST_F(LiveMarketTest, ARoleWithoutParameterHandlerGetsTheServerTime)
{
    roles_->Attach(QStringLiteral("QPL_ServerDateTime"), first_.Handler());

    roles_->Send(QStringLiteral("QPL_ServerDateTime"), QString());

    const std::optional<qpl::TDMessage> reply = first_.Wait();
    ASSERT_TRUE(reply);
    const std::uint64_t stamp = reply->GetUInt64(QStringLiteral("ServerDateTimeStamp"));
    // Dividing by 1000000 cuts the last six digits and leaves the date: 20240105093000 becomes
    // 20240105.
    const QDate date = QDate::fromString(QString::number(stamp / 1000000), QStringLiteral("yyyyMMdd"));
    EXPECT_TRUE(date.isValid()) << stamp;
}

TEST_F(LiveMarketTest, TheParameterHandlerBuildsTheRequest)
{
    roles_->Attach(
        QStringLiteral("QPL_HQ_His_DAYCOUNT"),
        [this](qpl::TDMessage& msg, const QString& params) {
            Store().HISDATACount_APPParamEvent(msg, params, QStringLiteral("HISDATA_SECUCODESEQ"));
        },
        first_.Handler());

    // The text holds the base date, the day count and the code, separated by bars. The count of -5
    // asks for days back from today.
    roles_->Send(QStringLiteral("QPL_HQ_His_DAYCOUNT"),
                 classlib::chinaNow().date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("|-5|10600000"));

    const std::optional<qpl::TDMessage> reply = first_.Wait();
    ASSERT_TRUE(reply);
    // Checked before the list is read, so that a request the server refused fails with the
    // server's own message.
    ASSERT_EQ(reply->GetUInt32(QStringLiteral("ErrCode")), 0u) << GetStringOptional(*reply, "ErrMsg").toStdString();
    const int bars = reply->GetSequence(QStringLiteral("HISLIST")).Size();
    EXPECT_GE(bars, 4);
    EXPECT_LE(bars, 5);
}

TEST_F(LiveMarketTest, AfterAServerRestartRequestsAreAnsweredAgain)
{
    // The restart precedes the request, so the reply can only come from the restarted server.
    ASSERT_TRUE(RestartServer());
    roles_->Attach(QStringLiteral("QPL_ServerDateTime"), first_.Handler());

    roles_->Send(QStringLiteral("QPL_ServerDateTime"), QString());

    EXPECT_TRUE(first_.Wait());
}

TEST_F(LiveMarketTest, TheModuleIsPublishedOverItsOwnFolders)
{
    // Comparing addresses shows that both published interfaces lead to the fixture's own store
    // object and not to another instance.
    EXPECT_EQ(QuoteStore5.get().get(), &Store());
    EXPECT_EQ(ZorPlugInterface::CodeNumServices.get().get(), &Store());
    EXPECT_EQ(ZorPlugInterface::SysWorkDataPath->GetSysWorkDataPath(), WorkFolder());
    EXPECT_TRUE(ZorPlugInterface::UserDataServices.get());
}

TEST_F(LiveMarketTest, NoticesAreCountedAndForgotten)
{
    ZorPlugInterface::DownDataNoticeServices->AddNotice(ZorCommandKey::CKStockData, 600000);
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKStockData, 600000));
    EXPECT_EQ(NoticeCount(ZorCommandKey::CKStockData), 1);
    EXPECT_EQ(NoticeCount(ZorCommandKey::CKStockData, 1), 0);
    ForgetNotices();
    EXPECT_EQ(NoticeCount(ZorCommandKey::CKStockData), 0);
}

}  // namespace
