#pragma once

#include <QString>

namespace classlib {
class ClientDataSet;
}

namespace SectorQuotes {

// Orders the data set by aIndexName (and so lets it be searched by that key)
// unless it is already ordered so.
void CreateIndexName(classlib::ClientDataSet& aCds, const QString& aIndexName);

}  // namespace SectorQuotes
