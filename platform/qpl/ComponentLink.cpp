/*
 * Ties a component to the shared Framework: construction attaches its endpoint to the router,
 * sending submits requests that carry the endpoint, and destruction undoes the attachment.
 */
#include "qpl/ComponentLink.h"

#include "qpl/Framework.h"

namespace qpl {

ComponentLink::ComponentLink(std::uint32_t channel, Endpoint::FrameHandler onFrame, Endpoint::DropHandler onDrop)
    : channel_(channel), endpoint_(std::make_shared<Endpoint>(std::move(onFrame), std::move(onDrop)))
{
    Framework::instance().router().attach(channel_, endpoint_);
}

ComponentLink::~ComponentLink()
{
    detach();
    Framework& framework = Framework::instance();
    // The endpoint is passed along with the channel because one channel can have several
    // listeners.
    framework.router().detach(channel_, endpoint_.get());
    if (channel_ != 0)
        framework.releaseChannel(channel_);
}

std::uint32_t ComponentLink::newChannel()
{
    return Framework::instance().newChannel();
}

std::uint64_t ComponentLink::send(Frame frame, int timeoutMs, const QString& owner,
                                  std::optional<std::uint32_t> bookedCommand) const
{
    // Replaces whatever channel the caller filled in.
    frame.channel = channel_;
    Outgoing request;
    request.frame = std::move(frame);
    request.timeoutMs = timeoutMs;
    request.owner = owner;
    request.bookedCommand = bookedCommand;
    request.endpoint = endpoint_;
    return Framework::instance().submit(std::move(request));
}

void ComponentLink::post(Dispatcher& dispatcher, std::function<void()> work) const
{
    // The lambda shares ownership of the endpoint, so work still queued when the link is destroyed
    // has a live object to ask.
    dispatcher.post([endpoint = endpoint_, work = std::move(work)] { endpoint->runAttached(work); });
}

void ComponentLink::detach()
{
    endpoint_->detach();
}

}  // namespace qpl
