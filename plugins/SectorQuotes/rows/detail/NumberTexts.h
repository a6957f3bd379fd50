#pragma once

#include "QuoteStore/snapshots/PaddedFormat.h"

#include <QString>

#include <cmath>
#include <optional>
#include <vector>

namespace SectorQuotes {

// The texts of numbers in the class library's FormatFloat patterns. A table
// screen formats a thousand cells with a handful of patterns: the usual
// zero-padded ones are laid out once per pattern, the others go to FormatFloat.
class TNumberTexts {
public:
    QString operator()(const QString& pattern, double value);

private:
    struct TEntry {
        QString pattern;
        std::optional<QuoteStore::TPaddedFormat> padded;
    };
    std::vector<TEntry> entries_;
};

// ConvertVarToBig with the texts of a caller that formats many values.
QString BigNumberText(float Value, const QString& FormatStr, TNumberTexts& texts);

// The cells of a display row: numbers, numbers without their sign, values in 万 and 亿.
class TCellTexts {
public:
    QString Number(double value, const QString& pattern) { return texts_(pattern, value); }
    QString Unsigned(double value, const QString& pattern) { return texts_(pattern, std::fabs(value)); }
    QString Big(float value, const QString& pattern) { return BigNumberText(value, pattern, texts_); }

private:
    TNumberTexts texts_;
};

}  // namespace SectorQuotes
