#pragma once

#include "ZorShare100_export.h"

#include "ZorShare100/EventTypes.h"

#include <QEvent>
#include <QString>

#include <variant>

// Progress reports to the host program's main window
// (classlib::Application::mainForm()). Without a main window they go nowhere.
namespace ZorShare100 {

// The host's progress message with its two parameters. A parameter is a
// number, or the text where the message carries one.
class ZORSHARE100_EXPORT HostProgressEvent : public QEvent {
public:
    static constexpr QEvent::Type EventType = eventType(ZorEvent::HostProgress);
    using Parameter = std::variant<quint32, QString>;

    HostProgressEvent(Parameter first, Parameter second);

    const Parameter& first() const { return first_; }
    const Parameter& second() const { return second_; }

private:
    Parameter first_;
    Parameter second_;
};

// Delivers (text, 0) and returns once the main window has handled it; from
// another thread it waits for the main window's thread. The text is cut to
// 254 characters.
ZORSHARE100_EXPORT void MsgProgress(const QString& text);

// Posts (position word, text) and returns at once. The position word is
// (P << 16) | 10000 with P = position / max * 10000 truncated (10000 when max
// is 0). The text "#@" stands for no text and is sent as 0; others are cut to
// 254 characters.
ZORSHARE100_EXPORT void ProgressInfor(int position, int max, const QString& text);

}  // namespace ZorShare100
