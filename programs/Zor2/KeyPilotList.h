#pragma once

#include "host_export.h"

#include "host/AddressLists.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace ZorPlugInterface {
class IAddressServices;
}

namespace host {

// A typing command the terminal ships with: the command as the packages name
// it ("(06)"), the name and pinyin initials the keyboard wizard lists it by,
// and the page or command it enters (by address name) with its parameter.
struct DefaultKeyCommand {
    QString Code;
    QString Name;
    QString PinYin;
    QString AddressName;
    QString Param;
};

struct DefaultKeyCommandList {
    std::vector<DefaultKeyCommand> commands;
    QStringList rejected;  // lines without a code or an address, too long for the list, or repeating a code
};

// The lines "code|name|pinyin|address name|parameter" of the shipped list
// ("(06)|我的自选|WDZX|分类报价|我的自选"); empty lines and lines starting
// with # are skipped.
HOST_EXPORT DefaultKeyCommandList ParseDefaultKeyCommands(const QString& text);
// The list beside the program; empty when the file is missing.
HOST_EXPORT DefaultKeyCommandList ReadDefaultKeyCommands(const QString& fileName);

// The keyboard wizard's key-process list, whose rows are its typing commands.
inline const QString keyPilotListFile = QStringLiteral("ZorKeyPilotList.Suc4");

enum class KeyPilotListSeed {
    Kept,     // the user has a list (beside the program or under the data root)
    Made,     // the user's list was made from the commands
    Nothing,  // no commands to make one from: the wizard makes an empty one
    Failed,   // the file could not be written
};

// A first start makes the user's key-process list from the shipped commands,
// each entering its address by number. A user's list is never replaced.
HOST_EXPORT KeyPilotListSeed SeedKeyPilotList(const std::vector<DefaultKeyCommand>& commands,
                                              ZorPlugInterface::IAddressServices& addresses);

}  // namespace host
