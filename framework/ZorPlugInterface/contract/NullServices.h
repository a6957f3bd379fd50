/*
 * Gives the wait and message interfaces empty bodies, so callers need no special case; callbacks
 * passed in are dropped without being run.
 */
#pragma once

#include "ZorPlugInterface/contract/ServiceInterfaces.h"

// Wait and message services that do nothing, for a host without real ones.
namespace ZorPlugInterface {

class TDefWait : public virtual IWaitForm {
public:
    void BeginWait(const QString&, int) override {}
    void SetWait(int) override {}
    void EndWait() override {}
};

class TDefPWaitForm : public TDefWait, public IPWaitForm {
public:
    void SetOnCancel(std::function<void()>) override {}
};

// The using declaration keeps the two-argument BeginWait visible, which the three-argument
// overload would otherwise hide.
class TNoDataWaitForm : public TDefWait, public INoDataWaitForm {
public:
    using TDefWait::BeginWait;
    void BeginWait(const QString&, int, int) override {}
};

class TDefMessageForm : public IMessageForm {
public:
    void MessageOut(const QString&, const QString&, std::function<void()>, int) override {}
    void SetForm(int, int) override {}
};

}  // namespace ZorPlugInterface
