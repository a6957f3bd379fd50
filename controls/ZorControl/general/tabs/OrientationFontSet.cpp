/*
 * Passes each setter's value through one helper, which stores it and then fires the change handler
 * with this object as sender.
 */
#include "ZorControl/general/tabs/detail/OrientationFontSet.h"

#include "ZorControl/general/events/Events.h"

namespace ZorControl {

template <typename T>
void TOrientationFontSet::store(T& field, T value)
{
    // Setting the value already held returns before the handler is fired.
    if (field == value)
        return;
    field = value;
    fireEvent(onChange_, this);
}

void TOrientationFontSet::SetIsOrientationChar(bool value)
{
    store(isOrientationChar_, value);
}

void TOrientationFontSet::SetLeft(int value)
{
    store(left_, value);
}

void TOrientationFontSet::SetTop(int value)
{
    store(top_, value);
}

void TOrientationFontSet::SetOrientationDegree(int value)
{
    store(orientationDegree_, value);
}

}  // namespace ZorControl
