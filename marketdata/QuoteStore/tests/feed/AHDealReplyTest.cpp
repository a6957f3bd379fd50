/*
 * Checks the two decoders that turn an A+H deal reply into a deal list. They differ in the name of
 * the sequence they read, so one parameterised suite runs the same tests on both. Missing fields
 * and a missing list are accepted, while a field that does not read is logged and ends the
 * decoding with EAbort.
 */
#include "QuoteStore/feed/detail/AHDealReply.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/Application.h"
#include "qpl/FieldSet.h"

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;

qpl::TDFieldSet Reply(const QString& list, const std::vector<qpl::TDFieldSet>& entries)
{
    qpl::TDFieldSet reply;
    reply.AddSequence(list, qpl::TDSequence(entries));
    return reply;
}

class AHDealReplyTest : public ::testing::TestWithParam<const char*> {
protected:
    QString list() const { return QString::fromLatin1(GetParam()); }
    // The parameter is the sequence name, which selects the decoder; the replies are built with
    // the same name, so the two always match.
    TDealDataList decode(const qpl::TDFieldSet& reply) const
    {
        return list() == u"DealData_List" ? ConvertQPLToAHStockDealData(reply) : ConvertQPLToAHStockDealDataEX(reply);
    }

    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug_{ZorPlugInterface::DebugServers, debug_};
};

TEST_P(AHDealReplyTest, EveryFieldIsOptional)
{
    qpl::TDFieldSet full;
    full.AddUInt32(QStringLiteral("FlagMoment"), 1093000);
    full.AddDecimal(QStringLiteral("Price"), 5.5);
    full.AddDecimal(QStringLiteral("Volume"), 2000);
    full.AddUInt32(QStringLiteral("DealCount"), 3);
    qpl::TDFieldSet onlyPrice;
    onlyPrice.AddDecimal(QStringLiteral("Price"), 5.6);

    const TDealDataList deals = decode(Reply(list(), {full, onlyPrice}));

    ASSERT_EQ(deals.size(), 2U);
    EXPECT_EQ(deals[0].FlagMoment, 1093000U);
    EXPECT_FLOAT_EQ(deals[0].Volume, 2000);
    EXPECT_EQ(deals[0].DealCount, 3U);
    // Fields missing from an entry come out as 0 and leave no trace in the log.
    EXPECT_EQ(deals[1].FlagMoment, 0U);
    EXPECT_FLOAT_EQ(deals[1].Price, 5.6F);
    EXPECT_EQ(deals[1].DealCount, 0U);
    EXPECT_TRUE(debug_->lines().isEmpty());
}

TEST_P(AHDealReplyTest, NoListGivesNoDeals)
{
    EXPECT_TRUE(decode(qpl::TDFieldSet()).empty());
}

TEST_P(AHDealReplyTest, AListThatDoesNotReadIsLoggedAndAbortsQuietly)
{
    qpl::TDFieldSet wrongType;
    wrongType.AddAscii(QStringLiteral("Price"), QStringLiteral("5.5"));
    qpl::TDFieldSet negative;
    negative.AddDecimal(QStringLiteral("Volume"), -1);
    // The first entry holds the price as text where a decimal is expected, the second a volume
    // below zero. Each makes its decoder throw after writing one log line, hence the two lines
    // below.
    for (const qpl::TDFieldSet& entry : {wrongType, negative})
        EXPECT_THROW(decode(Reply(list(), {entry})), classlib::EAbort);
    ASSERT_EQ(debug_->lines().size(), 2);
    // Both decoders log under this same text, so it does not tell which list failed.
    EXPECT_TRUE(debug_->lines().front().startsWith(
        QStringLiteral("QuoteStore.bpl->QuoteStoreUnit->ConvertStreamToAHStockDealData 发生错误!错误信息:")));
}

INSTANTIATE_TEST_SUITE_P(BothLists, AHDealReplyTest, ::testing::Values("DealData_List", "AH_DealDataSeq"));

}  // namespace
