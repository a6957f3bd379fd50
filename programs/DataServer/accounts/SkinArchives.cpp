#include "DataServer/accounts/SkinArchives.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/accounts/StoredZip.h"

#include <QCryptographicHash>

namespace dataserver {
namespace {

// The address of the shipped server's HTTP port, as the terminal's other default addresses give it.
// The shipped configuration's HTTP port. The file records it as its base, as
// WebInfo.txt does, so that the terminal moves the addresses to the port its
// own local server takes.
const QString LocalBase = QStringLiteral("http://127.0.0.1:9101/");
const QString SkinAddress = LocalBase + QStringLiteral("Skin/");

SkinArchive makeArchive(const QString& name, const QString& folder)
{
    const QByteArray path = "Skin/" + folder.toLatin1() + '/';
    StoredZip zip;
    zip.add(path + "SkinVersion", skinVersion().toLatin1() + "\r\n");
    zip.add(path + "ReadMe.txt",
            QStringLiteral("[模拟]皮肤“%1”：模拟服务器生成的皮肤包，只带版本文件，图片用终端自带的。\r\n")
                .arg(name)
                .toUtf8());
    return {name, folder, zip.bytes()};
}

}  // namespace

QString skinVersion()
{
    return QStringLiteral("1.0");
}

const std::vector<SkinArchive>& skinArchives()
{
    static const std::vector<SkinArchive> archives{
        makeArchive(QStringLiteral("股市经典"), QStringLiteral("Gsjd")),
        makeArchive(QStringLiteral("夏日激情"), QStringLiteral("hsjq")),
        makeArchive(QStringLiteral("金秋清凉"), QStringLiteral("qlxr")),
    };
    return archives;
}

QByteArray skinInfoFile()
{
    QString skins;
    for (const SkinArchive& skin : skinArchives()) {
        skins += skin.name + u'=' + SkinAddress + skin.fileName() + QStringLiteral("\r\n");
        skins += skin.name + QStringLiteral("_sha256=")
                 + QString::fromLatin1(QCryptographicHash::hash(skin.bytes, QCryptographicHash::Sha256).toHex())
                 + QStringLiteral("\r\n");
    }
    return (QStringLiteral("[LocalServer]\r\nHttpBase=") + LocalBase + QStringLiteral("\r\n\r\n[皮肤设置]\r\n") + skins
            + QStringLiteral("皮肤版本=") + skinVersion() + QStringLiteral("\r\n"))
        .toUtf8();
}

void addSkinFiles(ContentFiles& files)
{
    files.addFolder(QStringLiteral("Skin"), [](QStringView name) -> std::optional<QByteArray> {
        if (name.compare(u"skinInfo.txt", Qt::CaseInsensitive) == 0)
            return skinInfoFile();
        for (const SkinArchive& skin : skinArchives()) {
            if (name.compare(skin.fileName(), Qt::CaseInsensitive) == 0)
                return skin.bytes;
        }
        return std::nullopt;
    });
}

}  // namespace dataserver
