#pragma once

#include "firebird_export.h"

#include <cstdint>

namespace firebird {

class Connection;

// A transaction on one connection, always read committed (record version) and
// without waiting for locks: a conflicting update fails at once.
class FIREBIRD_EXPORT Transaction {
public:
    // Starts the transaction; throws Error.
    explicit Transaction(Connection& connection);
    // Rolls back unless the transaction has ended.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Both end the transaction or throw Error and leave it running.
    void commit();
    void rollback();

    Connection& connection() { return FConnection; }
    // The client library's transaction handle (isc_tr_handle).
    std::uint32_t* handle() { return &FHandle; }

private:
    Connection& FConnection;
    std::uint32_t FHandle = 0;
};

}  // namespace firebird
