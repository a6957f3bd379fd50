#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// The two server lists the status bar downloads every half hour: the marquee
// titles (IADDscRelaInfo) and the message centre's list
// (InfoAsynDownFileRole1). Each arrives whole, on the thread that set the
// receivers.
namespace StatusBarL2 {

class IListDownloads {
public:
    // The server file and its content.
    using TReceiver = std::function<void(const QString& file, const QByteArray& list)>;

    virtual ~IListDownloads() = default;
    virtual void SetReceivers(TReceiver marquee, TReceiver messages) = 0;
    virtual void RequestMarquee(const QString& serverFile) = 0;
    virtual void RequestMessages(const QString& serverFile) = 0;
};

// Through the message framework's file roles in stream mode: compressed,
// waiting 500 ms before the wait shows and 20 s for the answer. A failed
// download delivers nothing.
std::unique_ptr<IListDownloads> MakeQplListDownloads();

}  // namespace StatusBarL2
