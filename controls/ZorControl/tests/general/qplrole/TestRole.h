#pragma once

#include "ZorControl/general/qplrole/QPLEh.h"

#include <mutex>

namespace qplroletest {

using namespace ZorControl;

// A role whose requests the test builds itself: the framework's own call of
// the parameter hook only records the parameters and sends nothing; Ask runs
// the role's hook as the framework would.
class TTestRole : public TQPLAsynDataDownRoleEh {
public:
    ~TTestRole() override { StopEvents(); }

    void DoAppParamEvent(qpl::TDMessage&, const QString& params, bool& handled) override
    {
        std::lock_guard lock(mutex_);
        asked_.append(params);
        handled = true;
    }

    struct Request {
        qpl::TDMessage msg;
        bool handled = false;
    };
    Request Ask(const QString& params)
    {
        Request request;
        TQPLAsynDataDownRoleEh::DoAppParamEvent(request.msg, params, request.handled);
        return request;
    }

    QStringList Asked() const
    {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    mutable std::mutex mutex_;
    QStringList asked_;
};

}  // namespace qplroletest
