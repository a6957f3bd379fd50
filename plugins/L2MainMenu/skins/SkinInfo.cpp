#include "L2MainMenu/skins/SkinInfo.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/IniFile.h"
#include "classlib/Paths.h"
#include "classlib/RegularFile.h"

#include <optional>

namespace L2MainMenu {
namespace {

// A version is one short line; a larger file is no skin's.
constexpr qint64 MostSkinVersionBytes = 64 * 1024;

// The first line of the folder's "SkinVersion"; nothing when there is none.
std::optional<QString> InstalledVersion(const QString& folder)
{
    const std::optional<QByteArray> text =
        classlib::readRegularFile(classlib::localPath(folder + QStringLiteral("SkinVersion")), MostSkinVersionBytes);
    if (!text)
        return std::nullopt;
    qsizetype lineEnd = 0;
    while (lineEnd < text->size() && text->at(lineEnd) != '\n' && text->at(lineEnd) != '\r')
        ++lineEnd;
    return QString::fromUtf8(text->first(lineEnd));
}

}  // namespace

QString SkinInfoValue(const QString& key)
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    if (!paths)
        return {};
    const classlib::IniFile info(paths->GetSysWorkConfigPath() + QStringLiteral("skinInfo.txt"));
    return info.readString(QStringLiteral("皮肤设置"), key, {});
}

bool CheckSkinVer(const QString& folder)
{
    const std::optional<QString> installed = InstalledVersion(folder);
    if (!installed)
        return false;
    const QString expected = SkinInfoValue(QStringLiteral("皮肤版本"));
    return !expected.isEmpty() && expected == *installed;
}

}  // namespace L2MainMenu
