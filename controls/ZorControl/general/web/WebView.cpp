/*
 * Makes the web views behind the browser controls, from one factory shared by the whole program.
 * Replacing the factory does not touch views already made.
 */
#include "ZorControl/general/web/WebView.h"

#include "ZorControl/general/web/detail/TextBrowserView.h"

namespace ZorControl {

namespace {

TWebViewFactory& installedFactory()
{
    // Built at first use, so a factory can be installed even during static initialization.
    static TWebViewFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<IWebView> MakeWebView()
{
    if (const TWebViewFactory& factory = installedFactory())
        return factory();
    return std::make_unique<TTextBrowserView>();
}

void SetWebViewFactory(TWebViewFactory factory)
{
    installedFactory() = std::move(factory);
}

}  // namespace ZorControl
