#pragma once

#include "ZorPlugInterface_export.h"

#include "palettehub/ParamServicesInterface.h"

#include <QByteArray>
#include <QString>

// Secrets the terminal remembers for the user (the remembered login password,
// the proxy password) are kept in the parameter store only encrypted, with
// AES-256-GCM under a key of this installation. The key lives apart from the
// store: in the security settings file (classlib/SecuritySettings.h, [Keys]
// "ParamSecretKey", in hex) when set there, else in SecretKeyFile, made from
// the system's random source at first use.
namespace ZorPlugInterface {

// <ZorSoft folder>/ParamSecret.key.
ZORPLUGINTERFACE_EXPORT QString SecretKeyFile();
// The key keyFile holds in hex. A missing file is made with a new key,
// readable by its owner only from the start and exclusively: when another
// process makes it first, that process's key is read. Empty when the file
// holds no key or cannot be made.
ZORPLUGINTERFACE_EXPORT QByteArray ReadOrMakeKeyFile(const QString& keyFile);

// The clear text of a secret parameter; empty when it is missing, empty, or
// cannot be opened with this installation's key (a value stored in clear
// included).
ZORPLUGINTERFACE_EXPORT QString ReadSecretParam(palettehub::IPlugInParamServices& params, const QString& section,
                                                const QString& name);
// Stores clear encrypted; an empty text is stored empty.
ZORPLUGINTERFACE_EXPORT void WriteSecretParam(palettehub::IPlugInParamServices& params, const QString& section,
                                              const QString& name, const QString& clear, bool save);

}  // namespace ZorPlugInterface
