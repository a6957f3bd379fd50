#pragma once

#include "SectorQuotes/table/CellColors.h"
#include "SectorQuotes/table/DrawCells.h"

#include <QFont>
#include <QImage>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace SectorQuotes {

class TCellFacts;

using TFontType = std::array<std::shared_ptr<palettehub::IZorFont>, FontIndexCount>;

// The pictures painted into name and rating cells; transparent where they
// have their top-left pixel's colour.
struct TDetailPictures {
    QImage FMineImage;  // information-mine marker
    QImage FStarImage;  // one rating star
    int infoWidth = 0;  // room kept right of the mine marker

    static QImage Transparent(const QImage& picture);
};

// What the fixed part draws beside a row's texts: the name prefix (kept in
// the name cell's PreName), the information mine and the rating stars.
struct TRowDecor {
    QString preName;
    bool mine = false;
    int stars = 0;
    friend bool operator==(const TRowDecor&, const TRowDecor&) = default;
};
using TRowDecors = std::vector<TRowDecor>;

// The text a fixed cell shows: a name cell adds its prefix unless it is blank or "....".
QString DisplayText(const TRowRectItem& cell);

// Looks the decorations of every row up, and the name cells' prefixes.
TRowDecors DecorateRows(TDrawRow& cells, int fixedCols, int boardId, TCellFacts& facts);

// What one paint of the table reads.
struct TPaintScene {
    const TDrawRow& cells;
    TSecQuotesDataType kind;  // of the package's view state: which columns make a row empty
    int fixedCols = 0;
    int lastCol = 0;  // one past the last movable column painted
    int moveOffset = 0;
    int titleHeight = 0;
    const TDetailColors& colors;
    const TFontType& fonts;
    const QFont& font;
    const TDetailPictures& pictures;
    const TRowDecors& decors;
};

// Paints the fixed and the movable part of a page into the frame buffer, as
// each part's picture would be copied there: the fixed part from its origin,
// the movable part from the scroll offset on. All rows, or only those given.
//
// The frame is written as memory allows: it remembers what each row of the
// frame buffer shows, and where a row keeps its background colours only the
// places its texts, flashes and marks covered are laid afresh before the
// row's cells are drawn again.
class TDetailPainter {
public:
    using TRows = std::optional<std::vector<int>>;

    TDetailPainter();
    ~TDetailPainter();
    TDetailPainter(const TDetailPainter&) = delete;
    TDetailPainter& operator=(const TDetailPainter&) = delete;

    // After the fonts changed.
    void ForgetTexts();

    void DrawFixCol(QImage& buffer, const QRect& area, const TPaintScene& scene, const TRows& rows = std::nullopt);
    void DrawCol(QImage& buffer, const QRect& area, const TPaintScene& scene, const TRows& rows = std::nullopt);

private:
    class TTextCache;
    class TCellPen;
    class TShownRows;

    std::unique_ptr<TTextCache> texts_;
    std::unique_ptr<TShownRows> shown_;
};

}  // namespace SectorQuotes
