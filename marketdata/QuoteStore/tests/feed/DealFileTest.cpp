/*
 * Checks the files in which a stock's deals are kept: where they lie, their byte layout, and what
 * saving and reading do when something is wrong. Saving derives the path from the market type,
 * encodes a head and the deals, and writes them compressed; reading goes the other way and yields
 * either the whole content or nothing. The tests write into a temporary folder, partly through the
 * save function and partly as raw bytes built here, so that damaged files can be tried one fault
 * at a time.
 */
#include "QuoteStore/feed/detail/DealFile.h"

#include "ServiceFakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace QuoteStore;

// The times are not in ascending order, so a save or read that sorted the deals would be noticed.
const TDealDataList SomeDeals = {{93000, 10.5F, 300, 2}, {1093003, 10.49F, 100, 1}, {93006, 10.51F, 50, 1}};

// Compares floats exactly, which is right here because the file stores their bits unchanged. Using
// both end iterators makes lists of different length unequal.
bool SameDeals(const TDealDataList& a, const TDealDataList& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TDealDataItem& x, const TDealDataItem& y) {
        return x.FlagMoment == y.FlagMoment && x.Price == y.Price && x.Volume == y.Volume &&
               x.DealCount == y.DealCount;
    });
}

class DealFileTest : public testing::Test {
protected:
    QString folder() const { return dir_.path(); }
    QString fileOf(const QString& relative) const { return dir_.filePath(relative); }

    // Writes bytes as they are, bypassing the encoder and the path rules. The missing parent
    // folders are created first, because opening a file does not create them.
    void writeRaw(const QString& relative, const QByteArray& bytes) const
    {
        QDir(dir_.path()).mkpath(QFileInfo(relative).path());
        QFile file(fileOf(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QTemporaryDir dir_;
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug_{ZorPlugInterface::DebugServers, debug_};
};

// The code number and market type that go in, and the path expected relative to the work folder.
struct TPathCase {
    int codeNum;
    int marketType;
    const char* relative;  // nullptr: no deal file
};

class DealFilePathTest : public DealFileTest, public testing::WithParamInterface<TPathCase> {};

TEST_P(DealFilePathTest, FolderFollowsTheMarketType)
{
    const auto path = DealFilePath(folder(), GetParam().codeNum, GetParam().marketType);
    // A null path in the case means that no file may be offered at all. Returning here also keeps
    // the null pointer away from fromLatin1 below.
    if (!GetParam().relative) {
        EXPECT_FALSE(path);
        return;
    }
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, fileOf(QString::fromLatin1(GetParam().relative)));
}

// Types 0 and 8 go to Sz, 10 and 18 to Sh. The file name is the six-digit code, so 1300750 becomes
// 300750. Types 9, 19, 30 and -1 have no deal file, and neither has a negative code number, even
// with the valid type 10.
INSTANTIATE_TEST_SUITE_P(Markets, DealFilePathTest,
                         testing::Values(TPathCase{1000001, 0, "SecuData/Exchange/Sz/000001.dat2"},
                                         TPathCase{1300750, 8, "SecuData/Exchange/Sz/300750.dat2"},
                                         TPathCase{600000, 10, "SecuData/Exchange/Sh/600000.dat2"},
                                         TPathCase{688001, 18, "SecuData/Exchange/Sh/688001.dat2"},
                                         TPathCase{1399001, 9, nullptr}, TPathCase{1, 19, nullptr},
                                         TPathCase{3000700, 30, nullptr}, TPathCase{600000, -1, nullptr},
                                         TPathCase{-5, 10, nullptr}));

TEST_F(DealFileTest, SavedDealsReadBackWithTheirHead)
{
    SaveStockDealData(folder(), 600000, 10, SomeDeals);
    const auto content = ReadStockDealData(fileOf(QStringLiteral("SecuData/Exchange/Sh/600000.dat2")));
    ASSERT_TRUE(content);
    EXPECT_EQ(content->CodeNum, 600000);
    EXPECT_EQ(content->MarketType, 10);
    EXPECT_TRUE(SameDeals(content->Deals, SomeDeals));
}

TEST_F(DealFileTest, ContentLayoutIsHeadThenDeals)
{
    const QByteArray bytes = EncodeDealFile({1000001, 0, SomeDeals});
    // The head takes 16 bytes and each deal 16 more, so three deals make 64.
    ASSERT_EQ(bytes.size(), 16 + 16 * 3);
    // Numbers are stored little-endian: 1000001 is 0x0F4241 and begins with the byte 41. The head
    // holds the code number, the market type, a format flag of 1 and the number of deals, 4 bytes
    // each.
    EXPECT_EQ(bytes.mid(0, 4), QByteArray::fromHex("41420f00"));  // 1000001
    EXPECT_EQ(bytes.mid(4, 4), QByteArray::fromHex("00000000"));
    EXPECT_EQ(bytes.mid(8, 4), QByteArray::fromHex("01000000"));
    EXPECT_EQ(bytes.mid(12, 4), QByteArray::fromHex("03000000"));
    EXPECT_EQ(bytes.mid(16, 4), QByteArray::fromHex("486b0100"));  // 93000
}

TEST_F(DealFileTest, SavingAgainReplacesTheFileWhole)
{
    SaveStockDealData(folder(), 600000, 10, SomeDeals);
    // The second list is shorter, so deals left over from the first save would show.
    SaveStockDealData(folder(), 600000, 10, {SomeDeals.front()});
    const auto content = ReadStockDealData(fileOf(QStringLiteral("SecuData/Exchange/Sh/600000.dat2")));
    ASSERT_TRUE(content);
    EXPECT_TRUE(SameDeals(content->Deals, {SomeDeals.front()}));
}

TEST_F(DealFileTest, NoDealsOrNoFolderWritesNothing)
{
    // Each of the three calls lacks something: the deals, a market type that has a deal file, or
    // the work folder. Not even the folders may be created.
    SaveStockDealData(folder(), 600000, 10, {});
    SaveStockDealData(folder(), 1399001, 9, SomeDeals);
    SaveStockDealData(QString(), 600000, 10, SomeDeals);
    EXPECT_FALSE(QDir(fileOf(QStringLiteral("SecuData"))).exists());
}

TEST_F(DealFileTest, FailedWriteIsLoggedAndWritesNothing)
{
    // A folder where the file belongs cannot be replaced by a file.
    QDir(folder()).mkpath(QStringLiteral("SecuData/Exchange/Sh/600000.dat2/blocked"));
    // The folder in the way is not empty. The failure must not reach the caller as an exception;
    // it shows only as one log line.
    SaveStockDealData(folder(), 600000, 10, SomeDeals);
    ASSERT_EQ(debug_->lines().size(), 1);
    EXPECT_TRUE(debug_->lines().front().startsWith(
        QStringLiteral("QuoteStore.bpl->QuoteStoreUnit->SaveStockDealData 发生错误!错误信息:")));
    EXPECT_FALSE(QFileInfo(fileOf(QStringLiteral("SecuData/Exchange/Sh/600000.dat2"))).isFile());
}

TEST_F(DealFileTest, LinkOutOfTheFolderIsNotFollowed)
{
    QTemporaryDir outside;
    QDir(folder()).mkpath(QStringLiteral("SecuData/Exchange"));
    // Sh becomes a link to the other folder, so following it would put 600000.dat2 there. That
    // folder has to stay empty.
    ASSERT_TRUE(QFile::link(outside.path(), fileOf(QStringLiteral("SecuData/Exchange/Sh"))));
    SaveStockDealData(folder(), 600000, 10, SomeDeals);
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

struct TDamageCase {
    const char* name;
    // Receives the compressed form of a valid file and returns the bytes to write. Cases that
    // damage the content itself ignore the argument and compress their own version.
    QByteArray (*damage)(QByteArray compressed);
};

// The length-prefixed form of the deal files: the uncompressed length
// (little-endian) and a zlib stream.
QByteArray Compressed(const QByteArray& content)
{
    const std::int32_t length = qToLittleEndian(static_cast<std::int32_t>(content.size()));
    // qCompress puts its own 4-byte big-endian length in front of the zlib stream. mid(4) drops
    // it, and the little-endian length used by these files takes its place.
    return QByteArray(reinterpret_cast<const char*>(&length), sizeof length) + qCompress(content).mid(4);
}

// The intact 64 bytes, uncompressed, that the cases below start from.
QByteArray ValidContent()
{
    return EncodeDealFile({600000, 10, SomeDeals});
}

class DamagedDealFileTest : public DealFileTest, public testing::WithParamInterface<TDamageCase> {};

TEST_P(DamagedDealFileTest, IsRefusedWhole)
{
    // The file lies outside the exchange folders, since reading takes a full path and does not
    // check where it points.
    writeRaw(QStringLiteral("d.dat2"), GetParam().damage(Compressed(ValidContent())));
    EXPECT_FALSE(ReadStockDealData(fileOf(QStringLiteral("d.dat2"))));
}

// The first five cases damage the outer file, the rest compress a wrong content so that only the
// decoder can notice. ContentShortOfItsCount has 63 bytes for three deals, while
// ContentPastItsCount has 80, exactly one deal more than its count, so the size must match the
// count precisely. HeadOnlyShort ends one byte before the head is complete.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDealFileTest,
    testing::Values(
        TDamageCase{"Empty", [](QByteArray) { return QByteArray(); }},
        TDamageCase{"CutShort", [](QByteArray c) { return c.left(c.size() - 3); }},
        TDamageCase{"TrailingBytes", [](QByteArray c) { return c + "xx"; }},
        TDamageCase{"NotCompressed", [](QByteArray) { return ValidContent(); }},
        TDamageCase{"CorruptStream",
                    [](QByteArray c) {
                        // Flips bits in the middle of the file, well past the 4-byte length. The
                        // cast is needed because the exclusive or yields an int.
                        c[c.size() / 2] = static_cast<char>(c[c.size() / 2] ^ 0x5a);
                        return c;
                    }},
        TDamageCase{"ContentShortOfItsCount", [](QByteArray) { return Compressed(ValidContent().chopped(1)); }},
        TDamageCase{"ContentPastItsCount", [](QByteArray) { return Compressed(ValidContent() + QByteArray(16, 0)); }},
        TDamageCase{"HeadOnlyShort", [](QByteArray) { return Compressed(ValidContent().left(15)); }},
        TDamageCase{"WrongFormatFlag",
                    [](QByteArray) {
                        QByteArray content = ValidContent();
                        // Byte 8 is the first byte of the format flag, which is 1 in a valid file.
                        content[8] = 2;
                        return Compressed(content);
                    }},
        TDamageCase{"NegativeCount",
                    [](QByteArray) {
                        // Only the head is kept, so no deals follow that could cause the refusal
                        // for another reason.
                        QByteArray content = ValidContent().left(16);
                        // Bytes 12 to 15 hold the count; all bits set read as -1.
                        content.replace(12, 4, QByteArray::fromHex("ffffffff"));
                        return Compressed(content);
                    }},
        TDamageCase{"HugeCount",
                    [](QByteArray) {
                        QByteArray content = ValidContent();
                        // This is 2147483647, the largest 32-bit count. At 16 bytes a deal the
                        // size no longer fits 32 bits, so the check must not wrap around or try to
                        // reserve that much.
                        content.replace(12, 4, QByteArray::fromHex("ffffff7f"));
                        return Compressed(content);
                    }}),
    [](const testing::TestParamInfo<TDamageCase>& info) { return std::string(info.param.name); });

// The counterpart of the damage cases: the same helper without damage must read, otherwise those
// refusals would prove nothing.
TEST_F(DealFileTest, IntactCompressedContentReads)
{
    writeRaw(QStringLiteral("d.dat2"), Compressed(ValidContent()));
    const auto content = ReadStockDealData(fileOf(QStringLiteral("d.dat2")));
    ASSERT_TRUE(content);
    EXPECT_TRUE(SameDeals(content->Deals, SomeDeals));
}

TEST_F(DealFileTest, MissingFileIsRefused)
{
    EXPECT_FALSE(ReadStockDealData(fileOf(QStringLiteral("none.dat2"))));
}

TEST_F(DealFileTest, EmptyDealListDecodes)
{
    // A count of 0 with nothing after the 16-byte head is valid content when decoded, although
    // saving an empty list writes no file.
    const auto content = DecodeDealFile(EncodeDealFile({600000, 10, {}}));
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->Deals.empty());
}

}  // namespace
