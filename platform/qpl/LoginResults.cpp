/*
 * Finds the Chinese text for a login result code by searching a small fixed table.
 */
#include "qpl/LoginResults.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qpl {

QString LoginResultText(std::uint32_t code)
{
    using namespace LoginResult;
    // The size must equal the number of rows: a larger one would add rows with code 0 and a null
    // text.
    static const std::array<std::pair<std::uint32_t, const char*>, 14> texts{{
        {NoRights, "登录失败：用户对应的权限文件不存在"},
        {BadSystemParameters, "登录失败：系统参数错误"},
        {TimedOut, "登录失败：登录超时"},
        {AlreadyOnline, "登录失败：用户已在线"},
        {NoAccount, "登录失败：帐号不存在"},
        {Disabled, "登录失败：帐号被禁用"},
        {NotActivated, "登录失败：帐号未激活"},
        {Frozen, "登录失败：帐号被冻结(临时限制登陆)"},
        {WrongPassword, "登录失败：密码错误"},
        {BadTicket, "登录失败：票据不正确"},
        {ExpiredTicket, "登录失败：票据已过期"},
        {AuthenticationServerError, "登录失败：认证服务器错误"},
        {BadProtocol, "登录失败：认证协议不正确"},
        {DataPlatformError, "登录失败：数据平台错误"},
    }};
    const auto known = std::find_if(texts.begin(), texts.end(), [&](const auto& entry) { return entry.first == code; });
    // Success has no row either, so code 0 would read as a time-out; callers should ask for
    // failures only.
    return known != texts.end() ? QString::fromUtf8(known->second) : QStringLiteral("登录失败: 超时");
}

}  // namespace qpl
