/*
 * A vector of shared pointers behind one recursive mutex. Indexed access goes through checked,
 * which throws std::out_of_range for a bad index, while searches answer -1 when nothing matches.
 * Two separate calls are not atomic together: an index from IndexOf may be stale by the time
 * Delete uses it, so such sequences belong under Lock().
 */
#pragma once

#include <QString>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace ZorPlugInterface {

// A list of service references that several threads share: every operation
// holds the lock for its whole duration; a LockedItems lets a caller iterate
// under the same lock.
template <typename Interface>
class TInterfaceList {
public:
    using Item = std::shared_ptr<Interface>;

    Item Get(int index) const
    {
        std::lock_guard lock(mutex_);
        return items_.at(checked(index));
    }
    void Put(int index, Item item)
    {
        std::lock_guard lock(mutex_);
        items_.at(checked(index)) = std::move(item);
    }
    int GetCapacity() const
    {
        std::lock_guard lock(mutex_);
        return static_cast<int>(items_.capacity());
    }
    void SetCapacity(int capacity)
    {
        std::lock_guard lock(mutex_);
        // reserve never shrinks, so a smaller capacity has no effect; a negative one counts as 0.
        items_.reserve(static_cast<size_t>(std::max(capacity, 0)));
    }
    int GetCount() const
    {
        std::lock_guard lock(mutex_);
        return static_cast<int>(items_.size());
    }
    void SetCount(int count)
    {
        std::lock_guard lock(mutex_);
        // Growing appends null items and shrinking drops items from the end.
        items_.resize(static_cast<size_t>(std::max(count, 0)));
    }
    void Clear()
    {
        std::lock_guard lock(mutex_);
        items_.clear();
    }
    void Delete(int index)
    {
        std::lock_guard lock(mutex_);
        items_.erase(items_.begin() + checked(index));
    }
    void Exchange(int i, int j)
    {
        std::lock_guard lock(mutex_);
        std::swap(items_.at(checked(i)), items_.at(checked(j)));
    }
    // Throws on an empty list, whereas Last returns null.
    Item First() const { return Get(0); }
    Item Last() const
    {
        std::lock_guard lock(mutex_);
        return items_.empty() ? nullptr : items_.back();
    }
    int IndexOf(const Item& item) const
    {
        std::lock_guard lock(mutex_);
        const auto found = std::find(items_.begin(), items_.end(), item);
        return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
    }
    int Add(Item item)
    {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
        return static_cast<int>(items_.size()) - 1;
    }
    void Insert(int index, Item item)
    {
        std::lock_guard lock(mutex_);
        // An index equal to the count is allowed and appends, so checked, which refuses it, cannot
        // be used here.
        if (index < 0 || index > static_cast<int>(items_.size()))
            throw outOfBounds(index);
        items_.insert(items_.begin() + index, std::move(item));
    }
    // Removes the first match only and returns the index it had.
    int Remove(const Item& item)
    {
        std::lock_guard lock(mutex_);
        const auto found = std::find(items_.begin(), items_.end(), item);
        if (found == items_.end())
            return -1;
        const int index = static_cast<int>(found - items_.begin());
        items_.erase(found);
        return index;
    }
    void Expand()
    {
        std::lock_guard lock(mutex_);
        // Grows by a quarter but by at least 4: capacity 8 becomes at least 12, and 40 at least
        // 50.
        items_.reserve(items_.capacity() + std::max<size_t>(4, items_.capacity() / 4));
    }

    // The items, with the list's lock held for as long as this object lives.
    class LockedItems {
    public:
        // The lock is taken before the items are exposed. The list must outlive this object.
        explicit LockedItems(TInterfaceList& list) : lock_(list.mutex_), items_(list.items_) {}
        std::vector<Item>& operator*() const { return items_; }
        std::vector<Item>* operator->() const { return &items_; }

    private:
        std::lock_guard<std::recursive_mutex> lock_;
        std::vector<Item>& items_;
    };
    // LockedItems cannot be copied because of its lock_guard; returning it works since the object
    // is built directly in the caller's variable.
    LockedItems Lock() { return LockedItems(*this); }

private:
    // The caller must already hold the lock, or the size could change between this check and the
    // access.
    size_t checked(int index) const
    {
        if (index < 0 || index >= static_cast<int>(items_.size()))
            throw outOfBounds(index);
        return static_cast<size_t>(index);
    }
    static std::out_of_range outOfBounds(int index)
    {
        return std::out_of_range(QStringLiteral("List index out of bounds (%1)").arg(index).toStdString());
    }

    // Recursive so that a thread holding a LockedItems can still call the list's own methods
    // without deadlocking.
    mutable std::recursive_mutex mutex_;
    std::vector<Item> items_;
};

}  // namespace ZorPlugInterface
