/*
 * Turns the shipped text of typing commands into checked entries and, when the user has no list
 * yet, writes them as the keyboard wizard's table. Parsing sorts each line into accepted commands
 * or rejected text, so bad lines can be reported without losing the good ones. Seeding then
 * resolves each command's address name to a number and saves the rows.
 */
#include "host/KeyPilotList.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"
#include "ZorPlugInterface/ui/KeyPilotList.h"

#include "ZorCompresse100/Suc4File.h"
#include "ZorShare100/Folders.h"

#include "classlib/ClientDataSet.h"
#include "classlib/Gbk.h"

#include <QSet>

namespace host {
namespace {

using ZorPlugInterface::KeyPilotTypedCode;

// The row kind of a typing command: not a security (1) nor a bond (2).
constexpr int commandCodeType = 0;

QString filterText(const DefaultKeyCommand& command)
{
    // Joins the typed code and the pinyin initials with a comma, so one column can match either;
    // for the initials WDZX the text ends in ",WDZX".
    return KeyPilotTypedCode(command.Code) + u',' + command.PinYin;
}

bool fits(const QString& text, int bytes)
{
    // The limits count GBK bytes, not characters: 我的自选 is four characters but needs eight bytes.
    return classlib::toGbk(text).size() <= bytes;
}

bool fitsTheList(const DefaultKeyCommand& command)
{
    using namespace ZorPlugInterface;
    // The joined filter text is checked on its own, since a code and initials that each fit may
    // still be too long together.
    return fits(command.Code, KeyPilotCodeBytes) && fits(command.Name, KeyPilotNameBytes)
           && fits(command.PinYin, KeyPilotPinYinBytes) && fits(command.Param, KeyPilotParamBytes)
           && fits(filterText(command), KeyPilotFilterBytes);
}

std::optional<DefaultKeyCommand> parseEntry(const QString& entry)
{
    const QStringList fields = EntryFields(entry);
    // mid(3) yields an empty list for a short line, so this is harmless before the field count is
    // checked. In the five-field form the address name and its parameter are what remains.
    const std::optional<AddressEntry> address = ParseAddressEntry(fields.mid(3));
    if (fields.size() < 4 || !address)
        return std::nullopt;
    const DefaultKeyCommand command{fields[0].trimmed(), fields[1].trimmed(), fields[2].trimmed(),
                                    address->AddressName, address->Param};
    if (KeyPilotTypedCode(command.Code).isEmpty() || !fitsTheList(command))
        return std::nullopt;
    return command;
}

void appendCommand(classlib::ClientDataSet& table, const DefaultKeyCommand& command,
                   ZorPlugInterface::IAddressServices& addresses)
{
    // The wizard's candidate list keys every row by a code number, so a command
    // row's code is what the user types; a row without a number is not listed.
    const QString typed = KeyPilotTypedCode(command.Code);
    // The values are positional and must follow the column order of EmptyKeyPilotList. The address
    // number is looked up now and stored, so the names must be resolvable before seeding.
    table.appendRecord({commandCodeType, typed, typed, command.Name, command.PinYin,
                        addresses.GetAddressNoByName(command.AddressName), command.Param, filterText(command)});
}

}  // namespace

DefaultKeyCommandList ParseDefaultKeyCommands(const QString& text)
{
    DefaultKeyCommandList list;
    QSet<QString> codes;
    for (const QString& entry : ListEntries(text)) {
        // The first line with a code wins; a later one repeating it is rejected whole, even if its
        // other fields differ.
        const std::optional<DefaultKeyCommand> command = parseEntry(entry);
        // The list's rows are keyed by their code.
        if (command && !codes.contains(command->Code)) {
            codes.insert(command->Code);
            list.commands.push_back(*command);
        } else {
            list.rejected << entry;
        }
    }
    return list;
}

DefaultKeyCommandList ReadDefaultKeyCommands(const QString& fileName)
{
    return ParseDefaultKeyCommands(ReadListFile(fileName));
}

KeyPilotListSeed SeedKeyPilotList(const std::vector<DefaultKeyCommand>& commands,
                                  ZorPlugInterface::IAddressServices& addresses)
{
    // Checked before anything else, so an existing list counts as Kept even when there are no
    // commands, and is never overwritten.
    if (ZorShare100::FindProgramFile(keyPilotListFile))
        return KeyPilotListSeed::Kept;
    if (commands.empty())
        return KeyPilotListSeed::Nothing;
    classlib::ClientDataSet table = ZorPlugInterface::EmptyKeyPilotList();
    for (const DefaultKeyCommand& command : commands)
        appendCommand(table, command, addresses);
    // Into the data folder, since the program folder may be read-only.
    ZorShare100::CheckCreatePath(ZorShare100::SysDataPath());
    return ZorCompresse100::SaveToSuc4(table, ZorShare100::ProgramFileSavePath(keyPilotListFile))
               ? KeyPilotListSeed::Made
               : KeyPilotListSeed::Failed;
}

}  // namespace host
