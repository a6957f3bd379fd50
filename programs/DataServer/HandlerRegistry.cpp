#include "DataServer/HandlerRegistry.h"

namespace dataserver {

void HandlerRegistry::registerHandler(const MessageKey& key, Handler handler, Access access)
{
    entries_.insert(key, Entry{std::move(handler), access});
}

const HandlerRegistry::Entry* HandlerRegistry::find(const MessageKey& key) const
{
    const auto found = entries_.constFind(key);
    return found == entries_.constEnd() ? nullptr : &*found;
}

}  // namespace dataserver
