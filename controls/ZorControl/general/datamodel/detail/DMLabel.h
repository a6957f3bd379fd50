#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/markup/detail/ParseString.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/Fonts.h"

#include <QWidget>

#include <memory>
#include <vector>

class QPainter;

namespace ZorControl {

// A label whose caption carries the mark-up of TLabelEh plus line breaks
// (CR LF, CR or LF), with the first line starting at FirstRow and lines
// Internal text heights apart; with AutoSize it takes the size of its text.
// Unlike TLabelEh, a later change of Font or Color reaches the untagged text.
class ZORCONTROL_EXPORT TDMLabel : public QWidget {
public:
    enum TAnchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

    // The drawing state of one pass: the extent drawn so far (right: the
    // largest x reached, bottom: the largest y) and the pen point.
    struct TDrawRect {
        int right = 0;
        int bottom = 0;
        QPoint pen;
    };

    explicit TDMLabel(QWidget* parent = nullptr);
    ~TDMLabel() override;

    const QString& GetCaption() const { return caption_; }
    // A caption that does not parse is refused and the old runs stay.
    void SetCaption(const QString& caption);
    int GetFirstRow() const { return firstRow_; }
    // Below 0 is ignored.
    void SetFirstRow(int value);
    long double GetInternal() const { return internal_; }
    // Below 0 is ignored.
    void SetInternal(long double value);
    const TFont& GetFont() const { return font_; }
    void SetFont(const TFont& value);
    TColor GetColor() const { return color_; }
    void SetColor(TColor value);
    bool GetAutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    bool GetWordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    bool GetTransparent() const { return transparent_; }
    void SetTransparent(bool value);
    int GetAnchors() const { return anchors_; }
    void SetAnchors(int value) { anchors_ = value; }

    // The runs drawn: text, or a single CR for a line break.
    int GetRunCount() const { return int(runs_.size()); }
    const QString& GetRunText(int index) const { return runs_.at(std::size_t(index)).text; }

    // Draws one run at the pen (only measures without a painter); false when
    // nothing more is to be drawn.
    bool DrawText(QPainter* painter, const TCanvasState& canvas, const QRect& rect, const QString& s,
                  TDrawRect& state, bool wrap) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void AdjustBounds();

private:
    struct Run {
        QString text;
        int formatIndex;
    };

    TCanvasState defaultCanvas() const;
    void takeRuns();
    // Runs every run through DrawText until one says stop.
    void drawRuns(QPainter* painter, const QRect& rect, TDrawRect& state, bool wrap) const;
    void defaultsChanged();

    QString caption_;
    std::unique_ptr<TParseString> parser_;
    std::vector<Run> runs_;
    int firstRow_ = 0;
    long double internal_ = 1.0L;
    TFont font_;
    TColor color_ = clBtnFace;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool transparent_ = false;
    int anchors_ = akLeft | akTop;
};

}  // namespace ZorControl
