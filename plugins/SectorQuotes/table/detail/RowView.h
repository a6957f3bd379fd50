#pragma once

// One row of a page as the column rules read it: its texts, their numbers,
// the header entry that describes each field, the colours and the market.

#include "SectorQuotes/table/CellColors.h"
#include "SectorQuotes/table/DrawCells.h"

#include "QuoteStore/snapshots/GridRows.h"

#include <cmath>
#include <optional>
#include <vector>

namespace SectorQuotes {

class TCellFacts;
class TNumberTexts;

inline const QString EmptyValueText = QStringLiteral("－");

// What every row of one fill shares.
struct TRowContext {
    const QuoteStore::TGridDataHeaderInfo& header;
    int headerOffset;  // 0 when the header has an entry for the row number, else 1
    const TDetailColors& colors;
    const TCellFacts& facts;
    TNumberTexts& texts;
    bool online;
    qint64 now;
};

class TRowView {
public:
    TRowView(const TRowContext& context, const QuoteStore::TGridLine& fields, int codeNumField)
        : context_(context), fields_(fields), numbers_(fields.size()), codeNum_(Field(codeNumField))
    {
    }

    const QString& Field(int k) const
    {
        static const QString none;
        return k >= 0 && k < static_cast<int>(fields_.size()) ? fields_[static_cast<std::size_t>(k)] : none;
    }
    double Number(int k)
    {
        if (k < 0 || k >= static_cast<int>(numbers_.size()))
            return 0;
        std::optional<double>& number = numbers_[static_cast<std::size_t>(k)];
        if (!number)
            number = CellNumber(fields_[static_cast<std::size_t>(k)]);
        return *number;
    }
    bool Zero(int k) { return Number(k) == 0; }
    bool Tiny(int k) { return std::fabs(Number(k)) < 1e-6; }
    const QString& CodeNum() const { return codeNum_; }

    // The header entry that describes field k; right-aligned and without a
    // format when the header has none.
    TAlignment Align(int k) const;
    const QString& Format(int k) const;
    QString Formatted(double value, const QString& pattern);
    // In 万 and 亿 with the format of field k's header entry.
    QString Big(int k);

    const TDetailColors& Colors() const { return context_.colors; }
    const TCellFacts& Facts() const { return context_.facts; }

    // A price cell's new text and its change flag: a price that changed on
    // the same security raises the flag (and restarts its flash); a fresh or
    // empty cell, or an offline store, lowers it.
    void Flash(TRowRectItem& cell, const QString& text);
    bool FlagRaised() const { return flagRaised_; }

private:
    const QuoteStore::TGridDataHeaderInfoItem* Entry(int k) const;

    const TRowContext& context_;
    const QuoteStore::TGridLine& fields_;
    std::vector<std::optional<double>> numbers_;
    QString codeNum_;
    bool flagRaised_ = false;
};

}  // namespace SectorQuotes
