// The advertising parameter and the route an advertising item gives it.
#include "WebPages/advertising/AdvertisingParam.h"

#include <gtest/gtest.h>

namespace WebPages {
namespace {

TEST(AdvertisingParamTest, SixFieldsRouteByTheFirst)
{
    const struct {
        const char* param;
        const char* route;  // nullptr: none
    } cases[] = {
        {"0;1;标题;400;300;http://127.0.0.1/a", "广告管理贴窗"},
        {" 0 ;1;标题;400;300;http://127.0.0.1/a ", "广告管理贴窗"},
        {"2;0;标题;400;300;http://127.0.0.1/a", "广告管理弹出窗"},
        {"6;0;;;;", "广告管理弹出窗"},
        {"00;0;;;;", "广告管理弹出窗"},
        {"0;1;标题;400;http://127.0.0.1/a", nullptr},
        {"0;1;标题;400;300;http://127.0.0.1/a;b=1", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        const std::optional<QString> route = AdvertisingRoute(QString::fromUtf8(c.param));
        if (c.route)
            EXPECT_EQ(route, QString::fromUtf8(c.route));
        else
            EXPECT_FALSE(route);
    }
}

TEST(AdvertisingParamTest, FieldsAreTrimmedAndSizesAreIntegersOrNone)
{
    const std::optional<TAdvertisingParam> fields =
        ReadAdvertisingParam(QStringLiteral(" 1 ; 1 ; 岳通资讯 ; 600 ; wide ; HTTP://127.0.0.1/Ad?A=1 "));
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->kind, QStringLiteral("1"));
    EXPECT_EQ(fields->closeFlag, QStringLiteral("1"));
    EXPECT_EQ(fields->caption, QStringLiteral("岳通资讯"));
    EXPECT_EQ(fields->width, 600);
    EXPECT_FALSE(fields->height);
    EXPECT_EQ(fields->addressTemplate, QStringLiteral("HTTP://127.0.0.1/Ad?A=1"));
}

}  // namespace
}  // namespace WebPages
