#pragma once

#include <QObject>

#include <functional>

namespace L1Login {

// The login frame's watch over the whole application while it exists
// (qApp's event filters chain, so earlier watchers keep theirs): Enter
// pressed anywhere, and the login window telling that it has been shown.
// Every event still goes on to its target.
class TAppKeyHook : public QObject {
public:
    TAppKeyHook(std::function<void()> onEnter, std::function<void()> onWindowShown, QObject* parent);
    ~TAppKeyHook() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onEnter_;
    std::function<void()> onWindowShown_;
};

}  // namespace L1Login
