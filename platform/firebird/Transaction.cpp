/*
 * Starts a transaction on construction and ends it by commit, rollback or, failing both, the
 * destructor. FHandle carries the state: the client library fills it at the start and zeroes it
 * when the transaction ends.
 */
#include "firebird/Transaction.h"

#include "firebird/Connection.h"
#include "firebird/detail/Handle.h"
#include "firebird/detail/Status.h"

namespace firebird {

namespace {

const char TransactionParameters[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                      isc_tpb_nowait};

}  // namespace

Transaction::Transaction(Connection& connection) : FConnection(connection)
{
    ISC_STATUS_ARRAY status{};
    if (isc_start_transaction(status, &FHandle, 1, connection.handle(), sizeof TransactionParameters,
                              TransactionParameters)) {
        throw statusError(status);
    }
}

Transaction::~Transaction()
{
    // Zero after a successful commit or rollback, so nothing is rolled back twice.
    if (FHandle) {
        ISC_STATUS_ARRAY status{};
        isc_rollback_transaction(status, &FHandle);
    }
}

void Transaction::commit()
{
    ISC_STATUS_ARRAY status{};
    if (isc_commit_transaction(status, &FHandle))
        throw statusError(status);
}

void Transaction::rollback()
{
    ISC_STATUS_ARRAY status{};
    if (isc_rollback_transaction(status, &FHandle))
        throw statusError(status);
}

}  // namespace firebird
