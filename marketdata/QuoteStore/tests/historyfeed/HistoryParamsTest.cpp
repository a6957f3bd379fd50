/*
 * Checks how the text of a history request becomes message fields, and which role the request goes
 * out on. The params tests hand a builder a fresh message, a text whose parts are split by bars,
 * and ToServer for the market type, then read the fields back or look for a refusal. The role
 * tests hold the table from HistoryRoleDefs against HistoryRoleName, so that a chosen name is also
 * a defined one.
 */
#include "QuoteStore/historyfeed/detail/HistoryParams.h"
#include "QuoteStore/historyfeed/detail/HistoryRoles.h"

#include "qpl/FieldSet.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace QuoteStore;

// A server type that is visibly not the market type.
int ToServer(int marketType)
{
    // A builder that wrote the market type unconverted would show: type 0 has to arrive as 1000
    // and type 19 as 1019.
    return 1000 + marketType;
}

TEST(HistoryParams, MinuteRangeNamesEachSecurityAndTheMinutes)
{
    qpl::TDMessage msg;
    // The last six digits of a security are its code and the digits before them its market type.
    // 10600000 is type 10 with 600000, and 0000001 is type 0, which counts as a type and not as
    // missing.
    MinuteRangeParams(msg, QStringLiteral("6140935|6141500|10600000,0000001"), ToServer);

    const qpl::TDSequence codes = msg.GetSequence(QStringLiteral("L2_SECUCODESEQ"));
    ASSERT_EQ(codes.Size(), 2);
    EXPECT_EQ(codes.GetEntryByIndex(0).GetAscii(QStringLiteral("CodeNum")), u"600000");
    EXPECT_EQ(codes.GetEntryByIndex(1).GetUInt32(QStringLiteral("MarketType")), 1000U);
    EXPECT_EQ(msg.GetUInt32(QStringLiteral("BeginDateTime")), 6140935U);
    EXPECT_EQ(msg.GetUInt32(QStringLiteral("EndDateTime")), 6141500U);
}

TEST(HistoryParams, APastDayAsksThatDayAlone)
{
    qpl::TDMessage msg;
    // Here the market type is a part of its own before the code, and the single date fills both
    // BeginDate and EndDate.
    ASSERT_TRUE(PastDayParams(msg, QStringLiteral("19|000001|20240614"), ToServer));

    const qpl::TDSequence codes = msg.GetSequence(QStringLiteral("HISDATA_SECUCODESEQ"));
    ASSERT_EQ(codes.Size(), 1);
    EXPECT_EQ(codes.GetEntryByIndex(0).GetAscii(QStringLiteral("CodeNum")), u"000001");
    EXPECT_EQ(codes.GetEntryByIndex(0).GetUInt32(QStringLiteral("MarketType")), 1019U);
    EXPECT_EQ(msg.GetUInt32(QStringLiteral("BeginDate")), 20240614U);
    EXPECT_EQ(msg.GetUInt32(QStringLiteral("EndDate")), 20240614U);
}

TEST(HistoryParams, APastDayWithoutMarketTypeSendsNothing)
{
    qpl::TDMessage msg;
    // An empty market type gives false here, where MinuteRangeParams and DateListParams throw, and
    // the message must be left without the security list.
    EXPECT_FALSE(PastDayParams(msg, QStringLiteral("|000001|20240614"), ToServer));
    EXPECT_FALSE(msg.IsHasField(QStringLiteral("HISDATA_SECUCODESEQ")));
}

TEST(HistoryParams, ADateListCarriesEveryDate)
{
    qpl::TDMessage msg;
    DateListParams(msg, QStringLiteral("10600000|20240613,20240614"), ToServer);

    const qpl::TDSequence dates = msg.GetSequence(QStringLiteral("HISDATELIST"));
    ASSERT_EQ(dates.Size(), 2);
    EXPECT_EQ(dates.GetEntryByIndex(1).GetUInt32(QStringLiteral("Date")), 20240614U);
    EXPECT_EQ(msg.GetAscii(QStringLiteral("CodeNum")), u"600000");
    EXPECT_EQ(msg.GetUInt32(QStringLiteral("MarketType")), 1010U);
}

TEST(HistoryParams, TextsTheRolesCannotSendAreRefused)
{
    // Gives the text of the exception, or an empty string if the builder returned. A false from
    // PastDayParams therefore counts as not refused, and an exception of another type escapes and
    // fails the test.
    const auto refused = [](const QString& params, auto build) {
        qpl::TDMessage msg;
        try {
            build(msg, params, ToServer);
        } catch (const std::invalid_argument& error) {
            return QString::fromUtf8(error.what());
        }
        return QString();
    };
    EXPECT_EQ(refused(QStringLiteral("6140935|6141500|600000"), MinuteRangeParams), u"市场类型为空");
    EXPECT_EQ(refused(QStringLiteral("000001|20240614"), DateListParams), u"市场类型为空");
    EXPECT_FALSE(refused(QStringLiteral("6140935|x|10600000"), MinuteRangeParams).isEmpty());
    EXPECT_FALSE(refused(QStringLiteral("6140935"), MinuteRangeParams).isEmpty());
    EXPECT_FALSE(refused(QStringLiteral("10|600000|-1"), PastDayParams).isEmpty());
    EXPECT_FALSE(refused(QStringLiteral("10600000|2024061x"), DateListParams).isEmpty());
    // A code the server cannot read would go as question marks.
    EXPECT_FALSE(refused(QStringLiteral("10|60000\u4E2D|20240614"), PastDayParams).isEmpty());
    // The ideograph takes the place of the last digit, so the security still has eight characters
    // and a check of length alone would let it through.
    EXPECT_FALSE(refused(QStringLiteral("6140935|6141500|1060000\u4E2D"), MinuteRangeParams).isEmpty());
    EXPECT_FALSE(refused(QStringLiteral("1060000\u4E2D|20240614"), DateListParams).isEmpty());
}

TEST(HistoryRoles, EveryRoleIsNamedOnceAndGoesToTheHistoryService)
{
    std::set<std::string> names;
    for (const THistoryRoleDef& def : HistoryRoleDefs()) {
        EXPECT_TRUE(names.insert(def.role.name).second) << def.role.name;
        EXPECT_STREQ(def.role.service, "HISDATA_L1_DIST") << def.role.name;
    }
    EXPECT_EQ(names.size(), 33U);
}

TEST(HistoryRoles, EachRequestGoesOnTheRoleOfItsSide)
{
    struct TCase {
        THistoryAsk ask;
        THistorySide side;
        const char* role;
    };
    // The names follow no single pattern: Shenzhen days go on QPL_HQ_His without SZ, Shenzhen
    // weeks on a name with it, and the letter case varies. They have to match to the letter.
    const TCase cases[] = {
        {THistoryAsk::DayRange, THistorySide::Shenzhen, "QPL_HQ_His"},
        {THistoryAsk::DayRange, THistorySide::ShenzhenAH, "QPL_HQ_SZAHHIS"},
        {THistoryAsk::WeekRange, THistorySide::Shenzhen, "QPL_HQ_SZHIS_WEEK"},
        {THistoryAsk::WeekRange, THistorySide::ShanghaiAH, "QPL_HQ_SHAHHis_WEEK"},
        {THistoryAsk::MonthRange, THistorySide::Shanghai, "QPL_HQ_HIS_MONTH"},
        {THistoryAsk::MonthRange, THistorySide::ShanghaiAH, "QPL_HQ_ShAHHis_Month"},
        {THistoryAsk::MonthCount, THistorySide::ShenzhenAH, "QPL_HQ_SZAHHis_Month_DAYCOUNT"},
        {THistoryAsk::MinuteCount, THistorySide::Shenzhen, "QPL_HQ_MINHIS_DAYCOUNT"},
        {THistoryAsk::MinuteCount, THistorySide::ShanghaiAH, "QPL_HQ_AHMINHIS_DAYCOUNT"},
    };
    for (const TCase& c : cases) {
        const QString name = HistoryRoleName(c.ask, c.side);
        EXPECT_EQ(name, QString::fromLatin1(c.role));
        const auto defs = HistoryRoleDefs();
        EXPECT_TRUE(std::any_of(defs.begin(), defs.end(), [&](const auto& def) { return name == QLatin1String(def.role.name); }))
            << c.role;
    }
}

TEST(HistoryRoles, TheAHMonthRangesCarryTheAHMinuteMessage)
{
    for (const THistoryRoleDef& def : HistoryRoleDefs()) {
        const std::string name = def.role.name;
        if (name == "QPL_HQ_ShAHHis_Month" || name == "QPL_HQ_SZAHHis_Month") {
            // The message id does not settle how the reply is read: these rows must still be typed
            // AHMonth, so both fields are pinned.
            EXPECT_EQ(def.role.messageId, 65009) << name;
            EXPECT_EQ(def.reply, THistoryReply::AHMonth) << name;
        }
    }
}

}  // namespace
