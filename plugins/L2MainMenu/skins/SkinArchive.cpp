/*
 * Installs a skin from a downloaded zip archive in stages, each of which must succeed before the
 * next: hash, entry list, unpacking into a staging folder, then the swap with the installed
 * folder. Nothing is unpacked until the hash and the entries have passed. The staging folder lies
 * beside the installed skin and also takes the old copy during the swap, so both go when it is
 * removed.
 */
#include "L2MainMenu/skins/SkinArchive.h"

#include "L2MainMenu/skins/SkinFolders.h"

#include "ZorCompresse100/ZipArchive.h"

#include "classlib/Paths.h"
#include "classlib/RegularFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace L2MainMenu {
namespace {

// A skin is some pictures and a version file: far below these.
constexpr qint64 MostArchiveBytes = 64 * 1024 * 1024;
constexpr qsizetype MostEntries = 2000;
constexpr qint64 MostEntryBytes = 32 * 1024 * 1024;
constexpr qint64 MostUnpackedBytes = 256 * 1024 * 1024;

// Answers false so that a check can record its reason and leave in one statement; a null refusal
// just drops the reason.
bool fail(QString* refusal, const QString& why)
{
    if (refusal)
        *refusal = why;
    return false;
}

std::optional<QByteArray> sha256Of(const QString& path)
{
    QFile file(path);
    // The size is tested before hashing, so an oversized file is turned away without being read
    // through.
    if (!classlib::openRegularFile(file) || file.size() > MostArchiveBytes)
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return hash.result().toHex();
}

// Why the entry may not be unpacked into the skin's folder; empty when it may.
QString entryFault(const ZorCompresse100::ZipEntryInfo& entry, const TInstallableSkin& skin)
{
    if (entry.isLink)
        return QStringLiteral("链接");
    QStringList parts = entry.name.split(u'/');
    // A folder entry ends with '/', which splits into an empty last part that would not be a name.
    if (entry.name.endsWith(u'/'))
        parts.removeLast();
    const QStringList skinFolder{QStringLiteral("Skin"), skin.subFolder};
    const bool plain =
        std::ranges::all_of(parts, [](const QString& part) { return classlib::isPlainPathComponent(part); });
    // Only the parts both paths have are compared, so the parent entry "Skin/" passes with one
    // part. For subfolder "Gsjd", "Skin/Gsjd/a.bmp" passes on its first two parts and
    // "Skin/Other/a.bmp" is refused.
    const qsizetype shared = std::min(parts.size(), skinFolder.size());
    if (!plain || parts.first(shared) != skinFolder.first(shared))
        return QStringLiteral("不在皮肤文件夹Skin/%1/内").arg(skin.subFolder);
    if (entry.size > MostEntryBytes)
        return QStringLiteral("过大");
    return {};
}

bool checkEntries(const QString& archiveFile, const TInstallableSkin& skin, QString* refusal)
{
    const std::optional<QList<ZorCompresse100::ZipEntryInfo>> entries = ZorCompresse100::ListZipEntries(archiveFile);
    if (!entries)
        return fail(refusal, QStringLiteral("不是zip文件"));
    if (entries->size() > MostEntries)
        return fail(refusal, QStringLiteral("条目超过%1个").arg(MostEntries));
    // The sum cannot overflow: by now there are at most 2000 entries, and entryFault has held each
    // to 32 MiB.
    qint64 unpackedBytes = 0;
    for (const ZorCompresse100::ZipEntryInfo& entry : *entries) {
        const QString fault = entryFault(entry, skin);
        if (!fault.isEmpty())
            return fail(refusal, QStringLiteral("条目“%1”%2").arg(entry.name, fault));
        unpackedBytes += entry.size;
    }
    if (unpackedBytes > MostUnpackedBytes)
        return fail(refusal, QStringLiteral("解压后过大"));
    return true;
}

// Puts the unpacked folder in the installed one's place; the old one goes
// into the staging folder, whence it is removed with it.
bool replaceInstalled(const QString& unpacked, const QString& installed, const QString& staging)
{
    // The old folder is moved aside rather than deleted, so it can be moved back if the second
    // rename fails.
    const QString old = staging + QStringLiteral("/old");
    const bool hadOne = QFileInfo::exists(installed);
    if (hadOne && !QDir().rename(installed, old))
        return false;
    if (QDir().rename(unpacked, installed))
        return true;
    if (hadOne)
        QDir().rename(old, installed);
    return false;
}

}  // namespace

bool IsSha256Text(const QString& text)
{
    const auto isHexDigit = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f');
    };
    return text.size() == 64 && std::ranges::all_of(text, isHexDigit);
}

bool UnpackSkinArchive(const QString& archiveFile, const QString& sha256, const TInstallableSkin& skin,
                       QString* refusal)
{
    const std::optional<QByteArray> hash = sha256Of(archiveFile);
    if (!hash)
        return fail(refusal, QStringLiteral("皮肤包无法读取或过大"));
    // toHex gives lower-case digits while the expected text may use capitals, hence the comparison
    // without case.
    if (hash->compare(sha256.toLatin1(), Qt::CaseInsensitive) != 0)
        return fail(refusal, QStringLiteral("皮肤包的SHA-256与skinInfo.txt不符"));
    if (!checkEntries(archiveFile, skin, refusal))
        return false;

    // cleanPath drops the trailing '/'. With it, QFileInfo::path() would answer the skin's own
    // folder instead of its parent.
    const QString installed = QDir::cleanPath(InstalledSkinFolder(skin));
    const QString skinsFolder = QFileInfo(installed).path();
    QDir().mkpath(skinsFolder);
    // Staging in the parent folder lets the swap be done by renaming rather than by copying
    // between file systems. The folder is removed on every way out of this function.
    const QTemporaryDir staging(skinsFolder + QStringLiteral("/.unpack-XXXXXX"));
    if (!staging.isValid() || !ZorCompresse100::NewIZipInstance()->UnzipAll(archiveFile, staging.path()))
        return fail(refusal, QStringLiteral("皮肤包无法解压"));
    const QString unpacked = staging.filePath(QStringLiteral("Skin/") + skin.subFolder);
    if (!QFileInfo(unpacked).isDir())
        return fail(refusal, QStringLiteral("皮肤包里没有Skin/%1/").arg(skin.subFolder));
    if (!replaceInstalled(unpacked, installed, staging.path()))
        return fail(refusal, QStringLiteral("无法替换%1").arg(installed));
    return true;
}

}  // namespace L2MainMenu
