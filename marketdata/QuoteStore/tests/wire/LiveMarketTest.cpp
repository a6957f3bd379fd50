// The live-market fixture and the data roles against the stand-in server.
#include "QuoteStore/wire/DataRoles.h"

#include "../support/LiveMarket.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include <QDate>

#include <atomic>
#include <mutex>

namespace {

using namespace QuoteStore;

const TDataRoleDef ServerTimeRoles[] = {
    {.name = "QPL_ServerDateTime", .service = "HQINIT_DIST", .messageId = 72006, .typeName = "HQ_SERVERDATETIME",
     .modelFile = "HQInit_Dist.xml"},
};

class LiveMarketTest : public QuoteStore::testing::LiveMarket {};

TEST_F(LiveMarketTest, ARoleWithoutParameterHandlerGetsTheServerTime)
{
    TDataRoles roles(ServerTimeRoles);
    std::mutex mutex;
    std::optional<qpl::TDMessage> reply;
    roles.Attach(QStringLiteral("QPL_ServerDateTime"), [&](const qpl::TDMessage& msg) {
        std::lock_guard lock(mutex);
        reply = msg;
    });

    roles.Send(QStringLiteral("QPL_ServerDateTime"), QString());

    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard lock(mutex);
        return reply.has_value();
    }));
    const std::uint64_t stamp = reply->GetUInt64(QStringLiteral("ServerDateTimeStamp"));
    const QDate date = QDate::fromString(QString::number(stamp / 1000000), QStringLiteral("yyyyMMdd"));
    EXPECT_TRUE(date.isValid()) << stamp;
}

TEST_F(LiveMarketTest, TheModuleIsPublishedOverItsOwnFolders)
{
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
