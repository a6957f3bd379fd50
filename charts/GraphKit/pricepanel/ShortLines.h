#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepanel/PanelColors.h"
#include "GraphKit/pricepanel/PanelForm.h"

#include "sharedtypes/Structure.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

// The short-line signal list of a level-2 panel: alerts of big orders and deals, newest last,
// with a title, two scroll arrows and a double click that names an alert's security.
namespace GraphKit {

// An entry's volume in hands (shares / 100), in 万 from 100000 and in 亿 from 10^9 on. (The
// distribution's legend takes TDigitUtils::FmtVolume, whose bounds themselves stay unscaled.)
GRAPHKIT_EXPORT QString ShortLineVolumeText(float shares);

// One line the list draws: the entry and the line's y.
struct TShortLineRow {
    int entry = 0;
    int y = 0;

    friend bool operator==(const TShortLineRow&, const TShortLineRow&) = default;
};

enum class TShortLineArrow { None, Up, Down };

// The two scroll arrows: where they are hit, where they are drawn (one pixel right and down while
// pressed) and their pictures.
class GRAPHKIT_EXPORT TShortLineArrows {
public:
    TShortLineArrows();

    // Rebuilds both pictures when the colour changes.
    void SetColor(ZorControl::TColor color);
    // The up arrow 3 pixels in from the list's right and 2 below its top, the down arrow 2 below
    // it; neither pressed.
    void Layout(const QRect& list);

    TShortLineArrow HitTest(const QPoint& point) const;
    // Shows arrow pressed and the other at rest.
    void Press(TShortLineArrow arrow);
    void Release();

    QRect UpRect() const { return upRect_; }
    QRect DownRect() const { return downRect_; }
    QRect UpDrawRect() const { return upDrawRect_; }
    QRect DownDrawRect() const { return downDrawRect_; }

    void Paint(QPainter& canvas) const;

private:
    void BuildPictures();

    ZorControl::TColor color_;
    QImage up_;
    QImage down_;
    QRect upRect_;
    QRect downRect_;
    QRect upDrawRect_;
    QRect downDrawRect_;
};

class GRAPHKIT_EXPORT TShortLineList {
public:
    static constexpr int DefaultLineHeight = 18;

    // Replaces the entries and shows the newest: with more entries than the list's capacity plus
    // one, the list starts capacity lines before the end, else at the first.
    void SetEntries(const TUIBillShortLineDynArray& entries, int listHeight);
    // The entries in order, each with its code number.
    const TUIBillShortLineDynArray& Entries() const { return entries_; }
    void Clear();

    int LineHeight() const { return lineHeight_; }
    // A height below 1 is ignored: the list divides by it.
    void SetLineHeight(int value);

    int Top() const { return top_; }
    // Whole lines in a list of this height. (ZorControl's level-2 list leaves 8 pixels out first
    // and scrolls from one entry more than it shows; these panels scroll from two more.)
    int Capacity(int listHeight) const;
    bool Scrolls(int listHeight) const;

    // A press in the list: an arrow scrolls by one entry, up to the first, down to the last.
    // True when an arrow took it.
    bool Press(const QPoint& point);
    void Release() { arrows_.Release(); }
    TShortLineArrows& Arrows() { return arrows_; }
    const TShortLineArrows& Arrows() const { return arrows_; }

    // The entry on the line at y of the list, or -1 below the last entry or above the list.
    int EntryAt(const QRect& list, int y) const;

    // The lines a paint draws from Top(): each LineHeight() further down from 8 below the list's
    // top; the first line past the list's bottom is the last. Top() is first brought into range.
    std::vector<TShortLineRow> Rows(const QRect& list);

    void Paint(QPainter& canvas, const QRect& list, const TPanelColors& colors);

private:
    void FitTop(int listHeight);

    TUIBillShortLineDynArray entries_;
    int lineHeight_ = DefaultLineHeight;
    int top_ = 0;
    TShortLineArrows arrows_;
};

// The list's title "短线出击" with the options icon at the right.
class GRAPHKIT_EXPORT TShortLineTitle {
public:
    // The title cell's background in panelColor (less 1 pixel on the left and at the bottom), the
    // title and the icon when it has a picture.
    static void Paint(QPainter& canvas, const QRect& cell, const QImage& icon, ZorControl::TColor panelColor,
                      const TPanelColors& colors, const TPanelForm& form);
    // Where a click hits the icon: at the cell's top in both forms.
    static QRect IconRect(const QRect& cell, const QImage& icon);
};

}  // namespace GraphKit
