/*
 * Describes data classes at run time and passes change notices up the ownership chain. A class
 * object copies its parent's properties and appends its own, so lookups need just one flat list.
 * Changed runs DoChanged, which stays silent while an update bracket is open; otherwise it fires
 * the object's handler and then calls Changed on the owner, whose own bracket applies in turn.
 */
#include "ZorControl/general/datamodel/detail/DMDataBase.h"

#include "ZorControl/general/events/Events.h"

namespace ZorControl {

TDMClass::TDMClass(QString name, const TDMClass* parent, Creator creator, std::vector<TPropInfo> ownProps)
    : name_(std::move(name)), parent_(parent), creator_(creator)
{
    if (parent_)
        props_ = parent_->props_;
    props_.insert(props_.end(), std::make_move_iterator(ownProps.begin()), std::make_move_iterator(ownProps.end()));
}

bool TDMClass::InheritsFrom(const TDMClass* other) const
{
    for (const TDMClass* cls = this; cls; cls = cls->parent_)
        if (cls == other)
            return true;
    return false;
}

const TPropInfo* TDMClass::FindProp(QStringView name) const
{
    // An exact match anywhere in the list beats one that differs only in case, hence two passes.
    for (const TPropInfo& prop : props_)
        if (prop.Name == name)
            return &prop;
    for (const TPropInfo& prop : props_)
        if (prop.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &prop;
    return nullptr;
}

TDMDataBase* TDMClass::Create() const
{
    return creator_ ? creator_() : nullptr;
}

const TDMClass& TDMDataBase::StaticClass()
{
    static const TDMClass cls(QStringLiteral("TDMDataBase"), nullptr, nullptr);
    return cls;
}

void TDMDataBase::BeginUpdate()
{
    ++updateCount_;
}

int TDMDataBase::EndUpdate()
{
    const int count = --updateCount_;
    if (count == 0)
        Changed();
    return count;
}

void TDMDataBase::Changed()
{
    DoChanged();
}

void TDMDataBase::DoChanged()
{
    if (updateCount_.load() > 0)
        return;
    fireEvent(onChange_, this);
    if (owner_)
        owner_->Changed();
}

}  // namespace ZorControl
