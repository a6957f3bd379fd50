#pragma once

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Colors.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QPainter;

namespace StatusBarL2 {

using ZorControl::TColor;
using ZorControl::TNotifyEvent;

// The class library's "no colour".
inline constexpr TColor clNone = 0x1FFFFFFF;

// What lies under a point of the bar.
enum TZorHitResult { hrNone, hrSection, hrIcon, hrButton, hrIconText };
enum TZorOutlookFrameStyle { fsRaised, fsLowered, fsButton, fsNone, fsRowRaised, fsRowLowered, fsRowButton };
enum TZorButtonState { bsUp, bsDown };

// Before a section or item click takes effect; clearing canChange vetoes it.
using TZorOutlookChangingEvent = std::function<void(QObject* sender, bool& canChange)>;
// A click on an item of the selected section: its index there.
using TZorOutlookItemEvent = std::function<void(QObject* sender, int index)>;
using TZorOutlookImageList = std::shared_ptr<const QList<QImage>>;

class TZorCustomOutlookBar;
class TZorOutlookItems;

class TZorOutlookItem;
using TZorOutlookItemClick = std::function<void(TZorOutlookItem& sender)>;

// Binds an item to an action: every change of the action passes its values on
// to the item, a click on the item triggers it, and the item forgets it when
// it is destroyed.
class TZorItemActionLink {
public:
    TZorItemActionLink(TZorOutlookItem& client, QAction& action);
    ~TZorItemActionLink();
    TZorItemActionLink(const TZorItemActionLink&) = delete;
    TZorItemActionLink& operator=(const TZorItemActionLink&) = delete;

    QAction* Action() const { return action_; }
    void Execute();

private:
    QPointer<QAction> action_;
    QMetaObject::Connection changed_;
    QMetaObject::Connection destroyed_;
};

// An item of a section: a caption, an image index and an action. The bar
// hit-tests its icon and text rectangles, which a painter of items fills;
// the bar itself paints no items.
class TZorOutlookItem {
public:
    explicit TZorOutlookItem(TZorOutlookItems& collection);
    ~TZorOutlookItem();
    TZorOutlookItem(const TZorOutlookItem&) = delete;
    TZorOutlookItem& operator=(const TZorOutlookItem&) = delete;

    TZorOutlookItems& Collection() const { return collection_; }

    int GetImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    const QString& GetCaption() const { return caption_; }
    void SetCaption(const QString& value);
    bool GetEnabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool GetVisible() const { return visible_; }
    void SetVisible(bool value);
    int GetTag() const { return tag_; }
    void SetTag(int value) { tag_ = value; }
    const QRect& GetIconRect() const { return iconRect_; }
    void SetIconRect(const QRect& value) { iconRect_ = value; }
    const QRect& GetTextRect() const { return textRect_; }
    void SetTextRect(const QRect& value) { textRect_ = value; }
    const TZorOutlookItemClick& GetOnClick() const { return onClick_; }
    void SetOnClick(TZorOutlookItemClick value);

    QAction* GetAction() const { return actionLink_ ? actionLink_->Action() : nullptr; }
    // nullptr frees the link. An item of a bar links to the action and takes its values.
    void SetAction(QAction* value);
    // Takes the action's caption, enabled and visible state and click; checking
    // defaults, only those the item still has at their defaults.
    void ActionChange(QAction& action, bool checkDefaults);
    // The item's own click handler, or else the action, or else nothing.
    void Click();
    // Action, image index, caption, enabled and visible state of source.
    void Assign(const TZorOutlookItem& source);

private:
    friend class TZorItemActionLink;
    void actionDestroyed();
    void changed();

    TZorOutlookItems& collection_;
    int imageIndex_ = -1;
    QString caption_;
    bool enabled_ = true;
    QRect iconRect_;
    QRect textRect_;
    int tag_ = 0;
    bool visible_ = true;
    std::unique_ptr<TZorItemActionLink> actionLink_;
    TZorOutlookItemClick onClick_;
    // The click handler is the action's, taken by ActionChange.
    bool clickFromAction_ = false;
};

// A section: a header with a caption, the control shown below it while it is
// selected, and its items.
class TZorOutlookItems {
public:
    // A section of bar (nullptr for one of none, as a copy to assign from).
    explicit TZorOutlookItems(TZorCustomOutlookBar* bar, int creationIndex = 0);
    ~TZorOutlookItems();
    TZorOutlookItems(const TZorOutlookItems&) = delete;
    TZorOutlookItems& operator=(const TZorOutlookItems&) = delete;

    TZorCustomOutlookBar* Bar() const { return bar_; }
    // The section's position when Add made it.
    int CreationIndex() const { return creationIndex_; }
    // (-1, -1) and empty while hidden; laid out with the bar.
    const QRect& HeaderRect() const { return headerRect_; }

    const QString& GetCaption() const { return caption_; }
    void SetCaption(const QString& value);
    bool GetVisible() const { return visible_; }
    void SetVisible(bool value);
    QWidget* GetControl() const { return control_; }
    // The control moves onto the bar, hidden; the selected section shows it.
    void SetControl(QWidget* value);

    TZorOutlookItem& Add();
    int Count() const { return int(items_.size()); }
    TZorOutlookItem& Item(int index) const { return *items_.at(std::size_t(index)); }
    void Delete(int index);
    void Clear();
    // The caption and a copy of every item of source, in place of this section's.
    void Assign(const TZorOutlookItems& source);

private:
    friend class TZorCustomOutlookBar;

    QPointer<QWidget> control_;
    TZorCustomOutlookBar* bar_;
    QString caption_;
    int creationIndex_;
    QRect headerRect_;
    bool visible_ = true;
    std::vector<std::unique_ptr<TZorOutlookItem>> items_;
};

// An outlook-style bar: a stack of section headers, those up to the selected
// one at the top and the others at the bottom, with the selected section's
// control in the space between.
class TZorCustomOutlookBar : public QWidget {
public:
    static constexpr int DefaultWidth = 100;
    static constexpr int DefaultHeight = 300;

    explicit TZorCustomOutlookBar(QWidget* parent = nullptr);
    ~TZorCustomOutlookBar() override;

    // Sections.
    TZorOutlookItems& Add();
    void Delete(int index);
    void Clear();
    int GetCount() const { return int(sections_.size()); }
    TZorOutlookItems& GetIcons(int index) const { return *sections_.at(std::size_t(index)); }
    void SetIcons(int index, const TZorOutlookItems& value) { GetIcons(index).Assign(value); }
    int GetVisibleCount() const;
    // How many visible sections follow index.
    int GetVisibleAfter(int index) const;
    // The next visible section after index, the last before it; -1 when none.
    int GetNextSection(int index) const;
    int GetPriorSection(int index) const;

    int GetSelectedButton() const { return selected_; }
    void SetSelectedButton(int value);
    // The header height: the text height of "Wg" in ButtonFont plus 8.
    int GetButtonHeight() const { return buttonHeight_; }
    // The inherited rectangle shrunk by one pixel on every side.
    QRect ClientRect() const;
    // The selected section's area between the headers, as last laid out; empty
    // while no visible section is selected.
    const QRect& GetSelectedClientRect() const { return selectedClient_; }
    QWidget* GetActiveControl() const { return activeControl_; }

    // What lies under (x, y).
    void HitTest(int x, int y, TZorHitResult& result, int& index) const;

    virtual void UpdatePaint();
    virtual void UpdateClient();
    virtual void Change();
    virtual void TextChange();

    const QFont& GetButtonFont() const { return buttonFont_; }
    void SetButtonFont(const QFont& value);
    const QImage& GetBtnBitmap() const { return btnBitmap_; }
    void SetBtnBitmap(const QImage& value);
    TColor GetColor() const { return color_; }
    void SetColor(TColor value);

    // Kept for item painters; the bar's own painting does not use them.
    const QImage& GetBackground() const { return background_; }
    void SetBackground(const QImage& value);
    TColor GetButtonColor() const { return buttonColor_; }
    void SetButtonColor(TColor value);
    const QFont& GetSelectedFont() const { return selectedFont_; }
    void SetSelectedFont(const QFont& value);
    TColor GetItemHightlightColor() const { return itemHightlightColor_; }
    void SetItemHightlightColor(TColor value);
    const QFont& GetItemHightlightFont() const { return itemHightlightFont_; }
    void SetItemHightlightFont(const QFont& value);
    bool GetStripAccChar() const { return stripAccChar_; }
    void SetStripAccChar(bool value);
    int GetSpacing() const { return spacing_; }
    void SetSpacing(int value);
    int GetTopSpacing() const { return topSpacing_; }
    void SetTopSpacing(int value);
    bool GetWordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    TZorOutlookFrameStyle GetFrameStyle() const { return frameStyle_; }
    void SetFrameStyle(TZorOutlookFrameStyle value);
    const TZorOutlookImageList& GetImages() const { return images_; }
    void SetImages(TZorOutlookImageList value);
    int GetScrollDelay() const { return scrollDelay_; }
    void SetScrollDelay(int value) { scrollDelay_ = value; }
    bool GetAllowEditing() const { return allowEditing_; }
    void SetAllowEditing(bool value) { allowEditing_ = value; }

    TNotifyEvent OnChange;
    TZorOutlookChangingEvent OnChanging;
    TZorOutlookItemEvent OnItemClick;
    TZorOutlookItemEvent OnItemTextClick;
    TNotifyEvent OnItemTextChange;
    // The sender is the hosted control shown or hidden.
    TNotifyEvent OnActiveControlShow;
    TNotifyEvent OnActiveControlHide;
    // Presses and releases of buttons other than the left one.
    ZorControl::TMouseEvent OnMouseDown;
    ZorControl::TMouseEvent OnMouseUp;

protected:
    // The header height from ButtonFont.
    void SetButtonHeight();
    void PaintButton(QPainter& canvas, int index, bool pressed, QRect rect);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

    // The item arrows, hit-tested as buttons 1 (up) and 0 (down); the bar fills neither.
    QRect upArrowRect_;
    QRect downArrowRect_;

private:
    struct THit {
        TZorHitResult kind = hrNone;
        int index = -1;
    };

    friend class TZorOutlookItems;
    void sectionVisibilityChanged(TZorOutlookItems& section);
    // Lays the headers out and the selected section's client area between them.
    void arrangeHeaders();
    void repaintBar();
    int clientHeight() const;
    int visibleUpTo(int index) const;
    THit hitAt(QPoint point) const;
    bool changeAllowed();
    // A left-button release acts on the hit under it; other buttons go to OnMouseUp.
    void release(const QMouseEvent& event);

    std::vector<std::unique_ptr<TZorOutlookItems>> sections_;
    int selected_ = -1;
    int itemScroll_ = 0;
    int buttonHeight_ = 0;
    QRect selectedClient_;
    THit pressed_;
    THit hot_;
    QImage buffer_;
    QPointer<QWidget> activeControl_;

    QFont buttonFont_;
    QImage btnBitmap_;
    TColor color_ = ZorControl::clBtnShadow;
    QImage background_;
    TColor buttonColor_ = ZorControl::clBtnFace;
    QFont selectedFont_;
    TColor itemHightlightColor_ = clNone;
    QFont itemHightlightFont_;
    bool stripAccChar_ = true;
    int spacing_ = 10;
    int topSpacing_ = 4;
    bool wordWrap_ = false;
    TZorOutlookFrameStyle frameStyle_ = fsButton;
    TZorOutlookImageList images_;
    int scrollDelay_ = 5;
    bool allowEditing_ = false;
};

// The bar as forms place it.
class TZorOutlookBar : public TZorCustomOutlookBar {
public:
    using TZorCustomOutlookBar::TZorCustomOutlookBar;
};

}  // namespace StatusBarL2
