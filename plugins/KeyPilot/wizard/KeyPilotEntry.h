#pragma once

#include "ZorPlugInterface/contract/PlugInContract.h"

#include <cstdint>

// The two routines the host binds by name.
namespace KeyPilot {

class TKeyWizardWL;

// The one wizard, made by InitKeyWizard; null before.
TKeyWizardWL* KeyWizardWL();

}  // namespace KeyPilot

// Creates the wizard once, owned by the host's main window; it publishes KeyCodeServices.
ZOR_PLUGIN_ROUTINE void InitKeyWizard();
// Shows the wizard with one typed character (a Unicode code point) while the
// key-code service is enabled; does nothing before InitKeyWizard.
ZOR_PLUGIN_ROUTINE void InputKey(std::uint32_t codePoint);
