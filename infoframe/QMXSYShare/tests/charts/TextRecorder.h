/*
 * Stands in for an image under a QPainter: the painter asks the device for its sizes and its
 * engine, hands each pen change and text item to that engine, and the engine appends a record to
 * the device's list. Shapes and pixmaps are accepted and dropped. The list grows until the caller
 * clears it, so a test that wants a single drawing pass empties it first.
 */
#pragma once

// A canvas that keeps the texts drawn on it (and nothing else), with the
// points their baselines start at, so that a test reads what a chart wrote
// without reading pixels.

#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTextItem>

#include <vector>

namespace qmxtest {

struct TWrittenText {
    QPointF baseline;
    QString text;
    QColor color;  // the pen's
    QFont font;
};

class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : size_(size), engine_(*this) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

    std::vector<TWrittenText> texts;

    // The recorded texts alone, in the order they were drawn.
    std::vector<QString> Strings() const
    {
        std::vector<QString> strings;
        for (const TWrittenText& written : texts)
            strings.push_back(written.text);
        return strings;
    }

protected:
    // Describes a 96 dpi surface, so point sizes resolve the same on any machine; a 9-point font
    // is 12 pixels high.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        // Pixels to millimetres in whole numbers: 25.4 / 96 is written as 254 / 960, so 300 pixels
        // give 79.
        case PdmWidthMM: return size_.width() * 254 / 960;
        case PdmHeightMM: return size_.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7FFFFFFF;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder& owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            // The pen arrives as a state change ahead of the text, not with it, so its colour has
            // to be kept until drawTextItem needs it. The font comes with the item.
            if (state.state() & DirtyPen)
                pen_ = state.pen().color();
        }
        // Everything but text is left out.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        using QPaintEngine::drawPolygon;
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& point, const QTextItem& item) override
        {
            owner_.texts.push_back({point, item.text(), pen_, item.font()});
        }
        Type type() const override { return User; }

    private:
        TextRecorder& owner_;
        QColor pen_;
    };

    QSize size_;
    // Mutable because paintEngine() is const but has to hand out a pointer that can be written
    // through.
    mutable Engine engine_;
};

}  // namespace qmxtest
