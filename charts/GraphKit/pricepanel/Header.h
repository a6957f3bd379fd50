#pragma once

#include "GraphKit_export.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

// The header of a price panel: the security's code and name.
namespace GraphKit {

struct TPanelColors;

// The security the header shows.
struct THeaderTitle {
    int codeNum = 0;
    QString codeText;  // the code as the code services write it (CodeTextOf)
    QString codeName;
    // A+H pair, foreign exchange, international index, Hong Kong stock or index: the small layout
    bool isOtherMarket = false;
    bool isForeignExchange = false;
};

// The code text of a code number as the code services give it; empty without them.
GRAPHKIT_EXPORT QString CodeTextOf(int codeNum);

// Where the code text starts (its top-left corner) in rect; textHeight is measured in the code font.
// leftAligned puts it at the rect's left, else it ends near the right.
GRAPHKIT_EXPORT QPoint codeNumOrigin(const THeaderTitle& title, const QRect& rect, bool leftAligned,
                                     int textHeight);

struct TNameLine {
    QString text;
    QPoint origin;  // top-left corner
};

// The size of a text in the name font.
using TTextExtent = std::function<QSize(const QString&)>;

// The name on one line, or on two for a long name of the small layout; rightAligned ends it at the
// rect's right in the large layout.
GRAPHKIT_EXPORT std::vector<TNameLine> codeNameLines(const THeaderTitle& title, const QRect& rect, bool rightAligned,
                                                     const TTextExtent& extent);

// Paints code and name with antialiased text.
class GRAPHKIT_EXPORT THeaderPainter {
public:
    THeaderPainter(QPainter& canvas, const TPanelColors& colors) : canvas_(canvas), colors_(colors) {}

    void DrawCodeNum(const THeaderTitle& title, const QRect& rect, bool leftAligned);
    void DrawCodeName(const THeaderTitle& title, const QRect& rect, bool rightAligned);

private:
    QPainter& canvas_;
    const TPanelColors& colors_;
};

}  // namespace GraphKit
