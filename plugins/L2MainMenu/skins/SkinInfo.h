#pragma once

#include <QString>

// "skinInfo.txt" of the configuration folder, section "皮肤设置": for each
// installable skin its name with the address of its archive and the name
// followed by "_sha256" with the archive's SHA-256, and "皮肤版本" with the
// version every installed skin must have.
namespace L2MainMenu {

// A key of section "皮肤设置"; empty when it or the file is missing.
QString SkinInfoValue(const QString& key);

// Whether the skin folder (ending with '/') holds the expected version: the
// first line of its "SkinVersion" equals "皮肤版本" exactly, which is not empty.
bool CheckSkinVer(const QString& folder);

}  // namespace L2MainMenu
