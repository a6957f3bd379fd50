#pragma once

#include "ZorPlugInterface_export.h"

#include "classlib/ClientDataSet.h"

#include <QString>

namespace ZorPlugInterface {

// The key-process list "ZorKeyPilotList.Suc4": the typed commands the keyboard
// wizard lists besides the securities, made by the host from its shipped list
// and read by the wizard. Texts hold at most these many GBK bytes.
inline constexpr int KeyPilotCodeBytes = 20;
inline constexpr int KeyPilotNameBytes = 20;
inline constexpr int KeyPilotPinYinBytes = 10;
inline constexpr int KeyPilotParamBytes = 50;
inline constexpr int KeyPilotFilterBytes = 30;

// An empty list with the file's fields in order (CodeType, CodeNum, CodeCNum,
// CodeName, CodePinYin, AddressNo, ParamValue, FilterStr) and its index CodeIdx
// on "CodeType;CodeNum", current.
ZORPLUGINTERFACE_EXPORT classlib::ClientDataSet EmptyKeyPilotList();

// The code a command's row is keyed by: what the user types for it, the
// letters and digits of the command as the packages name it ("06" of "(06)").
ZORPLUGINTERFACE_EXPORT QString KeyPilotTypedCode(const QString& command);

}  // namespace ZorPlugInterface
