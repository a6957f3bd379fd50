/*
 * Puts a web view into a widget that it fills edge to edge, and passes addresses and handlers
 * straight to it. The widget keeps no state besides the view. The look is read from GetHostInfo
 * once, in the constructor.
 */
#include "ZorControl/general/web/WebBrowser.h"

#include <QVBoxLayout>

namespace ZorControl {

TWebBrowser::TWebBrowser(QWidget* parent, std::unique_ptr<IWebView> view)
    : QWidget(parent), view_(view ? std::move(view) : MakeWebView())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_->widget());
    TDocHostUIInfo info;
    // During construction this call cannot reach an override in a derived class. The flags are
    // therefore 15, which includes 8, and the scroll bars are off.
    GetHostInfo(info);
    view_->setScrollBarsVisible(!(info.dwFlags & DOCHOSTUIFLAG_SCROLL_NO));
}

// view_ is destroyed before the QWidget base deletes its children, so the view can remove the
// widget it owns first.
TWebBrowser::~TWebBrowser() = default;

void TWebBrowser::Navigate(const QString& url)
{
    view_->navigate(QUrl::fromUserInput(url));
}

void TWebBrowser::Stop()
{
    view_->stop();
}

QString TWebBrowser::GetUrl() const
{
    return view_->url().toString();
}

void TWebBrowser::SetOnBeforeNavigate(IWebView::TNavigationHandler handler)
{
    view_->setNavigationHandler(std::move(handler));
}

void TWebBrowser::SetOnLoadStarted(IWebView::TLoadStartedHandler handler)
{
    view_->setLoadStartedHandler(std::move(handler));
}

void TWebBrowser::SetOnDocumentComplete(IWebView::TLoadedHandler handler)
{
    view_->setLoadedHandler(std::move(handler));
}

void TWebBrowser::SetOnDocumentClick(QStringList valueNames, IWebView::TClickHandler handler)
{
    view_->setClickSink(std::move(valueNames), std::move(handler));
}

}  // namespace ZorControl
