#pragma once

#include "L2QuoteStore_export.h"
#include "L2QuoteStore/files/L2Records.h"
#include "L2QuoteStore/files/detail/L2HisFileNames.h"

#include "QuoteStore/files/LocatDBOper.h"

#include "classlib/ClientDataSet.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace L2QuoteStore {

// The level-2 histories as tables of the user database, one per kind and
// period, a security's rows told by its code text. A row holds the date
// without its flag digit in CDATE and the digit in FLAG. Every statement
// binds its values; each save runs in one transaction. No exception leaves
// an operation: errors are logged and answered false.
class L2QUOTESTORE_EXPORT TL2HisTableStore {
public:
    explicit TL2HisTableStore(QuoteStore::TLocatDBOper& store);

    // The security's rows in date order; the first keeps its flag digit in
    // front of the date. False when there is none. Item is the kind's record.
    template <typename Item>
    bool Load(TL2HisKind kind, TL2HisPeriod period, const QString& code, std::vector<Item>& items);
    // Writes a row per record dated other than 0. A day table keeps the
    // security's rows of other dates; a minute table keeps only the new rows.
    template <typename Item>
    bool Save(TL2HisKind kind, TL2HisPeriod period, const QString& code, const std::vector<Item>& items);

    // Gives a dataset without fields those of the table: CODENUM, CDATE,
    // FLAG and the kind's values.
    static void CreateTableFields(TL2HisKind kind, classlib::ClientDataSet& dataSet);

private:
    std::optional<QByteArray> LoadRecords(TL2HisKind kind, TL2HisPeriod period, const QString& code,
                                          qsizetype recordSize, qsizetype dateOffset);
    bool SaveRecords(TL2HisKind kind, TL2HisPeriod period, const QString& code, QByteArrayView records,
                     qsizetype recordSize, qsizetype dateOffset);

    QuoteStore::TLocatDBOper& FStore;
};

template <typename Item>
bool TL2HisTableStore::Load(TL2HisKind kind, TL2HisPeriod period, const QString& code, std::vector<Item>& items)
{
    const auto records = LoadRecords(kind, period, code, sizeof(Item), offsetof(Item, Date));
    if (!records)
        return false;
    items = L2RecordsOf<Item>(*records);
    return true;
}

template <typename Item>
bool TL2HisTableStore::Save(TL2HisKind kind, TL2HisPeriod period, const QString& code, const std::vector<Item>& items)
{
    return SaveRecords(kind, period, code, L2BytesOf(items), sizeof(Item), offsetof(Item, Date));
}

}  // namespace L2QuoteStore
