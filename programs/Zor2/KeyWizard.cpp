/*
 * Binds the keyboard wizard package by its exported routines, passes typed characters to it and
 * registers the pages its chosen codes open. The package has to be started first, since creating
 * the wizard is what provides the key-code services used afterwards.
 */
#include "host/KeyWizard.h"

#include "host/AddressLists.h"

#include "ZorPlugInterface/contract/KeyCenterInterfaceUnit.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include "modulekeeper/ModuleKeeper.h"

namespace host {

using ZorPlugInterface::TCodeListType;

bool KeyWizardPackage::start(modulekeeper::ModuleKeeper& keeper, QString* error)
{
    if (started())
        return true;
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QString loadError;
    if (!keeper.LoadModule(packageName(), &loadError))
        return fail(loadError);
    // Both routines are looked up before either is called, so a package lacking one is refused
    // before a wizard is created.
    const auto initKeyWizard = reinterpret_cast<void (*)()>(keeper.FindRoutine(packageName(), "InitKeyWizard"));
    const auto inputKey = reinterpret_cast<InputKeyRoutine>(keeper.FindRoutine(packageName(), "InputKey"));
    if (!initKeyWizard || !inputKey)
        return fail(QStringLiteral("Package %1 exports no InitKeyWizard or no InputKey").arg(packageName()));
    initKeyWizard();
    // Set last, because this pointer also serves as the started flag: after a failure it is still
    // null and a later call tries again.
    inputKey_ = inputKey;
    return true;
}

bool KeyWizardPackage::inputKey(char32_t character) const
{
    // Fetched on every call, as the wizard assigns the service itself; without it, or with the
    // wizard switched off, false leaves the character to the caller.
    const auto keyCodes = ZorPlugInterface::KeyCodeServices.get();
    if (!inputKey_ || !keyCodes || !keyCodes->GetKeyEnabled())
        return false;
    inputKey_(character);
    return true;
}

KeyWizardPageList ParseKeyWizardPages(const QString& text)
{
    KeyWizardPageList list;
    for (const QString& entry : ListEntries(text)) {
        // A line such as "name|parameter" splits into two fields and is rejected, since a page
        // here is a bare address name.
        if (EntryFields(entry).size() == 1)
            list.addressNames << entry;
        else
            list.rejected << entry;
    }
    return list;
}

void RegisterKeyWizardPages(const QStringList& addressNames, ZorPlugInterface::IAddressServices& addresses,
                            ZorPlugInterface::IKeyCodeServices& keyCodes)
{
    for (const QString& name : addressNames) {
        const int addressNo = addresses.GetAddressNoByName(name);
        keyCodes.RegisterCodeListIAddressItem(TCodeListType::CodeList, addressNo);
        keyCodes.RegisterCodeListIAddressItem(TCodeListType::DebtList, addressNo);
    }
}

}  // namespace host
