// The phone panel: its two modes, the phone edit's rules, the requests it
// sends and what each answer of the account service shows.
#include "L1Login/frame/PhonePanel.h"

#include "L1Login/frame/HotLabel.h"

#include "FrameFakes.h"
#include "LoginFakes.h"

#include "ZorShare100/MachineId.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace L1Login {
namespace {

// The hint is real text in the edit, not a placeholder, so the panel has to tell it apart from a
// number when sending.
const QString Hint = QStringLiteral("请输入手机号码");

class PhonePanelTest : public loginfakes::LoginFixture {
protected:
    PhonePanelTest()
    {
        // The texts for the answer codes 2000 and 7 used below. They are written before the prompt
        // texts are read and the panel is built.
        writeConfig(QStringLiteral("WebInfo.txt"), {QStringLiteral("[Login]"), QStringLiteral("E2000=号码长度不对"),
                                                    QStringLiteral("E7=七号错误")});
        writeConfig(QStringLiteral("Upgrade.ini"), {QStringLiteral("[Upgrade]"), QStringLiteral("LastDate=2024-06-14(V5.3.12)")});
        setProductNo(QStringLiteral("36"));
        texts = ReadPromptTexts();
        // The panel takes ownership of the fake requests and the timer, and the raw pointers stay
        // usable for as long as it lives. The first host function reads the account at the time of
        // the call, so a test can set it later. The second records whether Enter belongs to the
        // login.
        panel = std::make_unique<TPhonePanel>(
            &parent, TPhonePanel::THost{[this] { return account; }, [this](bool isDefault) { loginDefault = isDefault; }},
            texts, std::unique_ptr<IPhoneRequests>(requests), std::unique_ptr<IOneShotTimer>(lockTimer));
    }

    QLineEdit& phone() const { return panel->PhoneEdit(); }
    // The parent is never shown, so isVisible would be false for every control. This asks whether
    // the control would appear once the panel does.
    bool shown(const QWidget& control) const { return control.isVisibleTo(panel.get()); }

    // Types one key into the phone edit; true when the edit took it.
    bool type(Qt::Key key, const QString& text = {})
    {
        // A key counts as taken only if it changed the text, so Backspace in an empty edit would
        // count as refused.
        const QString before = phone().text();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&phone(), &press);
        return phone().text() != before;
    }

    void sendSignUp(const QString& number)
    {
        // Opening fills the edit anew, so it has to come before setText. setText also goes round
        // the key rules, which lets a test enter blanks or the hint.
        panel->OpenSignUp();
        phone().setText(number);
        panel->Send();
    }

    void sendReset(const QString& number)
    {
        panel->OpenReset();
        phone().setText(number);
        panel->Send();
    }

    QWidget parent;
    TPromptTexts texts;
    QString account;
    bool loginDefault = true;
    loginfakes::FakePhoneRequests* requests = new loginfakes::FakePhoneRequests;
    loginfakes::FakeTimer* lockTimer = new loginfakes::FakeTimer;
    // Declared last and so destroyed first: the panel leaves its parent before the parent is
    // destroyed, which would otherwise delete it a second time.
    std::unique_ptr<TPhonePanel> panel;
};

TEST_F(PhonePanelTest, SignUpModeAsksForANumber)
{
    panel->OpenSignUp();
    EXPECT_TRUE(panel->isVisibleTo(&parent));
    EXPECT_EQ(panel->pos(), QPoint(16, 251));
    EXPECT_EQ(panel->Mode(), TPhonePanel::SignUpMode);
    EXPECT_EQ(phone().text(), Hint);
    EXPECT_EQ(panel->InfoText(), texts.cpRegInfo);
    // QRect::bottom() is the last row inside the edit, so 11 more leaves ten free rows: with the
    // edit ending at row 49 the label starts at 60.
    EXPECT_EQ(panel->InfoLabel().y(), phone().geometry().bottom() + 11);
    EXPECT_TRUE(shown(panel->SendButton()));
    EXPECT_FALSE(shown(panel->FollowUpButton()));
    // The flag starts as true, so the panel itself has taken Enter away from the login.
    EXPECT_FALSE(loginDefault);
}

TEST_F(PhonePanelTest, ResetModeTakesTheAccountOnlyWhenItIsAPhoneNumber)
{
    // A number has eleven digits and starts with 1; blanks around it are dropped. 23800138000 has
    // the length but the wrong first digit, and 1380013800 is one digit short. A null second value
    // stands for the hint.
    const std::pair<const char*, const char*> cases[] = {
        {"13800138000", "13800138000"}, {" 13800138000 ", "13800138000"}, {"12345", nullptr},
        {"1380013800a", nullptr},       {"23800138000", nullptr},         {"1380013800", nullptr},
        {"", nullptr},
    };
    for (const auto& [typed, kept] : cases) {
        account = QString::fromLatin1(typed);
        panel->OpenReset();
        EXPECT_EQ(phone().text(), kept ? QString::fromLatin1(kept) : Hint) << typed;
    }
    EXPECT_EQ(panel->Mode(), TPhonePanel::ResetMode);
    EXPECT_EQ(panel->InfoText(), texts.cpGetNewPWD);
    // Unlike the sign-up, opening for a reset leaves Enter with the login.
    EXPECT_TRUE(loginDefault);
}

TEST_F(PhonePanelTest, ThePhoneEditTakesTwentyDigitsAndBackspaceOnly)
{
    panel->OpenSignUp();
    // The hint is ordinary text and would count towards the length, so it goes first.
    phone().clear();
    EXPECT_FALSE(type(Qt::Key_A, QStringLiteral("a")));
    EXPECT_FALSE(type(Qt::Key_Minus, QStringLiteral("-")));
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(type(Qt::Key_1, QStringLiteral("1")));
    // The twenty-first digit is refused and the reason replaces the information text. The next
    // accepted key, Backspace, brings the usual text back and leaves 19 digits.
    EXPECT_FALSE(type(Qt::Key_2, QStringLiteral("2")));
    EXPECT_EQ(panel->InfoText(), QStringLiteral("长度不能超过20！"));
    EXPECT_TRUE(type(Qt::Key_Backspace, QStringLiteral("\b")));
    EXPECT_EQ(panel->InfoText(), texts.cpRegInfo);
    EXPECT_EQ(phone().text().size(), 19);
    EXPECT_TRUE(requests->sent.isEmpty());
}

TEST_F(PhonePanelTest, EnterInThePhoneEditSends)
{
    panel->OpenSignUp();
    phone().setText(QStringLiteral("13800138000"));
    type(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(requests->sent.size(), 1);
}

TEST_F(PhonePanelTest, NoNumberSendsNothing)
{
    // The untouched hint, an empty edit and blanks all count as no number, and the edit stays open
    // for another try.
    for (const QString& number : {Hint, QString(), QStringLiteral("   ")}) {
        sendSignUp(number);
        EXPECT_EQ(panel->InfoText(), QStringLiteral("请输入正确的手机号码！"));
    }
    EXPECT_TRUE(requests->sent.isEmpty());
    EXPECT_TRUE(shown(phone()));
}

TEST_F(PhonePanelTest, ASignUpSendsTheNumberWithTheMachineReportAndWaits)
{
    sendSignUp(QStringLiteral(" 13800138000 "));
    // The number goes out without its blanks. The serial comes from the same function the panel's
    // report must agree with, so the test holds on any machine. 36 is the fixture's product, and
    // 5.3 matches the start of its V5.3.12.
    EXPECT_EQ(requests->sent, QStringList{QStringLiteral("Register 13800138000|74|0|KTLV_0_0_0|74_%1_36_5.3")
                                              .arg(ZorShare100::GetIdeSerialNumber())});
    EXPECT_EQ(panel->InfoText(), texts.cpRegWaitStr);
    EXPECT_FALSE(shown(phone()));
    EXPECT_FALSE(shown(panel->SendButton()));
    EXPECT_TRUE(shown(panel->FollowUpButton()));
    EXPECT_EQ(panel->InfoLabel().y(), 15);
    // Starting at 15 with this height, the label ends five pixels above the button: with the
    // button at 100 it is 80 high and covers rows 15 to 94.
    EXPECT_EQ(panel->InfoLabel().height(), panel->FollowUpButton().y() - 20);
    EXPECT_EQ(panel->State(), TPhonePanel::NoState);
}

TEST_F(PhonePanelTest, AResetAsksForANewPassword)
{
    sendReset(QStringLiteral("13800138000"));
    EXPECT_EQ(requests->sent, QStringList{QStringLiteral("GetPassword 13800138000|10")});
    EXPECT_EQ(panel->InfoText(), texts.cpGetPwdWaitStr);
}

TEST_F(PhonePanelTest, ASuccessfulSignUpLocksFurtherSendsForTwoMinutes)
{
    sendSignUp(QStringLiteral("13800138000"));
    // The test plays the service by calling the handler itself, so the answer has been dealt with
    // when the call returns.
    requests->onRegister(0);
    EXPECT_EQ(panel->InfoText(), texts.cpOkInfo);
    EXPECT_TRUE(panel->SignUpLocked());
    EXPECT_TRUE(lockTimer->active);
    EXPECT_EQ(lockTimer->interval, 120000);

    // While the lock holds, another number is turned away before any request is made, so the count
    // stays at 1.
    sendSignUp(QStringLiteral("13900139000"));
    EXPECT_EQ(panel->InfoText(), texts.cpReTryInfo);
    EXPECT_EQ(requests->sent.size(), 1);

    // Firing the fake timer stands for the two minutes passing.
    lockTimer->Fire();
    EXPECT_FALSE(panel->SignUpLocked());
    sendSignUp(QStringLiteral("13900139000"));
    EXPECT_EQ(requests->sent.size(), 2);
}

TEST_F(PhonePanelTest, ANumberWithAnAccountLeadsToThePasswordReset)
{
    sendSignUp(QStringLiteral("13800138000"));
    requests->onRegister(1376269);
    EXPECT_EQ(panel->State(), TPhonePanel::HasAccount);
    EXPECT_EQ(panel->InfoText(), texts.cpFindPw);
    EXPECT_FALSE(panel->SignUpLocked());

    // This account is no phone number and would give the hint if the reset took it, so the check
    // below proves that the number just sent is carried over.
    account = QStringLiteral("demo");
    panel->FollowUp();
    EXPECT_TRUE(panel->isVisibleTo(&parent));
    EXPECT_EQ(panel->Mode(), TPhonePanel::ResetMode);
    EXPECT_EQ(phone().text(), QStringLiteral("13800138000"));
    EXPECT_TRUE(shown(phone()));
}

TEST_F(PhonePanelTest, AWrongLengthLeadsBackToTheSignUp)
{
    sendSignUp(QStringLiteral("138"));
    requests->onRegister(2000);
    EXPECT_EQ(panel->State(), TPhonePanel::WrongLength);
    EXPECT_EQ(panel->InfoText(), QStringLiteral("号码长度不对"));
    // The rejected "138" is dropped, and the sign-up opens with the hint again.
    panel->FollowUp();
    EXPECT_EQ(panel->Mode(), TPhonePanel::SignUpMode);
    EXPECT_EQ(phone().text(), Hint);
}

TEST_F(PhonePanelTest, AnyOtherSignUpAnswerKeepsTheWaitingTextAndLiftsTheLock)
{
    // A success comes first, so the lock has been set and has run out before the other answers
    // arrive.
    sendSignUp(QStringLiteral("13800138000"));
    requests->onRegister(0);
    lockTimer->Fire();
    // 5 is a code without a text or a step of its own; the empty value is an answer without a
    // readable code.
    for (const std::optional<int> code : {std::optional<int>(5), std::optional<int>()}) {
        sendSignUp(QStringLiteral("13800138000"));
        requests->onRegister(code);
        EXPECT_EQ(panel->InfoText(), texts.cpRegWaitStr);
        EXPECT_FALSE(panel->SignUpLocked());
        EXPECT_EQ(panel->State(), TPhonePanel::NoState);
    }
    panel->FollowUp();
    EXPECT_FALSE(panel->isVisibleTo(&parent)) << "no step follows an unknown answer";
}

TEST_F(PhonePanelTest, EachResetAnswerShowsItsText)
{
    struct Case {
        std::optional<int> code;
        std::optional<QString> message;
        QString shown;
        int state;
        bool reopened;
    };
    // For 7 the configured text wins over the server's message. 8 has no configured text, so the
    // message shows, and 9 has neither and shows nothing. Without a code, or with a negative one,
    // the waiting text stays even if a message came.
    const Case cases[] = {
        {103, std::nullopt, QStringLiteral("手机号码不存在，请重新输入。"), TPhonePanel::NotRegistered, true},
        {101, std::nullopt, QStringLiteral("用户名非法,只能为手机号码"), TPhonePanel::NoState, true},
        {7, QStringLiteral("服务器说"), QStringLiteral("七号错误"), TPhonePanel::NoState, false},
        {8, QStringLiteral("服务器说"), QStringLiteral("服务器说"), TPhonePanel::NoState, false},
        {9, std::nullopt, QString(), TPhonePanel::NoState, false},
        {0, std::nullopt, texts.cpHvGetNewPWD, TPhonePanel::NoState, false},
        {std::nullopt, QStringLiteral("无码"), texts.cpGetPwdWaitStr, TPhonePanel::NoState, false},
        {-5, std::nullopt, texts.cpGetPwdWaitStr, TPhonePanel::NoState, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.value_or(-1));
        sendReset(QStringLiteral("13800138000"));
        requests->onPassword(c.code, c.message);
        EXPECT_EQ(panel->InfoText(), c.shown);
        EXPECT_EQ(panel->State(), c.state);
        EXPECT_EQ(shown(phone()), c.reopened);
        // Only a refused number brings the edit back, still filled in so that the user can correct
        // it.
        if (c.reopened) {
            EXPECT_EQ(phone().text(), QStringLiteral("13800138000"));
            EXPECT_EQ(panel->Mode(), TPhonePanel::ResetMode);
        }
    }
}

// The label draws its own lines while enabled; disabled (a login runs) it draws as a plain label.
TEST_F(PhonePanelTest, TheServersTextShowsAsWrittenEvenWhenThePanelIsDisabled)
{
    const QString markup = QStringLiteral("<b>短信</b><img src=\"x.png\">");
    sendReset(QStringLiteral("13800138000"));
    requests->onPassword(8, markup);
    panel->setEnabled(false);

    // A plain-text label with the same font and wrapping serves as the measure: if the tags were
    // read as markup, the size hint would differ from that of the written text.
    const QLabel& info = panel->InfoLabel();
    QLabel written;
    written.setTextFormat(Qt::PlainText);
    written.setWordWrap(info.wordWrap());
    written.setFont(info.font());
    written.setText(markup);
    EXPECT_EQ(info.text(), markup);
    EXPECT_EQ(info.sizeHint(), written.sizeHint());
}

TEST_F(PhonePanelTest, ClosingHidesThePanelAndGivesEnterBackToTheLogin)
{
    panel->OpenSignUp();
    EXPECT_FALSE(loginDefault);
    // The sign-up took Enter for the panel, so closing has to return it or the login would stay
    // without it.
    panel->ClosePanel();
    EXPECT_FALSE(panel->isVisibleTo(&parent));
    EXPECT_TRUE(loginDefault);
}

TEST(AnswerFieldsTest, AFieldIsReadOnlyWhenItIsThereInAReadableForm)
{
    qpl::TDMessage answer;
    answer.AddInt32(QStringLiteral("ErrCode"), 103);
    answer.AddUtf8(QStringLiteral("ErrMsg"), QStringLiteral("不存在"));
    answer.AddUtf8(QStringLiteral("ErrorCode"), QStringLiteral("not a number"));
    // 4000000000 is above the int maximum of 2147483647, so it must read as no code instead of
    // wrapping to -294967296.
    answer.AddUInt32(QStringLiteral("Big"), 4000000000u);
    EXPECT_EQ(AnswerCode(answer, QStringLiteral("ErrCode")), 103);
    EXPECT_EQ(AnswerText(answer, QStringLiteral("ErrMsg")), QStringLiteral("不存在"));
    EXPECT_EQ(AnswerCode(answer, QStringLiteral("ErrorCode")), std::nullopt);
    EXPECT_EQ(AnswerCode(answer, QStringLiteral("Big")), std::nullopt);
    EXPECT_EQ(AnswerCode(answer, QStringLiteral("Missing")), std::nullopt);
    EXPECT_EQ(AnswerText(answer, QStringLiteral("Missing")), std::nullopt);
}

}  // namespace
}  // namespace L1Login
