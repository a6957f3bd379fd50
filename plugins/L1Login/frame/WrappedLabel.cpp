#include "L1Login/frame/WrappedLabel.h"

#include <QPainter>

namespace L1Login {
namespace {

// The information label's rule; the other pages' wrapped texts differ only in the style.
constexpr ZorControl::TWrapStyle LabelWrap{
    .breakMargin = 10, .continuationIndent = 0, .lineStep = 1.3, .breakMarks = true, .carryPunctuation = true};

}  // namespace

TWrappedLabel::TWrappedLabel(QWidget* parent, const char* name, const QRect& geometry,
                             ZorControl::TWrappedTextPainter::TWidthFunction width)
    : QLabel(parent), painter_(LabelWrap, std::move(width))
{
    setObjectName(QLatin1String(name));
    setGeometry(geometry);
    // The account service's answers and WebInfo.txt's texts show as written, disabled too.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

const ZorControl::TWrappedLines& TWrappedLabel::Lines()
{
    return painter_.Lines(text(), contentsRect().width(), font(), this);
}

void TWrappedLabel::paintEvent(QPaintEvent* event)
{
    if (!isEnabled() || !wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter_.Paint(painter, contentsRect().topLeft(), text(), contentsRect().width());
}

}  // namespace L1Login
