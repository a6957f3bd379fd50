#pragma once

#include "L2MainMenu/service/MenuRows.h"

#include <QPointer>

namespace L2MainMenu {

class ICaptionWindow;
class TZorMenuPanel;

// The menu window's side of the panel of tab rows. The host may delete the
// panel with its main window before the menu window goes: every call then
// does nothing.
class TMenuPanel : public IMenuRows {
public:
    explicit TMenuPanel(std::unique_ptr<ICaptionWindow> window);
    ~TMenuPanel() override;

    QWidget* Panel() override;
    void LoadMenuItem(QMenu& root) override;
    int FirstRowCount() const override;
    void SelectFirstRowTab(int index) override;
    void EnableCaptionButtons() override;
    void LoadCustomButtons() override;
    void ReloadColorTheme() override;
    void RepaintSecondRow() override;

private:
    QPointer<TZorMenuPanel> panel_;
};

}  // namespace L2MainMenu
