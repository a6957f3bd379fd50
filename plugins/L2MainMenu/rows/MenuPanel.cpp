/*
 * Adapts the panel of tab rows to the IMenuRows interface by plain forwarding. The panel is
 * created here without a parent and held weakly, so a call tests the pointer before it uses it.
 */
#include "L2MainMenu/rows/MenuPanel.h"

#include "L2MainMenu/rows/CaptionWindow.h"
#include "L2MainMenu/rows/MenuTabSet.h"
#include "L2MainMenu/rows/ZorMenuPanel.h"

namespace L2MainMenu {

TMenuPanel::TMenuPanel(std::unique_ptr<ICaptionWindow> window) : panel_(new TZorMenuPanel(std::move(window))) {}

TMenuPanel::~TMenuPanel()
{
    // Deleting null does nothing, so this also holds when a parent widget has already deleted the
    // panel.
    delete panel_.data();
}

QWidget* TMenuPanel::Panel()
{
    return panel_;
}

void TMenuPanel::LoadMenuItem(QMenu& root)
{
    if (panel_)
        panel_->LoadMenuItem(root);
}

int TMenuPanel::FirstRowCount() const
{
    return panel_ ? panel_->FirstRow().GetTabs().Count() : 0;
}

void TMenuPanel::SelectFirstRowTab(int index)
{
    // The range check keeps -1, or an index left over from a longer menu, away from the row.
    if (panel_ && index >= 0 && index < FirstRowCount())
        panel_->FirstRow().SetTabIndex(index);
}

void TMenuPanel::EnableCaptionButtons()
{
    if (panel_)
        panel_->EnableCaptionButtons();
}

void TMenuPanel::LoadCustomButtons()
{
    if (panel_)
        panel_->LoadCustomButtons();
}

void TMenuPanel::ReloadColorTheme()
{
    if (panel_)
        panel_->ReloadColorTheme();
}

void TMenuPanel::RepaintSecondRow()
{
    if (panel_)
        panel_->SecondRow().update();
}

std::unique_ptr<IMenuRows> MakeMenuRows()
{
    return std::make_unique<TMenuPanel>(MainFormCaptionWindow());
}

}  // namespace L2MainMenu
