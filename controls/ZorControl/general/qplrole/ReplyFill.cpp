/*
 * Copies a reply into a record by walking the mapped fields in order. FillRecord hands each field
 * to fillField, which sets a scalar or, for a sequence, has fillList create one item per entry and
 * call FillRecord again on it. The first failure ends the walk at every level.
 */
#include "ZorControl/general/qplrole/detail/ReplyFill.h"

#include "ZorControl/general/datamodel/detail/DMCommon.h"
#include "ZorControl/general/datamodel/detail/DMConst.h"
#include "ZorControl/general/datamodel/detail/DMData.h"
#include "ZorControl/general/qplrole/detail/FieldRelationShip.h"

#include "classlib/DelphiFormat.h"

namespace ZorControl {

using DMCommon::WriteError;

namespace {

// The value of a scalar field, or its kind's default when it is optional and
// absent. Throws qpl::FieldError when the reply does not hold it as its kind.
TCommonData scalarOf(const TField& field, const qpl::TDFieldSet& fieldSet)
{
    const QString& name = field.GetFrom();
    // Only an optional field falls back to a default; a required one that is missing goes on to
    // the getter, whose FieldError fillField catches.
    const bool absent = field.GetOptional() && !fieldSet.IsHasField(name);
    switch (field.GetKind()) {
    case ftString: return absent ? TCommonData(QString()) : TCommonData(fieldSet.GetAscii(name));
    // Widened to 64 bits because an unsigned value such as 4000000000 does not fit a signed 32-bit
    // integer.
    case ftInteger: return absent ? TCommonData(qint32(0)) : TCommonData(qint64(fieldSet.GetUInt32(name)));
    case ftInt64: return absent ? TCommonData(qint64(0)) : TCommonData(qint64(fieldSet.GetUInt64(name)));
    case ftFloat: return absent ? TCommonData(0.0) : TCommonData(fieldSet.GetDecimal(name));
    case ftNone:
    case ftArray: break;
    }
    return {};
}

bool fillList(TDMDataItem& record, const qpl::TDFieldSet& fieldSet, const TField& field)
{
    TCommonData value;
    record.GetFieldValueByName(field.GetTo(), value);
    auto* list = value.Kind() == vtClass ? dm_cast<TDMData>(value.AsObject()) : nullptr;
    // A target that is not a list is reported but does not fail the record; the other fields are
    // still filled.
    if (!list) {
        WriteError(CInvalidField, {field.GetTo()});
        return true;
    }
    // A sequence is always optional.
    if (!fieldSet.IsHasField(field.GetFrom()))
        return true;
    const qpl::TDSequence sequence = fieldSet.GetSequence(field.GetFrom());
    for (const qpl::TDFieldSet& entry : sequence.entries()) {
        std::unique_ptr<TDMDataItem> item = list->CreateItem();
        // An item joins the list only once it is filled. If the second of three entries fails, the
        // list keeps the first.
        if (!item || !FillRecord(*item, entry, *field.GetChildren()))
            return false;
        list->Add(std::move(item));
    }
    return true;
}

bool fillField(TDMDataItem& record, const qpl::TDFieldSet& fieldSet, const TField& field)
{
    try {
        switch (field.GetKind()) {
        case ftString:
        case ftInteger:
        case ftInt64:
        case ftFloat: record.SetFieldValueByName(field.GetTo(), scalarOf(field, fieldSet)); return true;
        case ftArray: return fillList(record, fieldSet, field);
        case ftNone: break;
        }
        // A field without a kind is reported and skipped, and the record goes on.
        WriteError(CUnknownError);
        return true;
    } catch (const qpl::FieldError&) {
        // Names the message field when the reply could not be read, and the record field below
        // when the value could not be converted.
        WriteError(CInvalidField, {field.GetFrom()});
    } catch (const classlib::ConvertError&) {
        WriteError(CInvalidField, {field.GetTo()});
    }
    return false;
}

}  // namespace

bool FillRecord(TDMDataItem& record, const qpl::TDFieldSet& fieldSet, const TFieldRelationShip& fields)
{
    for (int i = 0; i < fields.GetCount(); ++i)
        if (!fillField(record, fieldSet, *fields.GetItems(i)))
            return false;
    return true;
}

}  // namespace ZorControl
