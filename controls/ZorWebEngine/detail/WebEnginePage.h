#pragma once

#include <QWebEnginePage>

#include <functional>

namespace ZorWebEngine {

// A page that asks its owner about every navigation request.
class TWebEnginePage : public QWebEnginePage {
public:
    using TRequestHandler = std::function<bool(const QUrl& url, NavigationType type, bool isMainFrame)>;

    TWebEnginePage(TRequestHandler handler, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    TRequestHandler handler_;
};

}  // namespace ZorWebEngine
