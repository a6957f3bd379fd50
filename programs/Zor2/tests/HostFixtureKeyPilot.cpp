// A keyboard wizard for the host's tests, in place of the package KeyPilot:
// it writes what the host hands it to the debug lines, and its key-code
// service writes the pages the host registers for typed codes, by name.
#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace {

using namespace ZorPlugInterface;

class PageRecordingKeyCodes : public servicefakes::RecordingKeyCodes {
public:
    void RegisterCodeListIAddressItem(TCodeListType listType, int addressNo) override
    {
        WriteDebug(QStringLiteral("HostFixtureKeyPilot receiver %1 %2")
                       .arg(static_cast<int>(listType))
                       .arg(AddressServices->GetAddressNameByNo(addressNo)));
    }
};

}  // namespace

ZOR_PLUGIN_ROUTINE void InitKeyWizard()
{
    WriteDebug(QStringLiteral("HostFixtureKeyPilot InitKeyWizard"));
    KeyCodeServices.set(std::make_shared<PageRecordingKeyCodes>());
}

ZOR_PLUGIN_ROUTINE void InputKey(char32_t character)
{
    WriteDebug(QStringLiteral("HostFixtureKeyPilot InputKey ") + QString::fromUcs4(&character, 1));
}
