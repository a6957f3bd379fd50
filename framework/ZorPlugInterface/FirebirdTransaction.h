#pragma once

#include <ibase.h>

namespace ZorPlugInterface {

class TFirebirdConnection;

// A transaction on one connection, always read committed (record version) and
// without waiting for locks: a conflicting update fails at once.
class TFirebirdTransaction {
public:
    // Starts the transaction; throws EFirebirdError.
    explicit TFirebirdTransaction(TFirebirdConnection& connection);
    // Rolls back unless the transaction has ended.
    ~TFirebirdTransaction();
    TFirebirdTransaction(const TFirebirdTransaction&) = delete;
    TFirebirdTransaction& operator=(const TFirebirdTransaction&) = delete;

    // Both end the transaction or throw EFirebirdError and leave it running.
    void commit();
    void rollback();

    TFirebirdConnection& connection() { return FConnection; }
    isc_tr_handle* handle() { return &FHandle; }

private:
    TFirebirdConnection& FConnection;
    isc_tr_handle FHandle = 0;
};

}  // namespace ZorPlugInterface
