#pragma once

#include "ZorControl/general/datamodel/detail/DMDataBase.h"

namespace ZorControl {

// Brackets a block in an update of the object, closing it also on an error.
template <typename Body>
void inUpdate(TDMDataBase& object, Body body)
{
    object.BeginUpdate();
    try {
        body();
    } catch (...) {
        object.EndUpdate();
        throw;
    }
    object.EndUpdate();
}

}  // namespace ZorControl
