#pragma once

#include "GraphKit/drawobjects/DrawObjects.h"
#include "GraphKit_export.h"

#include "ZorControl/kline/drawtools/DrawTextObj.h"

class QImage;
class QWidget;

namespace GraphKit {

// True while a text edit of the K-line graph is open.
GRAPHKIT_EXPORT extern bool GHistGraphDrawText;

// The graph's text tool: ZorControl's, with two differences. The graph paints
// on its form's back buffer in the form's pixels, so the form is both the
// edit's parent and the space of the mouse points, and texts are painted on
// that buffer rather than on a canvas of their own. The edit over a selected
// text is narrower and takes fewer characters than ZorControl's, which reuses
// the new-text edit's size. And Enter on an empty edit is not consumed.
class GRAPHKIT_EXPORT TDrawTextObj : public TInMemory<ZorControl::TDrawTextObj> {
public:
    TDrawTextObj();

    // formCanvas: the back buffer the form shows.
    void SetForm(QWidget* form, QImage* formCanvas);
    // Also raises GHistGraphDrawText.
    void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) override;
    // Lowers GHistGraphDrawText when the key closed the edit.
    void EditInputKeyDown(int& key) override;
};

}  // namespace GraphKit
