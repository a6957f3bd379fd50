#include "DataServer/accounts/SkinArchives.h"

#include "DataServer/ContentFiles.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <array>

namespace dataserver {
namespace {

// The address of the shipped server's HTTP port, as the terminal's other default addresses give it.
// The shipped configuration's HTTP port. The file records it as its base, as
// WebInfo.txt does, so that the terminal moves the addresses to the port its
// own local server takes.
const QString LocalBase = QStringLiteral("http://127.0.0.1:9101/");
const QString SkinAddress = LocalBase + QStringLiteral("Skin/");

std::uint32_t crc32(const QByteArray& bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<quint8>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// A zip archive of stored entries with ASCII names, all dated 2024-01-01 12:00.
class StoredZip {
public:
    void add(const QByteArray& name, const QByteArray& content)
    {
        const std::uint32_t crc = crc32(content);
        const auto offset = static_cast<std::uint32_t>(archive_.size());
        archive_ += le32(0x04034b50) + le16(10) + le16(0) + le16(0) + stamp() + le32(crc) + le32(content.size())
                    + le32(content.size()) + le16(name.size()) + le16(0) + name + content;
        directory_ += le32(0x02014b50) + le16(20) + le16(10) + le16(0) + le16(0) + stamp() + le32(crc)
                      + le32(content.size()) + le32(content.size()) + le16(name.size()) + le16(0) + le16(0) + le16(0)
                      + le16(0) + le32(0) + le32(offset) + name;
        ++entries_;
    }

    QByteArray bytes() const
    {
        return archive_ + directory_ + le32(0x06054b50) + le16(0) + le16(0) + le16(entries_) + le16(entries_)
               + le32(directory_.size()) + le32(archive_.size()) + le16(0);
    }

private:
    static QByteArray le16(qsizetype value)
    {
        QByteArray bytes(2, '\0');
        qToLittleEndian(static_cast<quint16>(value), bytes.data());
        return bytes;
    }
    static QByteArray le32(qsizetype value)
    {
        QByteArray bytes(4, '\0');
        qToLittleEndian(static_cast<quint32>(value), bytes.data());
        return bytes;
    }
    // MS-DOS time and date.
    static QByteArray stamp() { return le16(12 << 11) + le16(((2024 - 1980) << 9) | (1 << 5) | 1); }

    QByteArray archive_;
    QByteArray directory_;
    int entries_ = 0;
};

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
    QString addresses;
    QString hashes;
    for (const SkinArchive& skin : skinArchives()) {
        addresses += skin.name + u'=' + SkinAddress + skin.fileName() + QStringLiteral("\r\n");
        hashes += skin.name + u'='
                  + QString::fromLatin1(QCryptographicHash::hash(skin.bytes, QCryptographicHash::Sha256).toHex())
                  + QStringLiteral("\r\n");
    }
    return (QStringLiteral("[LocalServer]\r\nHttpBase=") + LocalBase + QStringLiteral("\r\n\r\n[皮肤设置]\r\n") + addresses + QStringLiteral("皮肤版本=") + skinVersion()
            + QStringLiteral("\r\n\r\n[皮肤校验]\r\n") + hashes)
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
