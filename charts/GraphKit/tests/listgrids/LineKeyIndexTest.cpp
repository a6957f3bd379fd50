/*
 * Checks an index from text keys to line numbers that answers the lowest line holding a key, or -1
 * when there is none, and stays right while lines change their keys.
 */
#include "GraphKit/listgrids/LineKeyIndex.h"

#include <gtest/gtest.h>

namespace GraphKit {
namespace {

TEST(LineKeyIndex, AnswersTheLowestLineOfAKey)
{
    TLineKeyIndex index;
    index.Add(QStringLiteral("a"), 0);
    index.Add(QStringLiteral("b"), 1);
    index.Add(QStringLiteral("a"), 2);
    EXPECT_EQ(index.First(QStringLiteral("a")), 0);
    EXPECT_EQ(index.First(QStringLiteral("b")), 1);
    EXPECT_EQ(index.First(QStringLiteral("c")), -1);
}

TEST(LineKeyIndex, ALineThatChangesItsKeyLeavesTheNextLineOfTheOldKeyFirst)
{
    TLineKeyIndex index;
    for (int row = 0; row < 5; ++row)
        index.Add(row % 2 ? QStringLiteral("odd") : QStringLiteral("even"), row);
    index.Rekey(0, QStringLiteral("even"), QStringLiteral("odd"));
    EXPECT_EQ(index.First(QStringLiteral("even")), 2);
    EXPECT_EQ(index.First(QStringLiteral("odd")), 0);
    index.Rekey(0, QStringLiteral("odd"), QStringLiteral("new"));
    index.Rekey(1, QStringLiteral("odd"), QStringLiteral("new"));
    EXPECT_EQ(index.First(QStringLiteral("odd")), 3);
    EXPECT_EQ(index.First(QStringLiteral("new")), 0);
    index.Rekey(3, QStringLiteral("odd"), QStringLiteral("even"));
    EXPECT_EQ(index.First(QStringLiteral("odd")), -1);
    index.Rekey(2, QStringLiteral("even"), QStringLiteral("gone"));
    EXPECT_EQ(index.First(QStringLiteral("even")), 3);
    index.Rekey(3, QStringLiteral("even"), QStringLiteral("new"));
    index.Rekey(4, QStringLiteral("even"), QStringLiteral("new"));
    index.Rekey(0, QStringLiteral("new"), QStringLiteral("last"));
    EXPECT_EQ(index.First(QStringLiteral("new")), 1);
    index.Rekey(1, QStringLiteral("new"), QStringLiteral("last"));
    index.Rekey(3, QStringLiteral("new"), QStringLiteral("last"));
    EXPECT_EQ(index.First(QStringLiteral("new")), 4);
    EXPECT_EQ(index.First(QStringLiteral("last")), 0);
}

}  // namespace
}  // namespace GraphKit
