// The advertising sign-up through the message framework, against the fake server.
#include "WebPages/advertising/SignUpRequest.h"

#include "QplFixture.h"

namespace WebPages {
namespace {

using qpltest::waitUntil;

class SignUpRequestTest : public qpltest::QplFixture {
protected:
    std::vector<std::optional<int>> answerTo(const qpl::TDFieldSet& fields)
    {
        server_.setHandler([fields](qpltest::FakeServer& server, const qpltest::Received& request) {
            server.reply(request, fields);
        });
        std::vector<std::optional<int>> answers;
        const std::unique_ptr<ISignUpRequest> signUp = MakeQplSignUpRequest();
        signUp->SetOnAnswer([&answers](std::optional<int> code) { answers.push_back(code); });
        signUp->SendQPLRegister(QStringLiteral("13800138000"), 74, 1, QString());
        EXPECT_TRUE(waitUntil([&] { return !answers.empty(); }));
        return answers;
    }
};

TEST_F(SignUpRequestTest, TheAdvertisingSignUpIsMessage10005AndItsAnswerGivesTheErrorCode)
{
    qpl::TDFieldSet answer;
    answer.AddUInt32(QStringLiteral("ErrorCode"), 2000);
    EXPECT_EQ(answerTo(answer), std::vector<std::optional<int>>({2000}));

    const qpl::Frame request = server_.received().front().frame;
    EXPECT_EQ(request.service, "LOGIN");
    EXPECT_EQ(request.messageId, 10005u);
    EXPECT_EQ(request.fields.GetUtf8("Mobile"), "13800138000");
    EXPECT_EQ(request.fields.GetInt32("ProductID"), 74);
    EXPECT_EQ(request.fields.GetInt32("ADID"), 1);
    EXPECT_EQ(request.fields.GetUtf8("Info"), "");
}

TEST_F(SignUpRequestTest, AnAnswerWithoutANumberErrorCodeGivesNone)
{
    qpl::TDFieldSet textCode;
    textCode.AddUtf8(QStringLiteral("ErrorCode"), QStringLiteral("0"));
    EXPECT_EQ(answerTo(textCode), std::vector<std::optional<int>>({std::nullopt}));
    EXPECT_EQ(answerTo(qpl::TDFieldSet()), std::vector<std::optional<int>>({std::nullopt}));
}

}  // namespace
}  // namespace WebPages
