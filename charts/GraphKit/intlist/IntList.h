#pragma once

#include "GraphKit_export.h"

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <vector>

class QIODevice;

namespace GraphKit {

// A range or argument fault of a TIntList; the list is left as it was.
class GRAPHKIT_EXPORT EIntListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A growable list of 32-bit integers with sorting, bisection search and a
// stream form (little-endian: int32 count, then the items).
class GRAPHKIT_EXPORT TIntList {
public:
    static constexpr std::int32_t MaxListSize = 0x7FFFFFF;

    virtual ~TIntList() = default;

    std::int32_t Add(std::int32_t value);
    void Insert(std::int32_t index, std::int32_t value);
    void Delete(std::int32_t index);
    std::int32_t Get(std::int32_t index) const;
    void Put(std::int32_t index, std::int32_t value);
    void Exchange(std::int32_t i, std::int32_t j);
    std::int32_t IndexOf(std::int32_t value) const;
    std::int32_t Remove(std::int32_t value);
    // Bisection over the items as they stand, ascending order assumed.
    bool Find(std::int32_t value, std::int32_t& index) const;
    // The largest item, 0 for an empty list.
    std::int32_t Max() const;
    void Reset(std::int32_t value);
    void QSort();

    std::int32_t Count() const { return count_; }
    void SetCount(std::int32_t newCount);
    std::int32_t Capacity() const { return capacity_; }
    void SetCapacity(std::int32_t newCapacity);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);

    virtual void Assign(const TIntList* source);
    virtual void AssignTo(TIntList* dest) const;
    virtual void Grow();
    virtual void Clear();

    // Reads the stream form from the device's position. The count is held to
    // the whole items the device still has; a device without the four bytes
    // of the count leaves the list empty.
    void LoadFromStream(QIODevice& stream);
    bool SaveToStream(QIODevice& stream) const;
    // One item per line in decimal, lines ended by CR LF; false when the file
    // could not be written (the old file is then kept).
    bool SaveToFile(const QString& fileName) const;

private:
    void checkIndex(std::int32_t index, const char* message) const;
    void sortRange(std::int32_t low, std::int32_t high);

    std::vector<std::int32_t> items_;  // the allocated block: capacity_ items
    std::int32_t count_ = 0;
    std::int32_t capacity_ = 0;
    bool sorted_ = false;
};

}  // namespace GraphKit
