// The entry routines and the package's address items.
#include "WebPagesFakes.h"

#include "WebPages/package/WebPagesAddrPlugInUnit.h"

#include <gtest/gtest.h>

extern "C" const char* GetPlugInName();
extern "C" const char* GetPlugInVersion();
extern "C" const char* GetPlugInEnter();
extern "C" const char* GetPlugInExit();

namespace WebPages {
namespace {

using namespace ZorPlugInterface;

const QString Company = QStringLiteral("深圳柯森岭");

const QStringList Names = {"广告管理贴窗", "广告管理弹出窗", "溪岸台广告", "免费版广告", "澜岳通广告",
                           "觅川园广告",   "秋棠阁广告",     "远瞻舵手广告", "沐岚星广告", "炒股大赛",
                           "视频教学",     "我的客服",       "我的家园",   "投顾专区",   "新手上路",
                           Company,        "预约投顾",       "账号管理",   "系统消息",   "视频解盘",
                           "实战内参"};

TEST(WebPagesPlugIn, NamesItself)
{
    EXPECT_STREQ(GetPlugInName(), "营销广告2.3");
    EXPECT_STREQ(GetPlugInVersion(), "1.0.0.0");
}

using WebPagesItemsTest = webpagesfakes::WebPagesFixture;

TEST_F(WebPagesItemsTest, TheEntryRegistersTheTwentyOneItemsInOrderAndTheExitTakesThemBack)
{
    GetPlugInEnter();
    GetPlugInEnter();
    EXPECT_EQ(addresses->registered, Names);
    GetPlugInExit();
    EXPECT_EQ(addresses->unregistered, Names);
    GetPlugInExit();
    EXPECT_EQ(addresses->unregistered.size(), Names.size());
}

TEST_F(WebPagesItemsTest, ItemsHaveNoHotKeyNoCommandAndTheirAddressTypes)
{
    const std::vector<IAddressItemPtr> items = MakeWebPagesAddrItems();
    ASSERT_EQ(items.size(), 21u);
    for (size_t i = 0; i < items.size(); ++i) {
        const IAddressItemPtr& item = items[i];
        SCOPED_TRACE(item->GetAddressName().toStdString());
        EXPECT_EQ(item->GetAddressName(), Names[qsizetype(i)]);
        EXPECT_EQ(item->GetAddressNo(), addresses->numbers.value(Names[qsizetype(i)]));
        EXPECT_EQ(item->GetHotKey(), 0xFFFF);
        EXPECT_EQ(item->GetKeyCommand(), QString());
        EXPECT_FALSE(item->GetReciveCodeListNotice());
        EXPECT_TRUE(item->GetEnableNotice());
        const TAddressType type = i == 0 || i == 9 ? AT_MainFormPanel : i == 1 ? AT_Windows : AT_NoVisible;
        EXPECT_EQ(item->GetAddressType(), type);
    }
}

TEST_F(WebPagesItemsTest, TheCompanyItemIsNamedByTheMainParameterWhenItIsMade)
{
    params->SetMemParamValue(QStringLiteral("主系统"), QStringLiteral("公司简称2"), QStringLiteral("岳通科技"));
    EXPECT_EQ(TKeslingAddrItem().GetAddressName(), "岳通科技");
    ParamServices.reset();
    EXPECT_EQ(TKeslingAddrItem().GetAddressName(), Company);
}

TEST_F(WebPagesItemsTest, AdvertisingItemsRouteSixFieldsByTheirFirst)
{
    const QString docked = QStringLiteral(" 0;1;标题;400;300;http://127.0.0.1/a ");
    const QString popUp = QStringLiteral("2;0;标题;400;300;http://127.0.0.1/a");
    const std::vector<IAddressItemPtr> items = MakeWebPagesAddrItems();
    for (int i : {2, 3, 4, 5, 6, 7, 8, 20}) {
        SCOPED_TRACE(Names[i].toStdString());
        addresses->entered.clear();
        items[size_t(i)]->EnterAddress(docked);
        items[size_t(i)]->EnterAddress(popUp);
        items[size_t(i)]->EnterAddress(QStringLiteral("2;0;标题;400;http://127.0.0.1/a"));
        EXPECT_EQ(addresses->entered,
                  QStringList({QStringLiteral("广告管理贴窗|") + docked, QStringLiteral("广告管理弹出窗|") + popUp}));
    }
}

TEST_F(WebPagesItemsTest, NameOnlyItemsDoNothing)
{
    const std::vector<IAddressItemPtr> items = MakeWebPagesAddrItems();
    for (int i = 10; i < 20; ++i) {
        items[size_t(i)]->EnterAddress(QStringLiteral("0;1;标题;400;300;http://127.0.0.1/a"));
        items[size_t(i)]->LeaveAddress();
    }
    EXPECT_TRUE(addresses->entered.isEmpty());
    EXPECT_TRUE(views.empty());
    EXPECT_TRUE(host->shownFrames.isEmpty());
}

}  // namespace
}  // namespace WebPages
