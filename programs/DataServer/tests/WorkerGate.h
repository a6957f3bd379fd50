#pragma once

// A gate for the workers a test holds: open once opened, or when it goes, so
// that a failed test leaves no worker waiting.
#include <future>

namespace dataserver::test {

class WorkerGate {
public:
    WorkerGate() = default;
    ~WorkerGate() { open(); }
    WorkerGate(const WorkerGate&) = delete;
    WorkerGate& operator=(const WorkerGate&) = delete;

    std::shared_future<void> opened() const { return opened_; }
    void open()
    {
        if (!isOpen_)
            gate_.set_value();
        isOpen_ = true;
    }

private:
    std::promise<void> gate_;
    std::shared_future<void> opened_ = gate_.get_future().share();
    bool isOpen_ = false;
};

}  // namespace dataserver::test
