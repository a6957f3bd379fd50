/*
 * Follows the sent frames to know what each channel is still subscribed to. record sorts a frame
 * into an add, a remove or a clearing of the channel; add and remove keep the entries by sequence
 * name and drop a channel with nothing left. The commands to send again are built from the
 * channel's last add and its remaining entries.
 */
#include "qpl/Subscriptions.h"

#include <algorithm>

namespace qpl {
namespace {

std::optional<std::uint32_t> commandTypeOf(const Outgoing& sent)
{
    const std::optional<std::uint32_t> sentType = sent.frame.fields.findUInt32(QStringLiteral("CommandType"));
    // bookedCommand counts only when the message has a "CommandType" at all.
    return sentType && sent.bookedCommand ? sent.bookedCommand : sentType;
}

template <typename Visit>
void forEachSequence(const TDFieldSet& fields, Visit&& visit)
{
    for (int i = 0; i < fields.FieldCount(); ++i) {
        if (fields.typeAt(i) == FieldType::Sequence) {
            const QString name = fields.nameAt(i);
            visit(name, fields.GetSequence(name));
        }
    }
}

}  // namespace

bool SubscriptionBook::Subscription::active() const
{
    // No names at all means the adds carried no sequences, and the channel counts as active. Names
    // with only empty lists mean that every entry was removed.
    return items.empty() || std::ranges::any_of(items, [](const auto& entry) { return !entry.second.empty(); });
}

Outgoing SubscriptionBook::Subscription::command() const
{
    Outgoing command = lastAdd;
    for (const auto& [name, entries] : items) {
        TDSequence sequence;
        for (const TDFieldSet& entry : entries)
            sequence.AddEntry(entry);
        command.frame.fields.AddSequence(name, sequence);
    }
    return command;
}

bool SubscriptionBook::adds(const Outgoing& sent)
{
    return sent.frame.kind == FrameKind::Request &&
           commandTypeOf(sent) == static_cast<std::uint32_t>(SubscriptionCommand::AddItems);
}

void SubscriptionBook::record(const Outgoing& sent)
{
    if (sent.frame.kind == FrameKind::Unsubscribe) {
        channels_.erase(sent.frame.channel);
        return;
    }
    if (sent.frame.kind != FrameKind::Request)
        return;
    // Without a command type, ~0u matches neither command and the request is passed over.
    switch (static_cast<SubscriptionCommand>(commandTypeOf(sent).value_or(~0u))) {
    case SubscriptionCommand::AddItems:
        add(sent);
        break;
    case SubscriptionCommand::RemoveItems:
        remove(sent);
        break;
    default:
        break;
    }
}

void SubscriptionBook::add(const Outgoing& sent)
{
    Subscription& subscription = channels_[sent.frame.channel];
    // The latest add replaces the whole command while entries gather: A, B and then B, C leave A,
    // B, C.
    subscription.lastAdd = sent;
    forEachSequence(sent.frame.fields, [&](const QString& name, const TDSequence& sequence) {
        std::vector<TDFieldSet>& items = subscription.items[name];
        for (const TDFieldSet& entry : sequence.entries()) {
            if (std::ranges::find(items, entry) == items.end())
                items.push_back(entry);
        }
    });
    // An add with only empty sequences on a new channel leaves nothing to keep.
    if (!subscription.active())
        channels_.erase(sent.frame.channel);
}

void SubscriptionBook::remove(const Outgoing& sent)
{
    const auto found = channels_.find(sent.frame.channel);
    if (found == channels_.end())
        return;
    Subscription& subscription = found->second;
    forEachSequence(sent.frame.fields, [&](const QString& name, const TDSequence& sequence) {
        const auto items = subscription.items.find(name);
        if (items == subscription.items.end())
            return;
        // An emptied list stays under its name: erasing the name could leave items empty, which
        // active() takes for a subscription without entries.
        for (const TDFieldSet& entry : sequence.entries())
            std::erase(items->second, entry);
    });
    if (!subscription.active())
        channels_.erase(found);
}

std::optional<Outgoing> SubscriptionBook::forget(std::uint32_t channel)
{
    auto node = channels_.extract(channel);
    if (node.empty())
        return std::nullopt;
    return node.mapped().lastAdd;
}

std::vector<Outgoing> SubscriptionBook::activeCommands() const
{
    std::vector<Outgoing> commands;
    for (const auto& [channel, subscription] : channels_)
        commands.push_back(subscription.command());
    return commands;
}

std::optional<Outgoing> SubscriptionBook::activeCommand(std::uint32_t channel) const
{
    const auto found = channels_.find(channel);
    if (found == channels_.end())
        return std::nullopt;
    return found->second.command();
}

}  // namespace qpl
