#pragma once

#include "L2MainMenu/rows/CaptionWindow.h"
#include "L2MainMenu/rows/CustomButtonRow.h"
#include "L2MainMenu/rows/RowsTheme.h"

#include <QWidget>

#include <memory>

class QAction;
class QMenu;

namespace L2MainMenu {

class TMenuTabSet;

// The panel of menu rows at the top of the main window, which is also its
// caption. The first row holds one tab per top-level item of the menu; choosing
// a group shows its children in the second row, choosing any other item runs
// it. A second-row group opens a pop-up menu of its children, any other tab
// runs its item. The third row, the custom buttons, sits at the right end of
// the second.
class TZorMenuPanel : public QWidget {
public:
    explicit TZorMenuPanel(std::unique_ptr<ICaptionWindow> window);
    ~TZorMenuPanel() override;

    TMenuTabSet& FirstRow() { return *first_; }
    TMenuTabSet& SecondRow() { return *second_; }
    TMenuTabSet& ThirdRow() { return *third_; }

    // Rebuilds the first two rows from the menu: the first row's selection is chosen again.
    void LoadMenuItem(QMenu& root);
    void LoadCustomButtons();
    // Applies the current colour theme and the window's caption buttons.
    void ReloadColorTheme();
    void EnableCaptionButtons();

private:
    void chooseFirstRowTab(int position, bool& allowChange);
    void showRefusedChoice(int position);
    void showChildrenOf(const QAction& chosen);
    void paintCaption(QPainter& canvas);
    void measureSecondRowTab(int index, int& width);
    void drawSecondRowText(QPainter& canvas, const QRect& tab, int position, const QString& caption);
    void clickSecondRowTab(int position);
    void openGroupPopup(int position, const QAction& group);
    void applyTheme();

    std::unique_ptr<ICaptionWindow> window_;
    TMenuTabSet* first_;
    QWidget* secondPanel_;
    TMenuTabSet* second_;
    TMenuTabSet* third_;
    TCustomButtonRow customButtons_;
    TRowsTheme theme_;
    QString popupStyleSheet_ = PopupStyleSheet(theme_);
};

}  // namespace L2MainMenu
