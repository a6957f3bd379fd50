/*
 * Runs a bar of stacked section headers in which one section is open and its hosted widget fills
 * the space between. Changes to captions and visibility call back into the bar, which lays out the
 * header rectangles at once and schedules a repaint through a back buffer. Mouse input is resolved
 * against those same rectangles, and a left release selects a section or fires an item event.
 * Hosted widgets are swapped by UpdateClient, not by painting, so a new selection needs both
 * steps.
 */
#include "StatusBarL2/controls/ZorOutlookBar.h"

#include "StatusBarL2/controls/detail/GuardedHandler.h"
#include "StatusBarL2/controls/detail/OutlookLayout.h"

#include "GraphKit/gridbase/OwnerEvents.h"
#include "ZorControl/general/paint/Canvas.h"

#include <QAction>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace StatusBarL2 {

namespace {

// Header height above the caption's text height.
constexpr int HeaderPadding = 8;

void outlookGuarded(const char* routine, auto&& body)
{
    guardedHandler("unTZorOutlook", routine, std::forward<decltype(body)>(body));
}

}  // namespace

// ---- TZorItemActionLink

TZorItemActionLink::TZorItemActionLink(TZorOutlookItem& client, QAction& action)
    : action_(&action),
      changed_(QObject::connect(&action, &QAction::changed,
                                [&client, &action] { client.ActionChange(action, false); })),
      destroyed_(QObject::connect(&action, &QObject::destroyed, [&client] { client.actionDestroyed(); }))
{
}

// The connections have no receiver object that would end them, and their lambdas hold the item by
// reference. Without these disconnects a later signal of the action would reach a destroyed item.
TZorItemActionLink::~TZorItemActionLink()
{
    QObject::disconnect(changed_);
    QObject::disconnect(destroyed_);
}

void TZorItemActionLink::Execute()
{
    if (action_)
        action_->trigger();
}

// ---- TZorOutlookItem

TZorOutlookItem::TZorOutlookItem(TZorOutlookItems& collection) : collection_(collection) {}

TZorOutlookItem::~TZorOutlookItem() = default;

// An item in a collection without a bar just keeps its value; there is nothing to repaint.
void TZorOutlookItem::changed()
{
    if (TZorCustomOutlookBar* bar = collection_.Bar())
        bar->UpdatePaint();
}

void TZorOutlookItem::SetImageIndex(int value)
{
    if (value == imageIndex_)
        return;
    imageIndex_ = value;
    changed();
}

void TZorOutlookItem::SetCaption(const QString& value)
{
    if (value == caption_)
        return;
    caption_ = value;
    changed();
}

void TZorOutlookItem::SetEnabled(bool value)
{
    if (value == enabled_)
        return;
    enabled_ = value;
    changed();
}

void TZorOutlookItem::SetVisible(bool value)
{
    if (value == visible_)
        return;
    visible_ = value;
    changed();
}

void TZorOutlookItem::SetOnClick(TZorOutlookItemClick value)
{
    // A handler set here takes precedence in Click and survives the action's destruction. The next
    // change of a linked action replaces it, because the link calls ActionChange without checking
    // defaults.
    onClick_ = std::move(value);
    clickFromAction_ = false;
}

void TZorOutlookItem::SetAction(QAction* value)
{
    if (!value) {
        // Only the link goes; caption, enabled and visible state taken from the action stay.
        actionLink_.reset();
        return;
    }
    if (!collection_.Bar())
        return;
    // Setting the same action again keeps the existing link and its connections, but its values
    // are still copied below.
    if (!actionLink_ || actionLink_->Action() != value)
        actionLink_ = std::make_unique<TZorItemActionLink>(*this, *value);
    ActionChange(*value, false);
}

void TZorOutlookItem::ActionChange(QAction& action, bool checkDefaults)
{
    // The defaults are an empty caption, enabled, visible and no click handler. With checkDefaults
    // set, an item captioned "Mail" keeps that caption, while one without a caption takes the
    // action's text.
    if (!checkDefaults || caption_.isEmpty())
        SetCaption(action.text());
    if (!checkDefaults || enabled_)
        SetEnabled(action.isEnabled());
    if (!checkDefaults || visible_)
        SetVisible(action.isVisible());
    if (!checkDefaults || !onClick_) {
        // The guarded pointer matters because GetOnClick lets callers copy this handler, and a
        // copy may outlive the action; it then does nothing.
        onClick_ = [target = QPointer<QAction>(&action)](TZorOutlookItem&) {
            if (target)
                target->trigger();
        };
        clickFromAction_ = true;
    }
}

// The action's own click handler goes through the link, which knows whether the action still exists.
void TZorOutlookItem::Click()
{
    if (onClick_ && !clickFromAction_)
        ZorControl::fireEvent(onClick_, *this);
    else if (actionLink_)
        actionLink_->Execute();
    else
        ZorControl::fireEvent(onClick_, *this);
}

void TZorOutlookItem::actionDestroyed()
{
    actionLink_.reset();
    // Only a handler taken from the action is dropped; one set through SetOnClick remains.
    if (clickFromAction_) {
        onClick_ = nullptr;
        clickFromAction_ = false;
    }
}

void TZorOutlookItem::Assign(const TZorOutlookItem& source)
{
    // The action must come first: linking overwrites caption, enabled and visible state with the
    // action's values, and the setters below then put back what source really holds. Tag,
    // rectangles and an own click handler are not copied.
    SetAction(source.GetAction());
    SetImageIndex(source.imageIndex_);
    SetCaption(source.caption_);
    SetEnabled(source.enabled_);
    SetVisible(source.visible_);
}

// ---- TZorOutlookItems

TZorOutlookItems::TZorOutlookItems(TZorCustomOutlookBar* bar, int creationIndex)
    : bar_(bar), creationIndex_(creationIndex)
{
}

TZorOutlookItems::~TZorOutlookItems() = default;

void TZorOutlookItems::SetCaption(const QString& value)
{
    caption_ = value;
    if (bar_)
        bar_->UpdatePaint();
}

void TZorOutlookItems::SetVisible(bool value)
{
    if (value == visible_)
        return;
    visible_ = value;
    // The bar needs more than a repaint here, since the selection may have to move to another
    // section.
    if (bar_)
        bar_->sectionVisibilityChanged(*this);
}

void TZorOutlookItems::SetControl(QWidget* value)
{
    if (value == control_)
        return;
    control_ = value;
    if (value) {
        if (bar_)
            value->setParent(bar_);
        // UpdateClient is what shows a control, so it starts hidden even when it was visible in
        // its former parent.
        value->hide();
    }
    if (bar_ && creationIndex_ == bar_->GetSelectedButton())
        bar_->UpdateClient();
}

TZorOutlookItem& TZorOutlookItems::Add()
{
    items_.push_back(std::make_unique<TZorOutlookItem>(*this));
    // Items are held by pointer, so this reference stays valid when later additions make the
    // vector grow, until the item is deleted.
    return *items_.back();
}

void TZorOutlookItems::Delete(int index)
{
    if (index >= 0 && index < Count())
        items_.erase(items_.begin() + index);
}

void TZorOutlookItems::Clear()
{
    items_.clear();
}

void TZorOutlookItems::Assign(const TZorOutlookItems& source)
{
    // Without this check Clear would empty the very items that are about to be copied.
    if (&source == this)
        return;
    Clear();
    SetCaption(source.caption_);
    for (const auto& item : source.items_)
        Add().Assign(*item);
}

// ---- TZorCustomOutlookBar

TZorCustomOutlookBar::TZorCustomOutlookBar(QWidget* parent) : QWidget(parent)
{
    // The bar covers every pixel from its back buffer.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events must arrive without a pressed button for hot_ to follow the mouse.
    setMouseTracking(true);
    resize(DefaultWidth, DefaultHeight);
    // Layouts that run before the first paint already need a header height.
    SetButtonHeight();
}

TZorCustomOutlookBar::~TZorCustomOutlookBar() = default;

TZorOutlookItems& TZorCustomOutlookBar::Add()
{
    sections_.push_back(std::make_unique<TZorOutlookItems>(this, GetCount()));
    // The first section becomes the selected one without firing OnChange.
    if (selected_ < 0)
        selected_ = 0;
    repaintBar();
    return *sections_.back();
}

void TZorCustomOutlookBar::Delete(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    // Removing a section before the selected one shifts it down: with 2 selected, deleting 0
    // leaves 1 selected. Deleting the selected section itself passes the selection to the one that
    // moves into its place, or to the new last one through the clamp below, which gives -1 when
    // the bar becomes empty.
    if (index < selected_)
        --selected_;
    sections_.erase(sections_.begin() + index);
    selected_ = std::min(selected_, GetCount() - 1);
    repaintBar();
}

void TZorCustomOutlookBar::Clear()
{
    sections_.clear();
    selected_ = -1;
    repaintBar();
}

int TZorCustomOutlookBar::GetVisibleCount() const
{
    return int(std::count_if(sections_.begin(), sections_.end(), [](const auto& s) { return s->GetVisible(); }));
}

int TZorCustomOutlookBar::GetVisibleAfter(int index) const
{
    int visible = 0;
    // An index of -1 counts from the first section, and lower values are clamped to the same
    // start.
    for (int i = std::max(index + 1, 0); i < GetCount(); ++i)
        visible += sections_[std::size_t(i)]->GetVisible() ? 1 : 0;
    return visible;
}

int TZorCustomOutlookBar::visibleUpTo(int index) const
{
    int visible = 0;
    for (int i = 0; i <= index && i < GetCount(); ++i)
        visible += sections_[std::size_t(i)]->GetVisible() ? 1 : 0;
    return visible;
}

int TZorCustomOutlookBar::GetNextSection(int index) const
{
    for (int i = std::max(index + 1, 0); i < GetCount(); ++i)
        if (sections_[std::size_t(i)]->GetVisible())
            return i;
    return -1;
}

int TZorCustomOutlookBar::GetPriorSection(int index) const
{
    // An index past the end starts the search at the last section.
    for (int i = std::min(index, GetCount()) - 1; i >= 0; --i)
        if (sections_[std::size_t(i)]->GetVisible())
            return i;
    return -1;
}

void TZorCustomOutlookBar::SetSelectedButton(int value)
{
    if (value < 0)
        value = GetVisibleCount() > 0 ? 0 : -1;
    // Selecting the current section again, or an index past the end, returns here and fires no
    // OnChange.
    if (value >= GetCount() || value == selected_)
        return;
    selected_ = value;
    // The scroll position belonged to the section being left. OnChange comes last, so its handler
    // finds the new layout and hosted control in place.
    itemScroll_ = 0;
    UpdatePaint();
    UpdateClient();
    Change();
}

void TZorCustomOutlookBar::sectionVisibilityChanged(TZorOutlookItems& section)
{
    // The section is looked up by address because its creation index does not follow the shifts
    // made by Delete.
    const auto found =
        std::find_if(sections_.begin(), sections_.end(), [&](const auto& s) { return s.get() == &section; });
    const int index = int(found - sections_.begin());
    if (index == selected_) {
        // The nearest visible section before is preferred, then the nearest after. With 0, 1 and 2
        // visible and 1 selected, hiding 1 selects 0; with 0 selected, hiding 0 selects 1.
        const int prior = GetPriorSection(index);
        SetSelectedButton(prior >= 0 ? prior : GetNextSection(index));
    }
    repaintBar();
}

QRect TZorCustomOutlookBar::ClientRect() const
{
    return rect().adjusted(1, 1, -1, -1);
}

// The class library's client height is the client rectangle's bottom edge.
int TZorCustomOutlookBar::clientHeight() const
{
    return ZorControl::BottomEdge(ClientRect());
}

void TZorCustomOutlookBar::SetButtonHeight()
{
    buttonHeight_ = QFontMetrics(buttonFont_, this).height() + HeaderPadding;
}

void TZorCustomOutlookBar::arrangeHeaders()
{
    std::vector<bool> visible;
    for (const auto& section : sections_)
        visible.push_back(section->GetVisible());
    const TOutlookLayout layout = layoutOutlookHeaders(ClientRect(), buttonHeight_, visible, selected_);
    // Painting and hit testing both read these rectangles, so a change of size, header height,
    // sections or selection has to pass through here before either is right again.
    for (std::size_t i = 0; i < sections_.size(); ++i)
        sections_[i]->headerRect_ = layout.headers[i];
    selectedClient_ = layout.selectedClient;
}

void TZorCustomOutlookBar::repaintBar()
{
    // The layout is done immediately while update() only schedules the paint, so a hit test in
    // between already sees the new positions.
    arrangeHeaders();
    update();
}

void TZorCustomOutlookBar::UpdatePaint()
{
    // Keeps a section selected whenever there are sections, without firing OnChange.
    if (GetCount() > 0 && selected_ < 0)
        selected_ = 0;
    repaintBar();
}

void TZorCustomOutlookBar::UpdateClient()
{
    if (selected_ < 0 || selected_ >= GetCount())
        return;
    QWidget* control = GetIcons(selected_).GetControl();
    if (activeControl_) {
        // A control already on show is left alone, so its events do not repeat. isHidden() tests
        // for explicit hiding, so a control on a bar that is itself not yet shown does not count
        // as hidden.
        if (activeControl_ == control && !control->isHidden())
            return;
        activeControl_->hide();
        // A false result ends the method before it touches the bar's members again.
        if (!GraphKit::FireOwnerEvent(*this, OnActiveControlHide, activeControl_.data()))
            return;
    }
    if (!control)
        return;
    const QRect place =
        hostedControlRect(width(), clientHeight(), buttonHeight_, visibleUpTo(selected_), GetVisibleAfter(selected_));
    activeControl_ = control;
    if (control->y() != place.y())
        control->setGeometry(place);
    control->show();
    ZorControl::fireEvent(OnActiveControlShow, control);
}

void TZorCustomOutlookBar::Change()
{
    ZorControl::fireEvent(OnChange, this);
}

void TZorCustomOutlookBar::TextChange()
{
    ZorControl::fireEvent(OnItemTextChange, this);
}

TZorCustomOutlookBar::THit TZorCustomOutlookBar::hitAt(QPoint point) const
{
    // The order decides overlaps: arrows win over headers, and headers over items. The meaning of
    // index follows the kind: 1 or 0 for the up or down arrow, otherwise a section's or an item's
    // position. Arrows never filled in are empty rectangles and match no point.
    if (upArrowRect_.contains(point))
        return {hrButton, 1};
    if (downArrowRect_.contains(point))
        return {hrButton, 0};
    for (int i = 0; i < GetCount(); ++i)
        if (sections_[std::size_t(i)]->HeaderRect().contains(point))
            return {hrSection, i};
    if (selected_ >= 0 && selected_ < GetCount()) {
        // Only the selected section's items are tested; rectangles left in other sections' items
        // must not catch clicks.
        const TZorOutlookItems& section = GetIcons(selected_);
        for (int j = 0; j < section.Count(); ++j) {
            if (section.Item(j).GetIconRect().contains(point))
                return {hrIcon, j};
            if (section.Item(j).GetTextRect().contains(point))
                return {hrIconText, j};
        }
    }
    return {};
}

void TZorCustomOutlookBar::HitTest(int x, int y, TZorHitResult& result, int& index) const
{
    const THit hit = hitAt(QPoint(x, y));
    result = hit.kind;
    index = hit.index;
}

void TZorCustomOutlookBar::paintEvent(QPaintEvent*)
{
    outlookGuarded("Paint", [this] {
        // Height and layout are taken afresh, so what is drawn agrees with the current font
        // metrics and with later hit tests.
        SetButtonHeight();
        arrangeHeaders();
        if (buffer_.size() != size())
            buffer_ = QImage(size(), QImage::Format_RGB32);
        buffer_.fill(ZorControl::colorOf(color_));
        {
            // The inner scope ends this painter before the buffer is drawn to the widget.
            QPainter canvas(&buffer_);
            for (int i = 0; i < GetCount(); ++i)
                if (sections_[std::size_t(i)]->GetVisible())
                    PaintButton(canvas, i, pressed_.kind == hrSection && pressed_.index == i,
                                sections_[std::size_t(i)]->HeaderRect());
        }
        QPainter(this).drawImage(0, 0, buffer_);
    });
}

// A pressed header sinks: a one-pixel frame, shadow above and left, light
// below and right, and the caption one pixel right and down.
void TZorCustomOutlookBar::PaintButton(QPainter& canvas, int index, bool pressed, QRect rect)
{
    canvas.setFont(buttonFont_);
    // Without a bitmap the header shows the bar colour the buffer was filled with.
    if (!btnBitmap_.isNull())
        canvas.drawImage(rect, btnBitmap_);
    if (pressed) {
        const TColor shadow = ZorControl::tcolorOf(palette().color(QPalette::Dark));
        const TColor light = ZorControl::tcolorOf(palette().color(QPalette::Light));
        const int right = ZorControl::RightEdge(rect) - 1;
        const int bottom = ZorControl::BottomEdge(rect) - 1;
        ZorControl::Canvas::HorzLine(canvas, rect.x(), shadow, right, rect.y());
        ZorControl::Canvas::VertLine(canvas, rect.x(), shadow, rect.y(), bottom);
        ZorControl::Canvas::HorzLine(canvas, rect.x(), light, right + 1, bottom);
        ZorControl::Canvas::VertLine(canvas, right, light, rect.y(), bottom);
        // A rectangle of (1, 1, 98, 20) becomes (2, 2, 96, 18) and then (3, 3, 96, 18), which
        // moves its centre, and so the caption, by one pixel each way.
        rect.adjust(1, 1, -1, -1);
        rect.translate(1, 1);
    }
    canvas.setPen(Qt::black);
    canvas.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                    GetIcons(index).GetCaption());
}

void TZorCustomOutlookBar::mousePressEvent(QMouseEvent* event)
{
    outlookGuarded("MouseDown", [&] {
        const QPoint point = event->position().toPoint();
        if (event->button() != Qt::LeftButton) {
            ZorControl::fireEvent(OnMouseDown, this, event->button(), event->modifiers(), point.x(), point.y());
            return;
        }
        // A press only records the hit, so that a header is drawn sunk; the action follows on
        // release.
        pressed_ = hitAt(point);
        hot_ = {};
        repaintBar();
    });
}

void TZorCustomOutlookBar::mouseMoveEvent(QMouseEvent* event)
{
    hot_ = hitAt(event->position().toPoint());
}

bool TZorCustomOutlookBar::changeAllowed()
{
    // A handler that leaves canChange untouched allows the change; a false result of the call
    // itself counts as a refusal.
    bool canChange = true;
    return GraphKit::FireOwnerEvent(*this, OnChanging, this, canChange) && canChange;
}

void TZorCustomOutlookBar::mouseReleaseEvent(QMouseEvent* event)
{
    outlookGuarded("MouseUp", [&] { release(*event); });
}

void TZorCustomOutlookBar::release(const QMouseEvent& event)
{
    const QPoint point = event.position().toPoint();
    if (event.button() != Qt::LeftButton) {
        ZorControl::fireEvent(OnMouseUp, this, event.button(), event.modifiers(), point.x(), point.y());
        return;
    }
    // The handlers fired below may delete the bar, so members are used again only after this
    // pointer has been checked.
    const QPointer<QObject> alive(this);
    const THit hit = hitAt(point);
    // Clicks on arrows and item texts take effect without asking OnChanging.
    const bool vetoable = hit.kind == hrSection || hit.kind == hrIcon;
    if (!vetoable || changeAllowed()) {
        switch (hit.kind) {
        case hrSection: SetSelectedButton(hit.index); break;
        case hrIcon: ZorControl::fireEvent(OnItemClick, this, hit.index); break;
        case hrButton: itemScroll_ += hit.index == 1 ? -1 : 1; break;
        case hrIconText: ZorControl::fireEvent(OnItemTextClick, this, hit.index); break;
        case hrNone: break;
        }
    }
    if (!alive)
        return;
    // Cleared after a veto too, so that a sunk header rises again.
    pressed_ = {};
    hot_ = {};
    repaintBar();
    UpdateClient();
}

void TZorCustomOutlookBar::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Other kinds of hit change nothing on screen when the mouse leaves, so they need no repaint.
    if (hot_.kind != hrIcon)
        return;
    hot_ = {};
    repaintBar();
}

void TZorCustomOutlookBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    outlookGuarded("WMSize", [this] {
        repaintBar();
        UpdateClient();
    });
}

void TZorCustomOutlookBar::SetButtonFont(const QFont& value)
{
    buttonFont_ = value;
    // The new height must be known before repaintBar lays the headers out with it.
    SetButtonHeight();
    repaintBar();
}

void TZorCustomOutlookBar::SetBtnBitmap(const QImage& value)
{
    btnBitmap_ = value;
    repaintBar();
}

void TZorCustomOutlookBar::SetColor(TColor value)
{
    color_ = value;
    repaintBar();
}

void TZorCustomOutlookBar::SetBackground(const QImage& value)
{
    background_ = value;
    repaintBar();
}

void TZorCustomOutlookBar::SetButtonColor(TColor value)
{
    buttonColor_ = value;
    repaintBar();
}

void TZorCustomOutlookBar::SetSelectedFont(const QFont& value)
{
    selectedFont_ = value;
    repaintBar();
}

void TZorCustomOutlookBar::SetItemHightlightColor(TColor value)
{
    itemHightlightColor_ = value;
    repaintBar();
}

void TZorCustomOutlookBar::SetItemHightlightFont(const QFont& value)
{
    itemHightlightFont_ = value;
    repaintBar();
}

void TZorCustomOutlookBar::SetStripAccChar(bool value)
{
    stripAccChar_ = value;
    repaintBar();
}

void TZorCustomOutlookBar::SetSpacing(int value)
{
    spacing_ = value;
    repaintBar();
}

void TZorCustomOutlookBar::SetTopSpacing(int value)
{
    topSpacing_ = value;
    repaintBar();
}

void TZorCustomOutlookBar::SetWordWrap(bool value)
{
    wordWrap_ = value;
    repaintBar();
}

void TZorCustomOutlookBar::SetFrameStyle(TZorOutlookFrameStyle value)
{
    frameStyle_ = value;
    repaintBar();
}

void TZorCustomOutlookBar::SetImages(TZorOutlookImageList value)
{
    // The list is shared with the caller rather than copied, and a null pointer is stored as it
    // is.
    images_ = std::move(value);
    repaintBar();
}

}  // namespace StatusBarL2
