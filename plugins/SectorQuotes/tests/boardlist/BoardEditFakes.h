#pragma once

// The main menu's board items and the name dialog, as the board editors'
// tests see and drive them.

#include "SectorQuotes/boardlist/DefineModuleDialog.h"

#include "MessageBoxFakes.h"

#include "ZorPlugInterface/ui/ZorMenuInterface.h"

#include <QLineEdit>
#include <QStringList>

namespace boardlisttest {

// Each menu edit as "add|mod|del <path> <caption> <address> <parameter> <radio> <persist>".
struct RecordingMenus : ZorPlugInterface::TNilMenuServices {
    bool MainMenuAdd(const QString& parent, const QString& caption, const QString& address, const QString& param,
                     int radio, bool persist) override
    {
        calls << QStringLiteral("add %1 %2 %3 %4 %5 %6").arg(parent, caption, address, param).arg(radio).arg(persist);
        return true;
    }
    bool MainMenuMod(const QString& path, const QString& caption, const QString& address, const QString& param,
                     int radio, bool persist) override
    {
        calls << QStringLiteral("mod %1 %2 %3 %4 %5 %6").arg(path, caption, address, param).arg(radio).arg(persist);
        return true;
    }
    bool MainMenuDel(const QString& path, bool persist) override
    {
        calls << QStringLiteral("del %1 %2").arg(path).arg(persist);
        return true;
    }
    QStringList calls;
};

// Answers the name dialog the next modal run shows with name and "确定".
inline void NameNext(const QString& name)
{
    messageboxfakes::WhenModal([name](QWidget& modal) {
        auto& dialog = dynamic_cast<SectorQuotes::TfrmDefineModule&>(modal);
        dialog.edtModuleName().setText(name);
        dialog.btnOKClick();
    });
}

}  // namespace boardlisttest
