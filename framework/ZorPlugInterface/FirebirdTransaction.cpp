/*
 * Starts a Firebird transaction on construction and ends it by commit, rollback or destruction.
 * FHandle is the only state: the client library sets it to zero when the transaction ends, and a
 * failed commit leaves it set, so the destructor still rolls back.
 */
#include "ZorPlugInterface/FirebirdTransaction.h"

#include "ZorPlugInterface/FirebirdConnection.h"
#include "ZorPlugInterface/FirebirdError.h"

namespace ZorPlugInterface {

namespace {

// A plain array without a terminating null, so sizeof gives exactly the length
// isc_start_transaction expects.
const char TransactionParameters[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                      isc_tpb_nowait};

}  // namespace

TFirebirdTransaction::TFirebirdTransaction(TFirebirdConnection& connection) : FConnection(connection)
{
    ISC_STATUS_ARRAY status{};
    if (isc_start_transaction(status, &FHandle, 1, connection.handle(), sizeof TransactionParameters,
                              TransactionParameters)) {
        throw EFirebirdError(status);
    }
}

TFirebirdTransaction::~TFirebirdTransaction()
{
    if (FHandle) {
        // The status is dropped, since a destructor must not throw.
        ISC_STATUS_ARRAY status{};
        isc_rollback_transaction(status, &FHandle);
    }
}

void TFirebirdTransaction::commit()
{
    ISC_STATUS_ARRAY status{};
    if (isc_commit_transaction(status, &FHandle))
        throw EFirebirdError(status);
}

void TFirebirdTransaction::rollback()
{
    ISC_STATUS_ARRAY status{};
    if (isc_rollback_transaction(status, &FHandle))
        throw EFirebirdError(status);
}

}  // namespace ZorPlugInterface
