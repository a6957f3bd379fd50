// The other markets' data packets read into quote records, whole or not at all.
#include "QuoteStore/markets/detail/MultiMarketPackets.h"

#include "QuoteStore/history/HisData2.h"

#include "classlib/ChinaClock.h"
#include "classlib/DataFields.h"
#include "classlib/DataPacket.h"

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;
using classlib::FieldType;

// Builds a packet whose columns follow names. The first column takes firstType, because fields is
// still empty when it is added, and the others are Float; each row must list its values in the
// same order.
QByteArray Packet(const QStringList& names, std::vector<QVariantList> rows, FieldType firstType = FieldType::Float)
{
    classlib::DataPacket packet;
    for (const QString& name : names)
        packet.fields.append({name, packet.fields.isEmpty() ? firstType : FieldType::Float});
    packet.rows = std::move(rows);
    return classlib::writeDataPacket(packet);
}

const QStringList BarFields{"Date", "Open", "High", "Low", "Close", "Amount", "Volume"};

TEST(ReadDscBars, DayFilesDropTheNoOlderDataMarkFiveMinuteFilesKeepTheirKeys)
{
    // The first date is 120240603, which is 20240603 with the mark of 100000000 added. Read as a
    // day file it must come back as the plain date.
    const QByteArray packet = Packet(BarFields,
                                     {{100000000 + 20240603, 1.0, 2.0, 0.5, 1.5, 1000.0, 10.0},
                                      {20240604, 1.5, 2.5, 1.0, 2.0, 2000.0, 20.0}},
                                     FieldType::Integer);
    const THisData days = ReadDscBars(packet, TDscBarDates::Day);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].Date, 20240603u);
    EXPECT_EQ(days[1].Date, 20240604u);
    EXPECT_FLOAT_EQ(days[1].Open, 1.5F);
    EXPECT_FLOAT_EQ(days[1].High, 2.5F);
    EXPECT_FLOAT_EQ(days[1].Low, 1.0F);
    EXPECT_FLOAT_EQ(days[1].Close, 2.0F);
    EXPECT_FLOAT_EQ(days[1].Amount, 2000.0F);
    EXPECT_FLOAT_EQ(days[1].Volume, 20.0F);

    // 6041035 stands for 4 June 10:35 and has to come through unchanged.
    const QByteArray fiveMinutes = Packet(BarFields, {{6041035, 1.0, 2.0, 0.5, 1.5, 1000.0, 10.0}}, FieldType::Integer);
    EXPECT_EQ(ReadDscBars(fiveMinutes, TDscBarDates::FiveMinute).at(0).Date, 6041035u);
}

TEST(ReadDscBars, APacketThatDoesNotReadWholeThrows)
{
    // Three ways to fail: a column is missing, a date is negative and so fits no bar key, or the
    // bytes are no packet at all. Each must throw rather than return the bars read so far.
    const QByteArray withoutVolume =
        Packet(BarFields.mid(0, 6), {{20240603, 1.0, 2.0, 0.5, 1.5, 1000.0}}, FieldType::Integer);
    const QByteArray negativeDate = Packet(BarFields, {{-5, 1.0, 2.0, 0.5, 1.5, 1000.0, 1.0}}, FieldType::Integer);
    for (const QByteArray& packet : {withoutVolume, negativeDate, QByteArray("no packet")})
        EXPECT_THROW(ReadDscBars(packet, TDscBarDates::Day), std::exception);
}

QVariant At(QTime time)
{
    // The China zone is named on writing as well as in the expected moments, so the result does
    // not hang on the zone of the machine running the test.
    return classlib::toDelphiDateTime(QDateTime(QDate(2024, 6, 4), time, classlib::chinaZone()));
}

// Slots are minutes from 09:30 in this test.
int MinuteSlot(QTime time)
{
    // A time before 09:30 gives a negative slot: 09:00 is -1800 seconds, hence -30.
    return QTime(9, 30).secsTo(time) / 60;
}

TEST(ReadDscMinutes, EachRecordGoesToTheSlotOfItsTime)
{
    // With 10 slots the valid range is 0 to 9. 09:31 goes to slot 1 and 09:35 to slot 5, while
    // 09:00 gives -30 and 09:40 gives 10, so both are left out.
    const QByteArray stock = Packet({"Date", "Price", "AvePrice", "Volume"},
                                    {{At(QTime(9, 31)), 10.0, 9.5, 100.0},
                                     {At(QTime(9, 0)), 11.0, 9.0, 1.0},
                                     {At(QTime(9, 35)), 10.5, 9.8, 300.0},
                                     {At(QTime(9, 40)), 12.0, 9.9, 400.0}},
                                    FieldType::DateTime);
    const TDscMinutes<TStockMinuteDataItem> minutes = ReadDscStockMinutes(stock, 10, MinuteSlot);
    ASSERT_EQ(minutes.items.size(), 10u);
    EXPECT_FLOAT_EQ(minutes.items[1].Price, 10.0F);
    EXPECT_FLOAT_EQ(minutes.items[1].AvePrice, 9.5F);
    EXPECT_FLOAT_EQ(minutes.items[5].Volume, 300.0F);
    // Slot 0 staying zero shows that the 09:00 record was dropped and not moved to the nearest
    // slot.
    EXPECT_FLOAT_EQ(minutes.items[0].Price, 0.0F);
    // The last moment comes from the 09:40 record even though that record found no slot.
    EXPECT_EQ(minutes.last, QDateTime(QDate(2024, 6, 4), QTime(9, 40), classlib::chinaZone()));

    const QByteArray index = Packet({"Date", "Price", "NPrice", "Volume", "UpCount", "DownCount"},
                                    {{At(QTime(9, 32)), 3000.0, 2990.0, 5.0e6, 600.0, 400.0}}, FieldType::DateTime);
    const TDscMinutes<TIndexMinuteDataItem> indexMinutes = ReadDscIndexMinutes(index, 242, MinuteSlot);
    const TIndexMinuteDataItem& item = indexMinutes.items.at(2);
    EXPECT_FLOAT_EQ(item.Price, 3000.0F);
    EXPECT_FLOAT_EQ(item.NPrice, 2990.0F);
    EXPECT_FLOAT_EQ(item.Volume, 5.0e6F);
    // The packet has no Amount column, so the field keeps its zero.
    EXPECT_FLOAT_EQ(item.Amount, 0.0F);
    EXPECT_FLOAT_EQ(item.UpCount, 600.0F);
    EXPECT_FLOAT_EQ(item.DownCount, 400.0F);
}

TEST(ReadDscMinutes, AFileWithoutRecordsGivesZeroedSlotsAndNoLastMoment)
{
    const TDscMinutes<TStockMinuteDataItem> minutes =
        ReadDscStockMinutes(Packet({"Date", "Price", "AvePrice", "Volume"}, {}, FieldType::DateTime), 242, MinuteSlot);
    // The length follows the slot count asked for, not the rows in the file, so callers get a full
    // series even from an empty file; the invalid last moment is what tells them that nothing was
    // read.
    EXPECT_EQ(minutes.items.size(), 242u);
    EXPECT_FALSE(minutes.last.isValid());
}

TEST(ReadDscNow, FieldsByNameOverTheHeldRecord)
{
    // The order of the names matters to the expectations below: 12 single fields, then five prices
    // and five volumes for Buy and the same for Sell, then 8 more, 40 in all.
    QStringList names{"NowPrice", "PrevClose", "TodayOpen", "TodayHigh", "TodayLow", "Volume", "Amount",
                      "DeltaVol", "AvePrice", "DeltaPrice", "DeltaPercent", "Swing"};
    for (const char* side : {"Buy", "Sell"}) {
        for (int level = 1; level <= 5; ++level)
            names << QStringLiteral("%1Price%2").arg(QLatin1StringView(side)).arg(level);
        for (int level = 1; level <= 5; ++level)
            names << QStringLiteral("%1Vol%2").arg(QLatin1StringView(side)).arg(level);
    }
    names << "BuyVol" << "SellVol" << "TotalBuyVol" << "TotalSellVol" << "Weibi" << "Weicha" << "Liangbi"
          << "ChangeRate";
    QVariantList row;
    // Each value is its column's position counted from 1, so a wrong value names the column it was
    // taken from: SellPrice3 is the third after 22 and must read 25.
    for (int i = 0; i < names.size(); ++i)
        row << double(i + 1);
    TLocadStockNowData held{};
    // These two fields have no column in the packet, so they must keep the values of the held
    // record.
    held.MarketNetRate = 7;
    held.PE = 8;
    const TLocadStockNowData now = ReadDscStockNow(Packet(names, {row}), held).value();
    EXPECT_FLOAT_EQ(now.NowPrice, 1.0F);
    EXPECT_FLOAT_EQ(now.Swing, 12.0F);
    EXPECT_FLOAT_EQ(now.BuyPrice1, 13.0F);
    EXPECT_FLOAT_EQ(now.BuyVol5, 22.0F);
    EXPECT_FLOAT_EQ(now.SellPrice3, 25.0F);
    EXPECT_FLOAT_EQ(now.SellVol5, 32.0F);
    EXPECT_FLOAT_EQ(now.ChangeRate, 40.0F);
    EXPECT_FLOAT_EQ(now.MarketNetRate, 7.0F);
    EXPECT_FLOAT_EQ(now.PE, 8.0F);
    // A packet without a row is no error but gives no record, whereas a missing column throws. The
    // row below is cut along with the names, so that the absent NowPrice is the one thing wrong.
    EXPECT_FALSE(ReadDscStockNow(Packet(names, {}), held));
    EXPECT_THROW(ReadDscStockNow(Packet(names.mid(1), {row.mid(1)}), held), std::exception);
}

TEST(ReadDscNow, AnIndexKeepsItsSecondLine)
{
    const QStringList names{"NowPrice", "PrevClose", "TodayOpen", "TodayHigh", "TodayLow", "TodayClose",
                            "DeltaPrice", "DeltaPercent", "Volume", "Amount", "TotalBuyVol", "TotalSellVol",
                            "UpNum", "DownNum", "SameNum"};
    const QVariantList row{100.0, 99.0, 98.0, 101.0, 97.0, 100.5, 1.0, 1.01, 5.0, 6.0, 0.0, 0.0, 30.0, 20.0, 10.0};
    TLocadIndexNowData held{};
    // NPrice has no column in this packet, so the 55 has to survive from the held record.
    held.NPrice = 55;
    const TLocadIndexNowData now = ReadDscIndexNow(Packet(names, {row}), held).value();
    EXPECT_FLOAT_EQ(now.ToDayClose, 100.5F);
    EXPECT_EQ(now.UpNum, 30);
    EXPECT_EQ(now.DownNum, 20);
    EXPECT_EQ(now.SameNum, 10);
    EXPECT_FLOAT_EQ(now.NPrice, 55.0F);
}

}  // namespace
