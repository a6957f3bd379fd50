#pragma once

#include "ZorPlugInterface_export.h"

#include "palettehub/ParamServicesInterface.h"

#include <QString>

// Secrets the terminal remembers for the user (the remembered login password,
// the proxy password) are kept in the parameter store only encrypted, with
// AES-256-GCM under a key of this installation. The key lives apart from the
// store, in the security settings file (classlib/SecuritySettings.h, [Keys]
// "ParamSecretKey"), and is made from the system's random source at first use.
namespace ZorPlugInterface {

// The clear text of a secret parameter; empty when it is missing, empty, or
// cannot be opened with this installation's key (a value stored in clear
// included).
ZORPLUGINTERFACE_EXPORT QString ReadSecretParam(palettehub::IPlugInParamServices& params, const QString& section,
                                                const QString& name);
// Stores clear encrypted; an empty text is stored empty.
ZORPLUGINTERFACE_EXPORT void WriteSecretParam(palettehub::IPlugInParamServices& params, const QString& section,
                                              const QString& name, const QString& clear, bool save);

}  // namespace ZorPlugInterface
