#include "ZorWebEngine/detail/ClickSink.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <optional>

namespace ZorWebEngine {

namespace {

// The element's text fields as written, its tag and type in lower case; the
// value of an element is its value property (a form control's current value)
// or else its "value" attribute. A text is cut one past the longest the sink
// takes: the page's own sizes never cross the channel, and the sink still
// drops the report. Clicks before the channel is ready wait for it.
constexpr char ReportingScript[] = R"JS(
(function () {
    'use strict';
    var valueNames = %1;
    var longest = %3;
    var sink = null;
    var waiting = [];
    function text(value) { return typeof value === 'string' ? value.slice(0, longest + 1) : ''; }
    function valueOf(element) {
        return text(typeof element.value === 'string' ? element.value : element.getAttribute('value'));
    }
    function reportOf(element) {
        var values = {};
        valueNames.forEach(function (name) {
            var named = document.getElementsByName(name)[0];
            if (named)
                values[name] = valueOf(named);
        });
        var type = text(typeof element.type === 'string' ? element.type : element.getAttribute('type'));
        return {
            tag: text(element.tagName).toLowerCase(),
            name: text(element.getAttribute('name')),
            type: type.toLowerCase(),
            href: text(element.getAttribute('href')),
            values: values
        };
    }
    document.addEventListener('click', function (event) {
        var element = event.target;
        if (!element || element.nodeType !== Node.ELEMENT_NODE)
            return;
        var report = reportOf(element);
        if (sink)
            sink.Invoke(0, report);
        else
            waiting.push(report);
    }, true);
    new QWebChannel(qt.webChannelTransport, function (channel) {
        sink = channel.objects['%2'];
        waiting.forEach(function (report) { sink.Invoke(0, report); });
        waiting = [];
    });
})();
)JS";

QString channelScript()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// A text field of a report: empty when absent or not a text; none when too long.
std::optional<QString> reportText(const QVariant& value)
{
    QString text = value.typeId() == QMetaType::QString ? value.toString() : QString();
    if (text.size() > MaxClickTextLength)
        return std::nullopt;
    return text;
}

// The click of a report; none when it holds a text that is too long or more
// values than were asked for.
std::optional<ZorControl::TPageClick> clickOf(const QVariantMap& report, const QStringList& valueNames)
{
    const auto tag = reportText(report.value(QStringLiteral("tag")));
    const auto name = reportText(report.value(QStringLiteral("name")));
    const auto type = reportText(report.value(QStringLiteral("type")));
    const auto href = reportText(report.value(QStringLiteral("href")));
    if (!tag || !name || !type || !href)
        return std::nullopt;
    ZorControl::TPageClick click{tag->toLower(), *name, type->toLower(), *href, {}};
    const QVariantMap values = report.value(QStringLiteral("values")).toMap();
    if (values.size() > valueNames.size())
        return std::nullopt;
    for (const QString& valueName : valueNames) {
        const auto found = values.constFind(valueName);
        if (found == values.constEnd())
            continue;
        const auto value = reportText(*found);
        if (!value)
            return std::nullopt;
        click.values.insert(valueName, *value);
    }
    return click;
}

}  // namespace

const QString TClickSink::ChannelName = QStringLiteral("zorClickSink");

TClickSink::TClickSink(QObject* parent) : QObject(parent), event_([this] { deliver(); }) {}

void TClickSink::setSink(QStringList valueNames, ZorControl::IWebView::TClickHandler handler)
{
    valueNames_ = std::move(valueNames);
    handler_ = std::move(handler);
}

void TClickSink::Invoke(int dispId, const QVariantMap& report)
{
    std::optional<ZorControl::TPageClick> click = clickOf(report, valueNames_);
    if (!click)
        return;
    // Called on the application object, not on this sink, which may go before
    // the handler returns.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [sink = QPointer<TClickSink>(this), dispId, click = std::move(*click)] {
            if (!sink)
                return;
            sink->current_ = click;
            sink->event_.Invoke(dispId);
        },
        Qt::QueuedConnection);
}

// The handler may close the window around the page, and with it this sink (a
// modal message box it shows lets the window go): it runs on copies.
void TClickSink::deliver()
{
    const ZorControl::IWebView::TClickHandler handler = handler_;
    const ZorControl::TPageClick click = current_;
    if (handler)
        handler(click);
}

QString ClickSinkScript(const QStringList& valueNames)
{
    const QByteArray names = QJsonDocument(QJsonArray::fromStringList(valueNames)).toJson(QJsonDocument::Compact);
    return channelScript() + QString::fromLatin1(ReportingScript)
                                 .arg(QString::fromUtf8(names), TClickSink::ChannelName,
                                      QString::number(MaxClickTextLength));
}

}  // namespace ZorWebEngine
