/*
 * Fills a parameter store with the menu template and two file lists, then renumbers the stored
 * template. Both steps share the store's template entry, so on a store without one
 * NumberMenuTemplate has nothing to do until InstallProductMenu has put it there. The template
 * travels as a packet that ClientDataSet must be able to load; bytes it rejects are neither
 * installed nor renumbered.
 */
#include "host/ProductMenu.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include "classlib/ClientDataSet.h"
#include "classlib/Paths.h"
#include "classlib/RegularFile.h"
#include "classlib/StringList.h"

#include "palettehub/ColorThemeEx.h"
#include "palettehub/ParamServicesInterface.h"

#include <QBuffer>

#include <optional>
#include <stdexcept>

namespace host {
namespace {

const QString mainSection = QStringLiteral("主系统");
const QString templateName = QStringLiteral("菜单模板");
const QString colorListName = QStringLiteral("配色皮肤文件表");
const QString fontListName = QStringLiteral("字体文件表");

// An entry with this AddressNo keeps it, even when it has a name.
constexpr int GroupAddress = -1;

// The file's bytes when they are a data packet.
std::optional<QByteArray> templateOf(const QString& file)
{
    const std::optional<QByteArray> bytes = classlib::readRegularFile(classlib::localPath(file), MostTemplateBytes);
    if (!bytes)
        return std::nullopt;
    try {
        // The data set is a throwaway that just tests the bytes: a failed load throws, and a good
        // file is passed on byte for byte rather than written out anew.
        classlib::ClientDataSet().loadFromPacket(*bytes);
        return bytes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void writeBlob(palettehub::IPlugInParamServices& params, const QByteArray& bytes, bool save)
{
    QBuffer stream;
    // The data must be set before the buffer is opened, as QBuffer refuses setData while open.
    stream.setData(bytes);
    stream.open(QIODevice::ReadOnly);
    params.WriteBlobParamValue(mainSection, templateName, stream, save);
}

}  // namespace

// Each name is checked by itself, so a store holding some of the entries gets just the others. A
// template that can't be used is left out of the answer, and the lists are still installed.
QStringList InstallProductMenu(palettehub::IPlugInParamServices& params, const QString& templateFile)
{
    QStringList installed;
    if (!params.IsExists(mainSection, templateName)) {
        if (const std::optional<QByteArray> menu = templateOf(templateFile)) {
            writeBlob(params, *menu, true);
            installed << templateName;
        }
    }
    const std::pair<QString, QStringList> lists[] = {{colorListName, palettehub::ShippedColorSets()},
                                                     {fontListName, palettehub::ShippedFontSets()}};
    for (const auto& [name, files] : lists) {
        if (params.IsExists(mainSection, name))
            continue;
        params.WriteMemoParamValue(mainSection, name, classlib::commaText(files));
        installed << name;
    }
    return installed;
}

void NumberMenuTemplate(palettehub::IPlugInParamServices& params, ZorPlugInterface::IAddressServices& addresses)
{
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    // A failed read and an empty blob both mean there is no template to number.
    if (!params.ReadBlobParamValue(mainSection, templateName, stream) || stream.size() == 0)
        return;
    classlib::ClientDataSet menu;
    try {
        menu.loadFromPacket(stream.data());
    } catch (const std::exception&) {
        return;
    }
    // Both fields are looked up before the loop, which then fetches them by name for each record.
    if (menu.fieldIndex(QStringLiteral("AddressName")) < 0 || menu.fieldIndex(QStringLiteral("AddressNo")) < 0)
        return;
    menu.setLogChanges(false);
    bool numbered = false;
    for (menu.first(); !menu.eof(); menu.next()) {
        const QString name = menu.fieldByName(QStringLiteral("AddressName")).asString();
        const int current = menu.fieldByName(QStringLiteral("AddressNo")).asInteger();
        if (name.isEmpty() || current == GroupAddress)
            continue;
        // The number is asked for by name: an entry stored with 12 whose name now has 57 is
        // changed to 57, and one already at 57 is left alone.
        const int number = addresses.GetAddressNoOfMenu(name);
        if (number == current)
            continue;
        menu.edit();
        menu.fieldByName(QStringLiteral("AddressNo")).setValue(number);
        menu.post();
        numbered = true;
    }
    // An unchanged template is not written back. The false asks for no save, since these numbers
    // hold for this run alone.
    if (numbered)
        writeBlob(params, menu.saveToPacket(), false);
}

}  // namespace host
