#pragma once

#include "L2MainMenu/service/MenuRows.h"

#include <QWidget>

namespace L2MainMenu {

// The panel of three tab rows at the top of the main window.
class TMenuPanel : public IMenuRows {
public:
    TMenuPanel();
    ~TMenuPanel() override;

    QWidget* Panel() override { return panel_; }
    void LoadMenuItem(QMenu& root) override;
    int FirstRowCount() const override;
    void SelectFirstRowTab(int index) override;
    void EnableCaptionButtons() override;
    void LoadCustomButtons() override;
    void ReloadColorTheme() override;
    void RepaintSecondRow() override;

private:
    QWidget* panel_;
};

}  // namespace L2MainMenu
