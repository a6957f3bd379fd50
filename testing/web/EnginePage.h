#pragma once

// A page in the browser engine, driven as a user drives it: the test clicks
// an element with the mouse and types into it with the keyboard (QTest's
// events on the engine's page widget), and reads the page back by script.
// Every wait processes events and gives up after the page's patience.
#include "EventWait.h"

#include "ZorWebEngine/WebEngine.h"

#include <QMouseEvent>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <chrono>
#include <memory>
#include <optional>

namespace testsupport {

// Readies the engine for a test program; call before its application object
// exists. The pages are the test's own: the engine runs without its sandbox
// whoever runs the tests, as a container may not allow one.
inline bool PrepareWebEngineTests()
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    ZorWebEngine::PrepareWebEngine();
    return true;
}

class EnginePage {
public:
    // The engine's view inside widget (a window or a web view).
    EnginePage(QWidget& widget, std::chrono::milliseconds patience)
        : engine_(widget.findChild<QWebEngineView*>()), patience_(patience)
    {
    }

    // The value of a script run in the page; an invalid one when no answer
    // came within timeout (a page that goes away gives none).
    QVariant run(const QString& script, std::chrono::milliseconds timeout) const
    {
        auto answer = std::make_shared<std::optional<QVariant>>();
        engine_->page()->runJavaScript(script, [answer](const QVariant& value) { *answer = value; });
        waitUntil([&] { return answer->has_value(); }, timeout);
        return answer->value_or(QVariant());
    }
    QVariant run(const QString& script) const { return run(script, patience_); }

    // Waits until the script expression is true in the page shown, whichever it is.
    bool waitFor(const QString& condition) const
    {
        return waitUntil([&] { return run(condition, RetryAfter).toBool(); }, patience_);
    }

    // Clicks the middle of the element with the id once the page shows it and
    // takes the pointer there (a page shown a moment ago may not yet).
    bool click(const QString& id) const
    {
        std::optional<QPoint> centre;
        if (!waitUntil([&] { return (centre = centreOf(id)).has_value() && pointerReaches(id, *centre); }, patience_))
            return false;
        QTest::mouseClick(engine_->focusProxy(), Qt::LeftButton, Qt::NoModifier, *centre);
        return true;
    }

    // Clicks into the element with the id and types text; true once the element holds it.
    bool type(const QString& id, const QString& text) const
    {
        if (!click(id) || !waitFor(QStringLiteral("document.activeElement.id === %1").arg(quoted(id))))
            return false;
        QTest::keyClicks(engine_->focusProxy(), text);
        return waitFor(QStringLiteral("document.getElementById(%1).value === %2").arg(quoted(id), quoted(text)));
    }

private:
    static constexpr std::chrono::milliseconds RetryAfter{2000};

    static QString quoted(const QString& text)
    {
        QString escaped = text;
        escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        return u'\'' + escaped + u'\'';
    }

    // The middle of the element in the view's coordinates, once the page has
    // loaded and is laid out at the view's size, while the whole element is in view.
    std::optional<QPoint> centreOf(const QString& id) const
    {
        const QSize size = engine_->size();
        const QVariantList centre =
            run(QStringLiteral("(function () {"
                               "  var e = document.getElementById(%1);"
                               "  if (!e || document.readyState !== 'complete'"
                               "      || window.innerWidth !== %2 || window.innerHeight !== %3) return null;"
                               "  var r = e.getBoundingClientRect();"
                               "  if (r.width <= 0 || r.height <= 0 || r.left < 0 || r.top < 0"
                               "      || r.right > window.innerWidth || r.bottom > window.innerHeight) return null;"
                               "  return [Math.floor(r.left + r.width / 2), Math.floor(r.top + r.height / 2)];"
                               "})()")
                    .arg(quoted(id))
                    .arg(size.width())
                    .arg(size.height()),
                RetryAfter)
                .toList();
        if (centre.size() != 2)
            return std::nullopt;
        return QPoint(centre[0].toInt(), centre[1].toInt());
    }

    // Moves the pointer to at and asks the page whether the move reached the
    // element with the id.
    bool pointerReaches(const QString& id, QPoint at) const
    {
        run(QStringLiteral("if (!window.zorTestPointer) {"
                           "  window.zorTestPointer = {id: null};"
                           "  document.addEventListener('mousemove', function (e) {"
                           "    window.zorTestPointer.id = e.target.id; }, true);"
                           "}"),
            RetryAfter);
        QWidget* pageWidget = engine_->focusProxy();
        // The page sees a move only where the pointer was not already.
        for (const QPoint point : {at + QPoint(1, 0), at}) {
            QMouseEvent move(QEvent::MouseMove, point, pageWidget->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(pageWidget, &move);
        }
        return waitUntil([&] { return run(QStringLiteral("window.zorTestPointer.id"), RetryAfter).toString() == id; },
                         RetryAfter);
    }

    QWebEngineView* engine_;
    std::chrono::milliseconds patience_;
};

}  // namespace testsupport
