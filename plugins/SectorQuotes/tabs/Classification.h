#pragma once

// The local classification tables the board menus are built from: MainCodeType
// (kinds and their groups) and MainCodeTypeList (the boards of a group), kept
// by the market data centre in the user database.

#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace SectorQuotes {

struct TClassificationRow {
    QString SubTypeId;
    QString TypeName;
    QString OldSubId;  // boards only
};
// Nothing when the query failed.
using TClassificationRows = std::optional<std::vector<TClassificationRow>>;

// The rows of a bound query on MainCodeType or MainCodeTypeList of the user
// database (UserDataServices); nothing without it or when the query fails.
TClassificationRows QueryClassificationRows(const QString& sql, const QVariantList& values);

class TClassificationTables {
public:
    virtual ~TClassificationTables() = default;
    // MainCodeType rows with MainTypeid '0' other than the warrants, ordered by XH.
    virtual TClassificationRows KindRows() = 0;
    // MainCodeType rows of a kind, in the order the database returns them.
    virtual TClassificationRows GroupRows(const QString& kindId) = 0;
    // MainCodeTypeList rows of a group.
    virtual TClassificationRows BoardRows(int groupId) = 0;
};

// The tables of the user database (UserDataServices); every query fails
// without it.
class TLocalClassification final : public TClassificationTables {
public:
    TClassificationRows KindRows() override;
    TClassificationRows GroupRows(const QString& kindId) override;
    TClassificationRows BoardRows(int groupId) override;
};

}  // namespace SectorQuotes
