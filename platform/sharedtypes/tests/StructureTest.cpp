#include "sharedtypes/Structure.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>

namespace {

// Bytes of a record assembled by hand, little-endian, at the offsets the layout fixes.
template <std::size_t N>
class RecordBytes {
public:
    void putU32(std::size_t offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes_.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
    void putU16(std::size_t offset, std::uint16_t value) {
        bytes_.at(offset) = static_cast<std::uint8_t>(value);
        bytes_.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
    }
    void putSingle(std::size_t offset, float value) { putU32(offset, std::bit_cast<std::uint32_t>(value)); }

    std::uint32_t u32(std::size_t offset) const {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t{bytes_.at(offset + i)} << (8 * i);
        return value;
    }
    float single(std::size_t offset) const { return std::bit_cast<float>(u32(offset)); }

    template <typename Record>
    Record as() const {
        static_assert(sizeof(Record) == N);
        Record record;
        std::memcpy(&record, bytes_.data(), N);
        return record;
    }
    template <typename Record>
    static RecordBytes of(const Record& record) {
        static_assert(sizeof(Record) == N);
        RecordBytes result;
        std::memcpy(result.bytes_.data(), &record, N);
        return result;
    }

private:
    std::array<std::uint8_t, N> bytes_{};
};

TEST(PackedRecords, IndexNowDataReadsSinglesAtOddOffsets) {
    RecordBytes<51> bytes;
    bytes.putU32(1, 150003);
    bytes.putSingle(5, 3012.5f);
    bytes.putSingle(37, 77.25f);
    bytes.putU16(41, 812);
    bytes.putU16(43, 401);
    bytes.putU16(45, 65535);
    bytes.putSingle(47, 3001.75f);

    const auto record = bytes.as<TIndexNowData>();

    // The fields are read as values ("+"): the assertions take references,
    // which a packed field at an odd offset cannot give.
    EXPECT_EQ(+record.Reserved, 0);
    EXPECT_EQ(+record.Moment, 150003u);
    EXPECT_EQ(+record.NowPrice, 3012.5f);
    EXPECT_EQ(+record.TotalSellVol, 77.25f);
    EXPECT_EQ(+record.UpNum, 812);
    EXPECT_EQ(+record.DownNum, 401);
    EXPECT_EQ(+record.SameNum, 65535);
    EXPECT_EQ(+record.NPrice, 3001.75f);
}

TEST(PackedRecords, IndexGridRowKeepsUnchangedBeforeFalling) {
    RecordBytes<50> bytes;
    bytes.putU32(0, 1000001);
    bytes.putU16(40, 5);
    bytes.putU16(42, 6);
    bytes.putU16(44, 7);
    bytes.putSingle(46, 12.5f);

    const auto record = bytes.as<TIndexGridDataItem>();

    EXPECT_EQ(+record.CodeNum, 1000001);
    EXPECT_EQ(+record.UpNum, 5);
    EXPECT_EQ(+record.SameNum, 6);
    EXPECT_EQ(+record.DownNum, 7);
    EXPECT_EQ(+record.NPrice, 12.5f);
}

TEST(AlignedRecords, HistoryItemWritesItsFieldsInFileOrder) {
    const THisDataItem item{20240105, 10.5f, 11.25f, 10.0f, 11.0f, 123456.0f, 9876.0f};

    const auto bytes = RecordBytes<28>::of(item);

    EXPECT_EQ(bytes.u32(0), 20240105u);
    EXPECT_EQ(bytes.single(4), 10.5f);
    EXPECT_EQ(bytes.single(8), 11.25f);
    EXPECT_EQ(bytes.single(12), 10.0f);
    EXPECT_EQ(bytes.single(16), 11.0f);
    EXPECT_EQ(bytes.single(20), 123456.0f);
    EXPECT_EQ(bytes.single(24), 9876.0f);
}

TEST(AlignedRecords, StockSnapshotInterleavesLevelsAndEndsWithSixDeals) {
    TStockNowData snapshot{};
    snapshot.BuyPrice3 = 9.98f;
    snapshot.SellVol3 = 300.0f;
    snapshot.DealData[5] = {1093015, 10.01f, 500.0f, 3};

    const auto bytes = RecordBytes<220>::of(snapshot);

    EXPECT_EQ(bytes.single(36 + 16 * 2), 9.98f);
    EXPECT_EQ(bytes.single(48 + 16 * 2), 300.0f);
    const std::size_t lastDeal = 124 + 16 * 5;
    EXPECT_EQ(bytes.u32(lastDeal), 1093015u);
    EXPECT_EQ(bytes.single(lastDeal + 4), 10.01f);
    EXPECT_EQ(bytes.single(lastDeal + 8), 500.0f);
    EXPECT_EQ(bytes.u32(lastDeal + 12), 3u);
}

TEST(AlignedRecords, LocalStockNowGroupsBidsBeforeAsks) {
    TLocadStockNowData now{};
    now.BuyVol5 = 1200.0f;
    now.SellPrice1 = 10.02f;

    const auto bytes = RecordBytes<168>::of(now);

    EXPECT_EQ(bytes.single(52 + 8 * 4), 1200.0f);
    EXPECT_EQ(bytes.single(88), 10.02f);
}

}  // namespace
