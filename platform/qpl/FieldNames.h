#pragma once

#include "qpl_export.h"

#include <QString>
#include <QStringView>

#include <cstdint>

// Field names are numbered once for the life of the process: a field set holds
// and compares a name as its number, and an encoder maps the number to the
// connection's own without hashing the text again.
namespace qpl {

// A name numbered ahead, for code that adds or reads the same fields many
// times (a quote's fields, a reply's rows): no look-up of its text per use.
class QPL_EXPORT FieldName {
public:
    // Numbers text, or finds its number. The numbers are few (the names the
    // program's code uses and those its peers sent); should the pool still be
    // full, this throws std::length_error.
    explicit FieldName(QStringView text);

    std::uint32_t number() const { return number_; }
    const QString& text() const;
    bool operator==(const FieldName&) const = default;

private:
    std::uint32_t number_;
};

}  // namespace qpl
