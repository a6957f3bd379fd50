// The data module's ranking tables.
#include "ModuleTestSupport.h"

#include "QuoteStore/files/detail/SortData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace QuoteStore {
namespace {

using storetest::PublishedModule;

TEST(ModuleSortData, KindCodesPickTheirTables)
{
    TQuoteStore store;
    TSortTable* const first = store.GetSortData(QStringLiteral("81"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(store.GetSortData(QStringLiteral("81")), first) << "the module owns one set of tables";
    // The tables lie side by side in the order of their kinds, so "84" is three places after "81".
    EXPECT_EQ(store.GetSortData(QStringLiteral("84")), first + 3);
    // The kind is matched as exact text: "081" and " 81" would both read as the number 81, yet
    // they get no table.
    for (const char* kind : {"85", "80", "", "081", " 81"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(store.GetSortData(QString::fromUtf8(kind)), nullptr);
    }
}

TEST(ModuleSortData, InitEmptiesTheEntriesAndAnnouncesIt)
{
    PublishedModule module;
    TSortTable* const table = module.store->GetSortData(QStringLiteral("83"));
    // The name is filled in to show what InitSortData keeps: it zeroes the entry's code, leaves
    // the group name, and sends one notice with -1 in place of a code.
    std::strcpy(table->Groups[0].GroupName, "涨幅");
    table->Groups[0].Entries[0].CodeNum = 600000;
    module.store->InitSortData();
    EXPECT_EQ(table->Groups[0].Entries[0].CodeNum, 0);
    EXPECT_STREQ(table->Groups[0].GroupName, "涨幅");
    ASSERT_EQ(module.notices->notices().size(), 1u);
    EXPECT_EQ(module.notices->notices()[0], std::make_pair(ZorCommandKey::CKSortData, -1));
}

}  // namespace
}  // namespace QuoteStore
