#pragma once

#include <QImage>
#include <QWidget>

namespace SectorQuotes {

// The background of a bar (the header bar, the kind-tab bar): the theme's
// picture stretched whole over the widget at whatever size it has. The
// picture is kept, so that a resize or a font change restretches it without
// asking the theme again.
class TBarPicture : public QWidget {
public:
    explicit TBarPicture(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }
    // The picture as the widget shows it now; null without a picture.
    QImage Stretched() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace SectorQuotes
