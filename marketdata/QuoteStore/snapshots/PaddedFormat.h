#pragma once

#include "QuoteStore_export.h"

#include <QString>

namespace QuoteStore {

// A number pattern of zeros with an optional fraction ("000.00", "0000"),
// perhaps after optional digits ("##0.00", "#######0"): at least as many
// integer digits as the pattern has zeros before the point, exactly its decimals,
// rounded as the class library's FormatFloat rounds, with whose texts it agrees
// for every value. The quote tables format hundreds of thousands of cells at a
// time; a pattern's layout is read once here instead of at every cell.
class QUOTESTORE_EXPORT TPaddedFormat {
public:
    // pattern is one that Accepts.
    explicit TPaddedFormat(QString pattern);

    // Leading '#'s, at least one '0', then at most one '.' and '0's.
    static bool Accepts(QStringView pattern);

    QString operator()(double value) const;
    const QString& Pattern() const { return pattern_; }

private:
    QString pattern_;
    int integerDigits_ = 0;
    int decimals_ = 0;
};

}  // namespace QuoteStore
