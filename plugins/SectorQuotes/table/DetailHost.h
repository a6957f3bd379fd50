#pragma once

#include <QString>

namespace SectorQuotes {

// What the quote table reads of the window that hosts it.
class TDetailHost {
public:
    virtual ~TDetailHost() = default;
    // The caption of the window's current board tab.
    virtual QString CurrentTabCaption() const = 0;
};

}  // namespace SectorQuotes
