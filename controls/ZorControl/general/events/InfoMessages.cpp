/*
 * Gives each information message a Qt event type of its own and carries it, with two parameters,
 * through Qt's event system. Building an event and recognising one both go through TypeOf, so
 * sender and receiver agree on the type.
 */
#include "ZorControl/general/events/InfoMessages.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <iterator>

namespace ZorControl {
namespace {

constexpr std::array InfoMessages{TInfoMessage::FormFocused,  TInfoMessage::NavigateNode, TInfoMessage::CaptionChanged,
                                  TInfoMessage::PageDocked,   TInfoMessage::ThemeChanged, TInfoMessage::InfoRefresh};

// One registered type per message, in the order above.
const std::array<QEvent::Type, InfoMessages.size()>& registeredTypes()
{
    // The local static registers the types on first use and only once, even when several threads
    // get here together.
    static const auto types = [] {
        std::array<QEvent::Type, InfoMessages.size()> registered{};
        std::ranges::transform(InfoMessages, registered.begin(),
                               [](TInfoMessage) { return static_cast<QEvent::Type>(QEvent::registerEventType()); });
        return registered;
    }();
    return types;
}

}  // namespace

TInfoMessageEvent::TInfoMessageEvent(TInfoMessage message, qint64 wParam, qint64 lParam)
    : QEvent(TypeOf(message)), message_(message), wParam_(wParam), lParam_(lParam)
{
}

QEvent::Type TInfoMessageEvent::TypeOf(TInfoMessage message)
{
    // The position found here is the index into the registered types (NavigateNode gives 1), so a
    // new message must also be added to InfoMessages.
    const auto found = std::ranges::find(InfoMessages, message);
    return registeredTypes()[static_cast<std::size_t>(std::distance(InfoMessages.begin(), found))];
}

const TInfoMessageEvent* TInfoMessageEvent::As(const QEvent* event, TInfoMessage message)
{
    return event && event->type() == TypeOf(message) ? static_cast<const TInfoMessageEvent*>(event) : nullptr;
}

void PostInfoMessage(QObject* receiver, TInfoMessage message, qint64 wParam, qint64 lParam)
{
    // Qt's event queue takes ownership of a posted event and deletes it, hence the heap
    // allocation.
    QCoreApplication::postEvent(receiver, new TInfoMessageEvent(message, wParam, lParam));
}

bool SendInfoMessage(QObject* receiver, TInfoMessage message, qint64 wParam, qint64 lParam)
{
    TInfoMessageEvent event(message, wParam, lParam);
    return QCoreApplication::sendEvent(receiver, &event);
}

}  // namespace ZorControl
