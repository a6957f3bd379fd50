#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/datamodel/detail/DMDataItem.h"

#include <functional>
#include <memory>
#include <vector>

namespace ZorControl {

enum TSortType : std::uint8_t { stNone, stUp, stDown };

class TDMData;
// Below 0 when item index1 goes before item index2, 0 when they are equal.
using TDMDataSortCompare = std::function<int(TDMData* data, int index1, int index2)>;

// An owned, ordered list of records of one item class. With a sort set, every
// change re-sorts it (stably).
class ZORCONTROL_EXPORT TDMData : public TDMDataBase {
    ZOR_DM_CLASS(TDMData)

public:
    ~TDMData() override;

    // Only between lists of one class: the current index, the item class and a
    // deep copy of every record, inside one update bracket.
    void Assign(const TDMDataBase& source) override;
    // Re-sorts (outside an update, with a sort set), then DoChanged.
    void Changed() override;
    // The class CreateItem makes; every concrete list names it.
    virtual const TDMClass& GetItemClass() const = 0;

    // A new record of the item class; the caller owns it until it is added.
    std::unique_ptr<TDMDataItem> CreateItem() const;
    void Add(std::unique_ptr<TDMDataItem> item);
    // Index 0 to Count; otherwise COutOfBound and the item is dropped.
    void Insert(int index, std::unique_ptr<TDMDataItem> item);
    void Delete(int index);
    void Clear();
    int GetCount() const { return int(items_.size()); }
    // Grows by empty slots (no records) or frees the records from count on.
    void SetCount(int count);
    TDMDataItem* GetItem(int index) const;
    // Frees the record it replaces; the record already at index stays.
    void SetItem(int index, std::unique_ptr<TDMDataItem> item);

    int GetCurrentIndex() const { return currentIndex_; }
    void SetCurrentIndex(int index) { currentIndex_ = index; }
    // A field of the record at the current index.
    TCommonData GetFieldValue(const QString& name) const;
    void SetFieldValue(const QString& name, const TCommonData& value);
    // Out of range: COutOfBound and the value stays as it was.
    void GetFieldValueByIndex(const QString& name, int index, TCommonData& value) const;
    void SetFieldValueByIndex(const QString& name, int index, const TCommonData& value);

    // The first index whose field is = to the value, else -1.
    int IndexOf(const QString& name, const TCommonData& value) const;
    // Names ';'-separated, one value each: the first index matching all, else -1.
    int Find(const QString& names, const TCommonDatas& values) const;

    const QString& GetSortField() const { return sortField_; }
    TSortType GetSortType() const { return sortType_; }
    // Keeps the sort; sorts when it changed and is not stNone.
    virtual void Sort(const QString& field, TSortType sortType);
    virtual void CustomSort(const TDMDataSortCompare& compare);
    // Sorts the whole list, whatever the bounds: a stable merge sort.
    void QuickSort(int left, int right, const TDMDataSortCompare& compare);
    static int DefaultSortMethod(TDMData* data, int index1, int index2);

    void AfterCreate();

private:
    int compareBySortField(int index1, int index2) const;
    template <typename Compare>
    void mergeSort(Compare compare);
    void sortByDefault();

    int currentIndex_ = 0;
    std::vector<std::unique_ptr<TDMDataItem>> items_;
    const TDMClass* itemClass_ = nullptr;
    QString sortField_;
    TSortType sortType_ = stNone;
};

}  // namespace ZorControl
