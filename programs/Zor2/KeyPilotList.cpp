#include "host/KeyPilotList.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include "ZorCompresse100/Suc4File.h"
#include "ZorShare100/Folders.h"

#include "classlib/ClientDataSet.h"
#include "classlib/Gbk.h"

#include <QSet>

namespace host {
namespace {

using classlib::FieldType;

// The key-process list's fields, as the keyboard wizard reads them; texts
// hold at most that many GBK bytes.
const QString codeTypeField = QStringLiteral("CodeType");
const QString codeNumField = QStringLiteral("CodeNum");
const QString codeCNumField = QStringLiteral("CodeCNum");
const QString codeNameField = QStringLiteral("CodeName");
const QString codePinYinField = QStringLiteral("CodePinYin");
const QString addressNoField = QStringLiteral("AddressNo");
const QString paramValueField = QStringLiteral("ParamValue");
const QString filterStrField = QStringLiteral("FilterStr");
constexpr int codeBytes = 20;
constexpr int nameBytes = 20;
constexpr int pinYinBytes = 10;
constexpr int paramBytes = 50;
constexpr int filterBytes = 30;

// The row kind of a typing command: not a security (1) nor a bond (2).
constexpr int commandCodeType = 0;

void defineKeyPilotTable(classlib::ClientDataSet& table)
{
    table.setFieldDefs({{codeTypeField, FieldType::Integer, 0, true},
                        {codeNumField, FieldType::String, codeBytes, true},
                        {codeCNumField, FieldType::String, codeBytes, false},
                        {codeNameField, FieldType::String, nameBytes, false},
                        {codePinYinField, FieldType::String, pinYinBytes, false},
                        {addressNoField, FieldType::Integer, 0, false},
                        {paramValueField, FieldType::String, paramBytes, false},
                        {filterStrField, FieldType::String, filterBytes, false}});
    table.addIndex({QStringLiteral("CodeIdx"), {codeTypeField, codeNumField}});
}

// What the user types for a command: the letters and digits of its code ("06" of "(06)").
QString typedCode(const QString& code)
{
    QString typed;
    for (const QChar character : code) {
        if (character.isLetterOrNumber())
            typed += character;
    }
    return typed;
}

QString filterText(const DefaultKeyCommand& command)
{
    return typedCode(command.Code) + u',' + command.PinYin;
}

bool fits(const QString& text, int bytes)
{
    return classlib::toGbk(text).size() <= bytes;
}

bool fitsTheList(const DefaultKeyCommand& command)
{
    return fits(command.Code, codeBytes) && fits(command.Name, nameBytes) && fits(command.PinYin, pinYinBytes)
           && fits(command.Param, paramBytes) && fits(filterText(command), filterBytes);
}

std::optional<DefaultKeyCommand> parseEntry(const QString& entry)
{
    const QStringList fields = EntryFields(entry);
    const std::optional<AddressEntry> address = ParseAddressEntry(fields.mid(3));
    if (fields.size() < 4 || !address)
        return std::nullopt;
    const DefaultKeyCommand command{fields[0].trimmed(), fields[1].trimmed(), fields[2].trimmed(),
                                    address->AddressName, address->Param};
    if (typedCode(command.Code).isEmpty() || !fitsTheList(command))
        return std::nullopt;
    return command;
}

void appendCommand(classlib::ClientDataSet& table, const DefaultKeyCommand& command,
                   ZorPlugInterface::IAddressServices& addresses)
{
    // The wizard's candidate list keys every row by a code number, so a command
    // row's code is what the user types; a row without a number is not listed.
    table.appendRecord({commandCodeType, typedCode(command.Code), typedCode(command.Code), command.Name, command.PinYin,
                        addresses.GetAddressNoByName(command.AddressName), command.Param, filterText(command)});
}

}  // namespace

DefaultKeyCommandList ParseDefaultKeyCommands(const QString& text)
{
    DefaultKeyCommandList list;
    QSet<QString> codes;
    for (const QString& entry : ListEntries(text)) {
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
    if (ZorShare100::FindProgramFile(keyPilotListFile))
        return KeyPilotListSeed::Kept;
    if (commands.empty())
        return KeyPilotListSeed::Nothing;
    classlib::ClientDataSet table;
    defineKeyPilotTable(table);
    for (const DefaultKeyCommand& command : commands)
        appendCommand(table, command, addresses);
    // Into the data folder, since the program folder may be read-only.
    ZorShare100::CheckCreatePath(ZorShare100::SysDataPath());
    return ZorCompresse100::SaveToSuc4(table, ZorShare100::ProgramFileSavePath(keyPilotListFile))
               ? KeyPilotListSeed::Made
               : KeyPilotListSeed::Failed;
}

}  // namespace host
