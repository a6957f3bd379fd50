/*
 * Fills the theme service with colour and font sets and makes each loaded set selectable from a
 * menu. The differences between the two kinds are packed into a ThemeKind value, so one path
 * serves both: LoadThemes picks the file names, loads them one at a time and hands the name of
 * each loaded set to AddThemeEntry. That goes to the live menu service when one is assigned and
 * otherwise rewrites the stored menu template through AddTemplateEntry. The terminal's own font
 * file takes a shorter path and gets no menu entry here.
 */
#include "ZorPlugInterface/product/MainParamServices.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/detail/ParamSections.h"
#include "ZorPlugInterface/ui/ZorMenuInterface.h"

#include "classlib/Paths.h"
#include "classlib/StringList.h"

#include "palettehub/ColorThemeEx.h"
#include "palettehub/ColorThemeInterface.h"

#include <QBuffer>
#include <QFileInfo>

#include <functional>

namespace ZorPlugInterface {
namespace {

const QString menuTemplate = QStringLiteral("菜单模板");

}  // namespace

// Colour themes and font sets are listed, loaded and offered alike.
struct TMainParamServices::ThemeKind {
    // LoadColorThemes fills these members by position, so their order here must match its braced
    // lists.
    QString listMemo;
    QString addressName;
    QString parentMenuName;
    // Returns false when the service refuses the file; no menu entry is made then.
    std::function<bool(palettehub::IColorThemeServices&, const QString&)> load;
    // The name of the set loaded last.
    std::function<QString(palettehub::IColorThemeServices&)> lastName;
    // What a store without the memo lists.
    QStringList shipped;
};

void TMainParamServices::LoadColorThemes()
{
    const auto themes = palettehub::ColorThemeServices.get();
    if (!themes)
        return;
    // Emptied first, so that a repeated call does not load the listed sets on top of the earlier
    // ones.
    themes->Clear();
    LoadThemes({QStringLiteral("配色皮肤文件表"), QStringLiteral("皮肤设置"), QStringLiteral("配色方案"),
                [](palettehub::IColorThemeServices& s, const QString& file) { return s.AddColorSet(file); },
                [](palettehub::IColorThemeServices& s) {
                    // The set just added is taken to be the last one: with three sets loaded,
                    // index 2 is asked for its name.
                    const auto set = s.GetColorSet2(s.GetColorSetCount() - 1);
                    return set ? set->GetColorSetName() : QString();
                },
                palettehub::ShippedColorSets()});
    LoadThemes({QStringLiteral("字体文件表"), QStringLiteral("字体设置"), QStringLiteral("字体调节"),
                [](palettehub::IColorThemeServices& s, const QString& file) { return s.AddFontSet(file); },
                [](palettehub::IColorThemeServices& s) {
                    const auto set = s.GetFontSet(s.GetFontSetCount() - 1);
                    return set ? set->GetFontSetName() : QString();
                },
                {}});
}

// The font-theme service has no configuration file to load.
void TMainParamServices::LoadFontThemes()
{
    // The terminal's own font configuration joins the theme as a font set.
    const auto paths = SysWorkDataPath.get();
    const auto themes = palettehub::ColorThemeServices.get();
    if (!paths || !themes)
        return;
    const QString file = classlib::localPath(paths->GetSysWorkDataPath() + QStringLiteral("Config/ZorFont.ini"));
    // A missing file is passed over silently; only a file that exists and is refused gets
    // reported.
    if (QFileInfo::exists(file) && !themes->AddFontSet(file))
        WriteDebug(QStringLiteral("LoadFontThemes: cannot load ") + file);
}

void TMainParamServices::loadPlugIns() {}

// A file the theme service refuses is skipped.
void TMainParamServices::LoadThemes(const ThemeKind& kind)
{
    // Not checked for null here: the caller must have made sure that the theme service is
    // assigned.
    const auto themes = palettehub::ColorThemeServices.get();
    // The shipped list stands in only when the memo is absent; a memo that exists is used whatever
    // it holds.
    const QStringList files = IsExists(mainSection(), kind.listMemo)
                                  ? classlib::fromDelimitedText(ReadMemoParamValue(mainSection(), kind.listMemo))
                                  : kind.shipped;
    for (const QString& file : files) {
        if (!kind.load(*themes, file))
            continue;
        AddThemeEntry(kind, kind.lastName(*themes), classlib::fileNameOf(file));
    }
}

void TMainParamServices::AddThemeEntry(const ThemeKind& kind, const QString& themeName, const QString& fileName)
{
    if (const auto menu = MenuServices.get()) {
        const auto addresses = AddressServices.get();
        // Without an address service the entry is still added, with address number 0.
        const int addressNo = addresses ? addresses->GetAddressNoOfMenu(kind.addressName) : 0;
        menu->AddMenu(kind.parentMenuName, themeName, addressNo, fileName, true);
        return;
    }
    AddTemplateEntry(kind, themeName, fileName);
}

// The entry joins the template as a sibling of the settings address's row;
// a row of the same caption there is updated instead of repeated.
void TMainParamServices::AddTemplateEntry(const ThemeKind& kind, const QString& themeName, const QString& fileName)
{
    QBuffer blob;
    blob.open(QIODevice::ReadWrite);
    if (!ReadBlobParamValue(mainSection(), menuTemplate, blob) || blob.size() == 0)
        return;
    classlib::ClientDataSet menu;
    menu.loadFromPacket(blob.data());
    // The template is stored back as a whole, so the edits below need no change log.
    menu.setLogChanges(false);
    menu.setIndexFieldNames(QStringLiteral("ID"));
    const auto field = [&menu](const char* name) { return menu.fieldByName(QLatin1String(name)); };
    // Rows are ordered by ID, so the last one holds the largest: with IDs up to 7 the entry gets
    // 8.
    menu.last();
    const int largestId = menu.isEmpty() ? 0 : field("ID").asInteger();
    if (!menu.locate(QStringLiteral("AddressName"), {kind.addressName}))
        return;
    const QStringList copiedFields{QStringLiteral("ParentID"),       QStringLiteral("AddressNo"),
                                   QStringLiteral("ParentMenuName"), QStringLiteral("AddressName"),
                                   QStringLiteral("IsRadioMenu"),    QStringLiteral("AddressIsOk")};
    QVariantList settings;
    // Read now, while the cursor is on the address's row; the next locate may move it.
    for (const QString& name : copiedFields)
        settings << menu.fieldByName(name).value();
    // Parent menu and caption together identify an entry, so the same caption under another parent
    // does not count as a repeat.
    if (menu.locate(QStringLiteral("ParentMenuName;MenuName"), {field("ParentMenuName").value(), themeName}))
        menu.edit();
    else
        menu.append();
    for (int i = 0; i < copiedFields.size(); ++i)
        menu.fieldByName(copiedFields[i]).setValue(settings[i]);
    // Set for an updated row as well, which thereby moves behind all others in ID order.
    field("ID").setValue(largestId + 1);
    field("MenuName").setValue(themeName);
    field("ParamValue").setValue(fileName);
    menu.post();
    // The stored template changes only here, so each early return above leaves it as it was.
    QBuffer packet;
    packet.setData(menu.saveToPacket());
    packet.open(QIODevice::ReadOnly);
    WriteBlobParamValue(mainSection(), menuTemplate, packet, false);
}

}  // namespace ZorPlugInterface
