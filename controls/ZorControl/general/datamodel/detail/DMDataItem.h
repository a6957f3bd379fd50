#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/datamodel/detail/DMDataBase.h"

#include <memory>
#include <type_traits>

// A record whose fields are its published properties, and the descriptors
// that publish a field.
namespace ZorControl {

class TFieldEncode;

// A record. A concrete class declares its fields as members and publishes them
// in its class reference (DMField); the framework reads and writes them by name
// or by path. Made by its class's virtual constructor, a record reads Null in
// every field and holds empty nested records and lists, which it owns.
class ZORCONTROL_EXPORT TDMDataItem : public TDMDataBase {
    ZOR_DM_CLASS(TDMDataItem)

public:
    // A new record of T, as T's virtual constructor makes it.
    template <typename T>
    static std::unique_ptr<T> New()
    {
        return std::unique_ptr<T>(static_cast<T*>(T::StaticClass().Create()));
    }

    // Only between records of one class: every field is copied, nested records
    // and lists deeply, inside one update bracket.
    void Assign(const TDMDataBase& source) override;

    // One field by its property information (the name serves messages only).
    void GetValue(const QString& name, const TPropInfo* info, TCommonData& value) const;
    void SetValue(const QString& name, const TPropInfo* info, const TCommonData& value);
    void GetFieldValueByName(const QString& name, TCommonData& value) const;
    void SetFieldValueByName(const QString& name, const TCommonData& value);

    // The record or list that holds the last node of a path; none when the
    // path does not lead anywhere.
    TDMDataBase* GetLastNode(TFieldEncode& encode);
    // A value by path; the record itself for an empty path.
    void GetFieldValue(TFieldEncode* encode, TCommonData& value);
    void SetFieldValue(TFieldEncode* encode, const TCommonData& value);

    // Part of the virtual constructor: every field takes its unassigned value
    // and every nested record or list is made.
    void AfterCreate();
};

// The virtual constructor of a concrete data-model class.
template <typename T>
TDMDataBase* DMCreate()
{
    T* object = new T;
    object->AfterCreate();
    return object;
}

namespace dmfield {

template <typename>
struct MemberOf;
template <typename C, typename T>
struct MemberOf<T C::*> {
    using Class = C;
    using Type = T;
};

template <typename>
struct IsOwnedObject : std::false_type {};
template <typename T>
struct IsOwnedObject<std::unique_ptr<T>> : std::is_base_of<TDMDataBase, T> {};

template <typename T>
constexpr TPropKind kindOf()
{
    if constexpr (std::is_same_v<T, qint32>)
        return TPropKind::tkInteger;
    else if constexpr (std::is_same_v<T, char>)
        return TPropKind::tkChar;
    else if constexpr (std::is_same_v<T, long double>)
        return TPropKind::tkFloat;
    else if constexpr (std::is_same_v<T, QString>)
        return TPropKind::tkString;
    else if constexpr (std::is_same_v<T, qint64>)
        return TPropKind::tkInt64;
    else if constexpr (IsOwnedObject<T>::value)
        return TPropKind::tkClass;
    else
        return TPropKind::tkOther;
}

}  // namespace dmfield

// Publishes one member of a record class: qint32, char, long double, QString,
// qint64, or std::unique_ptr to a record or list class (owned). A member of any
// other type is published as a kind the framework refuses.
template <auto Member>
TPropInfo DMField(const char* name)
{
    using Record = typename dmfield::MemberOf<decltype(Member)>::Class;
    using Type = typename dmfield::MemberOf<decltype(Member)>::Type;
    TPropInfo info;
    info.Name = QString::fromLatin1(name);
    info.Kind = dmfield::kindOf<Type>();
    if constexpr (dmfield::IsOwnedObject<Type>::value) {
        using Object = typename Type::element_type;
        info.ObjectClass = &Object::StaticClass();
        info.Read = [](const TDMDataItem& r) {
            return TCommonData(static_cast<TDMDataBase*>((static_cast<const Record&>(r).*Member).get()));
        };
        info.Write = [](TDMDataItem& r, const TCommonData& v) {
            auto& field = static_cast<Record&>(r).*Member;
            auto* object = static_cast<Object*>(v.AsObject());
            if (field.get() != object)
                field.reset(object);
        };
    } else if constexpr (dmfield::kindOf<Type>() != TPropKind::tkOther) {
        info.Read = [](const TDMDataItem& r) { return TCommonData(static_cast<const Record&>(r).*Member); };
        info.Write = [](TDMDataItem& r, const TCommonData& v) {
            auto& field = static_cast<Record&>(r).*Member;
            if constexpr (std::is_same_v<Type, qint32>)
                field = v.AsInteger();
            else if constexpr (std::is_same_v<Type, char>)
                field = v.AsChar();
            else if constexpr (std::is_same_v<Type, long double>)
                field = v.AsExtended();
            else if constexpr (std::is_same_v<Type, QString>)
                field = v.AsString();
            else
                field = v.AsInt64();
        };
    }
    return info;
}

}  // namespace ZorControl
