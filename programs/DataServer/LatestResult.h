#pragma once

#include "DataServer/KeptResults.h"

namespace dataserver {

// The result for the key asked for last, made once: callers asking for that
// key while it is being made wait for it and share it, and so do later ones
// until another key is asked for (KeptResults of one key). Safe from any thread.
template <typename Key, typename Value>
class LatestResult : public KeptResults<Key, Value> {
public:
    LatestResult() : KeptResults<Key, Value>(1) {}
};

}  // namespace dataserver
