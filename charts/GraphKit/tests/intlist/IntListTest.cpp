/*
 * Checks an integer list through its public calls: growth, edits, searching, copying and its
 * binary and text forms. Lists are built by listOf through Add and read back by itemsOf through
 * Count and Get, so the comparisons cover contents and not storage. Stream tests build their bytes
 * by hand with int32s, which makes the expected layout independent of the code that writes it.
 * Faults surface as EIntListError with an exact text.
 */
#include "GraphKit/intlist/IntList.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace GraphKit {
namespace {

TIntList listOf(std::initializer_list<std::int32_t> items)
{
    TIntList list;
    for (std::int32_t item : items)
        list.Add(item);
    return list;
}

std::vector<std::int32_t> itemsOf(const TIntList& list)
{
    std::vector<std::int32_t> items;
    for (std::int32_t i = 0; i < list.Count(); ++i)
        items.push_back(list.Get(i));
    return items;
}

// qToLittleEndian fixes the byte order, so the expected bytes are the same on a big-endian host.
QByteArray int32s(std::initializer_list<std::int32_t> values)
{
    QByteArray bytes;
    for (std::int32_t value : values) {
        char le[4];
        qToLittleEndian(value, le);
        bytes.append(le, 4);
    }
    return bytes;
}

TEST(IntList, GrowsByTheCapacitySteps)
{
    // The steps add 4 up to a capacity of 8, 16 from 9 to 64, and a quarter above that: 65 + 65 /
    // 4 = 81 and 100 + 25 = 125.
    const std::pair<std::int32_t, std::int32_t> steps[] = {{0, 4}, {4, 8}, {8, 12}, {9, 25}, {12, 28},
                                                           {64, 80}, {65, 81}, {100, 125}};
    for (const auto& [from, to] : steps) {
        TIntList list;
        list.SetCapacity(from);
        list.Grow();
        EXPECT_EQ(list.Capacity(), to) << from;
    }
    // The first Add takes the capacity from 0 to 4 and the fifth finds it full, giving 8.
    TIntList list;
    for (int i = 0; i < 5; ++i)
        list.Add(i);
    EXPECT_EQ(list.Capacity(), 8) << "adding grows only when full";
}

TEST(IntList, FaultsRaiseTheirTextsAndChangeNothing)
{
    // The cases run on three items, so 3 is the first bad index, except for Insert, which accepts
    // 3 and fails at 4. Exchange reports an index fault with the text of Get.
    struct Case {
        const char* text;
        std::function<void(TIntList&)> fault;
    } const cases[] = {
        {"TIntList.Insert Index is not valid!", [](TIntList& l) { l.Insert(4, 9); }},
        {"TIntList.Insert Index is not valid!", [](TIntList& l) { l.Insert(-1, 9); }},
        {"TIntList.Delete Index is not valid!", [](TIntList& l) { l.Delete(3); }},
        {"TIntList.Get Index is not valid!", [](TIntList& l) { l.Get(-1); }},
        {"TIntList.Get Index is not valid!", [](TIntList& l) { l.Exchange(0, 3); }},
        {"TIntList.Put Index is not valid!", [](TIntList& l) { l.Put(3, 9); }},
        {"TIntList.SetCount NewCount is not valid!", [](TIntList& l) { l.SetCount(-1); }},
        {"TIntList.SetCount NewCount is not valid!", [](TIntList& l) { l.SetCount(0x8000000); }},
        {"TIntList.SetCapacity NewCapacity is not valid!", [](TIntList& l) { l.SetCapacity(2); }},
        {"TIntList.SetCapacity NewCapacity is not valid!", [](TIntList& l) { l.SetCapacity(0x8000000); }},
        {"TIntList.Assign Source is not valid!", [](TIntList& l) { l.Assign(nullptr); }},
        {"TIntList.AssignTo Dest is not valid!", [](TIntList& l) { l.AssignTo(nullptr); }},
    };
    for (const Case& c : cases) {
        // A fresh list for each case keeps one fault from hiding behind the effects of another.
        TIntList list = listOf({3, 1, 2});
        try {
            c.fault(list);
            // Reached only when nothing was thrown; without it a silent call would pass, because
            // the text is compared in the handler.
            ADD_FAILURE() << "no exception for " << c.text;
        } catch (const EIntListError& error) {
            EXPECT_STREQ(error.what(), c.text);
        }
        EXPECT_EQ(itemsOf(list), (std::vector<std::int32_t>{3, 1, 2})) << c.text;
    }
}

TEST(IntList, EditsShiftAndSearch)
{
    TIntList list = listOf({5, 7});
    list.Insert(2, 9);
    list.Insert(0, 1);
    EXPECT_EQ(itemsOf(list), (std::vector<std::int32_t>{1, 5, 7, 9})) << "inserting at the count appends";
    // {1, 5, 7, 9} loses the 5, then the ends of {1, 7, 9} change places.
    list.Delete(1);
    list.Exchange(0, 2);
    EXPECT_EQ(itemsOf(list), (std::vector<std::int32_t>{9, 7, 1}));
    EXPECT_EQ(list.Remove(7), 1);
    EXPECT_EQ(list.Remove(7), -1);
    EXPECT_EQ(list.Max(), 9);
    EXPECT_EQ(TIntList().Max(), 0);

    TIntList grown = listOf({4});
    // Growing the count fills with zeros, Reset overwrites the items but keeps the count of 3, and
    // shrinking cuts from the end.
    grown.SetCount(3);
    EXPECT_EQ(itemsOf(grown), (std::vector<std::int32_t>{4, 0, 0}));
    grown.Reset(6);
    grown.SetCount(2);
    EXPECT_EQ(itemsOf(grown), (std::vector<std::int32_t>{6, 6}));
}

TEST(IntList, FindBisectsTheItemsAsTheyStand)
{
    TIntList list = listOf({30, 10, 20});
    std::int32_t index = -1;
    // The middle item 10 is less than 30, so the search goes right, away from the 30 at index 0.
    // IndexOf does find it.
    EXPECT_FALSE(list.Find(30, index)) << "an unsorted list may miss a value";
    EXPECT_EQ(list.IndexOf(30), 0);

    list.SetSorted(true);
    EXPECT_EQ(itemsOf(list), (std::vector<std::int32_t>{10, 20, 30}));
    EXPECT_TRUE(list.Find(20, index));
    EXPECT_EQ(index, 1);
    // On a miss the index is the place where the value would go: 25 belongs before the 30 at index
    // 2.
    EXPECT_FALSE(list.Find(25, index));
    EXPECT_EQ(index, 2);
    list.Add(5);
    EXPECT_EQ(list.Get(3), 5) << "Add ignores the sorted flag";
}

TEST(IntList, AssignCopiesEveryItem)
{
    const TIntList source = listOf({3, 1, 2});
    TIntList dest = listOf({9});
    source.AssignTo(&dest);
    EXPECT_EQ(itemsOf(dest), itemsOf(source));
}

TEST(IntList, StreamFormIsCountThenItems)
{
    TIntList list = listOf({3, 1, 2});
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    ASSERT_TRUE(list.SaveToStream(buffer));
    EXPECT_EQ(buffer.data(), int32s({3, 3, 1, 2}));

    list.SetSorted(true);
    // The buffer has one position for reading and writing, so it is rewound before the overwrite
    // and again before the load.
    buffer.seek(0);
    list.SaveToStream(buffer);
    buffer.seek(0);
    TIntList read;
    read.LoadFromStream(buffer);
    EXPECT_EQ(itemsOf(read), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(IntList, LoadHoldsTheCountToTheItemsPresent)
{
    // In turn: a surplus item is left unread, a count above the items present is cut down, a
    // partial item is dropped, and a header shorter than four bytes gives an empty list. The
    // starting item 1 must vanish in each case.
    struct Case {
        QByteArray bytes;
        std::vector<std::int32_t> items;
    } const cases[] = {
        {int32s({2, 7, 8, 9}), {7, 8}},
        {int32s({4, 7, 8}), {7, 8}},
        {int32s({0x7FFFFFF, 7}), {7}},
        {int32s({5}) + QByteArray(2, '\1'), {}},
        {QByteArray(3, '\1'), {}},
        {QByteArray(), {}},
    };
    for (const Case& c : cases) {
        TIntList list = listOf({1});
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        list.LoadFromStream(buffer);
        EXPECT_EQ(itemsOf(list), c.items) << c.bytes.toHex().constData();
        EXPECT_LE(list.Capacity(), 2) << "a claimed count is not allocated";
    }
}

TEST(IntList, LoadRejectsAnImpossibleCount)
{
    TIntList list;
    QBuffer buffer;
    buffer.setData(int32s({-1, 7}));
    buffer.open(QIODevice::ReadOnly);
    EXPECT_THROW(list.LoadFromStream(buffer), EIntListError);
}

TEST(IntList, TextFileHasOneItemPerLine)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ints.txt"));
    ASSERT_TRUE(listOf({3, -1, 20}).SaveToFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The last line ends in CR LF too. The file is opened without the Text flag, so Qt leaves the
    // CRs in place.
    EXPECT_EQ(file.readAll(), QByteArray("3\r\n-1\r\n20\r\n"));
}

}  // namespace
}  // namespace GraphKit
