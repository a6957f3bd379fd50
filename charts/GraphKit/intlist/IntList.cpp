/*
 * Keeps a list of integers in a block that it sizes itself. The block holds capacity_ items, of
 * which the first count_ are live; slots beyond them may hold stale values, so searches, sorting
 * and copies stop at count_. Growth goes through Grow and SetCapacity, and arguments are checked
 * before anything is changed. Find relies on ascending order, which QSort establishes.
 */
#include "GraphKit/intlist/IntList.h"

#include "classlib/SafeFile.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>

namespace GraphKit {

namespace {

constexpr qint64 ItemBytes = sizeof(std::int32_t);

void fail(const char* message)
{
    throw EIntListError(message);
}

}  // namespace

// Accepts live items only; Insert has its own test because it also allows index == count_, which
// appends.
void TIntList::checkIndex(std::int32_t index, const char* message) const
{
    if (index < 0 || index >= count_)
        fail(message);
}

std::int32_t TIntList::Add(std::int32_t value)
{
    if (count_ == capacity_)
        Grow();
    items_[std::size_t(count_)] = value;
    return count_++;
}

void TIntList::Insert(std::int32_t index, std::int32_t value)
{
    if (index < 0 || index > count_)
        fail("TIntList.Insert Index is not valid!");
    if (count_ == capacity_)
        Grow();
    // Taken after Grow, since resizing the block invalidates iterators.
    const auto at = items_.begin() + index;
    // Copies from the end backwards because the ranges overlap; going forwards would overwrite
    // items before they had moved.
    std::copy_backward(at, items_.begin() + count_, items_.begin() + count_ + 1);
    *at = value;
    ++count_;
}

void TIntList::Delete(std::int32_t index)
{
    checkIndex(index, "TIntList.Delete Index is not valid!");
    // Closes the gap and leaves the capacity as it was.
    std::copy(items_.begin() + index + 1, items_.begin() + count_, items_.begin() + index);
    --count_;
}

std::int32_t TIntList::Get(std::int32_t index) const
{
    checkIndex(index, "TIntList.Get Index is not valid!");
    return items_[std::size_t(index)];
}

void TIntList::Put(std::int32_t index, std::int32_t value)
{
    checkIndex(index, "TIntList.Put Index is not valid!");
    items_[std::size_t(index)] = value;
}

void TIntList::Exchange(std::int32_t i, std::int32_t j)
{
    // Both reads check their index before the first write, so a bad j leaves the list untouched.
    const std::int32_t first = Get(i);
    const std::int32_t second = Get(j);
    Put(i, second);
    Put(j, first);
}

std::int32_t TIntList::IndexOf(std::int32_t value) const
{
    const auto end = items_.begin() + count_;
    const auto found = std::find(items_.begin(), end, value);
    return found == end ? -1 : std::int32_t(found - items_.begin());
}

// Deletes the first match only and returns the index it had, or -1 when the value is absent.
std::int32_t TIntList::Remove(std::int32_t value)
{
    const std::int32_t index = IndexOf(value);
    if (index >= 0)
        Delete(index);
    return index;
}

bool TIntList::Find(std::int32_t value, std::int32_t& index) const
{
    std::int32_t low = 0;
    std::int32_t high = count_ - 1;
    bool found = false;
    while (low <= high) {
        const std::int32_t middle = low + (high - low) / 2;
        if (items_[std::size_t(middle)] < value) {
            low = middle + 1;
        } else {
            high = middle - 1;
            if (items_[std::size_t(middle)] == value) {
                found = true;
                // Puts low above high, which ends the loop with low on the match. Among equal
                // items this is the one hit first, not always the leftmost: 3 in 3, 3, 3, 5 gives
                // index 1.
                low = middle;
            }
        }
    }
    // Without a match this is where the value would go to keep the order: 4 in 1, 3, 5 gives 2.
    index = low;
    return found;
}

std::int32_t TIntList::Max() const
{
    return count_ == 0 ? 0 : *std::max_element(items_.begin(), items_.begin() + count_);
}

void TIntList::Reset(std::int32_t value)
{
    std::fill_n(items_.begin(), count_, value);
}

void TIntList::QSort()
{
    std::sort(items_.begin(), items_.begin() + count_);
}

void TIntList::SetCount(std::int32_t newCount)
{
    if (newCount < 0 || newCount > MaxListSize)
        fail("TIntList.SetCount NewCount is not valid!");
    if (newCount > capacity_)
        SetCapacity(newCount);
    // The newly exposed slots may still hold deleted items, so they are zeroed.
    if (newCount > count_)
        std::fill(items_.begin() + count_, items_.begin() + newCount, 0);
    count_ = newCount;
}

void TIntList::SetCapacity(std::int32_t newCapacity)
{
    // Capacity may not fall below the live items; a caller that wants to shrink further must lower
    // the count first.
    if (newCapacity < count_ || newCapacity > MaxListSize)
        fail("TIntList.SetCapacity NewCapacity is not valid!");
    if (newCapacity == capacity_)
        return;
    items_.resize(std::size_t(newCapacity));
    items_.shrink_to_fit();
    capacity_ = newCapacity;
}

void TIntList::SetSorted(bool sorted)
{
    if (sorted == sorted_)
        return;
    // Sorts once, on the change to true; switching back leaves the order as it is.
    if (sorted)
        QSort();
    sorted_ = sorted;
}

void TIntList::Assign(const TIntList* source)
{
    if (source == nullptr)
        fail("TIntList.Assign Source is not valid!");
    // Must come before Clear, which would otherwise empty the source itself.
    if (source == this)
        return;
    Clear();
    SetCapacity(source->count_);
    std::copy_n(source->items_.begin(), source->count_, items_.begin());
    count_ = source->count_;
}

void TIntList::AssignTo(TIntList* dest) const
{
    if (dest == nullptr)
        fail("TIntList.AssignTo Dest is not valid!");
    dest->Assign(this);
}

void TIntList::Grow()
{
    // Grows by 4 up to a capacity of 8, by 16 up to 64, then by a quarter: 0, 4, 8, 12, 28, 44,
    // 60, 76, 95.
    std::int32_t delta = 4;
    if (capacity_ > 64)
        delta = capacity_ / 4;
    else if (capacity_ > 8)
        delta = 16;
    SetCapacity(capacity_ + delta);
}

void TIntList::Clear()
{
    // Zeroed first, because SetCapacity refuses a capacity below the count.
    count_ = 0;
    SetCapacity(0);
}

void TIntList::LoadFromStream(QIODevice& stream)
{
    Clear();
    std::int32_t stated = 0;
    if (stream.read(reinterpret_cast<char*>(&stated), ItemBytes) != ItemBytes)
        return;
    stated = qFromLittleEndian(stated);
    if (stated < 0 || stated > MaxListSize)
        fail("TIntList.SetCount NewCount is not valid!");
    // A count the stream cannot hold is not allocated.
    SetCount(std::int32_t(std::min<qint64>(stated, stream.bytesAvailable() / ItemBytes)));
    const qint64 read = stream.read(reinterpret_cast<char*>(items_.data()), count_ * ItemBytes);
    // A failed read returns a negative number, which counts as no items. Ten bytes make two whole
    // items.
    const std::int32_t whole = std::int32_t(std::max<qint64>(read, 0) / ItemBytes);
    for (std::int32_t i = 0; i < whole; ++i)
        items_[std::size_t(i)] = qFromLittleEndian(items_[std::size_t(i)]);
    // Clears the items that were not fully read, including one of which only some bytes arrived.
    std::fill(items_.begin() + whole, items_.begin() + count_, 0);
}

bool TIntList::SaveToStream(QIODevice& stream) const
{
    // Room for the count and the items, so that everything goes out in one write and a short write
    // shows up as false.
    QByteArray bytes((count_ + 1) * ItemBytes, Qt::Uninitialized);
    qToLittleEndian(count_, bytes.data());
    qToLittleEndian<std::int32_t>(items_.data(), count_, bytes.data() + ItemBytes);
    return stream.write(bytes) == bytes.size();
}

bool TIntList::SaveToFile(const QString& fileName) const
{
    QByteArray text;
    for (std::int32_t i = 0; i < count_; ++i)
        text += QByteArray::number(items_[std::size_t(i)]) + "\r\n";
    return classlib::saveFileSafely(fileName, text);
}

}  // namespace GraphKit
