#pragma once

#include "ZorPlugInterface/contract/PlugInContract.h"

#include <QChar>

#include <cstdint>

namespace ZorPlugInterface {

// A receiver of the terminal's keys: the hot-key manager hands every key to
// its receivers before it looks the key up. A receiver may change the key or
// clear it to 0.
class IKeyPilotAct {
public:
    virtual ~IKeyPilotAct() = default;
    virtual void ExecuteKeyUp(std::uint16_t& key, TShiftState shift) = 0;
    virtual void ExecuteKeyDown(std::uint16_t& key, TShiftState shift) = 0;
    virtual void ExecuteKeyPress(QChar& key) = 0;
};

}  // namespace ZorPlugInterface
