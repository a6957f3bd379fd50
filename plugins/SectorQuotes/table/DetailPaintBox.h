#pragma once

#include <QWidget>

class QImage;

namespace SectorQuotes {

// The surface the quote table shows its frames on: it copies the table's
// frame buffer to the screen whenever the window system asks.
class TDetailPaintBox : public QWidget {
public:
    explicit TDetailPaintBox(QWidget* parent = nullptr);

    // The frame to show; it must outlive the box or be replaced first.
    void SetFrame(const QImage* frame) { frame_ = frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* frame_ = nullptr;
};

}  // namespace SectorQuotes
