#pragma once

// Where the files of the other markets' securities (Hong Kong, foreign
// exchange, futures, international indexes) lie on the file service, and
// which security a received file names.

#include "QuoteStore_export.h"

#include <QString>

#include <optional>

namespace QuoteStore {

// A file to download: the server path, and the local path when it is stored
// elsewhere than under its server path (futures: server "KTLV11\QH\...",
// local "KTLV\QH\...").
struct TDscFile {
    QString serverFile;
    QString localFile;
    bool operator==(const TDscFile&) const = default;
};

// The file below the market folder of a security: folder is the path between
// the market folder and the file name, ending with a backslash
// ("KLine\250D\", "Minute\Latest\"). Nothing for a market type without a
// folder, or a short code that is not plain letters and digits.
QUOTESTORE_EXPORT std::optional<TDscFile> DscFileOf(int marketType, const QString& codeCNum, const QString& folder);

// The K-line files of a security.
enum class TDscKLineKind { Days250, Days20, Year, FiveMinutes20 };
// year (four digits) is read for TDscKLineKind::Year only.
QUOTESTORE_EXPORT std::optional<TDscFile> DscKLineFileOf(int marketType, const QString& codeCNum, TDscKLineKind kind,
                                                         int year = 0);

// The security a received file names: {market}_{code}.{ext}. Market type 31
// takes the code as "HK" + code. The international indexes all carry the
// prefix "60", whichever of 60, 61 and 62 they are.
struct TDscFileName {
    QString market;
    QString code;
    bool operator==(const TDscFileName&) const = default;
};
// The file part of a path with '\' or '/' between folders; nothing when it has
// no '_' before its first '.'.
QUOTESTORE_EXPORT std::optional<TDscFileName> ParseDscFileName(const QString& path);

}  // namespace QuoteStore
