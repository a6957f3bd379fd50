/*
 * Holds an ordered list of records that it owns, with field access at a current index, searches by
 * field value, and sorting. A slot may be empty, so code that walks the list has to test each
 * pointer. Larger changes are wrapped in inUpdate(), and smaller ones end in Changed() or
 * DoChanged(); of these two only Changed() restores the sort order first. Both ways of sorting
 * meet in mergeSort(), which orders indexes and moves the records once at the end.
 */
#include "ZorControl/general/datamodel/detail/DMData.h"

#include "ZorControl/general/datamodel/detail/DMCommon.h"
#include "ZorControl/general/datamodel/detail/DMConst.h"
#include "ZorControl/general/datamodel/detail/InUpdate.h"

namespace ZorControl {

using DMCommon::WriteError;

namespace {

const QString& listName()
{
    static const QString name = QStringLiteral("TDMData");
    return name;
}

void outOfBound(int index)
{
    WriteError(COutOfBound, {listName(), index});
}

}  // namespace

const TDMClass& TDMData::StaticClass()
{
    static const TDMClass cls(listName(), &TDMDataBase::StaticClass(), nullptr);
    return cls;
}

TDMData::~TDMData()
{
    SetOwner(nullptr);
}

void TDMData::AfterCreate()
{
    itemClass_ = &GetItemClass();
}

std::unique_ptr<TDMDataItem> TDMData::CreateItem() const
{
    // itemClass_ is empty until AfterCreate() or Assign() sets it, hence the fallback.
    const TDMClass* cls = itemClass_ ? itemClass_ : &GetItemClass();
    return std::unique_ptr<TDMDataItem>(static_cast<TDMDataItem*>(cls->Create()));
}

void TDMData::Add(std::unique_ptr<TDMDataItem> item)
{
    Insert(GetCount(), std::move(item));
}

void TDMData::Insert(int index, std::unique_ptr<TDMDataItem> item)
{
    // An index equal to the count is allowed and appends, which is how Add() works. With any other
    // index outside the list, the record passed in is destroyed on return.
    if (index < 0 || index > GetCount()) {
        outOfBound(index);
        return;
    }
    inUpdate(*this, [&] {
        if (item)
            item->SetOwner(this);
        items_.insert(items_.begin() + index, std::move(item));
    });
}

void TDMData::Delete(int index)
{
    if (index < 0 || index >= GetCount()) {
        outOfBound(index);
        return;
    }
    items_.erase(items_.begin() + index);
    // DoChanged() and not Changed(): taking one record out leaves the rest in order, so no new
    // sort is needed.
    DoChanged();
}

void TDMData::Clear()
{
    inUpdate(*this, [&] { items_.clear(); });
}

void TDMData::SetCount(int count)
{
    count = std::max(count, 0);
    if (count == GetCount())
        return;
    // Growing adds empty slots, not records, and GetItem() returns nullptr for them until
    // SetItem() fills them. Shrinking destroys the records at the end.
    items_.resize(std::size_t(count));
    Changed();
}

TDMDataItem* TDMData::GetItem(int index) const
{
    if (index < 0 || index >= GetCount()) {
        outOfBound(index);
        return nullptr;
    }
    return items_[std::size_t(index)].get();
}

void TDMData::SetItem(int index, std::unique_ptr<TDMDataItem> item)
{
    if (index < 0 || index >= GetCount()) {
        outOfBound(index);
        return;
    }
    auto& slot = items_[std::size_t(index)];
    // This also holds when both are empty, and then nothing is announced.
    if (item.get() == slot.get()) {
        // The record is already in its place: taking it again would free it.
        (void)item.release();
        return;
    }
    if (item)
        item->SetOwner(this);
    slot = std::move(item);
    Changed();
}

void TDMData::Assign(const TDMDataBase& source)
{
    // The class must be exactly the same; a derived one is refused too. The cast below relies on
    // this.
    if (&source.ClassType() != &ClassType()) {
        WriteError(CUnMatchType, {source.ClassName()});
        return;
    }
    const auto& from = static_cast<const TDMData&>(source);
    inUpdate(*this, [&] {
        currentIndex_ = from.currentIndex_;
        // Records of another class cannot take over the new values, so they are dropped before the
        // class changes, and CreateItem() below then makes the right kind.
        if (itemClass_ != from.itemClass_) {
            Clear();
            itemClass_ = from.itemClass_;
        }
        // Brings the list to the source's length first: with 3 records here and 5 there, two are
        // created; with 5 here and 3 there, the last two go. Records that remain are overwritten
        // in place, so pointers to them stay valid. A slot that is empty in the source is emptied
        // here.
        while (GetCount() < from.GetCount())
            Add(CreateItem());
        while (GetCount() > from.GetCount())
            Delete(GetCount() - 1);
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const TDMDataItem* theirs = from.items_[i].get();
            if (!theirs)
                items_[i].reset();
            else if (items_[i])
                items_[i]->Assign(*theirs);
        }
    });
}

void TDMData::Changed()
{
    // Sorts before announcing, so that listeners see the final order. While an update is open the
    // sort is left out, which spares a long run of changes a sort at each step.
    if (UpdateCount() == 0 && sortType_ != stNone)
        sortByDefault();
    DoChanged();
}

TCommonData TDMData::GetFieldValue(const QString& name) const
{
    TCommonData value;
    GetFieldValueByIndex(name, currentIndex_, value);
    return value;
}

void TDMData::SetFieldValue(const QString& name, const TCommonData& value)
{
    SetFieldValueByIndex(name, currentIndex_, value);
}

void TDMData::GetFieldValueByIndex(const QString& name, int index, TCommonData& value) const
{
    // If there is no record at index, value keeps what the caller put in. GetItem() reports an
    // index outside the list, but an empty slot passes without a report.
    if (const TDMDataItem* item = GetItem(index))
        item->GetFieldValueByName(name, value);
}

void TDMData::SetFieldValueByIndex(const QString& name, int index, const TCommonData& value)
{
    if (TDMDataItem* item = GetItem(index))
        item->SetFieldValueByName(name, value);
}

int TDMData::IndexOf(const QString& name, const TCommonData& value) const
{
    for (int i = 0; i < GetCount(); ++i) {
        TCommonData field;
        if (items_[std::size_t(i)])
            items_[std::size_t(i)]->GetFieldValueByName(name, field);
        // The kinds must agree as well: a field holding integer 5 is not found by the text "5",
        // and a null value finds nothing.
        if (field == value)
            return i;
    }
    return -1;
}

int TDMData::Find(const QString& names, const TCommonDatas& values) const
{
    // Names and values pair up by position: "a;b" needs two values, the second for b. The first
    // record on which all pairs agree wins; one mismatch ends the check of a record.
    const QStringList fields = names.split(u';');
    if (std::size_t(fields.size()) != values.size()) {
        WriteError(CInvalidParam, {names});
        return -1;
    }
    for (int i = 0; i < GetCount(); ++i) {
        const TDMDataItem* item = items_[std::size_t(i)].get();
        if (!item)
            continue;
        bool all = true;
        for (qsizetype f = 0; f < fields.size() && all; ++f) {
            TCommonData field;
            item->GetFieldValueByName(fields[f], field);
            all = field == values[std::size_t(f)];
        }
        if (all)
            return i;
    }
    return -1;
}

void TDMData::Sort(const QString& field, TSortType sortType)
{
    // Asking for the sort already set does nothing, not even an announcement. Changing to stNone
    // leaves the records in their present order.
    if (field == sortField_ && sortType == sortType_)
        return;
    sortField_ = field;
    sortType_ = sortType;
    if (sortType_ == stNone)
        return;
    sortByDefault();
    DoChanged();
}

void TDMData::CustomSort(const TDMDataSortCompare& compare)
{
    // The comparison is not remembered: with a sort field set, the next Changed() outside an
    // update restores that field's order. No change is announced here.
    QuickSort(0, GetCount() - 1, compare);
}

void TDMData::QuickSort(int, int, const TDMDataSortCompare& compare)
{
    // Sorts the whole list whatever range is passed, and keeps records that compare equal in their
    // earlier order.
    mergeSort([&](int index1, int index2) { return compare(this, index1, index2); });
}

template <typename Compare>
void TDMData::mergeSort(Compare compare)
{
    // Bottom-up merge of runs of 1, 2, 4, ... item indexes; compare sees the
    // items at their places before the sort, which are moved once at the end.
    const std::size_t count = items_.size();
    std::vector<int> work(count);
    std::vector<int> merged(count);
    for (std::size_t i = 0; i < count; ++i)
        work[i] = int(i);
    // For values 3, 1, 2 the indexes start as 0, 1, 2. Width 1 merges the first pair into 1, 0 and
    // leaves 2 alone; width 2 merges 1, 0 with 2 into 1, 2, 0, which reads as 1, 2, 3.
    for (std::size_t width = 1; width < count; width *= 2) {
        for (std::size_t left = 0; left < count; left += 2 * width) {
            // Both limits are cut to count, so a last run without a partner is copied through
            // unchanged.
            const std::size_t middle = std::min(left + width, count);
            const std::size_t right = std::min(left + 2 * width, count);
            std::size_t a = left, b = middle, out = left;
            // On a tie the left run goes first, which is what makes the sort stable.
            while (a < middle && b < right)
                merged[out++] = compare(work[a], work[b]) <= 0 ? work[a++] : work[b++];
            while (a < middle)
                merged[out++] = work[a++];
            while (b < right)
                merged[out++] = work[b++];
        }
        work.swap(merged);
    }
    // Only the owning pointers move, so the records keep their addresses. This must wait until the
    // last comparison is done, because compare looks up items by their old places.
    std::vector<std::unique_ptr<TDMDataItem>> sorted(count);
    for (std::size_t i = 0; i < count; ++i)
        sorted[i] = std::move(items_[std::size_t(work[i])]);
    items_.swap(sorted);
}

void TDMData::sortByDefault()
{
    // DefaultSortMethod over the sort field's values, read once per item.
    std::vector<TCommonData> keys(items_.size());
    // keys[i] belongs to the item at place i before the sort, which is the index mergeSort() hands
    // to the comparison. An empty slot keeps a default value as its key.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (const TDMDataItem* item = items_[i].get())
            item->GetFieldValueByName(sortField_, keys[i]);
    const int direction = sortType_ == stUp ? 1 : sortType_ == stDown ? -1 : 0;
    mergeSort([&](int index1, int index2) {
        const TCommonData& a = keys[std::size_t(index1)];
        const TCommonData& b = keys[std::size_t(index2)];
        // Values that are neither greater nor less, such as those of different kinds, count as
        // equal and keep their order.
        return a > b ? direction : a < b ? -direction : 0;
    });
}

// Gives the same order as sortByDefault(), but reads both fields anew at each comparison. With
// stDown, 7 against 3 turns 1 into -1, so 7 comes first.
int TDMData::DefaultSortMethod(TDMData* data, int index1, int index2)
{
    const int c = data->compareBySortField(index1, index2);
    switch (data->sortType_) {
    case stUp: return c;
    case stDown: return -c;
    case stNone: break;
    }
    return 0;
}

int TDMData::compareBySortField(int index1, int index2) const
{
    TCommonData a;
    TCommonData b;
    GetFieldValueByIndex(sortField_, index1, a);
    GetFieldValueByIndex(sortField_, index2, b);
    if (a > b)
        return 1;
    if (a < b)
        return -1;
    return 0;
}

}  // namespace ZorControl
