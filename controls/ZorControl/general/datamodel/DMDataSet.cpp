/*
 * Sends a dataset's start and stop requests to its connection, keeps one list of the record tree
 * sorted and passes tree changes on to the data sources. lock_ covers the tree and the encoded
 * sort path, settingsMutex_ the handlers and the sort settings. Where both are held, lock_ is
 * taken first; keep that order, or two threads can block each other. sortRoot takes no tree lock
 * itself and relies on its caller holding the write lock.
 */
#include "ZorControl/general/datamodel/DMDataSet.h"

#include "ZorControl/general/datamodel/detail/DMCommon.h"
#include "ZorControl/general/datamodel/detail/DMConst.h"
#include "ZorControl/general/events/detail/Locked.h"

namespace ZorControl {

TDMDataSet::TDMDataSet(QObject* owner) : TDMBase(owner) {}

// Leaves the connection before the record tree goes, waiting for a reply
// being filled on the role's thread.
TDMDataSet::~TDMDataSet()
{
    // Close comes first because the stop command needs the connection that the next line detaches.
    Close();
    SetDMConnection(nullptr);
}

void TDMDataSet::SetActive(bool value)
{
    if (value)
        Open();
    else
        Close();
}

void TDMDataSet::Open()
{
    if (active_.load())
        return;
    if (TDMConnection* connection = GetDMConnection())
        connection->SendCommand(this, false);
    // Set only after SendCommand returns, so a request that throws leaves the dataset inactive.
    active_.store(true);
}

void TDMDataSet::Close()
{
    if (!active_.load())
        return;
    if (TDMConnection* connection = GetDMConnection())
        connection->SendCommand(this, true);
    active_.store(false);
}

void TDMDataSet::SenderRemoved()
{
    active_.store(false);
}

TDMConnection* TDMDataSet::GetDMConnection() const
{
    return static_cast<TDMConnection*>(GetSender());
}

void TDMDataSet::SetDMConnection(TDMConnection* connection)
{
    SetSender(connection);
}

QString TDMDataSet::GetSortPath() const
{
    return lockedCopy(sortPath_, settingsMutex_);
}

TSortType TDMDataSet::GetSortType() const
{
    return lockedCopy(sortType_, settingsMutex_);
}

QString TDMDataSet::GetSortField() const
{
    return lockedCopy(sortField_, settingsMutex_);
}

void TDMDataSet::SetSortPath(const QString& path)
{
    bool changed = false;
    {
        const classlib::TWriteLock write(lock_);
        std::lock_guard lock(settingsMutex_);
        changed = path != sortPath_;
        if (changed) {
            sortEncode_.SetDelimitedText(path);
            sortPath_ = path;
        }
    }
    // Sort takes both locks itself, so it runs after the block has released them; settingsMutex_
    // cannot be locked twice by one thread.
    if (changed)
        Sort(GetSortField(), GetSortType());
}

void TDMDataSet::Sort(const QString& field, TSortType sortType)
{
    {
        // The settings are stored and their mutex released before the wait for the write lock, so
        // threads that only read settings are not held up by a long read of the tree.
        std::lock_guard lock(settingsMutex_);
        sortField_ = field;
        sortType_ = sortType;
    }
    const classlib::TWriteLock write(lock_);
    sortRoot();
}

void TDMDataSet::sortRoot()
{
    auto* root = dm_cast<TDMDataItem>(root_.get());
    // An empty path would make GetFieldValue return the root record itself, so it is taken to mean
    // that nothing is sorted.
    if (!root || sortEncode_.GetCount() == 0)
        return;
    TCommonData value;
    root->GetFieldValue(&sortEncode_, value);
    auto* list = dm_cast<TDMData>(value.Kind() == vtClass ? value.AsObject() : nullptr);
    if (!list) {
        // The sort path leads to no list: reported, and nothing is sorted.
        DMCommon::WriteError(CInvalidField, {GetSortPath()});
        return;
    }
    list->Sort(GetSortField(), GetSortType());
}

void TDMDataSet::SetDMDataItemClass(const TDMClass& itemClass)
{
    const classlib::TWriteLock write(lock_);
    // A root of exactly this class keeps its data, and no notice is sent.
    if (root_ && &root_->ClassType() == &itemClass)
        return;
    root_.reset(itemClass.Create());
    if (root_) {
        // Sorting comes before the handler is attached, so the new root is announced by the
        // explicit call below and not by the sort as well.
        sortRoot();
        root_->SetOnChange([this](TDMDataBase* sender) { DoDataChanged(sender); });
        DoDataChanged(root_.get());
    }
}

TDMDataBase* TDMDataSet::BeginRead()
{
    lock_.BeginRead();
    return root_.get();
}

void TDMDataSet::EndRead()
{
    lock_.EndRead();
}

TDMDataBase* TDMDataSet::BeginWrite()
{
    lock_.BeginWrite();
    if (root_) {
        try {
            root_->BeginUpdate();
        } catch (...) {
            // The caller gets no root from a failed BeginWrite and will not call EndWrite, so the
            // lock has to be released here.
            lock_.EndWrite();
            throw;
        }
    }
    return root_.get();
}

void TDMDataSet::EndWrite()
{
    // Adopts the lock that BeginWrite took. It is released when the method is left, also when
    // EndUpdate throws, so the closing notice runs while the write lock is still held.
    const classlib::TWriteLock held(lock_, std::adopt_lock);
    if (root_)
        root_->EndUpdate();
}

void TDMDataSet::DoDataChanged(TDMDataBase*)
{
    DataNotification();
}

TOnDataFilled TDMDataSet::GetOnDataFilled() const
{
    return lockedCopy(onDataFilled_, settingsMutex_);
}

void TDMDataSet::SetOnDataFilled(TOnDataFilled handler)
{
    lockedAssign(onDataFilled_, std::move(handler), settingsMutex_);
}

TOnBeforeCombine TDMDataSet::GetOnBeforeCombine() const
{
    return lockedCopy(onBeforeCombine_, settingsMutex_);
}

void TDMDataSet::SetOnBeforeCombine(TOnBeforeCombine handler)
{
    lockedAssign(onBeforeCombine_, std::move(handler), settingsMutex_);
}

TOnBeforeFillData TDMDataSet::GetOnBeforeFillData() const
{
    return lockedCopy(onBeforeFillData_, settingsMutex_);
}

void TDMDataSet::SetOnBeforeFillData(TOnBeforeFillData handler)
{
    lockedAssign(onBeforeFillData_, std::move(handler), settingsMutex_);
}

TOnAfterFillData TDMDataSet::GetOnAfterFillData() const
{
    return lockedCopy(onAfterFillData_, settingsMutex_);
}

void TDMDataSet::SetOnAfterFillData(TOnAfterFillData handler)
{
    lockedAssign(onAfterFillData_, std::move(handler), settingsMutex_);
}

}  // namespace ZorControl
