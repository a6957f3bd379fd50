/*
 * Hands the engine's navigation decisions to the function given at construction, which must not be
 * empty because it is called unchecked.
 */
#include "ZorWebEngine/detail/WebEnginePage.h"

namespace ZorWebEngine {

TWebEnginePage::TWebEnginePage(TRequestHandler handler, QObject* parent)
    : QWebEnginePage(parent), handler_(std::move(handler))
{
}

bool TWebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    return handler_(url, type, isMainFrame);
}

}  // namespace ZorWebEngine
