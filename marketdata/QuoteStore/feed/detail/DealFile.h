#pragma once

#include "QuoteStore_export.h"

#include "sharedtypes/Structure.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The compressed file of a stock's deals, rewritten whole each time a deal
// reply replaces the stock's deal list. Its uncompressed content: code number
// and market type (Int32 each), a format flag (1), three reserved bytes, the
// deal count (Int32) and the deals in list order.
namespace QuoteStore {

struct TDealFileContent {
    std::int32_t CodeNum = 0;
    std::int32_t MarketType = 0;
    TDealDataList Deals;
};

// The deal file of a security below the data folder; nothing for a market type
// without deal files (only Shenzhen 0..8 and Shanghai 10..18 have them) or a
// path that would leave the folder.
QUOTESTORE_EXPORT std::optional<QString> DealFilePath(const QString& dataFolder, int codeNum, int marketType);

// The uncompressed content, and its reading back: nothing unless the bytes
// hold exactly one whole content.
QUOTESTORE_EXPORT QByteArray EncodeDealFile(const TDealFileContent& content);
QUOTESTORE_EXPORT std::optional<TDealFileContent> DecodeDealFile(const QByteArray& bytes);

// Writes the deal file below the data folder; writes nothing for no deals or a
// market type without deal files. A failed write is logged and deletes the file.
QUOTESTORE_EXPORT void SaveStockDealData(const QString& dataFolder, int codeNum, int marketType,
                                         const TDealDataList& deals);

// The content of a deal file; nothing for a missing, short, long or damaged file.
QUOTESTORE_EXPORT std::optional<TDealFileContent> ReadStockDealData(const QString& fileName);

}  // namespace QuoteStore
