#pragma once

#include "ZorControl_export.h"

#include <QString>

#include <memory>
#include <vector>

// The reply fields a data role copies into a record: each message field with
// its kind and the record field it goes to.
namespace ZorControl {

enum TFieldType : std::uint8_t { ftNone, ftString, ftInteger, ftInt64, ftFloat, ftArray };

class TFieldRelationShip;

// One mapped reply field. A sequence (ftArray) holds the fields of each of its
// entries as children.
class ZORCONTROL_EXPORT TField {
public:
    // presence "optional" (in any letter case) makes the field optional.
    TField(TFieldType kind, const QString& from, const QString& to, const QString& presence);
    // A required field without a kind.
    TField(const QString& from, const QString& to);
    ~TField();

    TFieldType GetKind() const { return kind_; }
    const QString& GetFrom() const { return from_; }
    const QString& GetTo() const { return to_; }
    bool GetOptional() const { return optional_; }
    // The entry fields of a sequence; none for the other kinds.
    const TFieldRelationShip* GetChildren() const { return children_.get(); }
    TFieldRelationShip* GetChildren() { return children_.get(); }
    // Only a sequence takes children; any other kind writes CUnknownType.
    void AddChild(std::unique_ptr<TField> field);

private:
    TFieldType kind_;
    QString from_;
    bool optional_;
    std::unique_ptr<TFieldRelationShip> children_;
    QString to_;
};

// An ordered list of fields, which it owns.
class ZORCONTROL_EXPORT TFieldRelationShip {
public:
    void Add(std::unique_ptr<TField> field);
    int GetCount() const { return int(items_.size()); }
    // Outside 0..Count - 1: COutOfBound, and none or no change.
    TField* GetItems(int index) const;
    // Frees the field it replaces.
    void SetItems(int index, std::unique_ptr<TField> field);

private:
    bool inRange(int index) const;

    std::vector<std::unique_ptr<TField>> items_;
};

}  // namespace ZorControl
