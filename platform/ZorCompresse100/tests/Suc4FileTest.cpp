/*
 * Saves a small table with SaveToSuc4, reads it back with LoadFromSuc4, and checks what stays
 * untouched when either call fails. Tables are compared by their saveToPacket() bytes, so a
 * changed field, row or value shows up as one mismatch. Two tests go one layer down and use the
 * cipher objects under suc4PassPhrase(), to look at the decrypted bytes or to write a file that no
 * table produced. FileSizeLimit and InflationCaps work by scope, so the place where they are
 * declared decides which calls they restrict.
 */
#include "FileSizeLimit.h"
#include "InflationCaps.h"
#include "TestFiles.h"

#include "ZorCompresse100/Suc4File.h"

#include "ZorCompresse100/Suc4Cipher.h"

#include "classlib/ClientDataSet.h"

#include <QFile>
#include <QtEndian>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::readFile;
using testsupport::writeFile;

using namespace ZorCompresse100;
using classlib::ClientDataSet;
using classlib::FieldType;

namespace {

// The second row has no Time, so the round trip covers a null value next to non-ASCII text and a
// fractional date. Other tests rely on the count of two rows.
ClientDataSet hotKeyTable()
{
    ClientDataSet ds;
    ds.setFieldDefs({{"KeyCode", FieldType::Integer}, {"Caption", FieldType::String, 40}, {"Time", FieldType::DateTime}});
    ds.appendRecord({112, QStringLiteral("帮助"), 41525.5});
    ds.appendRecord({113, QStringLiteral("分时图"), QVariant()});
    return ds;
}


}  // namespace

TEST(Suc4File, RoundTripRestoresFieldsAndRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ZorHotKeyList.Suc4");
    const ClientDataSet original = hotKeyTable();
    ASSERT_TRUE(SaveToSuc4(original, path));

    // Starts without field definitions, so the load has to bring the structure as well as the
    // rows.
    ClientDataSet loaded;
    ASSERT_TRUE(LoadFromSuc4(loaded, path));
    EXPECT_EQ(loaded.saveToPacket(), original.saveToPacket());
    EXPECT_TRUE(LoadFromSuc4(loaded, dir.filePath("zorhotkeylist.suc4"))) << "found in any letter case";
}

TEST(Suc4File, DecryptingAloneYieldsTheLengthPrefix)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.suc4");
    const ClientDataSet table = hotKeyTable();
    ASSERT_TRUE(SaveToSuc4(table, path));
    T3DesObj plain;
    plain.SetPassphrase(suc4PassPhrase());
    const QByteArray compressed = plain.DecryptFileToStream(path);
    // Decryption without inflation leaves a 4-byte little-endian length in front of the compressed
    // data. It counts the bytes of the packet before compression.
    const qint32 length = qFromLittleEndian<qint32>(compressed.constData());
    EXPECT_EQ(length, table.saveToPacket().size());
    // The cipher keeps the length: n bytes of compressed stream give a file of n bytes, with no
    // header or filled-up last block.
    EXPECT_EQ(QFile(path).size(), compressed.size()) << "no padding";
}

TEST(Suc4File, UnreadableFilesLeaveTheDataSetAlone)
{
    QTemporaryDir dir;
    const QString saved = dir.filePath("good.suc4");
    ASSERT_TRUE(SaveToSuc4(hotKeyTable(), saved));
    QFile good(saved);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = good.readAll();

    // The three bytes of "short" cannot even hold the 4-byte length prefix, while "truncated" has
    // the prefix but lacks half the file.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"foreign", QByteArray("PK\x03\x04 this is no table")},
        {"truncated", goodBytes.left(goodBytes.size() / 2)},
        {"short", goodBytes.left(3)},
    };
    for (const auto& [name, bytes] : cases) {
        const QString path = dir.filePath(QString::fromLatin1(name) + ".suc4");
        writeFile(path, bytes);
        // A filled table is loaded into, so a load that cleared it before checking the file would
        // be noticed.
        ClientDataSet ds = hotKeyTable();
        const QByteArray before = ds.saveToPacket();
        EXPECT_FALSE(LoadFromSuc4(ds, path)) << name;
        EXPECT_EQ(ds.saveToPacket(), before) << name;
    }
    ClientDataSet ds = hotKeyTable();
    EXPECT_FALSE(LoadFromSuc4(ds, dir.filePath("missing.suc4")));
    EXPECT_EQ(ds.recordCount(), 2);
}

TEST(Suc4File, FailedSaveKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.suc4");
    ASSERT_TRUE(SaveToSuc4(hotKeyTable(), path));
    // This save fails on another path, whose folder does not exist. Failing on the file's own path
    // is covered by the full disk test.
    EXPECT_FALSE(SaveToSuc4(hotKeyTable(), dir.filePath("no/such/folder/x.suc4")));
    ClientDataSet loaded;
    EXPECT_TRUE(LoadFromSuc4(loaded, path));
}

TEST(Suc4File, SaveOnAFullDiskFailsAndKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.suc4");
    ClientDataSet table = hotKeyTable();
    ASSERT_TRUE(SaveToSuc4(table, path));
    const QByteArray saved = readFile(path);
    // The third row makes the new content differ from the saved file, so even a complete overwrite
    // would show in the byte comparison.
    table.appendRecord({114, QStringLiteral("个股资料"), 41526.0});
    {
        const testsupport::FileSizeLimit fullDisk(16);
        EXPECT_FALSE(SaveToSuc4(table, path));
    }
    EXPECT_EQ(readFile(path), saved);
    ClientDataSet loaded;
    EXPECT_TRUE(LoadFromSuc4(loaded, path));
    EXPECT_EQ(loaded.recordCount(), 2);
}

TEST(Suc4File, TablesInflatingPastTheCapAreRefused)
{
    QTemporaryDir dir;
    ClientDataSet large;
    large.setFieldDefs({{"Caption", FieldType::String, 2000}});
    // 1000 rows of 2000 characters make 2,000,000 characters, past 1 MiB even at one byte each,
    // yet the repetition compresses well.
    for (int row = 0; row < 1000; ++row)
        large.appendRecord({QString(2000, u'键')});
    const QString table = dir.filePath("large.suc4");
    ASSERT_TRUE(SaveToSuc4(large, table));
    ASSERT_GT(large.saveToPacket().size(), testsupport::MiB);
    ClientDataSet loaded;
    ASSERT_TRUE(LoadFromSuc4(loaded, table)) << "loads under the default cap";

    TZip3DesObj cipher;
    cipher.SetPassphrase(suc4PassPhrase());
    const QString bomb = dir.filePath("bomb.suc4");
    // 64 MiB of zeros pack into a small file but inflate to 64 times the cap set below.
    cipher.EncryptStreamToFile(QByteArray(64 * testsupport::MiB, '\0'), bomb);

    // Set only after the default-cap load has succeeded, so the refusal of the large table is due
    // to the lower cap.
    const testsupport::InflationCaps caps({{QStringLiteral("MaxInflatedStreamMiB"), 1}});
    for (const QString& path : {table, bomb}) {
        SCOPED_TRACE(path.toStdString());
        ClientDataSet ds = hotKeyTable();
        EXPECT_FALSE(LoadFromSuc4(ds, path));
        EXPECT_EQ(ds.recordCount(), 2);
    }
}

TEST(Suc4File, ACallersOwnCapRefusesTablesInflatingBeyondIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keys.suc4");
    const ClientDataSet table = hotKeyTable();
    ASSERT_TRUE(SaveToSuc4(table, path));
    const qint64 packetBytes = table.saveToPacket().size();
    ClientDataSet ds;
    // The cap is inclusive: one byte less than the packet refuses it, exactly its size loads it.
    // The refused load leaves no field definitions behind.
    EXPECT_FALSE(LoadFromSuc4(ds, path, packetBytes - 1));
    EXPECT_EQ(ds.fieldCount(), 0);
    EXPECT_TRUE(LoadFromSuc4(ds, path, packetBytes));
    EXPECT_EQ(ds.recordCount(), 2);
}
