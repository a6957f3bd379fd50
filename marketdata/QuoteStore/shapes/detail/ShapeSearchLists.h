#pragma once

// The four shape-search result lists, loaded from the search archive of the
// work data folder at each initialisation.

#include "QuoteStore_export.h"

#include "QuoteStore/shapes/detail/ShapeStreams.h"

#include <QString>

#include <array>
#include <mutex>
#include <optional>

namespace QuoteStore {

class QUOTESTORE_EXPORT TShapeSearchLists {
public:
    static constexpr int ListCount = 4;

    // Empties the lists, then fills each from its archive entry
    // ("Search_1.dat" to "Search_4.dat"); an entry that is missing or does not
    // parse leaves its list empty. Nothing is read without the shape table.
    void Load(const QString& archive, const IKlineShape* table);
    // A copy of list index; nullopt for an index outside 0..3.
    std::optional<TStockShapeSearchData> List(int index) const;

private:
    mutable std::mutex lock_;
    std::array<TStockShapeSearchData, ListCount> lists_;
};

// The search archive of the work data folder.
QUOTESTORE_EXPORT QString ShapeSearchArchive();

}  // namespace QuoteStore
