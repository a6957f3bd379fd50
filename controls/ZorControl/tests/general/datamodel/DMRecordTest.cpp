/*
 * Drives records, lists of records and dotted field paths through reads, writes, sorting,
 * assignment and change notices, checking both the data left behind and the exact error lines.
 * Most tests build a THolder with holderWith, reach its quotes by name, index or TFieldEncode
 * path, and compare the list order through namesOf. A DebugLines object has to exist before the
 * refused call, because its constructor registers the recorder that its lines are read from. The
 * last two tests exercise TFieldEncode on its own, without a record.
 */
#include "ZorControl/general/datamodel/detail/DMConst.h"
#include "ZorControl/general/datamodel/detail/FieldEncode.h"

#include "TestRecords.h"

#include "classlib/DelphiFormat.h"

#include <gtest/gtest.h>

using namespace ZorControl;
using namespace dmtest;

namespace {

TCommonData field(const TDMDataItem& record, const char* name)
{
    TCommonData value;
    record.GetFieldValueByName(QString::fromLatin1(name), value);
    return value;
}

// Count is numbered from 0 in list order, so {"a", "b", "b"} gives counts 0, 1 and 2 and equal
// names stay distinguishable. Items is used without being assigned first: New returns a holder
// whose object fields already exist.
std::unique_ptr<THolder> holderWith(std::initializer_list<const char*> names)
{
    auto holder = TDMDataItem::New<THolder>();
    qint32 count = 0;
    for (const char* name : names)
        holder->Items->Add(quote(count++, QString::fromLatin1(name)));
    return holder;
}

// The cast is unchecked, so the list must hold TQuote items or items of a class derived from it.
QStringList namesOf(const TDMData& list)
{
    QStringList names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.append(static_cast<TQuote*>(list.GetItem(i))->Name);
    return names;
}

TEST(DMRecordTest, ANewRecordReadsNullAndTheUnassignedValueTurnsNullAgain)
{
    auto record = TDMDataItem::New<TQuote>();
    // TQuote initialises these members to 0 or empty, yet a record from New must read each one as
    // Null and not as that zero.
    for (const char* name : {"Count", "Name", "Price", "Flag", "Volume"})
        EXPECT_TRUE(field(*record, name).IsNull()) << name;

    record->SetFieldValueByName(QStringLiteral("Count"), qint32(5));
    EXPECT_EQ(field(*record, "Count").Kind(), vtInteger);
    EXPECT_EQ(field(*record, "Count").AsInteger(), 5);

    // CUnSignedInteger marks an integer without a value, so writing it clears the field instead of
    // storing a number that could be read back.
    record->SetFieldValueByName(QStringLiteral("Count"), CUnSignedInteger);
    EXPECT_TRUE(field(*record, "Count").IsNull());
}

TEST(DMRecordTest, AFieldTakesAValueConvertedToItsKind)
{
    auto record = TDMDataItem::New<TQuote>();
    record->SetFieldValueByName(QStringLiteral("Count"), QStringLiteral("12"));
    EXPECT_EQ(record->Count, 12);
    // The lower-case name still reaches Name, because the field lookup ignores case.
    record->SetFieldValueByName(QStringLiteral("name"), qint64(77));
    EXPECT_EQ(record->Name, QStringLiteral("77"));
    record->SetFieldValueByName(QStringLiteral("Volume"), qint32(9));
    EXPECT_EQ(field(*record, "Volume").Kind(), vtInt64);
    // The conversion has to fail before the member is written; that is why Count still holds 12
    // afterwards.
    EXPECT_THROW(record->SetFieldValueByName(QStringLiteral("Count"), QStringLiteral("abc")),
                 classlib::ConvertError);
    EXPECT_EQ(record->Count, 12);
}

TEST(DMRecordTest, FieldsTheFrameworkDoesNotHandleAreRefused)
{
    auto record = TDMDataItem::New<TSided>();
    DebugLines debug;
    // The value starts as 1, so the Null below proves that a refused read resets the caller's
    // variable.
    TCommonData value = qint32(1);
    record->GetFieldValueByName(QStringLiteral("Side"), value);
    EXPECT_TRUE(value.IsNull());
    record->SetFieldValueByName(QStringLiteral("Missing"), qint32(1));
    EXPECT_EQ(debug.lines(), (QStringList{QStringLiteral("(Side)无效的属性"), QStringLiteral("(Missing)无效的属性")}));
}

// A refused write must leave ownership with the caller: wrong is passed with get() and still
// deletes its holder at the end of the test. An accepted write takes ownership, which is why best
// is passed with release().
TEST(DMRecordTest, AnObjectFieldTakesOnlyObjectsOfItsClass)
{
    auto holder = TDMDataItem::New<THolder>();
    auto wrong = TDMDataItem::New<THolder>();
    TDMData* items = holder->Items.get();
    {
        DebugLines debug;
        holder->SetFieldValueByName(QStringLiteral("Items"), static_cast<TDMDataBase*>(wrong.get()));
        EXPECT_EQ(debug.lines(), QStringList{QStringLiteral("(Items)无效的属性")});
    }
    EXPECT_EQ(holder->Items.get(), items);

    auto best = quote(3);
    holder->SetFieldValueByName(QStringLiteral("Best"), static_cast<TDMDataBase*>(best.release()));
    EXPECT_EQ(holder->Best->Count, 3);
    EXPECT_EQ(holder->Best->GetOwner(), holder.get());
}

struct PathCase {
    const char* path;
    int row;
    const char* name;  // nullptr: Null
    QStringList errors;
};

TEST(DMRecordTest, PathsReachFieldsThroughIndexesAndParameters)
{
    // With row 1, Items[:row].Name reads the second quote, "b". Items[3] is one past the last of
    // three quotes: the index is reported first, then the step to Name fails because there is no
    // object to read from. Items[x] is neither a number nor a parameter, so it adds a line of its
    // own and goes on with index 2147483647, which fails in the same two steps.
    const std::vector<PathCase> cases = {
        {"Items[2].Name", 0, "c", {}},
        {"Items[:row].Name", 1, "b", {}},
        {"Items[0].Name", 0, "a", {}},
        {"Best.Name", 0, "best", {}},
        {"Title", 0, "title", {}},
        {"Items[3].Name", 0, nullptr, {QStringLiteral("(TDMData[3])数组索引溢出"), QStringLiteral("()无效的字段")}},
        {"Title.Name", 0, nullptr, {QStringLiteral("()无效的字段")}},
        {"Items[x].Name", 0, nullptr,
         {QStringLiteral("(Items[x])无效的参数"), QStringLiteral("(TDMData[2147483647])数组索引溢出"),
          QStringLiteral("()无效的字段")}},
    };
    auto holder = holderWith({"a", "b", "c"});
    holder->Title = QStringLiteral("title");
    holder->Best->Name = QStringLiteral("best");
    for (const PathCase& c : cases) {
        // A new recorder for each case, made before the path is set, catches errors reported while
        // parsing and keeps lines of earlier cases out.
        DebugLines debug;
        TFieldEncode path;
        path.SetDelimitedText(QString::fromLatin1(c.path));
        if (path.GetParamNames().contains(QStringLiteral("row")))
            path.SetParam(QStringLiteral("row"), c.row);
        TCommonData value;
        holder->GetFieldValue(&path, value);
        if (c.name)
            EXPECT_EQ(value.AsString(), QString::fromLatin1(c.name)) << c.path;
        else
            EXPECT_TRUE(value.IsNull()) << c.path;
        EXPECT_EQ(debug.lines(), c.errors) << c.path;
    }
}

// One empty or blank node discards the whole path. Skipping just that node would turn
// "Items..Name" into the valid path Items.Name and hide the mistake. A trailing dot counts as an
// empty last node.
TEST(DMRecordTest, APathWithAnEmptyNodeIsRefused)
{
    DebugLines debug;
    TFieldEncode path;
    path.SetDelimitedText(QStringLiteral("Items..Name"));
    EXPECT_EQ(path.GetCount(), 0);
    path.SetDelimitedText(QStringLiteral("Items. .Name"));
    EXPECT_EQ(path.GetCount(), 0);
    path.SetDelimitedText(QStringLiteral("Title."));
    EXPECT_EQ(path.GetCount(), 0);
    EXPECT_EQ(debug.lines(), (QStringList{QStringLiteral("(Items..Name)无效的参数"),
                                          QStringLiteral("(Items. .Name)无效的参数"),
                                          QStringLiteral("(Title.)无效的参数")}));
}

// With no nodes to follow, a read stops at the starting record and returns that object, while a
// write has no field to store into and is reported.
TEST(DMRecordTest, AnEmptyPathReadsTheRecordItselfAndWritesNothing)
{
    auto holder = holderWith({"a"});
    TFieldEncode path;
    TCommonData value;
    holder->GetFieldValue(&path, value);
    EXPECT_EQ(value.AsObject(), holder.get());
    DebugLines debug;
    holder->SetFieldValue(&path, qint32(1));
    EXPECT_EQ(debug.lines(), QStringList{QStringLiteral("()无效的字段")});
}

TEST(DMRecordTest, APathWithAnIndexAsLastNodeReadsAndReplacesTheItem)
{
    auto holder = holderWith({"a", "b"});
    TFieldEncode path;
    path.SetDelimitedText(QStringLiteral("Items[1]"));
    TCommonData value;
    holder->GetFieldValue(&path, value);
    // The read yields the list's own item, not a copy.
    EXPECT_EQ(value.AsObject(), holder->Items->GetItem(1));

    // The new quote passes to the list and takes the place of "b", so the list still has two
    // items.
    holder->SetFieldValue(&path, static_cast<TDMDataBase*>(quote(9, QStringLiteral("z")).release()));
    EXPECT_EQ(namesOf(*holder->Items), (QStringList{"a", "z"}));

    TFieldEncode name;
    name.SetDelimitedText(QStringLiteral("Items[0].Name"));
    holder->SetFieldValue(&name, QStringLiteral("y"));
    EXPECT_EQ(namesOf(*holder->Items), (QStringList{"y", "z"}));
}

// Both writes hand the list a pointer it already holds. Freeing the old item before comparing it
// with the new one would leave a dangling entry in the list.
TEST(DMRecordTest, WritingAnItemBackToItsOwnPlaceKeepsIt)
{
    auto holder = holderWith({"a", "b"});
    TFieldEncode path;
    path.SetDelimitedText(QStringLiteral("Items[1]"));
    TCommonData value;
    holder->GetFieldValue(&path, value);
    holder->SetFieldValue(&path, value);
    // This unique_ptr wraps an item the list already owns, so SetItem has to recognise its own
    // pointer and keep a single owner.
    holder->Items->SetItem(0, std::unique_ptr<TDMDataItem>(holder->Items->GetItem(0)));
    EXPECT_EQ(namesOf(*holder->Items), (QStringList{"a", "b"}));
}

// The path must look up Title anew for each record's class; a field remembered from THolder would
// be wrong for a TQuote. The value still holds "t" before the second read, so Null shows that it
// was reset.
TEST(DMRecordTest, OnePathServesRecordsOfDifferentClasses)
{
    auto holder = holderWith({});
    holder->Title = QStringLiteral("t");
    auto record = quote(1, QStringLiteral("n"));
    TFieldEncode path;
    path.SetDelimitedText(QStringLiteral("Title"));
    TCommonData value;
    holder->GetFieldValue(&path, value);
    EXPECT_EQ(value.AsString(), QStringLiteral("t"));
    DebugLines debug;
    record->GetFieldValue(&path, value);
    EXPECT_TRUE(value.IsNull());
    EXPECT_EQ(debug.lines(), QStringList{QStringLiteral("(Title)无效的属性")});
}

TEST(DMRecordTest, PathNodesKeepTheirParsingWhenMoved)
{
    TFieldEncode path;
    path.SetDelimitedText(QStringLiteral("A[3].B[:p].C"));
    // The path spells the parameter :p, so parameter names match without regard to case.
    path.SetParam(QStringLiteral("P"), 7);
    // Nodes move together with their index data. After the swap C is at 0 without an index, B
    // stays at 1 with parameter value 7, and A is at 2 with index 3. The delimited text gives the
    // bare names only.
    path.Exchange(0, 2);
    EXPECT_EQ(path.GetDelimitedText(), QStringLiteral("C.B.A"));
    EXPECT_EQ(path.GetIndexs(2), 3);
    EXPECT_EQ(path.GetIndexs(1), 7);
    EXPECT_EQ(path.GetIndexs(0), CUnSignedInteger);
    path.Move(2, 0);
    EXPECT_EQ(path.GetParamType(0), ptIndex);
    // A position beyond the nodes throws, whereas an unknown parameter name is reported and yields
    // CUnSignedInteger.
    EXPECT_THROW(path.Get(3), std::out_of_range);
    DebugLines debug;
    EXPECT_EQ(path.GetParam(QStringLiteral("q")), CUnSignedInteger);
    EXPECT_EQ(debug.lines(), QStringList{QStringLiteral("(q)无效的参数")});
}

TEST(DMRecordTest, ListIndexesOutOfRangeChangeNothing)
{
    auto holder = holderWith({"a", "b", "c"});
    TQuotes& list = *holder->Items;
    DebugLines debug;
    // With three items the last valid index for Delete is 2. Insert also accepts the count itself,
    // 3, which appends, but not 5.
    list.Delete(3);
    list.Insert(5, quote(0));
    EXPECT_EQ(list.GetItem(-1), nullptr);
    // Unlike a refused read by name, a read at a bad index leaves the caller's value alone, so the
    // 4 survives.
    TCommonData value = qint32(4);
    list.GetFieldValueByIndex(QStringLiteral("Name"), 3, value);
    EXPECT_EQ(value.AsInteger(), 4);
    EXPECT_EQ(debug.lines(), (QStringList{QStringLiteral("(TDMData[3])数组索引溢出"),
                                          QStringLiteral("(TDMData[5])数组索引溢出"),
                                          QStringLiteral("(TDMData[-1])数组索引溢出"),
                                          QStringLiteral("(TDMData[3])数组索引溢出")}));
    list.Insert(3, quote(0, QStringLiteral("d")));
    EXPECT_EQ(namesOf(list), (QStringList{"a", "b", "c", "d"}));
    // Lowering the count drops items from the end.
    list.SetCount(2);
    EXPECT_EQ(namesOf(list), (QStringList{"a", "b"}));
}

TEST(DMRecordTest, CurrentIndexPicksTheRecordOfFieldValue)
{
    auto holder = holderWith({"a", "b"});
    // Reads and writes that give no index go to the current record, here the second one.
    holder->Items->SetCurrentIndex(1);
    EXPECT_EQ(holder->Items->GetFieldValue(QStringLiteral("Name")).AsString(), QStringLiteral("b"));
    holder->Items->SetFieldValue(QStringLiteral("Name"), QStringLiteral("x"));
    EXPECT_EQ(namesOf(*holder->Items), (QStringList{"a", "x"}));
}

TEST(DMRecordTest, IndexOfAndFindCompareByKindAndValue)
{
    auto holder = holderWith({"a", "b", "b"});
    TQuotes& list = *holder->Items;
    EXPECT_EQ(list.IndexOf(QStringLiteral("Name"), QStringLiteral("b")), 1);
    // The third quote has Count 2, but the key is a string, and a search does not convert it as a
    // field write would.
    EXPECT_EQ(list.IndexOf(QStringLiteral("Count"), QStringLiteral("2")), -1);
    // All named fields must match in the same record: both quotes named "b" fit the first key, but
    // only the one at index 2 has Count 2.
    EXPECT_EQ(list.Find(QStringLiteral("Name;Count"), {QStringLiteral("b"), qint32(2)}), 2);
    EXPECT_EQ(list.IndexOf(QStringLiteral("Price"), TCommonData()), -1);
    DebugLines debug;
    // Two names with one value are refused as a whole instead of searching by the pair that is
    // complete.
    EXPECT_EQ(list.Find(QStringLiteral("A;B"), {qint32(1)}), -1);
    EXPECT_EQ(debug.lines(), QStringList{QStringLiteral("(A;B)无效的参数")});
}

struct SortCase {
    TSortType type;
    QStringList order;
};

// The two quotes priced 3 must keep the order they were added in for both directions. Reversing an
// ascending result would put "second 3" ahead of "first 3" in the descending case.
TEST(DMRecordTest, SortingIsStableInBothDirections)
{
    const std::vector<SortCase> cases = {
        {stDown, {"first 3", "second 3", "1"}},
        {stUp, {"1", "first 3", "second 3"}},
    };
    for (const SortCase& c : cases) {
        auto list = std::unique_ptr<TQuotes>(static_cast<TQuotes*>(TQuotes::StaticClass().Create()));
        list->Add(quote(0, QStringLiteral("first 3"), 3));
        list->Add(quote(0, QStringLiteral("1"), 1));
        list->Add(quote(0, QStringLiteral("second 3"), 3));
        list->Sort(QStringLiteral("Price"), c.type);
        EXPECT_EQ(namesOf(*list), c.order);
    }
}

TEST(DMRecordTest, EveryChangeKeepsTheSort)
{
    auto holder = holderWith({"c", "a"});
    holder->Items->Sort(QStringLiteral("Name"), stUp);
    holder->Items->Add(quote(0, QStringLiteral("b")));
    EXPECT_EQ(namesOf(*holder->Items), (QStringList{"a", "b", "c"}));
    // The write re-sorts at once: "a" at index 0 becomes "d" and moves to the end, so index 0 then
    // means another record.
    holder->Items->SetFieldValueByIndex(QStringLiteral("Name"), 0, QStringLiteral("d"));
    EXPECT_EQ(namesOf(*holder->Items), (QStringList{"b", "c", "d"}));
    // stNone stops the sorting but keeps the present order, so the next item simply goes to the
    // end.
    holder->Items->Sort(QStringLiteral("Name"), stNone);
    holder->Items->Add(quote(0, QStringLiteral("a")));
    EXPECT_EQ(namesOf(*holder->Items), (QStringList{"b", "c", "d", "a"}));
}

TEST(DMRecordTest, NullValuesCompareEqualInASort)
{
    auto list = std::unique_ptr<TQuotes>(static_cast<TQuotes*>(TQuotes::StaticClass().Create()));
    list->Add(quote(0, QStringLiteral("x")));
    list->Add(quote(0, QStringLiteral("y"), 2));
    list->Add(quote(0, QStringLiteral("z"), 1));
    // Only the number of items is checked afterwards, not their order: the sort must neither lose
    // nor repeat one.
    list->Sort(QStringLiteral("Price"), stUp);
    EXPECT_EQ(namesOf(*list).size(), 3);
    EXPECT_EQ(list->GetCount(), 3);
}

TEST(DMRecordTest, AssignCopiesDeeplyWithOneNotice)
{
    auto source = holderWith({"a", "b"});
    source->Title = QStringLiteral("t");
    source->Best->Count = 4;
    auto target = holderWith({"x", "y", "z"});
    int notices = 0;
    target->SetOnChange([&](TDMDataBase*) { ++notices; });
    target->Assign(*source);
    // Title, Best and the list all change, and the list shrinks from three items to two, yet the
    // holder announces this once.
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(target->Title, QStringLiteral("t"));
    EXPECT_EQ(target->Best->Count, 4);
    EXPECT_EQ(namesOf(*target->Items), (QStringList{"a", "b"}));
    EXPECT_NE(target->Items->GetItem(0), source->Items->GetItem(0));
    // quote() never sets Volume, so the copy must carry over the unassigned state and not a 0.
    EXPECT_TRUE(field(*target->Items->GetItem(0), "Volume").IsNull());
}

// TOtherQuote derives from TQuote and adds no fields, and still the assignment is refused: sharing
// a base class and fields is not enough.
TEST(DMRecordTest, AssignBetweenClassesIsRefused)
{
    auto target = quote(1, QStringLiteral("a"));
    auto other = TDMDataItem::New<TOtherQuote>();
    DebugLines debug;
    target->Assign(*other);
    EXPECT_EQ(target->Name, QStringLiteral("a"));
    EXPECT_EQ(debug.lines(), QStringList{QStringLiteral("(TOtherQuote)不匹配的数据类型")});
}

TEST(DMRecordTest, AChangeDeepInTheTreeReachesTheRootUnlessAnUpdateHoldsIt)
{
    auto holder = holderWith({"a"});
    int notices = 0;
    holder->SetOnChange([&](TDMDataBase*) { ++notices; });
    holder->Items->SetFieldValueByIndex(QStringLiteral("Name"), 0, QStringLiteral("b"));
    EXPECT_EQ(notices, 1);
    // The update is opened on the list, not on the holder that is listened to. The Add and the
    // Delete are held back and reach the root as one notice when the update closes, taking the
    // count from 1 to 2.
    holder->Items->BeginUpdate();
    holder->Items->Add(quote(1));
    holder->Items->Delete(0);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(holder->Items->EndUpdate(), 0);
    EXPECT_EQ(notices, 2);
}

}  // namespace

namespace {

TEST(FieldEncodeTest, CapacityGrowsAsTheClassLibrarysStringLists)
{
    TFieldEncode path;
    std::vector<int> capacities;
    // Capacity grows by 4 up to 12, then by 16 up to 76, then by a quarter: 76 + 19 = 95. The 77th
    // node is the first that does not fit into 76, so the loop runs exactly far enough to see the
    // last step.
    for (int i = 0; i < 77; ++i) {
        path.Add(QStringLiteral("N%1").arg(i));
        if (capacities.empty() || capacities.back() != path.GetCapacity())
            capacities.push_back(path.GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{4, 8, 12, 28, 44, 60, 76, 95}));
    path.Clear();
    EXPECT_EQ(path.GetCapacity(), 0);
}

TEST(FieldEncodeTest, ChangeEventsWaitForTheEndOfAnUpdate)
{
    TFieldEncode path;
    int changes = 0;
    path.OnChange = [&](TFieldEncode*) { ++changes; };
    // Three nodes are added but one event is raised, after the whole text is in place.
    path.SetDelimitedText(QStringLiteral("A.B.C"));
    EXPECT_EQ(changes, 1);
    // Put parses its text as a path node, so the name becomes D and the 2 is kept apart as its
    // index.
    path.Put(1, QStringLiteral("D[2]"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(path.GetDelimitedText(), QStringLiteral("A.D.C"));
    EXPECT_EQ(path.GetIndexs(1), 2);
}

}  // namespace
