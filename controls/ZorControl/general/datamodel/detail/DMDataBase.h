#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/datamodel/detail/CommonData.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// The common base of records and lists, and the run-time description of their
// classes: a class reference with its virtual constructor and published fields.
namespace ZorControl {

class TDMClass;
class TDMDataItem;

// The kinds of field the framework reads and writes; tkOther stands for any
// other kind (enumerations, sets, ...), which it refuses.
enum class TPropKind : std::uint8_t { tkInteger, tkChar, tkFloat, tkString, tkInt64, tkClass, tkOther };

// One published field of a record class.
struct TPropInfo {
    QString Name;
    TPropKind Kind = TPropKind::tkOther;
    // The class an object field holds (tkClass only).
    const TDMClass* ObjectClass = nullptr;
    // The stored value in the field's kind (a Null value is not made here).
    TCommonData (*Read)(const TDMDataItem& record) = nullptr;
    // Stores a value already converted to the field's kind; an object field
    // frees what it held unless it is the new object, and owns the new one.
    void (*Write)(TDMDataItem& record, const TCommonData& value) = nullptr;
};

class TDMDataBase;
using TDMChangeEvent = std::function<void(TDMDataBase* sender)>;

// A class reference: its name, its parent, its virtual constructor and its
// published fields (the parent's first, in declaration order).
class ZORCONTROL_EXPORT TDMClass {
public:
    using Creator = TDMDataBase* (*)();

    TDMClass(QString name, const TDMClass* parent, Creator creator, std::vector<TPropInfo> ownProps = {});

    const QString& ClassName() const { return name_; }
    const TDMClass* Parent() const { return parent_; }
    const std::vector<TPropInfo>& Props() const { return props_; }
    bool InheritsFrom(const TDMClass* other) const;
    // The field of that name, letter case aside; none when there is none.
    const TPropInfo* FindProp(QStringView name) const;
    // A new object of this class (the virtual constructor); none for an abstract class.
    TDMDataBase* Create() const;

private:
    QString name_;
    const TDMClass* parent_;
    Creator creator_;
    std::vector<TPropInfo> props_;
};

// A record or a list. It knows its owner, counts update brackets and passes
// each change to its change handler and then up to its owner.
class ZORCONTROL_EXPORT TDMDataBase {
public:
    TDMDataBase() = default;
    TDMDataBase(const TDMDataBase&) = delete;
    TDMDataBase& operator=(const TDMDataBase&) = delete;
    virtual ~TDMDataBase() = default;

    static const TDMClass& StaticClass();
    virtual const TDMClass& ClassType() const = 0;
    QString ClassName() const { return ClassType().ClassName(); }
    bool InheritsFrom(const TDMClass& cls) const { return ClassType().InheritsFrom(&cls); }

    TDMDataBase* GetOwner() const { return owner_; }
    void SetOwner(TDMDataBase* owner) { owner_ = owner; }
    const TDMChangeEvent& GetOnChange() const { return onChange_; }
    void SetOnChange(TDMChangeEvent handler) { onChange_ = std::move(handler); }

    // Deep copy from an object of the same class; CUnMatchType otherwise.
    virtual void Assign(const TDMDataBase& source) = 0;

    void BeginUpdate();
    // The counter after the decrement; at 0 the change notice goes out.
    int EndUpdate();
    int UpdateCount() const { return updateCount_.load(); }

    virtual void Changed();
    // Nothing while an update is in progress; else the change handler, then
    // the owner's Changed.
    virtual void DoChanged();

private:
    TDMDataBase* owner_ = nullptr;
    std::atomic<int> updateCount_{0};
    TDMChangeEvent onChange_;
};

// Casts an object to a data-model class when it is one.
template <typename T>
T* dm_cast(TDMDataBase* object)
{
    return object && object->InheritsFrom(T::StaticClass()) ? static_cast<T*>(object) : nullptr;
}

}  // namespace ZorControl

// Declares the class reference of a data-model class; its definition goes in
// the source file (see TDMClass and DMField).
#define ZOR_DM_CLASS(ClassName)                                                 \
public:                                                                         \
    static const ::ZorControl::TDMClass& StaticClass();                         \
    const ::ZorControl::TDMClass& ClassType() const override { return StaticClass(); } \
                                                                                \
private:
