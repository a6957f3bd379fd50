#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace ZorControl {

// What a host service holds of a component. The services keep their receivers
// by shared_ptr for as long as they like, while a component is freed by its
// owner whenever the owner goes. The link forwards each call of the interface
// to the component until the component detaches it on destruction; after that
// a call reaches nothing and gives a neutral answer.
template <typename Interface>
class TComponentLink : public Interface {
public:
    explicit TComponentLink(Interface& component) : component_(&component) {}

    void Detach() { component_ = nullptr; }

protected:
    // The component's answer, or a value-initialised one once it is gone.
    template <typename Method, typename... Args>
    auto forward(Method method, Args&&... args) const
    {
        using Result = std::invoke_result_t<Method, Interface&, Args...>;
        if (!component_)
            return Result();
        return std::invoke(method, *component_, std::forward<Args>(args)...);
    }

    // The component's answer, or `detached` once it is gone.
    template <typename Result, typename Method>
    Result forwardOr(Result detached, Method method) const
    {
        return component_ ? std::invoke(method, *component_) : detached;
    }

private:
    Interface* component_;
};

}  // namespace ZorControl
