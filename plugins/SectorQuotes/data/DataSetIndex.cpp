/*
 * Changes a data set's index fields only when they differ from the wanted ones.
 */
#include "SectorQuotes/data/DataSetIndex.h"

#include "classlib/ClientDataSet.h"

namespace SectorQuotes {

void CreateIndexName(classlib::ClientDataSet& aCds, const QString& aIndexName)
{
    if (aCds.indexFieldNames() != aIndexName)
        aCds.setIndexFieldNames(aIndexName);
}

}  // namespace SectorQuotes
