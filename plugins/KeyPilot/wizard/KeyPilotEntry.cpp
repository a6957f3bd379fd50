/*
 * Connects the host's two entry routines to a single wizard window. InitKeyWizard has to run
 * first: it builds the window, whose constructor publishes the key-code service. InputKey then
 * hands typed characters to that window, but only while the service is present and reports itself
 * enabled.
 */
#include "KeyPilot/wizard/KeyPilotEntry.h"

#include "KeyPilot/wizard/KeyWizardForm.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/KeyCenterInterfaceUnit.h"
#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include "classlib/Paths.h"

#include <QCoreApplication>
#include <QPointer>

namespace KeyPilot {
namespace {

// A QPointer turns null by itself when the main window deletes the wizard, so a later InputKey
// does nothing and InitKeyWizard can build a new one.
QPointer<TKeyWizardWL> wizard;

}  // namespace

TKeyWizardWL* KeyWizardWL()
{
    return wizard.data();
}

}  // namespace KeyPilot

using namespace ZorPlugInterface;

ZOR_PLUGIN_ROUTINE void InitKeyWizard()
{
    RunGuarded(KeyPilot::kGuardPackage, KeyPilot::kGuardUnit, QStringLiteral("InitKeyWizard"), [] {
        if (KeyPilot::wizard)
            return;
        const auto system = PlugSystemInfo.get();
        QWidget* owner = system ? system->GetMainForm() : nullptr;
        KeyPilot::wizard = new KeyPilot::TKeyWizardWL(
            owner, KeyPilot::TKeyPilotListFile(QCoreApplication::applicationDirPath(), classlib::zorSoftFolder()));
    });
}

ZOR_PLUGIN_ROUTINE void InputKey(std::uint32_t codePoint)
{
    RunGuarded(KeyPilot::kGuardPackage, KeyPilot::kGuardUnit, QStringLiteral("InputKey"), [codePoint] {
        const auto service = KeyCodeServices.get();
        if (!service || !service->GetKeyEnabled() || !KeyPilot::wizard)
            return;
        // A code point above U+FFFF becomes two UTF-16 units in typed, hence a string and not a
        // single QChar.
        const char32_t character = codePoint;
        const QString typed = QString::fromUcs4(&character, 1);
        if (!typed.isEmpty())
            KeyPilot::wizard->InputKey(typed);
    });
}
