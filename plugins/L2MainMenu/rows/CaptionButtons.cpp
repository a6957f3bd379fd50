/*
 * Lays out, draws and hit-tests the caption buttons. Create builds the set, Place gives each
 * button its rectangle and visibility, and Paint and Find rely on both. Paint also changes
 * visibility, which affects later hits until the next Place.
 */
#include "L2MainMenu/rows/CaptionButtons.h"

#include "ZorControl/general/paint/Pictures.h"

#include <QPainter>

namespace L2MainMenu {

namespace {

// These two are positions in the set, not kinds.
constexpr int CaptionButtonsMaximize = 1;
constexpr int CaptionButtonsRestore = 3;
// Kinds from this one on are other buttons of the skin, never drawn.
constexpr int CaptionButtonsFirstHiddenKind = 3;
// The looks the strip holds when it has all four frames.
constexpr int CaptionButtonsFullStrip = 4;
constexpr int CaptionButtonsInactiveFrame = 4;

}  // namespace

void TCaptionButton::Place(int rowWidth)
{
    // A definition with no frame count is taken as one frame, which also avoids dividing by zero.
    const int frames = std::max(def_.frameCount, 1);
    const QRect frame(0, 0, def_.strip.width() / frames, def_.strip.height());
    // With a 120 pixel strip of 4 frames, x 90 from the right in a 1000 pixel row gives a 30 pixel
    // button at 910.
    const int x = def_.anchor == TCaptionButtonDef::fromLeft ? def_.x : rowWidth - def_.x;
    rect_ = frame.translated(x, def_.y);
    visible_ = true;
}

int TCaptionButton::Frame(bool windowActive) const
{
    if (def_.frameCount < CaptionButtonsFullStrip)
        return 1;
    // Inactive wins over hover and pressed.
    if (!windowActive)
        return CaptionButtonsInactiveFrame;
    switch (look_) {
    case TLook::Hover: return 2;
    case TLook::Pressed: return 3;
    default: return 1;
    }
}

void TCaptionButton::Paint(QPainter& canvas, bool windowActive, ZorControl::TColor transparentColor) const
{
    const int width = rect_.width();
    // Frame 3 of 30 pixel frames starts at 60.
    const QImage frame = def_.strip.copy((Frame(windowActive) - 1) * width, 0, width, rect_.height());
    ZorControl::drawPicture(canvas, rect_, frame, transparentColor);
}

void TCaptionButtons::Create(const std::vector<TCaptionButtonDef>& defs)
{
    // It points into the buttons about to be freed.
    hot_ = nullptr;
    buttons_.clear();
    for (const TCaptionButtonDef& def : defs)
        buttons_.push_back(std::make_unique<TCaptionButton>(def));
}

void TCaptionButtons::Place(int rowWidth, bool maximized)
{
    for (const auto& button : buttons_)
        button->Place(rowWidth);
    if (!IsFullSet())
        return;
    buttons_[CaptionButtonsMaximize]->SetVisible(!maximized);
    buttons_[CaptionButtonsRestore]->SetVisible(maximized);
}

bool TCaptionButtons::Paint(QPainter& canvas, bool windowActive, ZorControl::TColor transparentColor)
{
    if (!IsFullSet())
        return false;
    for (const auto& button : buttons_) {
        if (!button->Visible() || !ZorControl::hasPicture(button->Def().strip))
            continue;
        // Hidden, not just skipped, so that Find passes over it too.
        if (button->Def().kind >= CaptionButtonsFirstHiddenKind)
            button->SetVisible(false);
        else
            button->Paint(canvas, windowActive, transparentColor);
    }
    return true;
}

TCaptionButton* TCaptionButtons::Find(const QPoint& point)
{
    for (const auto& button : buttons_)
        if (button->Visible() && button->Rect().contains(point))
            return button.get();
    return nullptr;
}

}  // namespace L2MainMenu
