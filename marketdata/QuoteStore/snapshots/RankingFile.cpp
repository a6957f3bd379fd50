/*
 * Decodes a ranking file of fixed layout, table by table and group by group, reading its integers
 * as little-endian whatever the machine's own byte order.
 */
#include "QuoteStore/snapshots/detail/RankingFile.h"

#include <QtEndian>

namespace QuoteStore {

namespace {

constexpr int NameSize = 20;

std::int32_t Int32At(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<std::int32_t>(bytes.data() + offset);
}

TRankingGroup GroupAt(QByteArrayView bytes, qsizetype offset)
{
    TRankingGroup group;
    group.Name = bytes.sliced(offset, NameSize).toByteArray();
    group.Value = Int32At(bytes, offset + NameSize);
    for (std::size_t k = 0; k < group.Entries.size(); ++k) {
        // A group is a 20-byte name, a 4-byte value and then entries of 12 bytes, so entry 2
        // starts 48 bytes into it.
        const qsizetype at = offset + 24 + 12 * qsizetype(k);
        group.Entries[k] = {Int32At(bytes, at), Int32At(bytes, at + 4), Int32At(bytes, at + 8)};
    }
    return group;
}

}  // namespace

std::optional<TRankingFile> ReadRankingFile(QByteArrayView bytes)
{
    // The readers above check no bounds and depend on this.
    if (bytes.size() != TRankingFile::FileSize)
        return std::nullopt;
    TRankingFile file;
    qsizetype offset = 0;
    for (auto& table : file.Tables) {
        for (TRankingGroup& group : table) {
            group = GroupAt(bytes, offset);
            offset += TRankingFile::GroupSize;
        }
    }
    return file;
}

}  // namespace QuoteStore
