#pragma once

#include "GraphKit_export.h"

#include <QImage>
#include <QRect>

class QPainter;

// What a level-2 panel shows in place of statistics the user may not see: a background picture
// and an information picture over it.
namespace GraphKit {

class GRAPHKIT_EXPORT TNotAvailableView {
public:
    const QImage& Background() const { return background_; }
    void SetBackground(const QImage& picture) { background_ = picture; }
    const QImage& Info() const { return info_; }
    void SetInfo(const QImage& picture) { info_ = picture; }

    // Over the tab area: the background 40 pixels down at most the area's size, the information
    // picture in its own size with its $FF00FF pixels left out.
    void Paint(QPainter& canvas, const QRect& area) const;

private:
    QImage background_;
    QImage info_;
};

}  // namespace GraphKit
