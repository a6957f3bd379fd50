#pragma once

#include "host_export.h"

#include <QString>
#include <QStringList>

namespace modulekeeper {
class ModuleKeeper;
}
namespace ZorPlugInterface {
class IAddressServices;
class IKeyCodeServices;
}  // namespace ZorPlugInterface

namespace host {

// The keyboard wizard, the package KeyPilot, bound by name. In place of the
// plug-in entry routines it exports two plain routines:
//   extern "C" void InitKeyWizard();                 creates the wizard, which assigns KeyCodeServices
//   extern "C" void InputKey(char32_t character);    shows the wizard with that character typed
// Neither lets an exception out.
class HOST_EXPORT KeyWizardPackage {
public:
    static QString packageName() { return QStringLiteral("KeyPilot"); }

    // Loads the package from the keeper's folders and creates the wizard,
    // once: a later call does nothing. False, with the reason in error, when
    // the package or one of its routines is missing.
    bool start(modulekeeper::ModuleKeeper& keeper, QString* error = nullptr);
    bool started() const { return inputKey_ != nullptr; }
    // Hands the wizard the character when it is on; true when it did. A
    // package switches the wizard off while an edit field of its own has the
    // focus, which then gets the character.
    bool inputKey(char32_t character) const;

private:
    using InputKeyRoutine = void (*)(char32_t);

    InputKeyRoutine inputKey_ = nullptr;
};

// The pages a code chosen in the wizard goes to, named in the list
// KeyWizardPages.txt beside the program, an address name a line, in the
// order the wizard tries them.
struct KeyWizardPageList {
    QStringList addressNames;
    QStringList rejected;  // lines holding more than a name
};

HOST_EXPORT KeyWizardPageList ParseKeyWizardPages(const QString& text);

// Each page, in the list's order, receives the security codes and the bond
// codes chosen in the wizard.
HOST_EXPORT void RegisterKeyWizardPages(const QStringList& addressNames, ZorPlugInterface::IAddressServices& addresses,
                                        ZorPlugInterface::IKeyCodeServices& keyCodes);

}  // namespace host
