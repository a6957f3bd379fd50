/*
 * Shows a QMenu tree as stacked tab rows and keeps the rows in step with it. LoadMenuItem puts the
 * top-level items in the first row and their children, hidden, in the second; choosing a first-row
 * group then marks which children show. Clicking a second-row tab runs its item and, for a group,
 * opens a pop-up while the row's updates are locked. Row events mostly carry positions, which
 * AbsIndex turns into the list indices ItemAt takes. The theme read by ReloadColorTheme is shared
 * by measuring, drawing, the logo and the pop-up style.
 */
#include "L2MainMenu/rows/ZorMenuPanel.h"

#include "L2MainMenu/rows/CaptionText.h"
#include "L2MainMenu/rows/GroupPopup.h"
#include "L2MainMenu/rows/MenuTabSet.h"
#include "L2MainMenu/rows/PopupSwitcher.h"
#include "L2MainMenu/rows/TabFaces.h"
#include "L2MainMenu/tree/MenuTree.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/Pictures.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "palettehub/ColorThemeInterface.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <ranges>

namespace L2MainMenu {

namespace {

using ZorControl::hasPicture;
using ZorControl::TFont;

// A row as it is laid out before the theme applies.
struct TZorMenuPanelRowDesign {
    int height;
    int tabHeight;
    int tabWidth;  // 0: measured
    int startMargin;
    int endMargin;
    int tabGap;
    int indentWidth;
    bool bold;
    TColor selectedFont;
    TColor otherFont;
    int mouseOverPixels;  // 0: the row's default mouse-over font
};

constexpr int ZorMenuPanelFontPixels = 12;
constexpr TZorMenuPanelRowDesign ZorMenuPanelFirstRow{35, 34, 0, 20, 100, 0, 28, true, 0x0078FF, 0x6AC2FF, 0};
constexpr TZorMenuPanelRowDesign ZorMenuPanelSecondRow{
    43, 43, 0, 15, 0, -1, 30, false, ZorControl::clWindowText, ZorControl::clWindowText, 15};
constexpr TZorMenuPanelRowDesign ZorMenuPanelThirdRow{43, 43, 70, 0, 0, -1, 10, false, 0xB6E1F3, 0xB6E1F3, 0};
// Where a group's pop-up opens, from the left-bottom corner of its tab.
constexpr QPoint ZorMenuPanelPopupOffset(-1, -10);
constexpr int ZorMenuPanelLogoGap = 10;

TFont ZorMenuPanelFont(int pixels, bool bold, TColor color)
{
    QFont font(QStringLiteral("宋体"));
    // Sizes are in pixels, not points, so the text keeps its proportion to the fixed row heights
    // whatever the screen's resolution.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return {font, color};
}

// Works on a copy, so size and weight carry over and only the colour differs.
TFont ZorMenuPanelRecoloured(TFont font, TColor color)
{
    font.color = color;
    return font;
}

// The row belongs to its parent widget. It keeps a reference to window, which must therefore
// outlive every use the row makes of it.
TMenuTabSet* ZorMenuPanelRow(ICaptionWindow& window, QWidget* parent, const TZorMenuPanelRowDesign& design)
{
    auto* row = new TMenuTabSet(window, parent);
    row->setFixedHeight(design.height);
    row->SetTabPosition(ZorControl::TTabPosition::tpTop);
    row->SetFullTabs(false);
    row->SetTabHeight(design.tabHeight);
    row->SetTabWidth(design.tabWidth);
    row->SetStartMargin(design.startMargin);
    row->SetEndMargin(design.endMargin);
    row->SetSpaceGrap(design.tabGap);
    row->SetIdentWidth(design.indentWidth);
    row->SetFontSel(ZorMenuPanelFont(ZorMenuPanelFontPixels, design.bold, design.selectedFont));
    row->SetFontNoSel(ZorMenuPanelFont(ZorMenuPanelFontPixels, design.bold, design.otherFont));
    // The mouse-over font is bold even in a row whose other fonts are not.
    if (design.mouseOverPixels > 0)
        row->SetFontMouseMove(ZorMenuPanelFont(design.mouseOverPixels, true, design.otherFont));
    return row;
}

// The tab pictures of the second and third rows.
void ZorMenuPanelPaintTabPicture(TMenuTabSet& row, const QRect& tab, const QImage& picture)
{
    if (QPainter* canvas = row.Canvas())
        DrawTabPicture(*canvas, tab, picture, row.GetTabHeight());
}

// Looks at direct children only: a group among them counts by its own visibility, not by what it
// holds. No children gives false.
bool ZorMenuPanelAnyChildVisible(const QAction& group)
{
    return std::ranges::any_of(Children(group), [](const QAction* child) { return child->isVisible(); });
}

// A line is a Qt separator or an item whose whole caption is a single dash.
bool ZorMenuPanelIsLine(const QAction& item)
{
    return item.isSeparator() || item.text() == u"-";
}

// A move of the mouse to where the cursor is now, as the row would hear it.
void ZorMenuPanelSendCursorMove(QWidget& row)
{
    const QPoint global = QCursor::pos();
    QMouseEvent move(QEvent::MouseMove, QPointF(row.mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the move before it returns, so the row has handled it by the caller's
    // next step.
    QCoreApplication::sendEvent(&row, &move);
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// The class must therefore declare window_ before the rows, secondPanel_ before second_ and
// third_, and third_ before customButtons_.
TZorMenuPanel::TZorMenuPanel(std::unique_ptr<ICaptionWindow> window)
    : window_(std::move(window)),
      first_(ZorMenuPanelRow(*window_, this, ZorMenuPanelFirstRow)),
      secondPanel_(new QWidget(this)),
      second_(ZorMenuPanelRow(*window_, secondPanel_, ZorMenuPanelSecondRow)),
      third_(ZorMenuPanelRow(*window_, secondPanel_, ZorMenuPanelThirdRow)),
      customButtons_(*third_)
{
    setObjectName(QStringLiteral("ZorMenuPanel"));
    first_->setObjectName(QStringLiteral("KvtTabSet1"));
    second_->setObjectName(QStringLiteral("KvtTabSet2"));
    third_->setObjectName(QStringLiteral("KvtTabSet3"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(first_);
    rows->addWidget(secondPanel_);
    secondPanel_->setFixedHeight(ZorMenuPanelSecondRow.height);
    auto* secondRow = new QHBoxLayout(secondPanel_);
    secondRow->setContentsMargins(0, 0, 0, 0);
    secondRow->addWidget(second_);
    // The third row is in no layout: it lies over the second row, raised above it, and
    // customButtons_ sets its place. That is why the second row's resize handler below must place
    // it again.
    third_->resize(TCustomButtonRow::DesignWidth, ZorMenuPanelThirdRow.height);
    third_->raise();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    first_->SetOnChange([this](QObject*, int position, bool& allowChange) { chooseFirstRowTab(position, allowChange); });
    first_->SetOnPaint([this](QObject*, QPainter& canvas) { paintCaption(canvas); });
    second_->SetOnMeasureTab([this](QObject*, int index, int& width) { measureSecondRowTab(index, width); });
    second_->SetOnTabDrawText([this](QPainter& canvas, const QRect& tab, int position, const QString& caption, bool) {
        drawSecondRowText(canvas, tab, position, caption);
    });
    second_->SetOnTabClick([this](QObject*, int position) { clickSecondRowTab(position); });
    for (TMenuTabSet* row : {second_, third_})
        row->SetOnPaintGraph([row](QObject*, const QRect& tab, const QImage& picture, int, bool, bool) {
            ZorMenuPanelPaintTabPicture(*row, tab, picture);
        });
    second_->SetOnResize([this] { customButtons_.Place(*second_); });
}

TZorMenuPanel::~TZorMenuPanel() = default;

// ---- the first two rows

void TZorMenuPanel::LoadMenuItem(QMenu& root)
{
    // Read before the tabs are replaced, since SetMenuTabs leaves nothing selected.
    const int remembered = first_->GetTabIndex();
    const QList<QAction*> topLevel = root.actions();
    std::vector<TMenuTab> firstTabs;
    // Lines are kept in the first row, so a tab's list index equals its item's place in root.
    for (QAction* item : topLevel)
        firstTabs.push_back({item->text(), item});
    first_->SetMenuTabs(firstTabs);

    // The last top-level item's children first, each group's children in menu order, all hidden.
    std::vector<TMenuTab> secondTabs;
    for (QAction* parent : topLevel | std::views::reverse) {
        if (ZorMenuPanelIsLine(*parent))
            continue;
        for (QAction* child : Children(*parent))
            if (!ZorMenuPanelIsLine(*child))
                secondTabs.push_back({child->text(), child, false});
    }
    second_->SetMenuTabs(secondTabs);

    // The choice is put back by index, not by item. If tab 3 was chosen and only three tabs
    // remain, 3 < 3 fails and nothing is selected.
    if (remembered < first_->GetTabs().Count())
        first_->SetTabIndex(remembered);
}

// Runs when the first row is about to change its tab; clearing allowChange refuses the change. A
// tab without a live item leaves the row's own decision as it is.
void TZorMenuPanel::chooseFirstRowTab(int position, bool& allowChange)
{
    // Guarded because the item's handler may delete it, for instance by rebuilding the menu.
    const QPointer<QAction> item = first_->ItemAt(first_->AbsIndex(position));
    if (!item)
        return;
    // An item that only runs never stays chosen.
    if (!HasChildren(*item)) {
        // Drawn before the item runs, so the click can be seen while the item is at work.
        showRefusedChoice(position);
        allowChange = false;
    }
    item->trigger();
    // Children are asked for again after the run, because the handler may have added or removed
    // some.
    if (item && HasChildren(*item))
        showChildrenOf(*item);
}

void TZorMenuPanel::showRefusedChoice(int position)
{
    first_->LockUpdate();
    first_->UpdateIndex(position, true, true);
    // repaint() paints at once, where update() would wait for the event loop and so come after the
    // item has run.
    first_->repaint();
    first_->UnLockUpdate();
}

// A group of the second row shows only while at least one of its children is
// visible; a group's click brings its children's states up to date first.
void TZorMenuPanel::showChildrenOf(const QAction& chosen)
{
    second_->LockUpdate();
    std::vector<bool> shown;
    // Walks the whole second row, not just the chosen item's children, so groups under other
    // top-level items are refreshed too. The order inside matters: trigger brings the children up
    // to date, their states decide the group's visibility, and that is read for the mark below.
    for (int index = 0; index < second_->GetTabs().Count(); ++index) {
        QAction* item = second_->ItemAt(index);
        if (item && HasChildren(*item)) {
            item->trigger();
            item->setVisible(ZorMenuPanelAnyChildVisible(*item));
        }
        // A tab whose item is gone still gets an entry, false, because ShowTabs matches marks to
        // tabs by index.
        shown.push_back(item && ParentItem(*item) == &chosen && item->isVisible());
    }
    second_->ShowTabs(shown);
    second_->UnLockUpdate();
    second_->update();
}

// Sets the width of group tabs only; for other tabs it returns early and leaves width as the row
// gave it. Here the row passes a list index, so AbsIndex is not needed.
void TZorMenuPanel::measureSecondRowTab(int index, int& width)
{
    const QAction* item = second_->ItemAt(index);
    if (!item || !HasChildren(*item))
        return;
    const QString caption = DisplayCaption(second_->GetTabs().Get(index));
    const QImage& icon = second_->GetGlaphHot();
    // The mark calls for an icon, but without a theme picture there is none, and the tab is
    // measured as plain text.
    const bool withIcon = caption.startsWith(IconCaptionMark) && hasPicture(icon);
    const QFont& font = second_->GetFontNoSel().font;
    width = GroupTabWidth(ZorControl::textWidth(font, caption, second_), second_->GetIdentWidth(),
                          theme_.dropMarker.width(), withIcon ? icon.width() : 0,
                          ZorControl::textWidth(font, IconCaptionMark.toString(), second_));
}

// Draws the icon, text and drop marker where LayOutTabText puts them. The text is measured with
// the canvas's current font, so the centring follows the font in use for this tab, while the tab's
// width came from the unselected font.
void TZorMenuPanel::drawSecondRowText(QPainter& canvas, const QRect& tab, int position, const QString& caption)
{
    const QAction* item = second_->ItemAt(second_->AbsIndex(position));
    const bool group = item && HasChildren(*item);
    const TShownCaption shown = ShownCaption(DisplayCaption(caption));
    const QImage& icon = second_->GetGlaphHot();
    const bool withIcon = shown.withIcon && hasPicture(icon);
    const QSize text(ZorControl::textWidth(canvas, shown.text), canvas.fontMetrics().height());
    const TTabTextLayout layout =
        LayOutTabText(tab, {text, group, theme_.dropMarker.size(), withIcon ? icon.size() : QSize()});
    if (withIcon)
        second_->DrawPicture(canvas, layout.icon, icon);
    ZorControl::textOut(canvas, layout.text.x(), layout.text.y(), shown.text);
    // Without a marker picture nothing is drawn, but its 5-pixel gap still counts in both the
    // width and the layout.
    if (group && hasPicture(theme_.dropMarker))
        second_->DrawPicture(canvas, QRect(layout.marker, theme_.dropMarker.size()), theme_.dropMarker);
}

// Brings the row's look up to date, runs the item, then either opens the group's pop-up or takes
// over the item's new visibility. The pop-up comes after the run because the group's handler
// refreshes the children that the pop-up copies.
void TZorMenuPanel::clickSecondRowTab(int position)
{
    const int index = second_->AbsIndex(position);
    const QPointer<QAction> item = second_->ItemAt(index);
    if (!item)
        return;
    // The real cursor position is used, not that of the click, which may be one TPopupSwitcher
    // posted earlier. The repaint then shows the result before the item runs.
    ZorMenuPanelSendCursorMove(*second_);
    second_->repaint();
    item->trigger();
    // Running the item may have changed the menu, and the rows with it.
    if (!item || second_->ItemAt(index) != item)
        return;
    if (HasChildren(*item)) {
        openGroupPopup(position, *item);
        return;
    }
    // An item may hide itself when it runs. Its tab then goes too, and the selection is cleared
    // rather than left on a tab that no longer shows.
    second_->SetVisibles(index, item->isVisible());
    if (!item->isVisible())
        second_->SetTabIndex(-1);
}

// The row keeps its look while the pop-up is open; a move onto another tab
// switches or closes the pop-up (TPopupSwitcher).
void TZorMenuPanel::openGroupPopup(int position, const QAction& group)
{
    // popup() returns while the menu is still open, so this lock outlasts the method. It is
    // released when the menu hides, or in the catch block if opening fails.
    second_->LockUpdate();
    QMenu* popup = MakeGroupPopup(group, second_);
    popup->setStyleSheet(popupStyleSheet_);
    // Owned by the pop-up, which is its QObject parent, so it needs no delete of its own.
    new TPopupSwitcher(*popup, *second_);
    // With second_ as the context object, the connection ends if the row is destroyed first, and
    // the captured row pointer is then not used.
    connect(popup, &QMenu::aboutToHide, second_, [row = second_, popup, position] {
        row->UnLockUpdate();
        row->UpdateIndex(position);
        // Deleted later, not here: the menu is still inside its own signal.
        popup->deleteLater();
    });
    const QRect tab = second_->ItemRect(position);
    try {
        // For a tab at (100, 0) that is 43 high, the menu opens at (99, 33) in the row's
        // coordinates, lapping the tab by 10 pixels.
        popup->popup(second_->mapToGlobal(QPoint(tab.x(), tab.y() + tab.height()) + ZorMenuPanelPopupOffset));
    } catch (...) {
        ZorPlugInterface::WriteDebug(group.text() + QStringLiteral(":菜单弹出过程中出现异常!"));
        second_->UnLockUpdate();
        delete popup;
    }
}

// ---- the caption

void TZorMenuPanel::paintCaption(QPainter& canvas)
{
    TCaptionButtons& buttons = first_->CaptionButtons();
    buttons.Place(first_->width(), window_->IsMaximized());
    if (!buttons.Paint(canvas, window_->IsActive(), first_->GetPicTransColor()))
        return;
    const QImage& logo = theme_.logo;
    const int bound = buttons.LogoBound();
    // Keeps the tabs clear of the logo and buttons, replacing the design's end margin. In a row
    // 1000 wide with the bound at 900 and a logo 80 wide, the margin is 100 + 80 + 10 = 190.
    first_->SetEndMargin(first_->width() - bound + logo.width() + ZorMenuPanelLogoGap);
    if (hasPicture(logo)) {
        // Centres the logo between the last tab and the bound: with the last tab ending at 400, a
        // bound of 900 and a width of 80, x is 610, leaving 210 on either side.
        const QPoint at((first_->LastTabRight() + bound - logo.width()) / 2, (first_->height() - logo.height()) / 2);
        first_->DrawPicture(canvas, QRect(at, logo.size()), logo);
    }
}

// Switches on the mouse handling of the first row's caption; paintCaption does not look at this
// switch.
void TZorMenuPanel::EnableCaptionButtons()
{
    first_->SetCaptionButtonsOn(true);
}

// ---- custom buttons and theme

void TZorMenuPanel::LoadCustomButtons()
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    // Without the path service the buttons are loaded with an empty path. Placing comes after
    // loading, so it works with the new set of buttons.
    customButtons_.Load(paths ? paths->GetSysWorkConfigPath() : QString());
    customButtons_.Place(*second_);
}

// Needs both a colour set and an image set to change the theme; if either is lacking, the rows
// keep their present look. The pop-up style and the caption buttons are renewed in both cases, so
// a style sheet exists even when no theme was ever read.
void TZorMenuPanel::ReloadColorTheme()
{
    const auto theme = palettehub::ColorThemeServices.get();
    const auto colors = theme ? theme->GetCurColorSet() : nullptr;
    const auto images = theme ? theme->GetCurImageSet() : nullptr;
    if (colors && images) {
        // The old theme goes in as the fallback for pictures the new image set lacks.
        theme_ = ReadRowsTheme(*colors, *images, ZorPlugInterface::MainParamValue(QStringLiteral("产品号")), theme_);
        applyTheme();
    }
    popupStyleSheet_ = PopupStyleSheet(theme_);
    const auto host = ZorPlugInterface::PlugSystemInfo.get();
    // Without a host the list is empty, which clears the row's caption buttons.
    first_->CaptionButtons().Create(host ? host->GetCaptionButtons() : std::vector<TCaptionButtonDef>{});
    for (TMenuTabSet* row : {first_, second_, third_})
        row->update();
}

// Hands the values of theme_ to the rows. Fonts are read back from each row and only recoloured,
// so the sizes and weights set by the row designs survive a change of theme.
void TZorMenuPanel::applyTheme()
{
    first_->SetFontSel(ZorMenuPanelRecoloured(first_->GetFontSel(), theme_.firstSelectedFont));
    first_->SetFontNoSel(ZorMenuPanelRecoloured(first_->GetFontNoSel(), theme_.firstFont));
    first_->SetBKPicture(theme_.firstBackground);
    first_->SetGlaphNoSel(theme_.firstBackground);
    first_->SetGlaphSel(theme_.firstSelected);
    first_->SetGlaphHot(theme_.firstHot);

    second_->SetGlaphHot(theme_.secondHot);
    second_->SetBKPicture(theme_.secondBackground);
    // The hot picture is where the second and third rows differ: the second uses its own as the
    // caption icon, and this one goes to the custom buttons.
    customButtons_.SetPicture(theme_.thirdHot);
    // The third row looks like the second.
    for (TMenuTabSet* row : {second_, third_}) {
        row->SetFontSel(ZorMenuPanelRecoloured(row->GetFontSel(), theme_.secondFont));
        row->SetFontNoSel(ZorMenuPanelRecoloured(row->GetFontNoSel(), theme_.secondFont));
        row->SetFontMouseMove(ZorMenuPanelRecoloured(row->GetFontMouseMove(), theme_.secondHotFont));
        row->SetGlaphSel(theme_.secondSelected);
        row->SetGlaphNoSel(theme_.secondUnselected);
        row->SetGlaphLastMouse(theme_.secondLastMouse);
    }
}

}  // namespace L2MainMenu
