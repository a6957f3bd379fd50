#pragma once

#include "host_export.h"

#include "host/AddressLists.h"

#include "ZorPlugInterface/contract/PlugInContract.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace ZorPlugInterface {
class IAddressServices;
class THotKeyItems;
}  // namespace ZorPlugInterface

namespace host {

// A hot key the terminal ships with: the key, the page or command it enters
// (by address name) and the parameter it hands over.
struct DefaultHotKey {
    ZorPlugInterface::TKeyWithShift Key;
    QString AddressName;
    QString Param;
};

struct DefaultHotKeyList {
    std::vector<DefaultHotKey> hotKeys;
    QStringList rejected;  // the lines that name no key or no address
};

// The lines "key|address name|parameter" of the shipped list ("F5|分时走势|",
// "Ctrl+1|均线分组设置|1"); empty lines and lines starting with # are skipped.
HOST_EXPORT DefaultHotKeyList ParseDefaultHotKeys(const QString& text);
// The list beside the program; empty when the file is missing.
HOST_EXPORT DefaultHotKeyList ReadDefaultHotKeys(const QString& fileName);

// A hot-key table without rows (a first start) gets the shipped hot keys,
// saved to its file and loaded at once. A table with rows is left alone: it
// holds the user's keys.
HOST_EXPORT void SeedEmptyHotKeyTable(const std::vector<DefaultHotKey>& hotKeys,
                                      ZorPlugInterface::IAddressServices& addresses,
                                      ZorPlugInterface::THotKeyItems& manager);

}  // namespace host
