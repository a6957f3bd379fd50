/*
 * Builds and walks the tree of mapped reply fields: a field of kind ftArray owns a nested list,
 * and a list owns its fields in the order they were added. A bad index, or a child given to
 * another kind, is written as an error rather than thrown.
 */
#include "ZorControl/general/qplrole/detail/FieldRelationShip.h"

#include "ZorControl/general/datamodel/detail/DMCommon.h"
#include "ZorControl/general/datamodel/detail/DMConst.h"

namespace ZorControl {

using DMCommon::WriteError;

// An empty presence, or any word but "optional", leaves the field required. The child list is made
// here from the kind, so an ftArray field has one even before a child is added.
TField::TField(TFieldType kind, const QString& from, const QString& to, const QString& presence)
    : kind_(kind),
      from_(from),
      optional_(presence.compare(QLatin1String("optional"), Qt::CaseInsensitive) == 0),
      children_(kind == ftArray ? std::make_unique<TFieldRelationShip>() : nullptr),
      to_(to)
{
}

TField::TField(const QString& from, const QString& to) : TField(ftNone, from, to, QString()) {}

// Defined here, where TFieldRelationShip is complete; the header only forward-declares it ahead of
// TField.
TField::~TField() = default;

void TField::AddChild(std::unique_ptr<TField> field)
{
    if (children_)
        children_->Add(std::move(field));
    else
        WriteError(CUnknownType);
}

void TFieldRelationShip::Add(std::unique_ptr<TField> field)
{
    items_.push_back(std::move(field));
}

bool TFieldRelationShip::inRange(int index) const
{
    if (index >= 0 && index < GetCount())
        return true;
    WriteError(COutOfBound, {QStringLiteral("TFieldRelationShip"), index});
    return false;
}

TField* TFieldRelationShip::GetItems(int index) const
{
    return inRange(index) ? items_[size_t(index)].get() : nullptr;
}

void TFieldRelationShip::SetItems(int index, std::unique_ptr<TField> field)
{
    if (inRange(index))
        items_[size_t(index)] = std::move(field);
}

}  // namespace ZorControl
