// The pop-up advertising window and what its pages ask of it.
#include "WebPagesFakes.h"

#include "ZorPlugInterface/ui/ZorMessageBox.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace WebPages {
namespace {

using ZorControl::TPageClick;
using ZorPlugInterface::TLoginType;
using ZorPlugInterface::ZorMessageBox::TFrmZorMsgBox;

// The address ends at ErrorCode= because the answer's number is put right behind it, giving
// ErrorCode=2000 for the answer 2000.
const QString ResultPage = QStringLiteral("http://127.0.0.1:9101/Site/Ad/Result?ErrorCode=");

// The button of a page with the values the sink reads at the click.
TPageClick button(const char* name, const char* type, QHash<QString, QString> values = {})
{
    return {QStringLiteral("button"), QString::fromUtf8(name), QString::fromUtf8(type), QString(), std::move(values)};
}

// The register button of the data server's advertising page, the phone typed.
TPageClick registerClick(const QString& phone)
{
    // The four names are those the sink is asked to read at a click. The tests for faulty pages
    // start from this complete set and spoil one value at a time.
    return button("register", "submit",
                  {{QStringLiteral("mobile"), phone},
                   {QStringLiteral("productid"), QStringLiteral("74")},
                   {QStringLiteral("adid"), QStringLiteral("1")},
                   {QStringLiteral("resultPage"), ResultPage}});
}

// Holds one pop-up window over a fake view and a fake sign-up. The window owns both, so page and
// sent may be used only while it lives; record is shared and can still be read after the window
// has gone.
class AdvertisingFormTest : public webpagesfakes::WebPagesFixture {
protected:
    void SetUp() override
    {
        WebPagesFixture::SetUp();
        auto view = std::make_unique<FakeWebView>();
        auto signUp = std::make_unique<webpagesfakes::FakeSignUp>();
        // The plain pointers are taken before the moves, since the unique pointers are empty
        // afterwards.
        page = view.get();
        record = view->record();
        sent = signUp.get();
        window = new TFmAdvertisingDC(std::move(view), std::move(signUp));
        window->show();
    }

    void TearDown() override
    {
        // A test may already have closed the window; the QPointer is then null and the delete does
        // nothing. It comes before the base TearDown because a window that goes can still call the
        // address service.
        delete window.data();
        WebPagesFixture::TearDown();
    }

    // The page at url is shown.
    void showPage(const QString& url)
    {
        // Both calls are needed: a page that is on its way but not loaded does not make clicks
        // count.
        page->navigate(QUrl(url));
        page->load(QUrl(url));
    }

    QString phoneText() const { return window->PhoneText(); }

    // Runs the pending deletions before looking, since a closed window is not deleted at once.
    // Calling it therefore changes state: once it returns true, page and sent are no longer valid.
    bool closed()
    {
        deleteClosedWindows();
        return window.isNull();
    }

    QPointer<TFmAdvertisingDC> window;
    FakeWebView* page = nullptr;
    std::shared_ptr<FakeWebView::Record> record;
    webpagesfakes::FakeSignUp* sent = nullptr;
};

TEST_F(AdvertisingFormTest, TheSinkIsAskedForThePhoneAndTheSignUpElements)
{
    EXPECT_EQ(record->clickValueNames, QStringList({"mobile", "productid", "adid", "resultPage"}));
    EXPECT_FALSE(record->scrollBarsVisible);
}

TEST_F(AdvertisingFormTest, BindStoresTheLoginTypeAndTheTokenOrClearsTheTokenForOptionTwo)
{
    // An address without opt stores the token just as opt=1 does, while opt=2 empties it whatever
    // token it carries. The last row has the command inside the query of another address, and it
    // is still recognised.
    const struct {
        const char* address;
        const char* token;
        const char* loginType;
    } cases[] = {
        {"http://ktlv.bind/?opt=1&login_type=3&access_token=T0K", "T0K", "3"},
        {"http://ktlv.bind/?login_type=4&access_token=T1K", "T1K", "4"},
        {"http://ktlv.bind/?opt=2&login_type=0&access_token=T0K", "", "0"},
        {"http://127.0.0.1:9101/r?next=http://ktlv.bind/?opt=1&login_type=5&access_token=X", "X", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The page is shown again for each case because a command counts only when it comes from a
        // page of an allowed host.
        showPage(AllowedPage);
        // An old token is stored first, so that the clearing by opt=2 can be told apart from a
        // token that was never written.
        userParams->SetParamValue(QStringLiteral("登录设置"), QStringLiteral("Access_Token"), QStringLiteral("OLD"), true);
        EXPECT_FALSE(page->offer(QUrl(QString::fromUtf8(c.address)))) << "the command is never opened";
        EXPECT_EQ(saved("Access_Token"), QString::fromUtf8(c.token));
        EXPECT_EQ(saved("Login_Type"), QString::fromUtf8(c.loginType));
    }
}

TEST_F(AdvertisingFormTest, BindAndReloginOfAPageOfAnotherHostAreIgnored)
{
    showPage(OtherHostPage);
    EXPECT_FALSE(page->offer(QUrl(QStringLiteral("http://ktlv.bind/?opt=1&login_type=3&access_token=T0K"))));
    EXPECT_EQ(stored("Access_Token"), QString());
    EXPECT_EQ(stored("Login_Type"), QString());

    showPage(OtherHostPage);
    // A preview login is the one that stores the phone, so with this type an accepted relogin
    // would leave a trace in the user name.
    behavior->SetLoginType(TLoginType::LTPreview);
    page->click(button("relogin", "button", {{QStringLiteral("mobile"), QStringLiteral("13800138000")}}));
    EXPECT_FALSE(closed());
    EXPECT_TRUE(addresses->entered.isEmpty());
    EXPECT_EQ(stored("用户名"), QString());
    // One line comes from the refused bind and one from the refused relogin.
    EXPECT_EQ(debugLines().filter(QStringLiteral("ignored")).size(), 2) << debugLines().join(u'\n').toStdString();
}

TEST(PhoneTest, ElevenDigitsStartingThirteenFourteenFifteenOrEighteen)
{
    // Outer spaces are dropped before the check. The full-width digits in the last row are
    // refused, so a test for Unicode digits in general would be too wide.
    const std::pair<const char*, bool> cases[] = {
        {"13800138000", true},   {"14812345678", true},   {"15912345678", true},  {"18012345678", true},
        {" 13800138000 ", true}, {"12812345678", false},  {"16812345678", false}, {"1380013800", false},
        {"138001380001", false}, {"1380013800a", false},  {"", false},            {"１３８００１３８０００", false},
    };
    for (const auto& [phone, valid] : cases)
        EXPECT_EQ(IsValidPhone(QString::fromUtf8(phone)), valid) << phone;
}

TEST_F(AdvertisingFormTest, RegisterSignsThePhoneUpAndTheAnswerOpensTheResultPageWithItsCode)
{
    showPage(AllowedPage);
    page->click(registerClick(QStringLiteral(" 14812345678 ")));
    // The fake joins phone, product id and advertisement id with bars; the phone arrives without
    // the spaces typed around it.
    EXPECT_EQ(sent->sent, QStringList({"14812345678|74|1|"}));
    ASSERT_TRUE(sent->onAnswer);
    // The answer comes later through the callback, so the result page is opened here and not at
    // the click.
    sent->onAnswer(2000);
    EXPECT_EQ(record->navigated.last().toString(), ResultPage + QStringLiteral("2000"));

    const qsizetype navigations = record->navigated.size();
    sent->onAnswer(std::nullopt);
    EXPECT_EQ(record->navigated.size(), navigations) << "an answer without ErrorCode opens nothing";
}

TEST_F(AdvertisingFormTest, AnInvalidPhoneIsRefusedWithAMessageAndNothingIsSent)
{
    showPage(AllowedPage);
    for (const char* phone : {"12812345678", "1380013800"}) {
        SCOPED_TRACE(phone);
        int boxes = 0;
        // The click shows a message box that has to be answered, so the second function checks the
        // box and presses its OK button while the click is still being handled.
        messageboxfakes::WithBox<TFrmZorMsgBox>([&] { page->click(registerClick(QString::fromUtf8(phone))); },
                                                [&](TFrmZorMsgBox& box) {
                                                    ++boxes;
                                                    EXPECT_EQ(box.Lbl_Show->text(), "手机号码格式不正确，请重新输入");
                                                    EXPECT_EQ(box.windowTitle(), messageboxfakes::kProductName);
                                                    EXPECT_TRUE(box.Btn_Cancel->isHidden());
                                                    box.Btn_Ok->click();
                                                });
        EXPECT_EQ(boxes, 1);
    }
    // One information picture is requested for each of the two boxes.
    EXPECT_EQ(theme->images->requested, QStringList({"MsgBoxInfo", "MsgBoxInfo"}));
    EXPECT_TRUE(sent->sent.isEmpty());
}

// The sign-up needs all three: a page without one of them sends nothing, nor
// one whose result page is no web page.
TEST_F(AdvertisingFormTest, APageLackingAnIdOrTheResultPageSendsNothing)
{
    showPage(AllowedPage);
    // A null value removes the element from the click and any other value replaces it. The id
    // "one" is not a number, a blank address is no address, and the file and javascript schemes
    // are not web pages.
    const std::pair<const char*, const char*> faults[] = {
        {"productid", nullptr},       {"adid", nullptr},
        {"resultPage", nullptr},      {"adid", "one"},
        {"resultPage", " "},          {"resultPage", "file:///home/user/.ssh/id_rsa#"},
        {"resultPage", "javascript:alert(1)//"}};
    for (const auto& [name, value] : faults) {
        SCOPED_TRACE(name);
        // The phone is valid, so a refusal can come only from the fault under test.
        TPageClick click = registerClick(QStringLiteral("13800138000"));
        if (value)
            click.values.insert(QString::fromUtf8(name), QString::fromUtf8(value));
        else
            click.values.remove(QString::fromUtf8(name));
        page->click(click);
    }
    EXPECT_TRUE(sent->sent.isEmpty());
    EXPECT_EQ(debugLines().filter(QStringLiteral("sign-up not sent")).size(), int(std::size(faults)));
}

TEST_F(AdvertisingFormTest, AResultPageIsReadAsTheLinksOfThePageAre)
{
    showPage(AllowedPage);
    TPageClick click = registerClick(QStringLiteral("13800138000"));
    click.values.insert(QStringLiteral("resultPage"), QStringLiteral("/Site/Ad/Result?ErrorCode="));
    page->click(click);
    ASSERT_TRUE(sent->onAnswer);
    // Zero is a real answer and is appended like other codes; only an empty optional opens
    // nothing.
    sent->onAnswer(0);
    EXPECT_EQ(record->navigated.last().toString(), QStringLiteral("http://127.0.0.1:9101/Site/Ad/Result?ErrorCode=0"));
}

TEST_F(AdvertisingFormTest, CloseadClosesTheWindow)
{
    showPage(AllowedPage);
    page->click(button("closead", "submit"));
    EXPECT_FALSE(closed()) << "only a button of type button closes";
    page->click(button("closead", "button"));
    // Loading is stopped at the click, before the window is deleted.
    EXPECT_EQ(record->stops, 1);
    EXPECT_TRUE(closed());
}

TEST_F(AdvertisingFormTest, ReloginClosesTheWindowRemembersThePhoneOfAPreviewLoginAndSwitchesTheUser)
{
    behavior->SetLoginType(TLoginType::LTPreview);
    showPage(AllowedPage);
    // The phone arrives with this click on the input field. The relogin click below carries no
    // values, so the window has to keep the phone from the earlier click.
    page->click({QStringLiteral("input"), QStringLiteral("mobile"), QStringLiteral("text"), QString(),
                 {{QStringLiteral("mobile"), QStringLiteral("13800138000")}}});
    page->click(button("relogin", "button"));
    EXPECT_TRUE(closed());
    EXPECT_EQ(saved("用户名"), "13800138000");
    // The password is saved empty beside the remembered phone.
    EXPECT_EQ(saved("密码"), "");
    EXPECT_EQ(saved("是否记住密码"), "1");
    EXPECT_EQ(addresses->entered, QStringList({"切换用户|"}));
}

TEST_F(AdvertisingFormTest, ReloginOfAnAccountLoginRemembersNothing)
{
    // The same click would store the phone under a preview login; with this login type the user is
    // still switched but nothing is stored.
    behavior->SetLoginType(TLoginType::LTRegister);
    showPage(AllowedPage);
    page->click(button("relogin", "button", {{QStringLiteral("mobile"), QStringLiteral("13800138000")}}));
    EXPECT_TRUE(closed());
    EXPECT_EQ(stored("用户名"), QString());
    EXPECT_EQ(addresses->entered, QStringList({"切换用户|"}));
}

TEST_F(AdvertisingFormTest, ClicksCountOnlyWhileALoadedPageIsShown)
{
    page->click(button("closead", "button"));
    EXPECT_FALSE(closed()) << "no page loaded yet";
    showPage(AllowedPage);
    // Neither this frame navigation nor the bind command after it replaces the page, so the
    // register click that follows must still reach the window and update its phone.
    page->offer(QUrl(QStringLiteral("http://127.0.0.1:9101/frame")), true);
    page->offer(QUrl(QStringLiteral("http://ktlv.bind/?opt=2&login_type=0")));
    page->click(button("register", "submit", {{QStringLiteral("mobile"), QStringLiteral("13800138000")}}));
    EXPECT_EQ(phoneText(), QStringLiteral("13800138000"))
        << "a frame of the page and a refused command leave the page shown";
    // An accepted navigation of the whole page ends the counting of clicks until the new page has
    // loaded.
    page->offer(QUrl(QStringLiteral("http://127.0.0.1:9101/next")));
    page->click(button("closead", "button"));
    EXPECT_FALSE(closed()) << "the next page is on its way";
}

TEST_F(AdvertisingFormTest, OpenedAddressesAreLoggedWithoutTheirSecrets)
{
    const QString secret = QStringLiteral("5eb65d433a752f20d1da4eb86c784c8a");
    // The token T0K is not among the listed secrets and is hidden by its parameter name alone.
    window->Navigate(
        {QStringLiteral("http://127.0.0.1/p?w=%1&skey=%1&access_token=T0K&a=1").arg(secret), true, {secret}});
    // The parameter name sig is not hidden by itself; the value is, because the window keeps the
    // secrets of the last address it was given and applies them to addresses its page opens later.
    page->offer(QUrl(QStringLiteral("http://127.0.0.1/next?sig=%1").arg(secret)));
    EXPECT_EQ(debugLines(), QStringList({"帐号管理打开网页-->http://127.0.0.1/p?w=***&skey=***&access_token=***&a=1",
                                         "帐号管理打开网页-->http://127.0.0.1/next?sig=***"}));
}

TEST_F(AdvertisingFormTest, AWindowWithCloseFlagOneClosesTheDockedAdvertisingWhenItGoes)
{
    for (const char* flag : {"0", "1"}) {
        SCOPED_TRACE(flag);
        addresses->closes = 0;
        // This second window lives beside the one of the fixture. It deletes itself after its
        // close, so the test does not free it.
        auto* other =
            new TFmAdvertisingDC(std::make_unique<FakeWebView>(), std::make_unique<webpagesfakes::FakeSignUp>());
        TAdvertisingParam fields;
        fields.closeFlag = QString::fromUtf8(flag);
        other->Prepare(fields);
        other->show();
        other->close();
        EXPECT_EQ(addresses->closes, 0) << "the window goes after the close";
        deleteClosedWindows();
        // The request to close the docked page is made when the window is deleted, and only with
        // flag 1; with flag 0 the count stays at zero.
        EXPECT_EQ(addresses->closes, flag == std::string_view("1") ? 1 : 0);
    }
}

}  // namespace
}  // namespace WebPages
