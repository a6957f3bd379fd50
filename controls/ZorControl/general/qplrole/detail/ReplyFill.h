#pragma once

#include "ZorControl_export.h"

#include "qpl/FieldSet.h"

namespace ZorControl {

class TDMDataItem;
class TFieldRelationShip;

// Copies the mapped fields of a reply (or of one entry of its sequences) into
// a record, converting each to the record field's type; a sequence appends a
// record per entry to the mapped list. False, after writing CInvalidField with
// the field's name, when a required field is missing or a field holds a value
// its type cannot be read from; the record is then partly filled and is not to
// be used.
ZORCONTROL_EXPORT bool FillRecord(TDMDataItem& record, const qpl::TDFieldSet& fieldSet,
                                  const TFieldRelationShip& fields);

}  // namespace ZorControl
