/*
 * Keeps a tab row and the menu items behind it in two parallel lists, and lets the row double as
 * the window's caption. SetMenuTabs fills both lists together, so a tab's list index also finds
 * its item; a hidden tab stays in the list under a marker. Mouse events go to the base class first
 * and then, with caption buttons on, to the buttons or the window.
 */
#include "L2MainMenu/rows/MenuTabSet.h"

#include "L2MainMenu/rows/CaptionWindow.h"

#include <QAction>
#include <QMouseEvent>

namespace L2MainMenu {

using ZorControl::HiddenTabMarker;

TMenuTabSet::TMenuTabSet(ICaptionWindow& window, QWidget* parent) : TKvtTabSet(parent), window_(window) {}

void TMenuTabSet::SetMenuTabs(const std::vector<TMenuTab>& tabs)
{
    QStringList captions;
    captions.reserve(qsizetype(tabs.size()));
    items_.clear();
    items_.reserve(tabs.size());
    for (const TMenuTab& tab : tabs) {
        captions << (tab.shown ? tab.caption : HiddenTabMarker.toString() + tab.caption);
        items_.emplace_back(tab.item);
    }
    // One change of the list, not one per tab: each change reads every caption again.
    GetTabs().Clear();
    GetTabs().AddStrings(captions);
}

// Copies captions and items into a new list before SetMenuTabs clears the old one. A tab beyond
// the end of shown is hidden: with three tabs and two marks, the third goes.
void TMenuTabSet::ShowTabs(const std::vector<bool>& shown)
{
    std::vector<TMenuTab> tabs;
    tabs.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i)
        tabs.push_back({GetTabs().Get(int(i)), items_[i], i < shown.size() && shown[i]});
    SetMenuTabs(tabs);
}

QAction* TMenuTabSet::ItemAt(int index) const
{
    return index >= 0 && index < int(items_.size()) ? items_[std::size_t(index)].data() : nullptr;
}

// Each laid-out tab is packed into one number holding its start and width. A last tab that starts
// at 120 and is 80 wide gives 200, and a caption press then counts from x = 201.
int TMenuTabSet::LastTabRight() const
{
    if (TabPositions().empty())
        return GetStartMargin();
    const quint32 last = TabPositions().back();
    return ZorControl::tabStartOf(last) + ZorControl::tabWidthOf(last);
}

void TMenuTabSet::DrawPicture(QPainter& canvas, const QRect& rect, const QImage& picture)
{
    DrawGraph(canvas, rect, picture);
}

void TMenuTabSet::resizeEvent(QResizeEvent* event)
{
    TKvtTabSet::resizeEvent(event);
    if (onResize_)
        onResize_();
}

void TMenuTabSet::mousePressEvent(QMouseEvent* event)
{
    // The row's own handling may run a menu item, which may rebuild or close the menu.
    const QPointer<TMenuTabSet> alive(this);
    TKvtTabSet::mousePressEvent(event);
    if (alive && captionButtonsOn_)
        pressCaption(*event);
}

void TMenuTabSet::pressCaption(const QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    if (TCaptionButton* button = captionButtons_.Find(at)) {
        captionButtons_.SetHot(button);
        button->SetLook(TCaptionButton::TLook::Pressed);
        update();
        return;
    }
    if (event.button() != Qt::LeftButton || at.x() <= LastTabRight())
        return;
    // QWidget's default double-click handler calls mousePressEvent, so the event type tells the
    // two apart here. A maximised window does not start a move.
    if (event.type() == QEvent::MouseButtonDblClick)
        window_.ToggleMaximized();
    else if (!window_.IsMaximized())
        window_.StartMove();
}

void TMenuTabSet::mouseMoveEvent(QMouseEvent* event)
{
    const QPointer<TMenuTabSet> alive(this);
    TKvtTabSet::mouseMoveEvent(event);
    if (alive && captionButtonsOn_)
        hoverCaptionButton(captionButtons_.Find(event->position().toPoint()));
}

// Moves the hot state to button, or clears it for null. Leaving early when nothing changed saves a
// repaint and also lets a pressed button keep its pressed look while the mouse moves within it,
// since pressCaption has already made it hot.
void TMenuTabSet::hoverCaptionButton(TCaptionButton* button)
{
    TCaptionButton* hot = captionButtons_.Hot();
    if (button == hot)
        return;
    if (hot)
        hot->SetLook(TCaptionButton::TLook::Normal);
    if (button)
        button->SetLook(TCaptionButton::TLook::Hover);
    captionButtons_.SetHot(button);
    update();
}

void TMenuTabSet::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointer<TMenuTabSet> alive(this);
    TKvtTabSet::mouseReleaseEvent(event);
    if (!alive || !captionButtonsOn_)
        return;
    if (TCaptionButton* button = captionButtons_.Find(event->position().toPoint()))
        releaseCaptionButton(*button);
}

void TMenuTabSet::releaseCaptionButton(TCaptionButton& button)
{
    // The look is put back before the window acts, and this class does not touch the row after
    // that call, which may close the window.
    button.SetLook(TCaptionButton::TLook::Hover);
    update();
    switch (button.Def().kind) {
    case TCaptionButtonDef::kClose: window_.Close(); break;
    case TCaptionButtonDef::kMaximizeRestore: window_.ToggleMaximized(); break;
    case TCaptionButtonDef::kMinimize: window_.Minimize(); break;
    default: break;
    }
}

void TMenuTabSet::leaveEvent(QEvent* event)
{
    TKvtTabSet::leaveEvent(event);
    if (captionButtonsOn_)
        hoverCaptionButton(nullptr);
}

}  // namespace L2MainMenu
