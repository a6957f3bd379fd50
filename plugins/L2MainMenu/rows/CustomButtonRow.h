#pragma once

#include <QImage>
#include <QString>

class QPainter;
class QRect;

namespace L2MainMenu {

class TMenuTabSet;

// The third row: the custom buttons, at the right end of the second row. A
// button whose caption is "/*" and a picture file of the current skin shows
// that picture, the row's picture otherwise.
class TCustomButtonRow {
public:
    static constexpr int DesignWidth = 315;

    // The row must outlive this object; its drawing and clicks become this object's.
    explicit TCustomButtonRow(TMenuTabSet& row);

    // Reads "CustomButton.cfg" of the configuration folder (an empty folder
    // reads none): the row shows only with at least one button left.
    void Load(const QString& configFolder);
    // Over the right end of the second row, whose tabs end before it.
    void Place(TMenuTabSet& secondRow);
    // The picture the buttons show until a custom button names its own.
    void SetPicture(const QImage& picture) { picture_ = picture; }

private:
    void drawText(QPainter& canvas, const QRect& tab, const QString& line);
    void loadPicture(const QString& fileName);
    void click(int position);

    TMenuTabSet& row_;
    QImage picture_;
};

}  // namespace L2MainMenu
