// The information frames' messages as event types of their own.
#include "ZorControl/general/events/InfoMessages.h"

#include <QCoreApplication>
#include <QObject>
#include <QSet>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace ZorControl;

// Keeps the information messages it receives.
class MessageSink : public QObject {
public:
    // Tries TInfoMessageEvent::As once for each message in the list and stores the first match. An
    // event that matches neither goes on to QObject, so ordinary object events keep their usual
    // handling.
    bool event(QEvent* event) override
    {
        for (TInfoMessage message : {TInfoMessage::NavigateNode, TInfoMessage::InfoRefresh}) {
            if (const TInfoMessageEvent* received = TInfoMessageEvent::As(event, message)) {
                messages.push_back({received->Message(), received->WParam(), received->LParam()});
                // True marks the event as handled, and the test below expects SendInfoMessage to
                // return that result.
                return true;
            }
        }
        return QObject::event(event);
    }

    struct Message {
        TInfoMessage message;
        qint64 wParam;
        qint64 lParam;
        bool operator==(const Message&) const = default;
    };
    std::vector<Message> messages;
};

TEST(InfoMessagesTest, EachMessageHasATypeOfItsOwnAboveTheUserRange)
{
    const TInfoMessage all[] = {TInfoMessage::FormFocused,  TInfoMessage::NavigateNode, TInfoMessage::CaptionChanged,
                                TInfoMessage::PageDocked,   TInfoMessage::ThemeChanged, TInfoMessage::InfoRefresh};
    // A set drops duplicates, so six entries at the end prove that no two messages share a type.
    QSet<int> types;
    for (TInfoMessage message : all) {
        const QEvent::Type type = TInfoMessageEvent::TypeOf(message);
        EXPECT_GE(type, QEvent::User);
        EXPECT_EQ(type, TInfoMessageEvent::TypeOf(message)) << "the same type every time";
        types.insert(type);
    }
    EXPECT_EQ(types.size(), 6);
}

TEST(InfoMessagesTest, PostedAndSentMessagesReachTheirReceiverWithTheirParameters)
{
    MessageSink sink;
    // Posts from a second thread, while the sink belongs to the test's own thread. The join makes
    // sure the event is already queued when the list is checked, so an empty list means that
    // delivery waits for processEvents and not that the post came late.
    std::thread poster([&] { PostInfoMessage(&sink, TInfoMessage::NavigateNode, 42); });
    poster.join();
    EXPECT_TRUE(sink.messages.empty()) << "a posted message waits for the receiver's thread";
    QCoreApplication::processEvents();
    EXPECT_TRUE(SendInfoMessage(&sink, TInfoMessage::InfoRefresh, 0, 7));
    const std::vector<MessageSink::Message> expected{{TInfoMessage::NavigateNode, 42, 0},
                                                     {TInfoMessage::InfoRefresh, 0, 7}};
    EXPECT_EQ(sink.messages, expected);
}

}  // namespace
