#pragma once

#include <QString>

namespace ZorPlugInterface {

// The sections of the parameter store that several of the framework's units read.
inline QString mainSection()
{
    return QStringLiteral("主系统");
}

inline QString loginSection()
{
    return QStringLiteral("登录设置");
}

}  // namespace ZorPlugInterface
