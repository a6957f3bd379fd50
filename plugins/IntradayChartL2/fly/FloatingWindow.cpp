/*
 * Keeps one widget that is made on demand, and decides at each show call whether to make, place,
 * fill or just repaint it. The follower fills the window before it is shown or repainted, and an
 * empty follower is skipped. Free drops the widget and the kind, so the next show call starts
 * again from the maker.
 */
#include "IntradayChartL2/fly/FloatingWindow.h"

#include <QWidget>

#include <algorithm>

namespace IntradayChartL2 {

TFloatingWindow::TFloatingWindow(TMaker maker, TFollower follower)
    : maker_(std::move(maker)), follower_(std::move(follower))
{
}

// Defaulted here, where QWidget is a complete type, because unique_ptr needs that to delete the
// window.
TFloatingWindow::~TFloatingWindow() = default;

bool TFloatingWindow::Visible() const
{
    return window_ && !window_->isHidden();
}

bool TFloatingWindow::make()
{
    if (maker_)
        window_ = maker_();
    if (window_)
        window_->hide();
    return window_ != nullptr;
}

void TFloatingWindow::ShowFollowing(int x, int defaultTop, std::optional<int> defaultLeft)
{
    if (!window_) {
        make();
        return;
    }
    // A top of 0 stands for "not placed yet"; any other top is kept, and the left with it.
    if (window_->y() == 0)
        window_->move(defaultLeft.value_or(window_->x()), defaultTop);
    if (follower_)
        follower_(*window_, x, kind_);
    if (window_->isHidden())
        window_->show();
    window_->update();
}

void TFloatingWindow::ShowCentred(int x, const QRect& screen)
{
    if (!window_) {
        make();
        return;
    }
    if (!window_->isHidden())
        return;
    placeLeft(x, screen);
    centreHeight(screen);
    window_->show();
}

void TFloatingWindow::ShowKind(int kind, int x, const QRect& screen)
{
    if (!window_) {
        if (!make())
            return;
    } else if (Visible() && kind_ == kind) {
        if (follower_)
            follower_(*window_, x, kind);
        // Only the left changes here, so a panel dragged up or down keeps its height on the
        // screen.
        placeLeft(x, screen);
        window_->update();
        return;
    }
    placeLeft(x, screen);
    kind_ = kind;
    if (follower_)
        follower_(*window_, x, kind);
    // Centred after the follower has run, so the height used is the one the window has with its
    // new content.
    centreHeight(screen);
    window_->show();
}

void TFloatingWindow::Hide()
{
    if (Visible())
        window_->hide();
}

void TFloatingWindow::Repaint()
{
    if (Visible())
        window_->update();
}

void TFloatingWindow::Free()
{
    window_.reset();
    kind_ = -1;
}

// Left at x, moved left so that the window ends at the screen's right edge.
void TFloatingWindow::placeLeft(int x, const QRect& screen)
{
    // QRect::right() is the last column inside, hence the + 1: on a screen of columns 0 to 1919 a
    // window 100 wide starts at 1820 at most.
    window_->move(std::min(x, screen.right() + 1 - window_->width()), window_->y());
}

void TFloatingWindow::centreHeight(const QRect& screen)
{
    window_->move(window_->x(), (screen.height() - window_->height()) / 2);
}

}  // namespace IntradayChartL2
