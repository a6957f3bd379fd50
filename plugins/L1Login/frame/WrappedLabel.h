#pragma once

#include "ZorControl/general/paint/WrappedText.h"

#include <QLabel>

namespace L1Login {

// A label of the login frame: it draws as usual, but while it is enabled and
// wraps its words (the phone panel's information text) it breaks its text
// character by character: a line ends once it is wider than the label less 10
// pixels, taking a following punctuation mark along, or at "#13"; lines are
// 1.3 line heights apart.
class TWrappedLabel : public QLabel {
public:
    // width measures a text in a font; the font's own advance without one.
    TWrappedLabel(QWidget* parent, const char* name, const QRect& geometry,
                  ZorControl::TWrappedTextPainter::TWidthFunction width = {});

    // The lines the text breaks into in the label's width and font.
    const ZorControl::TWrappedLines& Lines();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ZorControl::TWrappedTextPainter painter_;
};

}  // namespace L1Login
