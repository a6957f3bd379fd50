/*
 * Runs a table of raw news lines through SplitRelaInfoItem: the first tab ends the headline, and
 * the rest loses five leading characters and gets a zero before a one-digit hour.
 */
#include "GraphKit/newsgrids/RelaInfoItem.h"

#include <gtest/gtest.h>

namespace GraphKit {
namespace {

TEST(RelaInfoItem, SplitsTheHeadlineFromItsShortenedTime)
{
    // With two tabs, "b\t2012-05-06 9:30:00" follows the first one; dropping five characters
    // leaves "2-05-06 9:30:00".
    const struct {
        const char* item;
        const char* headline;
        const char* time;
    } cases[] = {
        {"新闻标题\t2012-05-06 9:30:00", "新闻标题", "05-06 09:30:00"},
        {"新闻标题\t2012-05-06 10:30:00", "新闻标题", "05-06 10:30:00"},
        {"新闻标题\t2012-05-06  ", "新闻标题", "05-06"},
        {"只有标题", "只有标题", ""},
        {"标题\t", "标题", ""},
        {"标题\t2012", "标题", ""},
        {"a\tb\t2012-05-06 9:30:00", "a", "2-05-06 09:30:00"},
        {"\t2012-05-06 9:30:00", "", "05-06 09:30:00"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(SplitRelaInfoItem(QString::fromUtf8(c.item)),
                  (TRelaInfoItem{QString::fromUtf8(c.headline), QString::fromUtf8(c.time)}));
    }
}

}  // namespace
}  // namespace GraphKit
