#include "QuoteStore/history/HisData2.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace QuoteStore {
namespace {

TEST(HisDataRecords, LayoutsMatchTheFiles)
{
    EXPECT_EQ(sizeof(THisDataInfo), 12u);
    EXPECT_EQ(offsetof(THisDataInfo, LoadYear), 4u);
    EXPECT_EQ(offsetof(THisDataInfo, UpToDate), 8u);
    EXPECT_EQ(sizeof(TWMHisDataItem), 36u);
    EXPECT_EQ(sizeof(THisDataMemoryInfo), 16u);
}

TEST(HisDataRecords, InfoExStartsUnread)
{
    const THisDataInfoEX info{};
    for (const THisDataInfoEntry& entry : info) {
        EXPECT_FALSE(entry.HaveLoadAllData);
        EXPECT_EQ(entry.FileIndex, -1);
        EXPECT_FALSE(entry.IsTheFirstLoad);
        EXPECT_EQ(entry.FileLastDate, 0);
        EXPECT_FALSE(entry.NeedSaveToFile);
    }
}

TEST(CodeHisDataInfo, SettersWriteTheirOwnField)
{
    TCodeHisDataInfo item(600000);
    item.SetFileIndex(7);
    item.SetFileLastDate(20261214);
    EXPECT_EQ(item.GetFileLastDate(), 20261214);
    EXPECT_EQ(item.GetFileIndex(), 7);
    item.InitData();
    EXPECT_EQ(item.GetFileIndex(), 0);
    EXPECT_EQ(item.GetFileLastDate(), 0);
    EXPECT_TRUE(item.GetIsTheFirstLoad());
    EXPECT_EQ(item.GetCodeNo(), 600000);
}

}  // namespace
}  // namespace QuoteStore
