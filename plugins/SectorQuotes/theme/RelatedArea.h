#pragma once

// How the related-information area under the quote table is divided: two
// halves side by side, each with its title label centred over it.

#include <QString>

class QFont;
class QWidget;

namespace SectorQuotes {

struct TRelatedAreaLayout {
    int RelaLeftWidth = 0;    // the left information list
    int RelaRightWidth = 0;   // the right information list
    int IndustIdxWidth = 0;   // the industry-index grid
    int BlockCodeWidth = 0;   // the member-stock panel
    int BlockStockWidth = 0;  // the member-stock grid
    int LeftTitleLeft = 0;    // the left title label's left edge
    int RightTitleLeft = 0;   // the right title label's

    friend bool operator==(const TRelatedAreaLayout&, const TRelatedAreaLayout&) = default;
};

// The caption whose width centres the title labels.
QString RelatedAreaTitleSample();

// The halves of an area areaWidth wide (the right one 2 pixels narrower),
// and the title labels centred by half of titleWidth, the sample caption's width.
TRelatedAreaLayout RelatedAreaLayout(int areaWidth, int titleWidth);

// The widgets the layout sizes; a widget left null is skipped.
struct TRelatedAreaParts {
    QWidget* RelaLeft = nullptr;
    QWidget* RelaRight = nullptr;
    QWidget* IndustIdx = nullptr;
    QWidget* BlockCode = nullptr;
    QWidget* BlockStock = nullptr;
    QWidget* LeftTitle = nullptr;
    QWidget* RightTitle = nullptr;
};

// Lays the parts out for an area areaWidth wide, measuring the sample
// caption in font (the form's): the panels and grids get fixed widths, the
// labels move sideways only.
void InitBottonAir(const TRelatedAreaParts& parts, int areaWidth, const QFont& font);

}  // namespace SectorQuotes
