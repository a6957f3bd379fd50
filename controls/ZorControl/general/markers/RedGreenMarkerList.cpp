/*
 * Keeps a pool of marker widgets owned by their Qt parent; the QPointers in the list turn null
 * when a widget is deleted. MarkerAt fetches or creates by index, RetireFrom hides the surplus for
 * later reuse, and PaintAtPlace copies a marker into another picture.
 */
#include "ZorControl/general/markers/detail/RedGreenMarkerList.h"

#include <QImage>
#include <QPainter>

namespace ZorControl::RedGreenMarkerList {

TRedGreenHintControl& MarkerAt(TMarkers& markers, QWidget& parent, std::size_t index)
{
    if (index >= markers.size())
        markers.resize(index + 1);
    // New and reparented markers come back hidden, so the caller has to show them.
    QPointer<TRedGreenHintControl>& marker = markers[index];
    if (!marker)
        marker = new TRedGreenHintControl(&parent);
    else if (marker->parentWidget() != &parent)
        marker->setParent(&parent);
    return *marker;
}

void RetireFrom(TMarkers& markers, std::size_t from)
{
    for (std::size_t i = from; i < markers.size(); ++i) {
        if (TRedGreenHintControl* surplus = markers[i]) {
            surplus->hide();
            surplus->SetDateTime(0);
        }
    }
}

void PaintAtPlace(QPainter& canvas, TRedGreenHintControl& marker)
{
    QImage picture(marker.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The scope ends this painter before its image is drawn.
        QPainter pictureCanvas(&picture);
        marker.Paint(pictureCanvas);
    }
    canvas.drawImage(marker.geometry().topLeft(), picture);
}

}  // namespace ZorControl::RedGreenMarkerList
