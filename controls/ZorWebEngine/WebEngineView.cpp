#include "ZorWebEngine/WebEngineView.h"

#include "ZorWebEngine/detail/ClickSink.h"
#include "ZorWebEngine/detail/WebEnginePage.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace ZorWebEngine {

namespace {

const QString ClickSinkScriptName = QStringLiteral("zorClickSink");

bool isKeyEvent(const QEvent* event)
{
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
           event->type() == QEvent::ShortcutOverride;
}

// Places child in parent, filling it.
void fill(QWidget* parent, QWidget* child)
{
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
}

}  // namespace

TWebEngineView::TWebEngineView(QWidget* parent)
    : QWidget(parent), keyStop_(new QWidget(this)), engine_(new QWebEngineView(keyStop_))
{
    page_ = new TWebEnginePage(
        [this](const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) {
            return acceptRequest(url, type, isMainFrame);
        },
        engine_);
    engine_->setPage(page_);
    engine_->setContextMenuPolicy(Qt::NoContextMenu);
    fill(this, keyStop_);
    fill(keyStop_, engine_);
    setFocusProxy(engine_);

    // The page's widgets come and go with its renderer: each one gets the key filter.
    engine_->installEventFilter(this);
    for (QObject* child : engine_->children())
        child->installEventFilter(this);
    keyStop_->installEventFilter(this);

    connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
            if (lastTopLevelAccepted_ && loadStartedHandler_)
                loadStartedHandler_();
            return;
        }
        // A load that was stopped or cancelled leaves the page shown as it was.
        const bool loaded = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
        if ((loaded || info.status() == QWebEngineLoadingInfo::LoadFailedStatus) && loadedHandler_)
            loadedHandler_(loaded);
    });
    connect(page_, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        openNewWindow(request.requestedUrl(), request.isUserInitiated());
    });
}

// The engine goes first, while the handlers its last signals may reach still exist.
TWebEngineView::~TWebEngineView()
{
    delete keyStop_;
}

void TWebEngineView::navigate(const QUrl& url)
{
    if (offer(url))
        load(url);
}

void TWebEngineView::load(const QUrl& url)
{
    ++ownLoads_;
    page_->load(url);
}

void TWebEngineView::stop()
{
    page_->triggerAction(QWebEnginePage::Stop);
}

// The page last committed, not one still loading.
QUrl TWebEngineView::url() const
{
    const QWebEngineHistoryItem current = page_->history()->currentItem();
    return current.isValid() ? current.url() : QUrl();
}

void TWebEngineView::setScrollBarsVisible(bool visible)
{
    page_->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, visible);
}

void TWebEngineView::setClickSink(QStringList valueNames, TClickHandler handler)
{
    if (!clickSink_) {
        clickSink_ = new TClickSink(page_);
        auto* channel = new QWebChannel(page_);
        channel->registerObject(TClickSink::ChannelName, clickSink_);
        // The script's own world: the page's scripts see neither the channel nor the sink.
        page_->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    }
    QWebEngineScriptCollection& scripts = page_->scripts();
    for (const QWebEngineScript& old : scripts.find(ClickSinkScriptName))
        scripts.remove(old);
    QWebEngineScript script;
    script.setName(ClickSinkScriptName);
    script.setSourceCode(ClickSinkScript(valueNames));
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    scripts.insert(script);
    clickSink_->setSink(std::move(valueNames), std::move(handler));
}

bool TWebEngineView::acceptRequest(const QUrl& url, int type, bool isMainFrame)
{
    const bool accepted = decideRequest(url, type, isMainFrame);
    if (isMainFrame)
        lastTopLevelAccepted_ = accepted;
    return accepted;
}

// Every request is offered to the navigation handler, except the main-frame
// loads navigate asked for (offered there already); only navigate loads a
// page as typed. A followed link goes to the link handler when there is one.
bool TWebEngineView::decideRequest(const QUrl& url, int type, bool isMainFrame)
{
    if (type == QWebEnginePage::NavigationTypeTyped && isMainFrame && ownLoads_ > 0) {
        --ownLoads_;
        return true;
    }
    if (!offer(url))
        return false;
    if (type == QWebEnginePage::NavigationTypeLinkClicked && linkHandler_) {
        linkHandler_(url);
        return false;
    }
    return true;
}

// A page's new window is this view: a link the user opened in one is a
// followed link, anything else a navigation of the page.
void TWebEngineView::openNewWindow(const QUrl& url, bool userInitiated)
{
    if (!url.isValid() || !offer(url))
        return;
    if (userInitiated && linkHandler_) {
        linkHandler_(url);
        return;
    }
    load(url);
}

bool TWebEngineView::event(QEvent* event)
{
    if (!isKeyEvent(event))
        return QWidget::event(event);
    if (QWidget* pageWidget = engine_->focusProxy())
        QCoreApplication::sendEvent(pageWidget, event);
    event->accept();
    return true;
}

bool TWebEngineView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == engine_) {
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        return false;
    }
    if (!isKeyEvent(event))
        return false;
    // A key the page did not use, coming back: it stops here.
    if (watched == keyStop_) {
        event->accept();
        return true;
    }
    if (keyFilter_ && keyFilter_(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return false;
}

}  // namespace ZorWebEngine
