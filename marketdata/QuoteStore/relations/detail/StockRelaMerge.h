#pragma once

// Merging the downloaded relation file (one row per A share: its B share,
// bonds, Hong Kong share and warrants by six-digit code) into the local table
// CodeListFromList, which holds the same relations by code number.

#include "QuoteStore_export.h"

#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace classlib {
class ClientDataSet;
}

namespace QuoteStore {

// The code number of a six-digit code, by its first two digits (the data
// module's ChangeCodeCNumToCodeNum).
using TCodeNumOfCode = std::function<QString(const QString& code)>;

// One A share's relations by code number; empty text where there is none.
struct TStockRela {
    QString ACodeNum;
    QString BCodeNum;
    QString KzzCodeNum;
    QString QyzCodeNum;
    QString HCodeNum;     // "3" and the six-digit Hong Kong code
    QString RGouCodeNum;  // call warrants, comma text
    QString RGuCodeNum;   // put warrants, comma text

    bool operator==(const TStockRela&) const = default;
};

// The columns of the relation file, in the order of TStockRela.
QUOTESTORE_EXPORT const QStringList& StockRelaFileColumns();

// A file row (its values in the order of StockRelaFileColumns) by code
// number; nothing for a row without an A code or without any related code.
QUOTESTORE_EXPORT std::optional<TStockRela> StockRelaOfRow(const QStringList& values, const TCodeNumOfCode& codeNumOf);

// A relation file without rows.
class QUOTESTORE_EXPORT EStockRelaEmpty : public std::length_error {
public:
    EStockRelaEmpty() : std::length_error("Cds IsEmpty") {}
};

// Writes an error of reading or merging a relation file to the debug log.
QUOTESTORE_EXPORT void LogStockRelaError(const QString& text);

// The relations of a relation file's bytes; throws EStockRelaEmpty for bytes
// that hold no row and std::exception for bytes that are no whole relation file.
QUOTESTORE_EXPORT std::vector<TStockRela> ReadStockRela(QByteArrayView bytes, const TCodeNumOfCode& codeNumOf);

// Merges the relations into the table: rows of A shares among them are added
// or updated (an empty Hong Kong code keeps the stored one), rows of other A
// shares are deleted, all in one save. False when the save failed.
QUOTESTORE_EXPORT bool MergeStockRela(const std::vector<TStockRela>& relations);

// Reads the file and merges its relations. A missing, damaged or empty file
// is logged and leaves the table as it was.
QUOTESTORE_EXPORT bool InRegisterStockRelaFile(const QString& fileName, const TCodeNumOfCode& codeNumOf);

// Deletes from rows every row whose ACodeNum is one of aCodeNums.
QUOTESTORE_EXPORT bool DelNoUserStockRelaCDS(classlib::ClientDataSet& rows, const QSet<QString>& aCodeNums);

// Applies the pending changes of rows (a copy of CodeListFromList) to the
// table; true too when there are none.
QUOTESTORE_EXPORT bool SaveStockRealToDB(classlib::ClientDataSet& rows);

}  // namespace QuoteStore
