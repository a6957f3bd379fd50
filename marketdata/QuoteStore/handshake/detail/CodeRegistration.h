#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/handshake/detail/RegistrationRecords.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include <vector>

// The writes of one code-table registration, each inside the transaction
// that the caller runs on db: they throw when the database fails, and the
// caller rolls the whole registration back.
namespace QuoteStore {

// A full list: every listed security is written (a row of the same code
// number in another market is replaced), and the securities of the mainland
// and A+H markets (types 0..30 and 33) that the list lacks are deleted. An
// empty list changes nothing and answers false: it never empties the table.
QUOTESTORE_EXPORT bool RegisterAllCodeList(ZorPlugInterface::IDatabaseStatements& db,
                                           const std::vector<TCodelistData>& codes);
// Changes only: UpType 1 and 3 write the security, 2 deletes it, any other
// value is ignored.
QUOTESTORE_EXPORT bool InRegisterCodeList(ZorPlugInterface::IDatabaseStatements& db,
                                          const std::vector<TCodelistData>& codes);
// Replaces the previous closes of types 0..30 and 33 by the rows. An empty
// set changes nothing and still answers true: the stored closes stand for the day.
QUOTESTORE_EXPORT bool SaveCodeUpateTable(ZorPlugInterface::IDatabaseStatements& db,
                                          const std::vector<TPrevCloseRow>& rows);
// The date, time and previous date of the registered tables (CODEINFOTABLE).
QUOTESTORE_EXPORT void RegisterDateInfo(ZorPlugInterface::IDatabaseStatements& db, int recDate, int recTime,
                                        int lastRecDate);

}  // namespace QuoteStore
