#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/markup/detail/ParseString.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/Fonts.h"

#include <QObject>
#include <QWidget>

#include <memory>

class QPainter;

namespace ZorControl {

// Where a mark-up label's lines start and end, in pixels, and how far apart
// they lie, as factors of the text height.
class ZORCONTROL_EXPORT TIndent : public QObject {
public:
    explicit TIndent(QObject* parent = nullptr) : QObject(parent) {}

    // Copies the six values; no change event.
    void AssignTo(TIndent& target) const;

    int GetLeft() const { return left_; }
    void SetLeft(int value);
    int GetRight() const { return right_; }
    void SetRight(int value);
    int GetFirstRow() const { return firstRow_; }
    void SetFirstRow(int value);
    long double GetBefore() const { return before_; }
    void SetBefore(long double value);
    long double GetLast() const { return last_; }
    void SetLast(long double value);
    long double GetInternal() const { return internal_; }
    void SetInternal(long double value);

    TNotifyEvent GetOnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

protected:
    virtual void DoChange();

private:
    template <typename T>
    void change(T& field, T value);

    int left_ = 0;
    int right_ = 0;
    int firstRow_ = 0;
    long double before_ = 0;
    long double last_ = 0;
    long double internal_ = 1.0L;
    TNotifyEvent onChange_;
};

// A label whose text carries tags that change the font, brush and pen between
// runs of text, such as "a <Font Color=255 Size=12>red</Font> word". Mark-up
// that does not parse is shown as it stands, as plain text.
//
// The runs keep the font and colour the label had when the text was set; a
// later change of Font or Color shows with the next different text.
class ZORCONTROL_EXPORT TLabelEh : public QWidget {
public:
    enum TAnchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

    explicit TLabelEh(QWidget* parent = nullptr);
    ~TLabelEh() override;

    const QString& GetText() const { return text_; }
    void SetText(const QString& text);

    const TIndent& GetIndent() const { return indent_; }
    TIndent& Indent() { return indent_; }
    // Copies the values; no repaint.
    void SetIndent(const TIndent& value);

    const TFont& GetFont() const { return font_; }
    void SetFont(const TFont& value);
    TColor GetColor() const { return color_; }
    void SetColor(TColor value);
    bool GetTransparent() const { return transparent_; }
    void SetTransparent(bool value);
    bool GetWordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    bool GetAutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    int GetAnchors() const { return anchors_; }
    void SetAnchors(int value);

    // The parsed runs of the shown text.
    const TParseString& Parser() const { return *parser_; }

    // Draws one run at point, which moves on; false when nothing more fits.
    bool DrawText(QPainter& painter, TCanvasState& canvas, const QRect& rect, const QString& s, QPoint& point,
                  bool wrap) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void DoIndentChange(QObject* sender);
    void AdjustBounds();

private:
    TCanvasState defaultCanvas() const;

    QString text_;
    std::unique_ptr<TParseString> parser_;
    TIndent indent_;
    TFont font_;
    TColor color_ = clBtnFace;
    bool transparent_ = false;
    bool wordWrap_ = false;
    bool autoSize_ = true;
    int anchors_ = akLeft | akTop;
};

}  // namespace ZorControl
