#pragma once

#include "GraphKit_export.h"
#include "GraphKit/gridbase/SGridExBase.h"

#include <QImage>

// A two-column list of dated items for hosts: a title column and a date
// column under a title row painted from a title picture, rows in alternating
// colours. Its names are its own: the information list grid has a grid and a
// colour record of the same names.
namespace GraphKit::SGridDeco {

struct TDecoColor {
    TColor SpareColor = 0;   // not painted
    TColor FontColor = 0;    // text
    TColor SelectColor = 0;  // background of the selected row
    TColor OddColor = 0;     // background of odd rows
    TColor EvenColor = 0;    // background of even rows
};

class GRAPHKIT_EXPORT TStringGrid : public TSGridExBase {
public:
    explicit TStringGrid(QWidget* parent = nullptr);

    // Captions, row and column sizes and the height for seven data rows.
    void CheckLayout();
    void SetTitleBk(const QImage& ABitmap) { FTitleBk = ABitmap; }
    void SetBackground(const QImage& ABitmap) { FBackground = ABitmap; }
    void SetDecoColor(const TDecoColor& AColor);
    const TDecoColor& DecoColor() const { return FDecoColor; }
    // Runs after each painted cell.
    void SetAfterDrawCell(classlib::TDrawCellEvent Event) { FAfterDrawCell = std::move(Event); }

    // The text a data cell shows: the date column only what comes before the
    // first space (the date of a date and time), nothing without a space.
    static QString ShownText(int col, const QString& cell);

protected:
    void DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state) override;

private:
    void drawDataCell(int col, int row, const QRect& rect, classlib::TGridDrawState state);
    void drawTitleCell(int col, const QRect& rect);
    void drawFirstTitle(const QRect& rect);
    void drawLastTitle(const QRect& rect);
    TColor titleLineColor() const;

    QImage FTitleBk;
    TDecoColor FDecoColor;
    classlib::TDrawCellEvent FAfterDrawCell;
    QImage FBackground;
};

}  // namespace GraphKit::SGridDeco
