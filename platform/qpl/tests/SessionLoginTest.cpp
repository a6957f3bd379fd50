#include "qpl/SessionLogin.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace qpl;

namespace {

Outgoing loginRequest(std::uint64_t sequence, const char* userName)
{
    Outgoing sent;
    sent.frame = Frame{FrameKind::Request, sequence, 0, LoginService, LoginMessageId, LoginTypeName, {}};
    sent.frame.fields.AddUtf8("UserName", userName);
    return sent;
}

Outgoing logoutRequest(std::uint64_t sequence)
{
    Outgoing sent;
    sent.frame = Frame{FrameKind::Request, sequence, 0, LoginService, LoginMessageId, LoginTypeName, {}};
    sent.frame.fields.AddUInt32(LogoutField, 1);
    return sent;
}

Frame answer(std::uint64_t sequence, std::uint32_t errorCode)
{
    Frame reply{FrameKind::Reply, sequence, 0, LoginService, LoginMessageId, LoginTypeName, {}};
    reply.fields.AddUInt32("ErrorCode", errorCode);
    return reply;
}

Frame pushedLogout()
{
    Frame push{FrameKind::Publish, 0, 0, LoginService, LoginMessageId, LoginTypeName, {}};
    push.fields.AddUInt32(LogoutField, 1);
    return push;
}

}  // namespace

TEST(SessionLogin, KeepsTheLoginTheServerAccepted)
{
    struct Case {
        const char* name;
        std::function<void(SessionLogin&)> after;  // what follows alice's accepted login (sequence 1)
        const char* accepted;                      // nullptr: none
    };
    const Case cases[] = {
        {"accepted", [](SessionLogin&) {}, "alice"},
        {"refused login keeps the older one",
         [](SessionLogin& login) {
             login.recordWritten(loginRequest(2, "bob"));
             login.observe(answer(2, 0x80005));
         },
         "alice"},
        {"later accepted login replaces it",
         [](SessionLogin& login) {
             login.recordWritten(loginRequest(2, "bob"));
             login.observe(answer(2, 0));
         },
         "bob"},
        {"answer to another request changes nothing",
         [](SessionLogin& login) {
             login.recordWritten(loginRequest(2, "bob"));
             login.observe(answer(3, 0));
         },
         "alice"},
        {"client logout", [](SessionLogin& login) { login.recordWritten(logoutRequest(2)); }, nullptr},
        {"server logout", [](SessionLogin& login) { login.observe(pushedLogout()); }, nullptr},
        {"framework stopped", [](SessionLogin& login) { login.clear(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionLogin login;
        login.recordWritten(loginRequest(1, "alice"));
        EXPECT_FALSE(login.accepted()) << "not before the answer";
        login.observe(answer(1, 0));
        c.after(login);
        ASSERT_EQ(login.accepted().has_value(), c.accepted != nullptr);
        if (c.accepted) {
            EXPECT_EQ(login.accepted()->frame.fields.GetUtf8("UserName"), QString::fromLatin1(c.accepted));
        }
    }
}

TEST(SessionLogin, AnAnswerWithoutResultCodeIsNoAcceptance)
{
    SessionLogin login;
    login.recordWritten(loginRequest(1, "alice"));
    login.observe(Frame{FrameKind::Reply, 1, 0, LoginService, LoginMessageId, LoginTypeName, {}});
    EXPECT_FALSE(login.accepted());
}
