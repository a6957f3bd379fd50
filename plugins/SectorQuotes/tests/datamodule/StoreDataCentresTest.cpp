/*
 * Exercises TStoreDataCentres with the global QuoteStore5 slot empty, where look-ups must come
 * back empty, and with a store in it, whose current board must be read back. The slot outlives a
 * single test, so one test clears it before it builds the centres and the other clears it after
 * use.
 */
#include "SectorQuotes/datamodule/StoreDataCentres.h"

#include "QuoteStore/module/QuoteStore.h"

#include "classlib/ClientDataSet.h"

#include <gtest/gtest.h>

namespace {

using SectorQuotes::TStoreDataCentres;

// Encodes one Integer field, CodeNum, with a record per number in the order given, which is the
// order the look-up is compared with.
QByteArray BoardCodes(const QVariantList& codeNums)
{
    classlib::ClientDataSet rows;
    rows.setFieldDefs({{QStringLiteral("CodeNum"), classlib::FieldType::Integer}});
    for (const auto& codeNum : codeNums)
        rows.appendRecord({codeNum});
    return rows.saveToPacket();
}

TEST(StoreDataCentresTest, WithoutModulesNothingIsSentAndLookUpsAreEmpty)
{
    QuoteStore::QuoteStore5.reset();
    TStoreDataCentres centres;
    centres.SetCurBoardID(QStringLiteral("100"), QStringLiteral("600"), QString());
    centres.SendGridDataList(801, QStringLiteral("10600000"));
    centres.SendHQ_BigTYPESORT(801, QStringLiteral("1|100|600|0|20|1"));
    centres.UnsubHQ_BigNow();
    EXPECT_TRUE(centres.BoardCodeNums().empty());
    EXPECT_TRUE(centres.GroupCodeNums(QStringLiteral("OptionalStock")).empty());
    EXPECT_TRUE(centres.GroupLines(QStringLiteral("OptionalStock")).isEmpty());
    EXPECT_TRUE(centres.GetGridTypeSortCodeNumList().empty());
    EXPECT_TRUE(centres.GetL2BigGridTypeSortCodeNumList().empty());
    EXPECT_TRUE(centres.GetL2DDEGridTypeSortCodeNumList().empty());
}

TEST(StoreDataCentresTest, ReadsTheSelectedBoardInBoardOrder)
{
    const auto store = std::make_shared<QuoteStore::TQuoteStore>();
    QuoteStore::QuoteStore5.set(store);
    TStoreDataCentres centres;

    // The codes are neither ascending nor descending, so a sorted result would fail.
    store->SetCurBoardID(BoardCodes({1000002, 600036, 1000001}));

    EXPECT_EQ(centres.BoardCodeNums(), (std::vector<int>{1000002, 600036, 1000001}));
    QuoteStore::QuoteStore5.reset();
}

}  // namespace
