#pragma once

#include "QuoteStore_export.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>

namespace QuoteStore {

// The server's ranking file: four tables of twelve groups of ten ranked
// securities, 144 bytes a group. Read whole or not at all.
struct TRankingEntry {
    std::int32_t CodeNum = 0;
    std::int32_t Value1 = 0;
    std::int32_t Value2 = 0;
};

struct TRankingGroup {
    QByteArray Name;  // the 20 bytes of the file, GBK
    std::int32_t Value = 0;
    std::array<TRankingEntry, 10> Entries{};
};

struct TRankingFile {
    static constexpr int TableCount = 4;
    static constexpr int GroupCount = 12;
    static constexpr int GroupSize = 144;
    static constexpr int FileSize = TableCount * GroupCount * GroupSize;

    std::array<std::array<TRankingGroup, GroupCount>, TableCount> Tables;
};

// Nothing for bytes of any other size than the file's.
QUOTESTORE_EXPORT std::optional<TRankingFile> ReadRankingFile(QByteArrayView bytes);

}  // namespace QuoteStore
