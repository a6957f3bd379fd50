#pragma once

#include "GraphKit_export.h"

#include "GraphKit/hintwindow/ZorHintWindow.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace GraphKit {

// Qt has no application hint-window class to replace: this application event
// filter stands in for installing TZorHintWindow as one. Every widget's
// tool-tip is shown in its one hint window, right after the host's show-hint
// handler, which sets G_ZorHintWinType for the control under the pointer.
// A hint measured without height (the balloon style) is not shown.
class GRAPHKIT_EXPORT TZorHintInstaller : public QObject {
public:
    using TShowHintHandler = std::function<void(QWidget& control)>;

    // How long a hint stays up, and how far below the pointer it starts.
    static constexpr int HidePauseMs = 2500;
    static constexpr int CursorMargin = 20;

    explicit TZorHintInstaller(TShowHintHandler onShowHint = {});
    ~TZorHintInstaller() override;

    TZorHintWindow& Window() { return window_; }
    // Shows control's tool-tip for the pointer at globalPos.
    void ShowHint(QWidget& control, QPoint globalPos);
    void HideHint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TShowHintHandler onShowHint_;
    TZorHintWindow window_;
    QPointer<QWidget> hinted_;
    QTimer hideTimer_;
};

}  // namespace GraphKit
