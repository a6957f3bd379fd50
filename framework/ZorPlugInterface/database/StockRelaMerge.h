#pragma once

// Merging a downloaded relation file (one row per A share: its B share, bonds,
// Hong Kong share and warrants by six-digit code) into the local table
// CodeListFromList, which holds the same relations by code number. The quote
// store and the keyboard wizard merge the same file under different rules.

#include "ZorPlugInterface_export.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace ZorPlugInterface {

// The code number of a six-digit code, by its first two digits.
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

// What a relation file holds: the rows with a related code, and the code
// numbers of the rows without any.
struct TStockRelaFile {
    std::vector<TStockRela> relations;
    QStringList bareCodeNums;
};

// How a merge treats what the file leaves out.
struct TStockRelaRules {
    // Rows of A shares the file does not hold leave the table.
    bool deleteMissing = true;
    // A file without rows is an error (EStockRelaEmpty) rather than a merge that changes nothing.
    bool refuseEmpty = true;
    // A file row without any related code clears the stored row's codes (but
    // adds no row); otherwise such a row counts as absent from the file.
    bool updateBareRows = false;
    // A stored row takes the file's Hong Kong code; a new row always does.
    bool updateHCode = true;
};

// The columns of the relation file, in the order of TStockRela.
ZORPLUGINTERFACE_EXPORT const QStringList& StockRelaFileColumns();

// A file row (its values in the order of StockRelaFileColumns) by code
// number; nothing for a row without an A code or without any related code.
ZORPLUGINTERFACE_EXPORT std::optional<TStockRela> StockRelaOfRow(const QStringList& values,
                                                                 const TCodeNumOfCode& codeNumOf);

// A relation file without rows.
class ZORPLUGINTERFACE_EXPORT EStockRelaEmpty : public std::length_error {
public:
    EStockRelaEmpty() : std::length_error("Cds IsEmpty") {}
};

// Writes an error of reading or merging a relation file to the debug log.
ZORPLUGINTERFACE_EXPORT void LogStockRelaError(const QString& text);

// The rows of a relation file's bytes; throws EStockRelaEmpty for bytes that
// hold no row when the rules refuse them, and std::exception for bytes that
// are no whole relation file.
ZORPLUGINTERFACE_EXPORT TStockRelaFile ReadStockRela(QByteArrayView bytes, const TCodeNumOfCode& codeNumOf,
                                                     const TStockRelaRules& rules);

// Merges the file's rows into the table: rows of A shares among them are
// updated (an empty Hong Kong code keeps the stored one) or added, and under
// the rules rows of other A shares are deleted, all in one save. False when
// the save failed.
ZORPLUGINTERFACE_EXPORT bool MergeStockRela(const TStockRelaFile& file, const TStockRelaRules& rules);

// Reads the file and merges its relations. A missing, damaged or refused file
// is logged and leaves the table as it was.
ZORPLUGINTERFACE_EXPORT bool InRegisterStockRelaFile(const QString& fileName, const TCodeNumOfCode& codeNumOf,
                                                     const TStockRelaRules& rules);

}  // namespace ZorPlugInterface
