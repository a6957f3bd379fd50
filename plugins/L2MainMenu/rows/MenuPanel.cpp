#include "L2MainMenu/rows/MenuPanel.h"

namespace L2MainMenu {

TMenuPanel::TMenuPanel() : panel_(new QWidget) {}

TMenuPanel::~TMenuPanel()
{
    delete panel_;
}

void TMenuPanel::LoadMenuItem(QMenu&) {}

int TMenuPanel::FirstRowCount() const
{
    return 0;
}

void TMenuPanel::SelectFirstRowTab(int) {}

void TMenuPanel::EnableCaptionButtons() {}

void TMenuPanel::LoadCustomButtons() {}

void TMenuPanel::ReloadColorTheme() {}

void TMenuPanel::RepaintSecondRow() {}

std::unique_ptr<IMenuRows> MakeMenuRows()
{
    return std::make_unique<TMenuPanel>();
}

}  // namespace L2MainMenu
