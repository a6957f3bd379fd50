// Red-green markers read from replies and from the forecast file.
#include "QuoteStore/redgreen/detail/RedGreenFeed.h"

#include "classlib/DataPacket.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;

// The server's type plus 100, so that a test sees the conversion was made.
int ShiftedToLocal(int serverType)
{
    return serverType + 100;
}

// A complete, valid reply. The tests take one field away or set one wrongly, so a failure points
// to that field. Type 7 becomes 107 through ShiftedToLocal.
qpl::TDFieldSet MarkerFields()
{
    qpl::TDFieldSet fields;
    fields.AddAscii(QStringLiteral("CodeNum"), QStringLiteral("600000"));
    fields.AddUInt32(QStringLiteral("MarketType"), 7);
    fields.AddDecimal(QStringLiteral("TriggerPrice"), 10.5);
    fields.AddDecimal(QStringLiteral("TriggerVolume"), 1200);
    fields.AddUInt64(QStringLiteral("TriggerDateTime"), 20240611103000);
    fields.AddUInt32(QStringLiteral("TradeFlag"), 1);
    fields.AddUtf8(QStringLiteral("TriggerCondition"), QStringLiteral("MA_GOLDEN_CROSS"));
    return fields;
}

// Leaves the given set as it is and returns a copy lacking the field, so calls can be nested.
qpl::TDFieldSet Without(const qpl::TDFieldSet& fields, const QString& name)
{
    return qpl_testing::without(fields, name);
}

TEST(ReadRedGreenMarker, TakesEveryFieldOfTheReply)
{
    const TRedGreenTriangle marker = ReadRedGreenMarker(MarkerFields(), ShiftedToLocal);
    EXPECT_EQ(marker.CodeNum, QStringLiteral("600000"));
    EXPECT_EQ(marker.MarketType, 107);
    EXPECT_FLOAT_EQ(marker.TriggerPrice, 10.5F);
    EXPECT_FLOAT_EQ(marker.TriggerVolume, 1200.0F);
    EXPECT_EQ(marker.TriggerDateTime, 20240611103000u);
    EXPECT_EQ(marker.TradeFlag, 1u);
    EXPECT_EQ(marker.TriggerCondition, QStringLiteral("MA_GOLDEN_CROSS"));
}

// These two fields are optional: a missing volume reads as 0 and a missing condition as empty
// text, without an exception.
TEST(ReadRedGreenMarker, VolumeAndConditionMayBeMissing)
{
    const TRedGreenTriangle marker = ReadRedGreenMarker(
        Without(Without(MarkerFields(), QStringLiteral("TriggerVolume")), QStringLiteral("TriggerCondition")), ShiftedToLocal);
    EXPECT_FLOAT_EQ(marker.TriggerVolume, 0.0F);
    EXPECT_TRUE(marker.TriggerCondition.isEmpty());
}

TEST(ReadRedGreenMarker, ARequiredFieldMissingOrWrongOrABadCodeThrows)
{
    std::vector<qpl::TDFieldSet> bad;
    // Each of these sets lacks exactly one required field.
    for (const char* name : {"CodeNum", "MarketType", "TriggerPrice", "TriggerDateTime", "TradeFlag"})
        bad.push_back(Without(MarkerFields(), QString::fromLatin1(name)));
    // Too short, too long, a letter at the end, and six characters of which none is a digit, so
    // checking the length alone would not be enough.
    for (const char* code : {"60000", "6000001", "60000A", "../../"}) {
        bad.push_back(MarkerFields());
        bad.back().AddAscii(QStringLiteral("CodeNum"), QString::fromLatin1(code));
    }
    bad.push_back(MarkerFields());
    // The text reads as a number, but the field has to be a decimal; it is not converted.
    bad.back().AddAscii(QStringLiteral("TriggerPrice"), QStringLiteral("10.5"));
    bad.push_back(MarkerFields());
    // 0x80000000 is 2147483648, one more than the largest int, so it cannot be handed to the
    // converter, which takes an int.
    bad.back().AddUInt32(QStringLiteral("MarketType"), 0x80000000U);
    for (const qpl::TDFieldSet& fields : bad)
        EXPECT_THROW(ReadRedGreenMarker(fields, ShiftedToLocal), std::exception);
}

// Packs a forecast file with one record, or with columns only when withRecord is false. The row's
// values must follow the order of the fields. There is no price column, which is why the marker's
// price is expected to be 0.
QByteArray ForecastPacket(const QString& stamp, bool withRecord = true)
{
    using classlib::FieldType;
    classlib::DataPacket packet;
    packet.fields = {{QStringLiteral("CodeNum"), FieldType::String},
                     {QStringLiteral("MarketType"), FieldType::Integer},
                     {QStringLiteral("TriggerDateTime"), FieldType::String},
                     {QStringLiteral("TradeFlag"), FieldType::Integer},
                     {QStringLiteral("ForeCont"), FieldType::String}};
    if (withRecord)
        packet.rows.push_back({QStringLiteral("600000"), 7, stamp, 2, QStringLiteral("收盘跌破全天均价")});
    return classlib::writeDataPacket(packet);
}

TEST(ReadForecastMarker, KeepsAStampOfTheRecordDateOrTheLastOne)
{
    constexpr int recDate = 20240611;
    constexpr int lastRecDate = 20240607;
    const struct {
        const char* stamp;
        std::uint64_t kept;
    } cases[] = {{"20240611150000", 20240611150000}, {"20240607150000", 20240607150000}, {"20240610150000", 0},
                 {"202406111500", 202406111500}, {"202406101500", 0}};
    for (const auto& c : cases) {
        const TRedGreenTriangle marker =
            ReadForecastMarker(ForecastPacket(QString::fromLatin1(c.stamp)), ShiftedToLocal, recDate, lastRecDate).value();
        EXPECT_EQ(marker.TriggerDateTime, c.kept) << c.stamp;
        // A stamp that is dropped does not take the rest with it; code, type, flag and condition
        // are filled in every case.
        EXPECT_EQ(marker.CodeNum, QStringLiteral("600000"));
        EXPECT_EQ(marker.MarketType, 107);
        EXPECT_EQ(marker.TradeFlag, 2u);
        EXPECT_EQ(marker.TriggerCondition, QStringLiteral("收盘跌破全天均价"));
        EXPECT_FLOAT_EQ(marker.TriggerPrice, 0.0F);
    }
}

TEST(ReadForecastMarker, NothingWithoutARecordAndAnErrorForADamagedFile)
{
    // A readable file without a record is a normal outcome and gives an empty optional, while a
    // stamp that is not a number or bytes that are no packet throw.
    EXPECT_FALSE(ReadForecastMarker(ForecastPacket({}, false), ShiftedToLocal, 20240611, 20240607));
    EXPECT_THROW(ReadForecastMarker(ForecastPacket(QStringLiteral("soon")), ShiftedToLocal, 20240611, 20240607),
                 std::exception);
    EXPECT_THROW(ReadForecastMarker(QByteArray("damaged"), ShiftedToLocal, 20240611, 20240607), std::exception);
}

}  // namespace
