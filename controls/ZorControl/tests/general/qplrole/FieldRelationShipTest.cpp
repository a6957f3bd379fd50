/*
 * Exercises the field mapping tree by itself, with no role or dataset involved. A TField takes its
 * kind, its two names and a presence text and derives the optional flag from that text; one of
 * kind ftArray also carries a child list. TFieldRelationShip owns the fields in order and guards
 * access by index. Refusals return nothing and throw nothing, so the tests read them from the
 * captured debug lines.
 */
#include "ZorControl/general/datamodel/detail/DMConst.h"
#include "ZorControl/general/qplrole/detail/FieldRelationShip.h"

#include "../datamodel/TestRecords.h"

#include <gtest/gtest.h>

using namespace ZorControl;

namespace {

TEST(FieldRelationShipTest, PresenceOptionalInAnyCaseMakesAFieldOptional)
{
    // Case is ignored, but the text must otherwise match as a whole: "optional " with its trailing
    // blank counts as not optional.
    const struct {
        const char* presence;
        bool optional;
    } cases[] = {{"optional", true}, {"OPTIONAL", true}, {"Optional", true},
                 {"", false},        {"mandatory", false}, {"optional ", false}};
    for (const auto& c : cases)
        EXPECT_EQ(TField(ftString, "A", "B", QString::fromLatin1(c.presence)).GetOptional(), c.optional) << c.presence;
    // The constructor without a kind gives ftNone and, having no presence text, a required field.
    const TField plain(QStringLiteral("A"), QStringLiteral("B"));
    EXPECT_EQ(plain.GetKind(), ftNone);
    EXPECT_FALSE(plain.GetOptional());
    EXPECT_EQ(plain.GetFrom(), QStringLiteral("A"));
    EXPECT_EQ(plain.GetTo(), QStringLiteral("B"));
}

TEST(FieldRelationShipTest, OnlyASequenceTakesChildren)
{
    dmtest::DebugLines debug;
    TField sequence(ftArray, "List", "Items", {});
    sequence.AddChild(std::make_unique<TField>(ftString, "Name", "Name", QString()));
    ASSERT_TRUE(sequence.GetChildren());
    EXPECT_EQ(sequence.GetChildren()->GetCount(), 1);
    EXPECT_TRUE(debug.lines().isEmpty());

    // A refused child leaves the list unset, not empty, and writes exactly one line.
    TField text(ftString, "Name", "Name", {});
    text.AddChild(std::make_unique<TField>(ftString, "Other", "Other", QString()));
    EXPECT_FALSE(text.GetChildren());
    EXPECT_EQ(debug.lines(), QStringList{QString::fromUtf8(CUnknownType)});
}

TEST(FieldRelationShipTest, AnIndexOutsideTheListGivesNoneAndChangesNothing)
{
    dmtest::DebugLines debug;
    TFieldRelationShip list;
    list.Add(std::make_unique<TField>(QStringLiteral("A"), QStringLiteral("a")));
    list.Add(std::make_unique<TField>(QStringLiteral("B"), QStringLiteral("b")));
    // With two fields the valid indexes are 0 and 1, so 2 is the nearest one past the end.
    for (int index : {-1, 2, 100}) {
        EXPECT_EQ(list.GetItems(index), nullptr);
        list.SetItems(index, std::make_unique<TField>(QStringLiteral("X"), QStringLiteral("x")));
    }
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetItems(1)->GetFrom(), QStringLiteral("B"));
    // Three indexes with one read and one write each give six lines; the first comes from reading
    // at -1.
    EXPECT_EQ(debug.lines().size(), 6);
    EXPECT_EQ(debug.lines().front(), QStringLiteral("(TFieldRelationShip[-1])数组索引溢出"));

    list.SetItems(1, std::make_unique<TField>(QStringLiteral("C"), QStringLiteral("c")));
    EXPECT_EQ(list.GetItems(1)->GetFrom(), QStringLiteral("C"));
    EXPECT_EQ(list.GetCount(), 2);
}

}  // namespace
