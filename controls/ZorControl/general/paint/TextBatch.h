#pragma once

#include "ZorControl_export.h"

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <array>

class QPainter;

namespace ZorControl {

// Many short texts of one font and pen, such as the numbers of a table,
// placed as textOut places them and drawn as one run of glyphs: the texts are
// not laid out one by one. Characters the painter's font lacks, and any
// outside ASCII, go to textOut at once. The pen and font are the painter's at
// Flush; draw the batch (Flush) before anything else paints where it lies.
class ZORCONTROL_EXPORT TTextBatch {
public:
    explicit TTextBatch(QPainter& painter);
    TTextBatch(const TTextBatch&) = delete;
    TTextBatch& operator=(const TTextBatch&) = delete;
    ~TTextBatch() { Flush(); }

    // Text with its top-left corner at (x, y).
    void Add(int x, int y, const QString& text);
    void Flush();

private:
    struct TGlyph {
        quint32 index = 0;
        qreal advance = 0;
    };
    static constexpr int AsciiCount = 128;

    bool lookUp(const QString& text);

    QPainter& painter_;
    QRawFont font_;
    int ascent_ = 0;
    std::array<TGlyph, AsciiCount> ascii_{};
    std::array<bool, AsciiCount> known_{};
    QList<quint32> glyphs_;
    QList<QPointF> positions_;
};

}  // namespace ZorControl
