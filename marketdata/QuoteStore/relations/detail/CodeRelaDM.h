#pragma once

// The relations between a listed company's securities (its A, B and Hong Kong
// shares, bonds and warrants), held in memory from the local table
// CodeListFromList so that the quote windows can ask them without the
// database. The copy is taken by InputStockRelaData; until then, or when the
// table cannot be read, every question answers empty or false.

#include "QuoteStore_export.h"

#include "classlib/ClientDataSet.h"

#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

namespace QuoteStore {

class QUOTESTORE_EXPORT TCodeRelaDM {
public:
    // Loads the table; a table that cannot be read keeps the copy as it was.
    void InputStockRelaData();

    // The Hong Kong code number of an A share's code number, and back.
    QString GetHCodeFromACode(const QString& aCodeNum) const;
    QString GetACodeFromHCode(const QString& hCodeNum) const;
    // The A share's put and then call warrants as one comma text.
    QString GetWarrantFromACode(const QString& aCodeNum) const;
    // The A share has a Hong Kong share.
    bool IsAH(const QString& aCodeNum) const;

private:
    // A column of the row whose key column holds key; empty without one.
    QString ValueOf(const QString& indexName, const QString& key, const QString& column) const;
    // Columns of that row in one look-up; an empty list without one.
    QStringList ValuesOf(const QString& indexName, const QString& key, const QStringList& columns) const;

    // The cursor moves on every look-up, so readers take the lock too.
    mutable std::mutex lock_;
    mutable std::optional<classlib::ClientDataSet> codeListFromListCDS_;
};

}  // namespace QuoteStore
