#pragma once

#include <QtGlobal>

namespace dataserver {

// A cap on what the server keeps for its clients together, with a share that
// each client gets whatever the others hold: neither one client nor a few can
// take every place. What the shares keep is bounded by the connections.
struct SharedCap {
    qsizetype total = 0;      // kept over all clients, their shares aside
    qsizetype ofAClient = 0;  // one client holds at most
    qsizetype ownShare = 0;   // a client gets as many once the total is reached

    // Whether a client that holds held may add more, while kept are kept over all.
    constexpr bool admits(qsizetype kept, qsizetype held, qsizetype more) const
    {
        return admits(kept, held, more, more);
    }
    // The same when of the client's more new ones, only newKept are new to the server.
    constexpr bool admits(qsizetype kept, qsizetype held, qsizetype newKept, qsizetype more) const
    {
        return held + more <= ofAClient && (kept + newKept <= total || held + more <= ownShare);
    }
};

}  // namespace dataserver
