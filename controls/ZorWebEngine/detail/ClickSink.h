#pragma once

#include "ZorWebEngine_export.h"

#include "ZorControl/general/web/EventObject.h"
#include "ZorControl/general/web/WebView.h"

#include <QObject>
#include <QVariantMap>

namespace ZorWebEngine {

// The longest text of a reported click (each of its fields and values); a
// report with a longer one is dropped whole.
inline constexpr qsizetype MaxClickTextLength = 64 * 1024;

// The object of the web channel that a page's click script calls: the
// document event's sink. Each report runs the sink's event object with its
// dispatch id, later, from the event loop, so that the handler may close the
// window around the page, and the sink with it. Dispatch id 0 hands the click
// to the handler; any other id does nothing.
class ZORWEBENGINE_EXPORT TClickSink : public QObject {
    Q_OBJECT

public:
    // The name the script finds the sink by in the web channel.
    static const QString ChannelName;

    explicit TClickSink(QObject* parent = nullptr);

    void setSink(QStringList valueNames, ZorControl::IWebView::TClickHandler handler);
    const QStringList& valueNames() const { return valueNames_; }

    // A click as the script read it: "tag", "name", "type", "href" and
    // "values" (the values of the elements named valueNames, by name).
    Q_INVOKABLE void Invoke(int dispId, const QVariantMap& report);

private:
    void deliver();

    QStringList valueNames_;
    ZorControl::IWebView::TClickHandler handler_;
    ZorControl::TEventObject event_;
    ZorControl::TPageClick current_;
};

// The script a page runs when its document is ready: it reports every click
// in the document, with the values of the elements named valueNames, to the
// sink through the web channel (Qt's channel script included).
ZORWEBENGINE_EXPORT QString ClickSinkScript(const QStringList& valueNames);

}  // namespace ZorWebEngine
