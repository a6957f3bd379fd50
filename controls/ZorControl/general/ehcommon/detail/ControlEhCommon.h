#pragma once

#include "ZorControl_export.h"

#include <QObject>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <typeindex>
#include <vector>

// What the grids and the mark-up label share.
namespace ZorControl {

// The class library's assertion error: a call with an index or value outside
// what a control holds.
class ZORCONTROL_EXPORT EAssertionFailed : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Writes one error line to the debug log and raises nothing; the caller
// formats the message (QString::arg).
ZORCONTROL_EXPORT void WriteError(const QString& message);

// The error line of a registration without its component or method.
inline constexpr QStringView SUninitialisedObject = u"未初始化的对象";

// A list of (component, method) registrations that can all be called at once,
// the most recently registered first. A method is a member function of its
// component taking Args; a pair is registered at most once.
template <typename... Args>
class TCallBackEvent {
public:
    // Which member function a registration calls, comparable across classes.
    struct TMethodKey {
        std::type_index type;
        std::array<unsigned char, 2 * sizeof(void*)> bytes;
        friend bool operator==(const TMethodKey&, const TMethodKey&) = default;
    };
    struct TEvent {
        QObject* Component;
        TMethodKey Method;
        std::function<void(Args...)> call;
    };

    template <typename C>
    void AddEvent(C* component, void (C::*method)(Args...))
    {
        if (!component || !method) {
            WriteError(SUninitialisedObject.toString());
            return;
        }
        const TMethodKey key = keyOf(method);
        if (std::any_of(events_.begin(), events_.end(), matching(component, key)))
            return;
        events_.push_back({component, key, [component, method](Args... args) { (component->*method)(args...); }});
    }

    // Removes the last registration of the pair; without a method, every
    // registration of the component.
    template <typename C>
    void RemoveEvent(C* component, void (C::*method)(Args...))
    {
        if (!component) {
            WriteError(SUninitialisedObject.toString());
            return;
        }
        if (!method) {
            RemoveEvent(static_cast<QObject*>(component));
            return;
        }
        const auto last = std::find_if(events_.rbegin(), events_.rend(), matching(component, keyOf(method)));
        if (last != events_.rend())
            events_.erase(std::next(last).base());
    }

    void RemoveEvent(QObject* component)
    {
        if (!component) {
            WriteError(SUninitialisedObject.toString());
            return;
        }
        std::erase_if(events_, [component](const TEvent& event) { return event.Component == component; });
    }

    void Clear() { events_.clear(); }

    // Calls the registrations present when it starts, even when one of them
    // changes the list.
    void DispatchEvent(Args... args) const
    {
        const std::vector<TEvent> snapshot = events_;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
            it->call(args...);
    }

    int GetCount() const { return static_cast<int>(events_.size()); }
    const TEvent& GetItems(int index) const { return events_.at(static_cast<std::size_t>(index)); }

private:
    template <typename C>
    static TMethodKey keyOf(void (C::*method)(Args...))
    {
        static_assert(sizeof(method) == sizeof(TMethodKey::bytes));
        TMethodKey key{typeid(C), {}};
        std::memcpy(key.bytes.data(), &method, sizeof(method));
        return key;
    }
    static auto matching(QObject* component, const TMethodKey& key)
    {
        return [component, key](const TEvent& event) { return event.Component == component && event.Method == key; };
    }

    std::vector<TEvent> events_;
};

}  // namespace ZorControl
