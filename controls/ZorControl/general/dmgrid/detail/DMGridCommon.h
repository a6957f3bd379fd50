#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/datamodel/DMDataSet.h"
#include "ZorControl/general/datamodel/detail/DMData.h"
#include "ZorControl/general/datamodel/detail/FieldEncode.h"

#include <QString>

#include <mutex>

// What the data-model grid, tree list and headers share: reading the record
// tree and taking change notices from the thread that made the change.
namespace ZorControl {

class TDMDataSourceLink;

// The list at a path from a root record; none without a record with fields or
// when the value there is no list.
ZORCONTROL_EXPORT TDMData* ListAtPath(TDMDataBase* root, TFieldEncode& path);
// The text of the field of a list's record; empty for an index beyond the
// list, an empty slot or a Null field.
ZORCONTROL_EXPORT QString RecordFieldText(const TDMData& list, int index, const QString& field);

// Keeps a control's change notices, which run on the changing thread, from
// touching the control while or after it is destroyed: Run runs its work
// under a lock while the control lives; Close (the control's destructor)
// waits for work in progress and makes later work do nothing. Settings that
// the notices read (the field path) are changed under Run too.
class ZORCONTROL_EXPORT TDMNoticeGuard {
public:
    template <typename Work>
    void Run(Work work)
    {
        std::lock_guard lock(mutex_);
        if (alive_)
            work();
    }
    void Close();

private:
    std::mutex mutex_;
    bool alive_ = true;
};

// The count of the list at the link's path, read under the dataset's read
// lock; 0 without data or when the path leads to no list.
ZORCONTROL_EXPORT int ListCountOf(TDMDataSourceLink& link);

}  // namespace ZorControl
