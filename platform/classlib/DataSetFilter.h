#pragma once

#include "classlib_export.h"

#include "classlib/DataFields.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

// Row filters of client datasets: a predicate tree, built in code or read from
// the filter-expression language of the class library ("MarketType in(3,4,5)",
// "(codenum >= 1002000 and codenum <= 1002999) and not Halted = 1",
// "FilterStr Like '%60%*'"). Expressions are evaluated here, never handed to SQL.
namespace classlib {

struct FilterOptions {
    bool caseInsensitive = false;
    // Without this, "= 'abc*'" matches every text starting with abc.
    bool noPartialCompare = false;
};

class CLASSLIB_EXPORT FilterExpression {
public:
    enum class Compare { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };
    struct Node;

    // Matches every row.
    FilterExpression() = default;

    // Throws DataSetError with the position of the fault for a malformed text.
    static FilterExpression parse(QStringView text);

    static FilterExpression compare(const QString& field, Compare op, const QVariant& value);
    static FilterExpression in(const QString& field, const QVariantList& values);
    // '%' and '*' stand for any run of characters.
    static FilterExpression like(const QString& field, const QString& pattern);
    // The field's text holds text, every character standing for itself.
    static FilterExpression contains(const QString& field, const QString& text);
    static FilterExpression isNull(const QString& field);

    friend CLASSLIB_EXPORT FilterExpression operator&&(const FilterExpression& a, const FilterExpression& b);
    friend CLASSLIB_EXPORT FilterExpression operator||(const FilterExpression& a, const FilterExpression& b);
    friend CLASSLIB_EXPORT FilterExpression operator!(const FilterExpression& a);

    bool isEmpty() const { return !root_; }
    const std::shared_ptr<const Node>& root() const { return root_; }

private:
    explicit FilterExpression(std::shared_ptr<const Node> root) : root_(std::move(root)) {}
    std::shared_ptr<const Node> root_;
};

// An expression tied to the fields of one table: names resolved to columns and
// literals converted to the types of the fields they meet.
class CLASSLIB_EXPORT BoundFilter {
public:
    BoundFilter() = default;
    // Throws DataSetError for a field the table lacks or a literal that does
    // not convert to its field's type.
    BoundFilter(const FilterExpression& expression, const QList<FieldDef>& fields, FilterOptions options);

    bool matchesAll() const { return !root_; }
    bool matches(const QVariantList& row) const;

    struct Node;

private:
    std::shared_ptr<const Node> root_;
    FilterOptions options_;
};

}  // namespace classlib
