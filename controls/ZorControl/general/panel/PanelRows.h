#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QImage>

class QPainter;
class QRect;

namespace ZorControl {

// The block of equal rows under the title band of a titled panel, shared by
// ZorControl's TQmxPanel and the information pages' extended panel
// (QMXSYShare::TPanel): the rows' background (a picture stretched over them, or
// a colour, black counting as none) with a rule under every row and the row
// icon in it, painted once into a picture kept until the row count or height
// changes, and the alternating bands over the rows.
class ZORCONTROL_EXPORT TPanelRows {
public:
    // The tallest window a display takes; rows beyond it are never seen.
    static constexpr int MaxHeight = 32767;
    // The rules between rows: red 232, green 206, blue 205.
    static constexpr TColor RuleColor = 0xCDCEE8;

    // Only referenced: the owner keeps the picture alive while the rows use it.
    const QImage* GetBitmap() const { return bitmap_; }
    void SetBitmap(const QImage* value) { bitmap_ = value; }
    TColor GetBKColor() const { return bkColor_; }
    void SetBKColor(TColor value) { bkColor_ = value; }
    const QImage& GetRowIcon() const { return rowIcon_; }
    void SetRowIcon(const QImage& value) { rowIcon_ = value; }
    bool GetTitleOnly() const { return titleOnly_; }
    void SetTitleOnly(bool value) { titleOnly_ = value; }
    bool GetMarginBottom() const { return marginBottom_; }
    void SetMarginBottom(bool value) { marginBottom_ = value; }
    int GetRowCount() const { return rowCount_; }
    // A different count (or height) drops the picture; the next paint builds it again.
    void SetRowCount(int value);
    int GetRowHeight() const { return rowHeight_; }
    void SetRowHeight(int value);

    // RowCount x RowHeight, never above MaxHeight; 0 unless both are positive.
    int Height() const;

    // The rows' area from top down on a panel of width x height. In title-only
    // mode: the picture as it stands (none until a paint built it), filled with
    // the bitmap or red. Otherwise, with a background: the picture, built first
    // when it is empty, and with MarginBottom the background below it down to
    // the panel's bottom. Answers whether the picture was built, after which a
    // panel without MarginBottom takes the height of its rows.
    bool Paint(QPainter& painter, int top, int width, int height);
    // Row i from top, between x = 1 and the panel's width less 2, in band1 (even
    // i) or band2 (odd i); rows below the panel are left out.
    void PaintBands(QPainter& painter, int top, int width, int height, TColor band1, TColor band2) const;

private:
    bool hasBitmap() const;
    bool hasBackground() const;
    void fillBackground(QPainter& painter, const QRect& area) const;
    void build(int width);

    const QImage* bitmap_ = nullptr;
    TColor bkColor_ = clBlack;
    QImage rowIcon_;
    bool titleOnly_ = false;
    bool marginBottom_ = false;
    int rowCount_ = 1;
    int rowHeight_ = 25;
    // The ruled rows; null until a paint builds them.
    QImage rows_;
};

}  // namespace ZorControl
