/*
 * Runs GetIdeSerialNumber against a temporary folder tree that takes the place of the system's
 * disk and machine-id files. The fixture tests create the entries they need and pass the paths in
 * through sources(), so the real machine has no say in the result. The cases walk down the order
 * of preference: a serial file of the first disk, a serial inside a disk id link, the machine id,
 * then empty text. The last test reads the real machine, so it can check no more than length and
 * trimmed ends.
 */
#include "ZorShare100/MachineId.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ZorShare100 {
namespace {

using namespace Qt::StringLiterals;

// A fake /sys/block, /dev/disk/by-id and /etc/machine-id in a temporary folder.
class MachineIdTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    MachineIdSources sources() const
    {
        // These paths are only composed, not created, so a source that a test does not fill is
        // simply missing on disk.
        return {root.filePath(u"sys/block"_s), root.filePath(u"dev/disk/by-id"_s),
                root.filePath(u"etc/machine-id"_s)};
    }

    void addDevice(const QString& name) const { ASSERT_TRUE(QDir(root.path()).mkpath(u"sys/block/"_s + name)); }

    void write(const QString& relativePath, const QByteArray& contents) const
    {
        const QString path = root.filePath(relativePath);
        // Opening a file for writing does not create its parent folders.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    // A by-id link as udev makes it, relative to the device node beside the folder.
    void addDiskId(const QString& id, const QString& device) const
    {
        ASSERT_TRUE(QDir(root.path()).mkpath(u"dev/disk/by-id"_s));
        // No device node is created under dev, so the link dangles and just its name and target
        // can be used.
        ASSERT_TRUE(QFile::link(u"../../"_s + device, root.filePath(u"dev/disk/by-id/"_s + id)));
    }

    QTemporaryDir root;
};

TEST_F(MachineIdTest, ReadsTheSerialOfTheFirstDisk)
{
    // The expected serial is that of sda, although sdb is created earlier and nvme0n1 sorts before
    // it by name.
    for (const auto* device : {"loop0", "dm-0", "zram0", "sr0", "ram0", "sdb", "sda", "nvme0n1"})
        addDevice(QString::fromLatin1(device));
    write(u"sys/block/sdb/device/serial"_s, "SDB-SERIAL\n");
    write(u"sys/block/sda/device/serial"_s, "  WD-WCC4N1234567\n");
    write(u"sys/block/nvme0n1/device/serial"_s, "S4EWNX0R123456\n");
    write(u"etc/machine-id"_s, "0123456789abcdef0123456789abcdef\n");
    EXPECT_EQ(GetIdeSerialNumber(sources()), u"WD-WCC4N1234567"_s);
}

TEST_F(MachineIdTest, ReadsTheSerialOfAVirtioDisk)
{
    addDevice(u"vda"_s);
    // The serial lies directly in the device folder here, not under device/, and has no line end.
    write(u"sys/block/vda/serial"_s, "1006632186442377");
    EXPECT_EQ(GetIdeSerialNumber(sources()), u"1006632186442377"_s);
}

TEST_F(MachineIdTest, TakesAtMostTwentyCharactersUpToTheFirstNul)
{
    struct Case {
        QByteArray contents;
        const char* serial;
    };
    // The limit counts leading blanks: three spaces plus the 17 letters A to Q make twenty, and
    // trimming comes afterwards. The explicit length 7 keeps the bytes behind the NUL in the
    // array.
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ\n", "ABCDEFGHIJKLMNOPQRST"},
        {QByteArray("ABC\0DEF", 7), "ABC"},
        {"   ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQ"},
    };
    addDevice(u"nvme0n1"_s);
    for (const auto& [contents, serial] : cases) {
        SCOPED_TRACE(serial);
        write(u"sys/block/nvme0n1/device/serial"_s, contents);
        EXPECT_EQ(GetIdeSerialNumber(sources()), QLatin1StringView(serial));
    }
}

TEST_F(MachineIdTest, FindsTheSerialInTheDiskIdOfTheFirstDisk)
{
    addDevice(u"sda"_s);
    addDevice(u"sdb"_s);
    // The expected serial is the part after the last underscore, without the partition suffix.
    addDiskId(u"ata-Samsung_SSD_860_EVO_500GB_S3Z1NB0K111111A-part1"_s, u"sda1"_s);
    addDiskId(u"ata-Samsung_SSD_860_EVO_500GB_S3Z1NB0K222222B"_s, u"sdb"_s);
    addDiskId(u"scsi-SATA_Samsung_SSD_860_S3Z1NB0K111111A"_s, u"sda"_s);
    addDiskId(u"wwn-0x5002538e40a1b2c3"_s, u"sda"_s);
    EXPECT_EQ(GetIdeSerialNumber(sources()), u"S3Z1NB0K111111A"_s);
}

TEST_F(MachineIdTest, FallsBackToTheMachineId)
{
    addDevice(u"loop0"_s);
    addDevice(u"sda"_s);
    // A serial file of blanks counts as no serial, so the first twenty of the machine id's 32
    // characters are taken.
    write(u"sys/block/sda/device/serial"_s, "   \n");
    write(u"etc/machine-id"_s, "0123456789abcdef0123456789abcdef\n");
    EXPECT_EQ(GetIdeSerialNumber(sources()), u"0123456789abcdef0123"_s);
}

TEST_F(MachineIdTest, GivesEmptyTextWhenNothingCanBeRead)
{
    addDevice(u"sda"_s);
    EXPECT_EQ(GetIdeSerialNumber(sources()), QString());
}

TEST(MachineIdOfThisMachineTest, HasTheShapeOfASerialNumber)
{
    const QString serial = GetIdeSerialNumber();
    // Empty text passes both checks, so a machine without readable sources does not fail.
    EXPECT_LE(serial.size(), 20);
    EXPECT_EQ(serial, serial.trimmed());
}

}  // namespace
}  // namespace ZorShare100
