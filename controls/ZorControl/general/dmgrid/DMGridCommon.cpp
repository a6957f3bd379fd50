/*
 * Finds a record list by path and reads its count and field texts. ListAtPath and RecordFieldText
 * take no dataset lock themselves, so callers hold the read lock while they use the list, as
 * ListCountOf does.
 */
#include "ZorControl/general/dmgrid/detail/DMGridCommon.h"

#include "ZorControl/general/datamodel/detail/DMDataSource.h"

namespace ZorControl {

TDMData* ListAtPath(TDMDataBase* root, TFieldEncode& path)
{
    // A null root also ends here, because dm_cast passes null through; ListCountOf then returns 0.
    auto* record = dm_cast<TDMDataItem>(root);
    if (!record)
        return nullptr;
    TCommonData value;
    record->GetFieldValue(&path, value);
    return dm_cast<TDMData>(value.Kind() == vtClass ? value.AsObject() : nullptr);
}

QString RecordFieldText(const TDMData& list, int index, const QString& field)
{
    if (index < 0 || index >= list.GetCount())
        return {};
    const TDMDataItem* record = list.GetItem(index);
    if (!record)
        return {};
    TCommonData value;
    record->GetFieldValueByName(field, value);
    return value.AsString();
}

void TDMNoticeGuard::Close()
{
    std::lock_guard lock(mutex_);
    alive_ = false;
}

int ListCountOf(TDMDataSourceLink& link)
{
    const TDMReadLock read(link.GetDMDataSet());
    const TDMData* list = ListAtPath(read.Root(), link.GetFieldPathEncode());
    return list ? list->GetCount() : 0;
}

}  // namespace ZorControl
