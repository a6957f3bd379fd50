#include "SectorQuotes/table/DetailPaintBox.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace SectorQuotes {

TDetailPaintBox::TDetailPaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDetailPaintBox::paintEvent(QPaintEvent* event)
{
    if (!frame_ || frame_->isNull())
        return;
    QPainter painter(this);
    painter.drawImage(event->rect(), *frame_, event->rect());
}

}  // namespace SectorQuotes
