/*
 * Keeps the unscaled picture and stretches it on demand, both when painting and when a caller asks
 * for the stretched image.
 */
#include "SectorQuotes/theme/BarPicture.h"

#include <QPainter>

namespace SectorQuotes {

TBarPicture::TBarPicture(QWidget* parent) : QWidget(parent)
{
    // Qt no longer erases the background first, so paintEvent must cover the whole rect, with or
    // without a picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TBarPicture::SetPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

QImage TBarPicture::Stretched() const
{
    if (picture_.isNull() || size().isEmpty())
        return {};
    return picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void TBarPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (picture_.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    else
        painter.drawImage(rect(), picture_);
}

}  // namespace SectorQuotes
