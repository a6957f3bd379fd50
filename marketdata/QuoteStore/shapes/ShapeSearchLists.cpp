/*
 * Fills the shape-search lists from a zip archive and hands out copies of them. Load builds a
 * complete new set before it takes the lock, so List waits only for the move and sees either the
 * old set or the new one.
 */
#include "QuoteStore/shapes/detail/ShapeSearchLists.h"

#include "QuoteStore/finance/LocalCopy.h"
#include "QuoteStore/shapes/detail/TextLines.h"

#include "ZorCompresse100/ZipArchive.h"

#include <QFile>

namespace QuoteStore {

void TShapeSearchLists::Load(const QString& archive, const IKlineShape* table)
{
    std::array<TStockShapeSearchData, ListCount> lists;
    if (table && QFile::exists(archive)) {
        const std::shared_ptr<ZorCompresse100::IZip> zip = ZorCompresse100::NewIZipInstance();
        for (int index = 0; index < ListCount; ++index) {
            QByteArray entry;
            // Index 0 reads Search_1.dat and index 3 Search_4.dat. Skipping an entry leaves the
            // fresh, empty list at its place.
            if (!zip->UnzipToStream(archive, QStringLiteral("Search_%1.dat").arg(index + 1), entry))
                continue;
            if (std::optional<TStockShapeSearchData> list = ParseSearchStream(entry, *table))
                lists[index] = std::move(*list);
        }
    }
    std::lock_guard lock(lock_);
    lists_ = std::move(lists);
}

std::optional<TStockShapeSearchData> TShapeSearchLists::List(int index) const
{
    if (index < 0 || index >= ListCount)
        return std::nullopt;
    std::lock_guard lock(lock_);
    return lists_[index];
}

QString ShapeSearchArchive()
{
    return WorkDataFile(QStringLiteral("Config\\Search.zip"));
}

}  // namespace QuoteStore
