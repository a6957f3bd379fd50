/*
 * Reads, writes and copies the fields of a record through the property table of its class. By-name
 * access looks the property up and goes straight to GetValue or SetValue; path access first walks
 * nested records and list items with GetLastNode and then uses the same two methods on the record
 * it reaches. A field without a value is stored as a sentinel of its kind and handed out as Null.
 * Objects put into a field get this record as owner, which lets their changes climb to it.
 */
#include "ZorControl/general/datamodel/detail/DMDataItem.h"

#include "ZorControl/general/datamodel/detail/DMCommon.h"
#include "ZorControl/general/datamodel/detail/DMConst.h"
#include "ZorControl/general/datamodel/detail/DMData.h"
#include "ZorControl/general/datamodel/detail/FieldEncode.h"
#include "ZorControl/general/datamodel/detail/InUpdate.h"

namespace ZorControl {

using DMCommon::WriteError;

namespace {

// Each kind has its own sentinel, so the test goes by the value's kind. A Null value leaves the
// switch and counts as unassigned too.
bool isUnassigned(const TCommonData& value)
{
    switch (value.Kind()) {
    case vtInteger: return value.AsInteger() == CUnSignedInteger;
    case vtInt64: return value.AsInt64() == CUnSignedInt64;
    case vtChar: return value.AsChar() == CUnSignedChar;
    case vtFloat: return value.AsExtended() == CUnSignedFloat;
    case vtString: return value.AsString().isEmpty();
    case vtClass: return value.AsObject() == nullptr;
    case vtNull: break;
    }
    return true;
}

// Counterpart of isUnassigned for a field's kind: what it returns for a kind is what that function
// recognises. Class fields and tkOther get a null object pointer.
TCommonData unassignedOf(TPropKind kind)
{
    switch (kind) {
    case TPropKind::tkInteger: return CUnSignedInteger;
    case TPropKind::tkChar: return CUnSignedChar;
    case TPropKind::tkFloat: return CUnSignedFloat;
    case TPropKind::tkString: return QString();
    case TPropKind::tkInt64: return CUnSignedInt64;
    case TPropKind::tkClass:
    case TPropKind::tkOther: break;
    }
    return static_cast<TDMDataBase*>(nullptr);
}

// The item of a list value at an index; none with a message when the value is
// no list.
TDMDataBase* itemOf(const TCommonData& value, int index)
{
    if (auto* list = dm_cast<TDMData>(value.Kind() == vtClass ? value.AsObject() : nullptr))
        return list->GetItem(index);
    return nullptr;
}

}  // namespace

const TDMClass& TDMDataItem::StaticClass()
{
    static const TDMClass cls(QStringLiteral("TDMDataItem"), &TDMDataBase::StaticClass(), nullptr);
    return cls;
}

// Brings a new record to its starting state. Nested objects go through SetValue, so they get their
// owner and a change notice follows; the other fields get their sentinel straight through Write,
// without a notice.
void TDMDataItem::AfterCreate()
{
    for (const TPropInfo& prop : ClassType().Props()) {
        if (prop.Kind == TPropKind::tkClass && prop.ObjectClass) {
            if (TDMDataBase* nested = prop.ObjectClass->Create())
                SetValue(prop.Name, &prop, nested);
        } else if (prop.Write) {
            prop.Write(*this, unassignedOf(prop.Kind));
        }
    }
}

void TDMDataItem::GetValue(const QString& name, const TPropInfo* info, TCommonData& value) const
{
    value = TCommonData();
    if (!info || !info->Read) {
        WriteError(CInvalidProperty, {name});
        return;
    }
    value = info->Read(*this);
    // The sentinel stays inside the record: an integer field that holds CUnSignedInteger reads as
    // Null.
    if (isUnassigned(value))
        value.SetNull();
}

void TDMDataItem::SetValue(const QString& name, const TPropInfo* info, const TCommonData& value)
{
    if (!info || !info->Write) {
        WriteError(CInvalidProperty, {name});
        return;
    }
    // The value is read out in the field's own kind before the write, so the kind the caller
    // passed does not reach the accessor.
    switch (info->Kind) {
    case TPropKind::tkInteger: info->Write(*this, value.AsInteger()); break;
    case TPropKind::tkChar: info->Write(*this, value.AsChar()); break;
    case TPropKind::tkFloat: info->Write(*this, value.AsExtended()); break;
    case TPropKind::tkString: info->Write(*this, value.AsString()); break;
    case TPropKind::tkInt64: info->Write(*this, value.AsInt64()); break;
    case TPropKind::tkClass: {
        TDMDataBase* object = value.AsObject();
        // A null object passes this test and clears the field; an object must be of the declared
        // class or derived from it.
        if (object && !object->InheritsFrom(*info->ObjectClass)) {
            WriteError(CInvalidProperty, {name});
            return;
        }
        if (object)
            object->SetOwner(this);
        info->Write(*this, object);
        break;
    }
    // Nothing was written, so this kind leaves without the change notice below.
    case TPropKind::tkOther: return;
    }
    Changed();
}

void TDMDataItem::GetFieldValueByName(const QString& name, TCommonData& value) const
{
    GetValue(name, ClassType().FindProp(name), value);
}

void TDMDataItem::SetFieldValueByName(const QString& name, const TCommonData& value)
{
    SetValue(name, ClassType().FindProp(name), value);
}

// Walks every node but the last and returns the object that should hold the last one. For a path
// of three nodes last is 2, so nodes 0 and 1 are followed. A list node steps on to the item at its
// index, a record node to the record itself. An empty path, a missing item or a plain value on the
// way gives null.
TDMDataBase* TDMDataItem::GetLastNode(TFieldEncode& encode)
{
    const int last = encode.GetCount() - 1;
    if (last < 0)
        return nullptr;
    TDMDataBase* current = this;
    for (int node = 0; node < last; ++node) {
        auto* record = dm_cast<TDMDataItem>(current);
        if (!record)
            return nullptr;
        TCommonData value;
        record->GetValue(encode.Get(node), encode.PropInfoFor(node, record->ClassType()), value);
        TDMDataBase* object = value.Kind() == vtClass ? value.AsObject() : nullptr;
        if (dm_cast<TDMData>(object))
            current = itemOf(value, encode.GetIndexs(node));
        else if (dm_cast<TDMDataItem>(object))
            current = object;
        else
            return nullptr;
    }
    return current;
}

void TDMDataItem::GetFieldValue(TFieldEncode* encode, TCommonData& value)
{
    // An empty path means this record itself, not an error.
    if (!encode || encode->GetCount() == 0) {
        value = TCommonData(static_cast<TDMDataBase*>(this));
        return;
    }
    auto* holder = dm_cast<TDMDataItem>(GetLastNode(*encode));
    if (!holder) {
        value = TCommonData();
        WriteError(CInvalidField, {QString()});
        return;
    }
    const int last = encode->GetCount() - 1;
    holder->GetValue(encode->Get(last), encode->PropInfoFor(last, holder->ClassType()), value);
    // Without an index on the last node the field's value is the answer, even when it is a whole
    // list.
    if (encode->GetParamType(last) == ptNone)
        return;
    if (dm_cast<TDMData>(value.Kind() == vtClass ? value.AsObject() : nullptr)) {
        value = TCommonData(itemOf(value, encode->GetIndexs(last)));
    } else {
        value = TCommonData();
        WriteError(CInvalidField, {QString()});
    }
}

void TDMDataItem::SetFieldValue(TFieldEncode* encode, const TCommonData& value)
{
    // A missing encode and an empty path both end here without a holder, so unlike GetFieldValue
    // this method cannot address the record itself.
    auto* holder = encode ? dm_cast<TDMDataItem>(GetLastNode(*encode)) : nullptr;
    if (!holder) {
        WriteError(CInvalidField, {QString()});
        return;
    }
    const int last = encode->GetCount() - 1;
    const QString name = encode->Get(last);
    const TPropInfo* info = encode->PropInfoFor(last, holder->ClassType());
    if (encode->GetParamType(last) == ptNone) {
        holder->SetValue(name, info, value);
        return;
    }
    TCommonData field;
    holder->GetValue(name, info, field);
    auto* list = dm_cast<TDMData>(field.Kind() == vtClass ? field.AsObject() : nullptr);
    auto* record = dm_cast<TDMDataItem>(value.Kind() == vtClass ? value.AsObject() : nullptr);
    if (!list || !record) {
        WriteError(CInvalidField, {QString()});
        return;
    }
    const int index = encode->GetIndexs(last);
    // Checked before the record is wrapped below: with 3 items, indexes 0 to 2 pass, while -1 and
    // 3 are reported.
    if (index < 0 || index >= list->GetCount()) {
        WriteError(COutOfBound, {QStringLiteral("TDMData"), index});
        return;
    }
    // The list takes ownership of the record here. On each error return above, the record is still
    // the caller's.
    list->SetItem(index, std::unique_ptr<TDMDataItem>(record));
}

void TDMDataItem::Assign(const TDMDataBase& source)
{
    // The classes must be identical, not merely related: the loop below applies one property table
    // to both records.
    if (&source.ClassType() != &ClassType()) {
        WriteError(CUnMatchType, {source.ClassName()});
        return;
    }
    const auto& from = static_cast<const TDMDataItem&>(source);
    inUpdate(*this, [&] {
        for (const TPropInfo& prop : ClassType().Props()) {
            // SetValue stores nothing for this kind, so the pair serves only to report a property
            // that lacks Read or Write.
            if (prop.Kind == TPropKind::tkOther) {
                TCommonData value;
                from.GetValue(prop.Name, &prop, value);
                SetValue(prop.Name, &prop, value);
                continue;
            }
            if (prop.Kind != TPropKind::tkClass) {
                // As GetValue and SetValue would: the stored value, Null or
                // not, already has the field's kind. The bracket notifies.
                prop.Write(*this, prop.Read(from));
                continue;
            }
            TDMDataBase* theirs = prop.Read(from).AsObject();
            TDMDataBase* mine = prop.Read(*this).AsObject();
            // With an object on both sides the contents are copied into the existing one, so
            // pointers to this record's nested object stay valid.
            if (mine && theirs) {
                mine->Assign(*theirs);
            } else if (theirs) {
                // A field that holds no object gets a copy of the source's.
                if (TDMDataBase* copy = theirs->ClassType().Create()) {
                    // The copy is filled before SetValue makes this record its owner, so filling
                    // it sends no notices here.
                    copy->Assign(*theirs);
                    SetValue(prop.Name, &prop, copy);
                }
            } else if (mine) {
                // The source holds no object, so this record's field is cleared to match.
                SetValue(prop.Name, &prop, static_cast<TDMDataBase*>(nullptr));
            }
        }
    });
}

}  // namespace ZorControl
