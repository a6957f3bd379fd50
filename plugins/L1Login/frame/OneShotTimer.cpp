/*
 * Wraps a single-shot QTimer behind the timer interface, with one handler at a time.
 */
#include "L1Login/frame/OneShotTimer.h"

#include <QTimer>

namespace L1Login {
namespace {

class TQtOneShotTimer : public IOneShotTimer {
public:
    TQtOneShotTimer() { timer_.setSingleShot(true); }

    void Start(int intervalMs) override { timer_.start(intervalMs); }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }
    void SetOnTimeout(std::function<void()> handler) override
    {
        // The old connection goes first: otherwise a second handler would run beside the first on
        // each timeout, since connect adds and does not replace.
        QObject::disconnect(&timer_, &QTimer::timeout, nullptr, nullptr);
        QObject::connect(&timer_, &QTimer::timeout, std::move(handler));
    }

private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<IOneShotTimer> MakeOneShotTimer()
{
    return std::make_unique<TQtOneShotTimer>();
}

}  // namespace L1Login
