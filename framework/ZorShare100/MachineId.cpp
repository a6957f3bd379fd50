#include "ZorShare100/MachineId.h"

#include "classlib/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>

namespace ZorShare100 {
namespace {

constexpr qsizetype kSerialLength = 20;

// Physical disk kinds, most likely first: SCSI/SATA, NVMe, virtio, old IDE.
// Everything else in /sys/block (loop, ram, dm, zram, sr, ...) is no disk of the machine.
constexpr std::array<QLatin1StringView, 4> kDiskPrefixes{
    QLatin1StringView("sd"), QLatin1StringView("nvme"), QLatin1StringView("vd"), QLatin1StringView("hd")};

constexpr std::array<QLatin1StringView, 3> kDiskIdPrefixes{
    QLatin1StringView("ata-"), QLatin1StringView("nvme-"), QLatin1StringView("scsi-")};

// At most 20 characters up to the first NUL, trimmed: what a serial number field holds.
QString serialShape(QStringView text)
{
    if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0)
        text = text.first(nul);
    return text.first(std::min(text.size(), kSerialLength)).trimmed().toString();
}

QString serialInFile(const QString& path)
{
    QFile file(path);
    if (!classlib::openRegularFile(file))
        return {};
    return serialShape(QString::fromLatin1(file.readAll()));
}

QString firstDisk(const QString& sysBlock)
{
    const QStringList devices = QDir(sysBlock).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const auto prefix : kDiskPrefixes) {
        const auto disk = std::ranges::find_if(devices, [prefix](const QString& device) {
            return device.startsWith(prefix);
        });
        if (disk != devices.end())
            return *disk;
    }
    return {};
}

QString serialInSysfs(const QString& sysBlock, const QString& disk)
{
    const QDir diskDir(sysBlock + u'/' + disk);
    for (const auto* file : {"device/serial", "serial"}) {
        if (QString serial = serialInFile(diskDir.filePath(QLatin1StringView(file))); !serial.isEmpty())
            return serial;
    }
    return {};
}

bool isIdOfDisk(const QFileInfo& entry, const QString& disk)
{
    const QString id = entry.fileName();
    const bool diskBus = std::ranges::any_of(kDiskIdPrefixes, [&id](auto prefix) { return id.startsWith(prefix); });
    return diskBus && id.contains(u'_') && QFileInfo(entry.symLinkTarget()).fileName() == disk;
}

// udev names a disk "<bus>-<model>_<serial>"; links of partitions point to the
// partition, not to the disk, and so are never taken.
QString serialInDiskIds(const QString& diskById, const QString& disk)
{
    const QFileInfoList entries = QDir(diskById).entryInfoList(QDir::System | QDir::Files, QDir::Name);
    const auto id = std::ranges::find_if(entries, [&disk](const QFileInfo& entry) { return isIdOfDisk(entry, disk); });
    if (id == entries.end())
        return {};
    return serialShape(QStringView(id->fileName()).sliced(id->fileName().lastIndexOf(u'_') + 1));
}

QString diskSerial(const MachineIdSources& sources)
{
    const QString disk = firstDisk(sources.sysBlock);
    if (disk.isEmpty())
        return {};
    if (QString serial = serialInSysfs(sources.sysBlock, disk); !serial.isEmpty())
        return serial;
    return serialInDiskIds(sources.diskById, disk);
}

}  // namespace

QString GetIdeSerialNumber()
{
    return GetIdeSerialNumber(MachineIdSources{});
}

QString GetIdeSerialNumber(const MachineIdSources& sources)
{
    if (QString serial = diskSerial(sources); !serial.isEmpty())
        return serial;
    return serialInFile(sources.machineIdFile);
}

}  // namespace ZorShare100
