// "OptionalStock" kept on the stand-in server: additions and deletions go
// there, and the server's list rewrites the local group.

#include "QuoteStore/groups/StockGroup.h"
#include "QuoteStore/groups/detail/UserGroups.h"

#include "LiveMarket.h"
#include "TestCodes.h"
#include "ServiceFakes.h"

#include "ZorPlugInterface/login/UserBehaviorProc.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;
using ZorCommandKey::CKMyStock;

using quotestoretest::ZhaoShang;
using quotestoretest::PingAn;

class MyStockLiveTest : public QuoteStore::storetest::LiveMarket {
protected:
    // The login name becomes the user's folder, as OptionalFile() shows. The two securities are
    // registered so that the market type and code in the server's list can be matched to a code
    // number: 10 with 600036 to ZhaoShang, 0 with 000001 to PingAn.
    void SetUp() override
    {
        LiveMarket::SetUp();
        behaviour_->SetLoginUserName(QStringLiteral("alice"));
        Store().AddSecurity(10, ZhaoShang, QStringLiteral("600036"), QStringLiteral("招商银行"));
        Store().AddSecurity(0, PingAn, QStringLiteral("000001"), QStringLiteral("平安银行"));
    }

    TStockGroup& Group() { return Store().StockGroup(); }
    QString OptionalFile() const { return WorkFolder() + QStringLiteral("SecuCode/Def/alice/OptionalStock.lst"); }

    // Asks the server's list until it has the length wanted: the additions
    // travel on roles of their own, so the list may overtake them.
    bool ServerListReaches(int length)
    {
        // Each round drops the notices seen so far, so a length posted for an earlier reply cannot
        // satisfy this one. A round whose list still has another length is followed by a new
        // request, up to twenty times.
        for (int attempt = 0; attempt < 20; ++attempt) {
            ForgetNotices();
            Store().SendMystockList(QStringLiteral("alice,1,15,16"));
            // No notice at all ends the wait with false at once; only a reply with another length
            // is worth asking again.
            if (!WaitForNotice(CKMyStock))
                return false;
            if (NoticeCount(CKMyStock, length) > 0)
                return true;
            // The condition is never met, so this is a plain pause between two requests.
            WaitUntil([] { return false; }, std::chrono::milliseconds(100));
        }
        return false;
    }

    std::shared_ptr<ZorPlugInterface::TUserBehaviorProc> behaviour_ =
        std::make_shared<ZorPlugInterface::TUserBehaviorProc>();
    // Declared after behaviour_, because members are initialised in order and this one takes the
    // pointer.
    servicefakes::Assigned<ZorPlugInterface::TUserBehaviorProc> assignedBehaviour_{ZorPlugInterface::UserBehaviorProc,
                                                                                  behaviour_};
};

TEST_F(MyStockLiveTest, SavedOptionalStocksComeBackFromTheServer)
{
    ASSERT_TRUE(Group().SaveOneGroup(TStockGroup::OptionalStock, {ZhaoShang, PingAn}, true));
    // With the local file gone, the codes read below can only have come back through the server's
    // reply.
    ASSERT_TRUE(QFile::remove(OptionalFile()));

    ASSERT_TRUE(ServerListReaches(2));
    EXPECT_EQ(Group().GetGroupCodeNumList(TStockGroup::OptionalStock), (std::vector<int>{ZhaoShang, PingAn}));
    EXPECT_EQ(Group().ServerCodes(), (std::vector<int>{ZhaoShang, PingAn}));
}

TEST_F(MyStockLiveTest, ADeletionLeavesTheServerList)
{
    ASSERT_TRUE(Group().SaveOneGroup(TStockGroup::OptionalStock, {ZhaoShang, PingAn}, true));
    ASSERT_TRUE(ServerListReaches(2));
    Group().DeleteMySrockFromServer(0, QStringLiteral("600036"), 10, 1);
    ASSERT_TRUE(ServerListReaches(1));
    EXPECT_EQ(Group().ServerCodes(), std::vector<int>{PingAn});
}

TEST_F(MyStockLiveTest, NothingIsSentWithoutTheSendFlagOrForAFreeUser)
{
    // PingAn is the witness here: had the preview login's save or the save to "other" been sent,
    // the server's list would hold PingAn beside ZhaoShang and not come down to one entry.
    ASSERT_TRUE(Group().SaveOneGroup(TStockGroup::OptionalStock, {ZhaoShang}, false));
    behaviour_->SetLoginType(ZorPlugInterface::TLoginType::LTPreview);
    ASSERT_TRUE(Group().SaveOneGroup(TStockGroup::OptionalStock, {PingAn}, true));
    ASSERT_TRUE(Group().SaveOneGroupEx(TStockGroup::OptionalStock, {QStringLiteral("600036;;")}));
    behaviour_->SetLoginType(ZorPlugInterface::TLoginType::LTRegister);
    ASSERT_TRUE(Group().SaveOneGroup(QStringLiteral("other"), {PingAn}, true));

    // An addition sent now is answered after every earlier request of the connection.
    Group().SaveMySrockToServer(0, QStringLiteral("600036"), 10, 1);
    ASSERT_TRUE(ServerListReaches(1));
    EXPECT_EQ(Group().ServerCodes(), std::vector<int>{ZhaoShang});
}

}  // namespace
