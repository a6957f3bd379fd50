#pragma once

#include "QMXSYShare_export.h"

#include <QCache>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <functional>

class QPainter;

namespace QMXSYShare {

// A text too wide for its room, shortened as the extended grid shows it:
// the shortest prefix wider than the room is found, its last four GBK bytes go
// (one more when the cut would split a double-byte character) and "…" follows.
// A text that fits comes back as it is. prefixWidth(n) measures the first n
// UTF-16 units of text, the whole of it for n = text.size().
QMXSYSHARE_EXPORT QString ShortenedCellText(const QString& text, int room,
                                            const std::function<int(qsizetype)>& prefixWidth);

// A cell's text as the grid shows it: shortened to its room, and drawn in its
// colour into a picture whose text's top-left corner lies Margin pixels in.
struct TCellPicture {
    static constexpr int Margin = 2;  // room for ink that reaches beyond the text's advance

    QString shown;
    int width = 0;  // the shown text's advance
    QImage picture;
};

// The cells' texts laid out, shortened and drawn once each, in the cell font
// (plain or underlined), a colour and the resolution of the device they go to,
// and kept between paints: a repaint copies pictures instead of laying out and
// blending glyphs, which cost several times as much. Bounded by the bytes the
// pictures take; the least recently used go first.
class TCellTexts {
public:
    explicit TCellTexts(const QFont& font);

    const TCellPicture& Fitted(const QString& text, int room, bool underline, const QColor& color,
                               const QPainter& painter);
    const QFont& Font(bool underline) const { return fonts_[underline ? 1 : 0]; }

private:
    struct TKey {
        QString text;
        int room = 0;
        QRgb color = 0;
        bool underline = false;
        int dpi = 0;
        int pixelRatio = 0;  // hundredths

        friend bool operator==(const TKey&, const TKey&) = default;
        friend size_t qHash(const TKey& key, size_t seed)
        {
            return qHashMulti(seed, key.text, key.room, key.color, key.underline, key.dpi, key.pixelRatio);
        }
    };
    static constexpr qsizetype CapacityBytes = 16 * 1024 * 1024;

    TCellPicture fit(const TKey& key, const QPainter& painter);

    QFont fonts_[2];
    QCache<TKey, TCellPicture> pictures_{CapacityBytes};
    QImage scratch_;
};

}  // namespace QMXSYShare
