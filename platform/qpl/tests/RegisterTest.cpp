// The sign-up and password-reset exchanges of the login window against the
// fake server: what each request carries, and how its answer comes back.
#include "QplFixture.h"

#include "qpl/Directory.h"
#include "qpl/Register.h"

#include <optional>

using namespace qpl;
using namespace qpltest;

namespace {

// The message is held by value, because the event hands over a reference that need not outlive the
// call.
struct Answer {
    TQPLCComponent* sender;
    TDMessage msg;
    QThread* thread;
};

class RegisterTest : public QplFixture {
protected:
    // Answers every request with the fields the test sets.
    void answerWith(const TDFieldSet& fields)
    {
        // The fields are captured by copy, so the handler does not depend on the caller's object,
        // which may be a temporary.
        server_.setHandler([fields](FakeServer& server, const Received& request) { server.reply(request, fields); });
    }

    // The handler of an answer event that gathers its answers.
    AccountRequest::TAnswerEvent gather()
    {
        return [this](TQPLCComponent* sender, const TDMessage& msg) {
            answers_.push_back({sender, msg, QThread::currentThread()});
        };
    }

    const Answer& nextAnswer()
    {
        // Answers are taken in order of arrival. If none comes, the expectation fails and at()
        // then throws, which ends the test. The returned reference points into answers_, so it
        // holds only until the next answer is added.
        const size_t seen = answersSeen_++;
        EXPECT_TRUE(waitUntil([&] { return answers_.size() > seen; }));
        return answers_.at(seen);
    }

    std::vector<Answer> answers_;
    size_t answersSeen_ = 0;
};

// Builds an answer that may lack parts: no code leaves out the number, and a null textName leaves
// out the text. The names are parameters because sign-up uses ErrorCode and ErrorDscr while the
// reset uses ErrCode and ErrMsg.
TDFieldSet fieldsOf(std::optional<std::uint32_t> code, const char* codeName, const char* textName)
{
    TDFieldSet fields;
    if (code)
        fields.AddUInt32(QString::fromLatin1(codeName), *code);
    if (textName)
        fields.AddUtf8(QString::fromLatin1(textName), QStringLiteral("手机号码长度不正确。"));
    return fields;
}

}  // namespace

TEST_F(RegisterTest, SignUpSendsThePhoneAndRaisesTheAnswerOnTheCreatingThread)
{
    answerWith(fieldsOf(2000, "ErrorCode", "ErrorDscr"));
    TQPLRegister reg;
    reg.SetComponentName("QPL_REGACTIVE");
    reg.SetXMLModelFileName("qpl_fix4.4.xml");
    reg.SetAPPMessageID(10013);
    reg.SetQPLOnRegBackEven(gather());

    reg.SendQPLRegister("13800138000", 74, 0, "KTLV_0_0_0|74_SN1_36_5.3");
    const Answer& answer = nextAnswer();
    EXPECT_EQ(answer.sender, &reg);
    EXPECT_EQ(answer.thread, QThread::currentThread());
    EXPECT_EQ(answer.msg.findUInt32("ErrorCode"), 2000u);
    EXPECT_EQ(answer.msg.GetUtf8("ErrorDscr"), QStringLiteral("手机号码长度不正确。"));

    // Read after the answer has come, so the server is sure to have recorded the request.
    const Frame request = server_.received().front().frame;
    EXPECT_EQ(request.kind, FrameKind::Request);
    EXPECT_EQ(request.service, "LOGIN");
    EXPECT_EQ(request.messageId, 10013u);
    EXPECT_NE(request.channel, 0u) << "no publication of the connection's channel reaches the component";
    EXPECT_EQ(request.fields.GetUtf8("Mobile"), "13800138000");
    EXPECT_EQ(request.fields.GetInt32("ProductID"), 74);
    EXPECT_EQ(request.fields.GetInt32("ADID"), 0);
    EXPECT_EQ(request.fields.GetUtf8("Info"), "KTLV_0_0_0|74_SN1_36_5.3");
}

TEST_F(RegisterTest, ResetSendsThePhoneAndRaisesTheAnswerOnTheCreatingThread)
{
    answerWith(fieldsOf(103, "ErrCode", "ErrMsg"));
    TQPLOthers others;
    others.SetComponentName("QPL_OTHERSLoginDM");
    others.SetXMLModelFileName("qpl_fix4.4.xml");
    others.SetAPPMessageID(10010);
    others.SetQPLOnRegBackEven(gather());

    others.GetPassword("13800138000", 10);
    const Answer& answer = nextAnswer();
    EXPECT_EQ(answer.sender, &others);
    EXPECT_EQ(answer.thread, QThread::currentThread());
    EXPECT_EQ(answer.msg.findUInt32("ErrCode"), 103u);
    EXPECT_EQ(answer.msg.GetUtf8("ErrMsg"), QStringLiteral("手机号码长度不正确。"));

    const Frame request = server_.received().front().frame;
    EXPECT_EQ(request.service, "LOGIN");
    EXPECT_EQ(request.messageId, 10010u);
    EXPECT_EQ(request.fields.GetUtf8("Mobile"), "13800138000");
    // TQPLOthers also serves the directory, so its answer to a reset must not be taken for a list
    // of addresses.
    EXPECT_TRUE(others.GetUrls().isEmpty()) << "a reset answer is no directory answer";
}

// The answer goes to the event as the server sent it: a field it lacks, or
// sends as another type, is found missing by the test before the read.
TEST_F(RegisterTest, AnswersLackingTheirFieldsStillReachTheEvent)
{
    struct Case {
        const char* what;
        TDFieldSet fields;
    };
    // Carries both names, so the same case serves the sign-up and the reset. Each code is there
    // but as text, and findUInt32 has to give nothing for it, not 0, which would read as success.
    TDFieldSet textCode;
    textCode.AddUtf8("ErrorCode", "0");
    textCode.AddUtf8("ErrCode", "0");
    const std::vector<Case> cases{
        {"empty", {}},
        {"text only", fieldsOf(std::nullopt, "ErrorCode", "ErrorDscr")},
        {"code as text", textCode},
    };
    TQPLRegister reg;
    reg.SetAPPMessageID(10013);
    reg.SetQPLOnRegBackEven(gather());
    TQPLOthers others;
    others.SetAPPMessageID(10010);
    others.SetQPLOnRegBackEven(gather());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the handler for this case. That is sound because both answers of the case
        // before have been waited for.
        answerWith(c.fields);
        reg.SendQPLRegister("13800138000", 74, 0, "info");
        // Waiting before the next request is sent keeps answers and requests paired, as nextAnswer
        // does not look at the sender.
        EXPECT_EQ(nextAnswer().msg.findUInt32("ErrorCode"), std::nullopt);
        others.GetPassword("13800138000", 10);
        EXPECT_EQ(nextAnswer().msg.findUInt32("ErrCode"), std::nullopt);
    }
}

// The answer is written while the component lives and reaches this thread
// after it went (unless the machine is slow enough to raise it before).
TEST_F(RegisterTest, AnAnswerAfterTheComponentWentRaisesNothing)
{
    bool gone = false;
    bool raisedAfterGone = false;
    {
        TQPLRegister reg;
        reg.SetAPPMessageID(10013);
        // Stores the value of gone at the moment of the call: an answer raised while the component
        // still lives leaves the flag false and does not fail the test.
        reg.SetQPLOnRegBackEven([&](TQPLCComponent*, const TDMessage&) { raisedAfterGone = gone; });
        reg.SendQPLRegister("13800138000", 74, 0, "info");
        ASSERT_TRUE(waitUntil([&] { return !server_.received().empty(); }));
        server_.reply(server_.received().front(), fieldsOf(0, "ErrorCode", "ErrorDscr"));
        QCoreApplication::processEvents();  // writes the answer
        // A plain sleep runs no events on this thread. The answer can reach the client meanwhile,
        // but its event has to wait until the component is gone.
        QThread::msleep(200);
    }
    gone = true;
    // The condition cannot come true, so this just keeps the thread handling events for 200 ms,
    // long enough for a waiting answer to be delivered if it were going to be.
    waitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(raisedAfterGone);
}
