#pragma once

// What the quote table reads of its column header: the columns in header
// order, each in one of two bands, and the row height the header's font gives.

#include <QString>

#include <vector>

namespace SectorQuotes {

// The header's bands: the fixed columns stay put, the movable ones scroll sideways.
enum class THeaderBand { Fixed = 0, Movable = 1 };

struct THeaderColumn {
    QString Caption;
    int Width = 0;
    THeaderBand Band = THeaderBand::Movable;
    bool Visible = true;
};

class TColumnSource {
public:
    virtual ~TColumnSource() = default;
    virtual std::vector<THeaderColumn> HeaderColumns() const = 0;
    virtual int DefaultRowHeight() const = 0;
};

}  // namespace SectorQuotes
