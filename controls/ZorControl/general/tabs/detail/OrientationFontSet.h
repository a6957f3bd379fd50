#pragma once

#include "ZorControl_export.h"

#include "classlib/NotifyEvent.h"

#include <QObject>

namespace ZorControl {

// How a tab set writes the captions of tabs on its left or right edge: along
// OrientationDegree (counter-clockwise from the horizontal, as a font's
// escapement), starting at (Left, Top) inside the tab; with IsOrientationChar
// the characters themselves stay upright.
class ZORCONTROL_EXPORT TOrientationFontSet : public QObject {
public:
    TOrientationFontSet() = default;
    // A copy would fire its owner's handler: the values are taken over one by one instead.
    TOrientationFontSet(const TOrientationFontSet&) = delete;
    TOrientationFontSet& operator=(const TOrientationFontSet&) = delete;

    bool GetIsOrientationChar() const { return isOrientationChar_; }
    void SetIsOrientationChar(bool value);
    int GetLeft() const { return left_; }
    void SetLeft(int value);
    int GetTop() const { return top_; }
    void SetTop(int value);
    int GetOrientationDegree() const { return orientationDegree_; }
    void SetOrientationDegree(int value);

    // Fired by every setter that changes its value.
    classlib::TNotifyEvent GetOnChange() const { return onChange_; }
    void SetOnChange(classlib::TNotifyEvent handler) { onChange_ = std::move(handler); }

private:
    template <typename T>
    void store(T& field, T value);

    bool isOrientationChar_ = true;
    int left_ = 15;
    int top_ = 0;
    int orientationDegree_ = 270;
    classlib::TNotifyEvent onChange_;
};

}  // namespace ZorControl
