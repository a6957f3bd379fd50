#include "GraphKit/hintwindow/HintInstaller.h"

#include "GraphKit/gridbase/detail/GuardedHandler.h"

#include <QApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QWidget>

namespace GraphKit {

TZorHintInstaller::TZorHintInstaller(TShowHintHandler onShowHint)
    : onShowHint_(std::move(onShowHint))
{
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(HidePauseMs);
    connect(&hideTimer_, &QTimer::timeout, this, [this] { HideHint(); });
    qApp->installEventFilter(this);
}

TZorHintInstaller::~TZorHintInstaller()
{
    qApp->removeEventFilter(this);
}

void TZorHintInstaller::ShowHint(QWidget& control, QPoint globalPos)
{
    if (onShowHint_)
        onShowHint_(control);
    const QString hint = control.toolTip();
    const QRect hintRect = window_.CalcHintRect(window_.screen() ? window_.screen()->virtualGeometry().width() : 0,
                                                hint);
    if (hint.isEmpty() || hintRect.height() <= 0) {
        HideHint();
        return;
    }
    hinted_ = &control;
    window_.ActivateHint(hintRect.translated(globalPos + QPoint(0, CursorMargin)), hint);
    hideTimer_.start();
}

void TZorHintInstaller::HideHint()
{
    hideTimer_.stop();
    hinted_ = nullptr;
    window_.hide();
}

// A press, a key or the wheel anywhere ends the hint, as does leaving or
// hiding the control it is for. A widget without a tool-tip of its own is left
// to Qt, which then asks its parent or lets it show its items' tool-tips.
bool TZorHintInstaller::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::ToolTip:
        if (widget->toolTip().isEmpty())
            return false;
        GuardedHandler("unTZorHintWindow", "ShowHint",
                       [&] { ShowHint(*widget, static_cast<QHelpEvent*>(event)->globalPos()); });
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        if (hinted_)
            HideHint();
        return false;
    case QEvent::Leave:
    case QEvent::Hide:
        if (widget == hinted_)
            HideHint();
        return false;
    default:
        return false;
    }
}

}  // namespace GraphKit
