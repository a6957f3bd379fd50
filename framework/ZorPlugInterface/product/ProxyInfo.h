#pragma once

#include "ZorPlugInterface_export.h"

#include <QString>

#include <cstdint>

namespace ZorPlugInterface {

enum TProxyServerType : std::uint8_t { pstHttp, pstSocks4, pstSocks5, pstNone };

// The user's proxy settings, kept in section "代理设置" of the user's parameters.
class ZORPLUGINTERFACE_EXPORT TProxyInfo {
public:
    // Reads the settings from UserParamServices when it is assigned.
    TProxyInfo();

    // Writes them back and tells the notice program.
    void SaveToDatabase() const;

    int Port = 80;
    int Protocol = pstHttp;
    int Operator = 0;
    // Kept encrypted in the store (SecretParams.h); in clear only to the local platform service.
    QString Password;
    QString Address;
    QString User;
    bool UseProxy = false;
};

}  // namespace ZorPlugInterface
