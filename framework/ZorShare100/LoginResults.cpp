/*
 * Translates login result codes into display texts by searching a fixed table.
 */
#include "ZorShare100/LoginResults.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ZorShare100 {

QString LoginResultText(std::uint32_t code)
{
    // The size must match the entries: a spare one would be {0, nullptr} and give code 0 an empty
    // text.
    static const std::array<std::pair<std::uint32_t, const char*>, 14> texts{{
        {1006, "登录失败：用户对应的权限文件不存在"},
        {1007, "登录失败：系统参数错误"},
        {1008, "登录失败：登录超时"},
        {1009, "登录失败：用户已在线"},
        {0x80001, "登录失败：帐号不存在"},
        {0x80002, "登录失败：帐号被禁用"},
        {0x80003, "登录失败：帐号未激活"},
        {0x80004, "登录失败：帐号被冻结(临时限制登陆)"},
        {0x80005, "登录失败：密码错误"},
        {0x80006, "登录失败：票据不正确"},
        {0x80007, "登录失败：票据已过期"},
        {0x80008, "登录失败：认证服务器错误"},
        {0x80009, "登录失败：认证协议不正确"},
        {0x8000B, "登录失败：数据平台错误"},
    }};
    const auto known = std::find_if(texts.begin(), texts.end(), [&](const auto& entry) { return entry.first == code; });
    // 0x8000A, for example, is not in the table and gets the time-out text.
    return known != texts.end() ? QString::fromUtf8(known->second) : QStringLiteral("登录失败: 超时");
}

}  // namespace ZorShare100
