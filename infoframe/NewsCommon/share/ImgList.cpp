/*
 * Draws two small tree pictures in code and keeps them in one process-wide object, looked up by
 * index. CreateDmImg must run before dmImg is of use, and a pointer from dmImg is dead after
 * FreeDmImg.
 */
#include "NewsCommon/share/ImgList.h"

#include <QPainter>

#include <memory>

namespace NewsCommon {
namespace {

std::unique_ptr<TdmImg> pictures;

// The alpha byte is zero, but QColor built from a QRgb ignores it, so the ink is opaque.
constexpr QRgb Ink = 0x606060;

QPixmap blankPicture()
{
    QPixmap picture(TdmImg::ImageSize, TdmImg::ImageSize);
    // A new pixmap's content is undefined until it is filled.
    picture.fill(Qt::transparent);
    return picture;
}

// A small dot at the middle.
QPixmap leafPicture()
{
    QPixmap picture = blankPicture();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Ink));
    // The dot spans 5.5 to 10.5, centred on 8 in the 16-pixel picture.
    painter.drawEllipse(QRectF(5.5, 5.5, 5, 5));
    return picture;
}

// A plus in a square.
QPixmap groupPicture()
{
    QPixmap picture = blankPicture();
    QPainter painter(&picture);
    painter.setPen(QColor(Ink));
    painter.drawRect(3, 3, 9, 9);
    painter.drawLine(5, 7, 10, 7);
    painter.drawLine(7, 5, 7, 10);
    return picture;
}

}  // namespace

TdmImg::TdmImg() : ImgList{{LeafImage, leafPicture()}, {GroupImage, groupPicture()}} {}

QPixmap TdmImg::Image(int index) const
{
    const auto found = ImgList.find(index);
    return found == ImgList.end() ? QPixmap() : found->second;
}

TdmImg* dmImg()
{
    return pictures.get();
}

void CreateDmImg()
{
    if (!pictures)
        pictures = std::make_unique<TdmImg>();
}

void FreeDmImg()
{
    pictures.reset();
}

}  // namespace NewsCommon
