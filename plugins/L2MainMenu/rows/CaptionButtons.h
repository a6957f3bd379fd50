#pragma once

#include "ZorControl/general/paint/Colors.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <QRect>

#include <memory>
#include <vector>

class QPainter;

// The main window's caption buttons as the first menu row draws them.
namespace L2MainMenu {

using ZorPlugInterface::TCaptionButtonDef;

// One button: its definition's strip holds its looks as frames side by side
// (at rest, under the mouse, pressed, inactive). Buttons are always enabled.
class TCaptionButton {
public:
    enum class TLook { Normal, Hover, Pressed };

    explicit TCaptionButton(TCaptionButtonDef def) : def_(std::move(def)) {}

    const TCaptionButtonDef& Def() const { return def_; }
    const QRect& Rect() const { return rect_; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    TLook Look() const { return look_; }
    void SetLook(TLook look) { look_ = look; }

    // One frame's size at (x, y) from the row's left edge, or x from its right edge; made visible.
    void Place(int rowWidth);
    // The strip's frame shown, counted from 1.
    int Frame(bool windowActive) const;
    void Paint(QPainter& canvas, bool windowActive, ZorControl::TColor transparentColor) const;

private:
    TCaptionButtonDef def_;
    QRect rect_;
    bool visible_ = false;
    TLook look_ = TLook::Normal;
};

// The buttons of the window's caption, in the order of the window's skin; a
// full set has at least 4: then button 1 (maximise) shows only while the
// window is not maximised, button 3 (restore) only while it is, and the left
// edge of button 2 bounds the logo.
class TCaptionButtons {
public:
    static constexpr std::size_t FullSet = 4;

    void Create(const std::vector<TCaptionButtonDef>& defs);
    bool IsFullSet() const { return buttons_.size() >= FullSet; }
    TCaptionButton& At(int index) { return *buttons_[std::size_t(index)]; }

    void Place(int rowWidth, bool maximized);
    // Draws the visible buttons of a full set, hiding those of kinds that are
    // never drawn; a smaller set draws nothing and answers false.
    bool Paint(QPainter& canvas, bool windowActive, ZorControl::TColor transparentColor);
    // The visible button at point; null for none.
    TCaptionButton* Find(const QPoint& point);
    // The left edge of button 2, which bounds the logo; only for a full set.
    int LogoBound() const { return buttons_[2]->Rect().left(); }

    TCaptionButton* Hot() const { return hot_; }
    void SetHot(TCaptionButton* button) { hot_ = button; }

private:
    std::vector<std::unique_ptr<TCaptionButton>> buttons_;
    TCaptionButton* hot_ = nullptr;
};

}  // namespace L2MainMenu
