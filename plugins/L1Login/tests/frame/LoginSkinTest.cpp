// The frame's skin pictures, its product's top picture and the hover table.
#include "L1Login/frame/HoverTable.h"
#include "L1Login/frame/LoginFrame.h"
#include "L1Login/frame/LoginSkin.h"

#include "FrameFakes.h"
#include "LoginFakes.h"
#include "ThemeFakes.h"

#include "palettehub/ColorThemeInterface.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace L1Login {
namespace {

// The strongest channel, which survives the pictures' compression.
char dominant(const QColor& colour)
{
    // Red has to beat both other channels outright, and green has to beat blue, so ties end at
    // 'b': black, white and grey all read as 'b'. The skins here are therefore filled with pure
    // red, green or blue.
    if (colour.red() > colour.green() && colour.red() > colour.blue())
        return 'r';
    return colour.green() > colour.blue() ? 'g' : 'b';
}

TEST(TopPictureTest, ProductsWithAPictureOfTheirOwnFallBackToTheCommonOne)
{
    // A product on this list gets a name built from its number, such as LoginTop_7.jpg for 7, plus
    // the common picture as fallback for a skin without that file.
    for (const int product : {3, 7, 8, 32, 35, 36, 50}) {
        const TTopPicture top = TopPicture(product);
        EXPECT_EQ(top.file, QStringLiteral("LoginTop_%1.jpg").arg(product));
        EXPECT_EQ(top.fallback, QStringLiteral("LoginTop.jpg"));
    }
    // These include a neighbour of a listed number (37) and a listed one with its sign turned
    // (-36). The common picture is already their first choice, so the fallback stays empty.
    for (const int product : {0, 2, 4, 37, -36}) {
        const TTopPicture top = TopPicture(product);
        EXPECT_EQ(top.file, QStringLiteral("LoginTop.jpg")) << product;
        EXPECT_TRUE(top.fallback.isEmpty());
    }
}

TEST(SkinPictureTest, TheFileElseItsFallbackElseWhatWasShown)
{
    loginfakes::SkinFolder skin;
    // Each outcome has its own colour: blue is what was there before, green the fallback, red the
    // picture's own file.
    QImage image(1, 1, QImage::Format_RGB888);
    image.fill(Qt::blue);
    // Neither file exists, so the load must leave the image as it was instead of clearing it.
    LoadSkinImage(image, QStringLiteral("Missing.png"), QStringLiteral("AlsoMissing.png"));
    EXPECT_EQ(dominant(image.pixelColor(0, 0)), 'b');
    skin.add(QStringLiteral("Fallback.png"), Qt::green);
    LoadSkinImage(image, QStringLiteral("Missing.png"), QStringLiteral("Fallback.png"));
    EXPECT_EQ(dominant(image.pixelColor(0, 0)), 'g');
    skin.add(QStringLiteral("Own.png"), Qt::red);
    // Both files exist by now, so red shows that the first name wins over the fallback.
    LoadSkinImage(image, QStringLiteral("Own.png"), QStringLiteral("Fallback.png"));
    EXPECT_EQ(dominant(image.pixelColor(0, 0)), 'r');
    EXPECT_EQ(image.format(), QImage::Format_RGB888);

    // A label that never had a picture stays without one when the file is missing.
    QLabel label;
    LoadSkinPicture(label, QStringLiteral("Missing.png"));
    EXPECT_TRUE(label.pixmap().isNull());
    LoadSkinPicture(label, QStringLiteral("Own.png"));
    EXPECT_EQ(dominant(label.pixmap().toImage().pixelColor(0, 0)), 'r');
}

class FrameSkinTest : public loginfakes::LoginFixture {
protected:
    // The value is kept as text, so a test can also store something that is no number. A frame
    // picks it up when it is built or when it shows a status text.
    void setUserProduct(const QString& productNo)
    {
        userParams->values.insert(loginfakes::FakeParamStore::key(QStringLiteral("主系统"), QStringLiteral("产品号")),
                                  productNo);
    }
    // One corner pixel is enough, because each test skin is filled with a single colour.
    char topColour(const TLoginFrm& frame) const { return dominant(frame.TopBitmap().pixelColor(0, 0)); }

    // As fixture members, the skin folder and the parts outlive the frame, which each test makes
    // as a local.
    loginfakes::SkinFolder skin;
    loginfakes::FrameParts parts;
};

TEST_F(FrameSkinTest, TheTopPictureIsTheProductsOwnWhenItHasOne)
{
    skin.add(QStringLiteral("LoginTop.jpg"), Qt::red, {631, 250});
    // Product 4 is not on the list of products with their own picture, so this blue file must
    // never be shown although it exists.
    skin.add(QStringLiteral("LoginTop_4.jpg"), Qt::blue, {631, 250});
    skin.add(QStringLiteral("LoginTop_7.jpg"), Qt::green, {631, 250});
    // 36 is listed but has no file here and falls back to red. 4 has a file but is not listed. 7
    // has both and turns green. "none" is no number and gets the common picture.
    const std::pair<const char*, char> cases[] = {{"36", 'r'}, {"4", 'r'}, {"7", 'g'}, {"none", 'r'}};
    for (const auto& [product, colour] : cases) {
        SCOPED_TRACE(product);
        setUserProduct(QString::fromLatin1(product));
        // Every frame takes a fresh set of parts, so the fixture's own set is not used in this
        // test.
        loginfakes::FrameParts each;
        TLoginFrm frame(each.take());
        EXPECT_EQ(topColour(frame), colour);
        FreeDMLogin();
    }
}

TEST_F(FrameSkinTest, AStatusTextReloadsTheTopPictureWhenTheProductChanged)
{
    skin.add(QStringLiteral("LoginTop.jpg"), Qt::red, {631, 250});
    skin.add(QStringLiteral("LoginTop_7.jpg"), Qt::green, {631, 250});
    setUserProduct(QStringLiteral("4"));
    TLoginFrm frame(parts.take());
    EXPECT_EQ(frame.ShownProductNo(), 4) << "the first status text after construction shows the product";
    setUserProduct(QStringLiteral("7"));
    // Nothing else is called on the frame after the stored product changed, so it is this status
    // text that makes the frame read the product again and load the green picture.
    frame.DisplayMessage(QStringLiteral("正在验证"), false);
    EXPECT_EQ(frame.ShownProductNo(), 7);
    EXPECT_EQ(topColour(frame), 'g');
    // Text that is no number must not reset the frame: it goes on showing product 7.
    setUserProduct(QStringLiteral("not a number"));
    frame.DisplayMessage(QStringLiteral("正在验证"), false);
    EXPECT_EQ(frame.ShownProductNo(), 7);
}

TEST_F(FrameSkinTest, TheFrameTakesItsPicturesAndTheThemesColours)
{
    skin.add(QStringLiteral("LoginTop.jpg"), Qt::red, {631, 250});
    skin.add(QStringLiteral("LoginBtm.jpg"), Qt::blue, {631, 118});
    skin.add(QStringLiteral("LoginNormal.png"), Qt::green, {80, 28});
    skin.add(QStringLiteral("LoginActive.png"), Qt::red, {80, 28});
    auto theme = std::make_shared<themefakes::FakeTheme>();
    // The lowest byte is red and the highest is blue: 0x0000FF is expected as red on the status
    // label below, and 0xFF0000 as blue in the edit's text.
    theme->colors->colors = {{QStringLiteral("LoginShowInfo"), 0x0000FF},
                             {QStringLiteral("LogColor_ENo"), 0x00FF00},
                             {QStringLiteral("LogFontColor_ENo"), 0xFF0000},
                             {QStringLiteral("LogColor_EYes"), 0xFFFFFF}};
    palettehub::ColorThemeServices.set(theme);
    TLoginFrm frame(parts.take());
    frame.grab();

    const QImage drawn = frame.grab().toImage();
    // Row 100 lies within the 250 rows of the top picture. A bottom picture starting at row 250
    // covers rows 250 to 367, so row 360 falls in it.
    EXPECT_EQ(dominant(drawn.pixelColor(300, 100)), 'r');
    EXPECT_EQ(dominant(drawn.pixelColor(300, 360)), 'b');
    auto* login = frame.findChild<QLabel*>(QStringLiteral("Img_Login"));
    EXPECT_EQ(dominant(login->pixmap().toImage().pixelColor(0, 0)), 'g');
    auto* status = frame.findChild<QLabel*>(QStringLiteral("DisplayLB"));
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(Qt::red));
    auto* edit = frame.findChild<QLineEdit*>(QStringLiteral("Edt_UserName"));
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::green));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::blue));

    // The event is sent straight to the control, so no real pointer is needed and the picture has
    // changed by the time sendEvent returns. The same event serves all three hovers.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(login, &enter);
    EXPECT_EQ(dominant(login->pixmap().toImage().pixelColor(0, 0)), 'r');
    // No leave event is sent, so disabling the buttons must itself take the hovered picture back
    // to the normal one.
    frame.SetAllButton(false);
    EXPECT_EQ(dominant(login->pixmap().toImage().pixelColor(0, 0)), 'g');
    QApplication::sendEvent(login, &enter);
    EXPECT_EQ(dominant(login->pixmap().toImage().pixelColor(0, 0)), 'g') << "a disabled frame ignores hovers";

    auto* remember = frame.findChild<QLabel*>(QStringLiteral("Lbl_RemPass"));
    // White is LogColor_EYes of the fake theme, the colour name the hover table gives for this
    // label.
    QApplication::sendEvent(remember, &enter);
    EXPECT_EQ(remember->palette().color(QPalette::WindowText), QColor(Qt::white)) << "whatever the frame's state";
    // The theme service is global and would otherwise still be set for later tests. A failed
    // EXPECT does not end the test, so this line is reached after one too.
    palettehub::ColorThemeServices.reset();
}

TEST(HoverTableTest, EachControlsPicturesOverAndAfter)
{
    struct Case {
        const char* control;
        int tag, mode, state;
        const char* over;
        const char* left;
    };
    // Only some controls look at the numbers: the tag 2 ends up in the file names of Img_Login3,
    // the mode chooses between the pictures of imgGetUser, and the state between those of
    // imgGetOK. Control and file names are compared exactly as spelled.
    const Case cases[] = {
        {"Img_Close", 0, 0, -1, "Login_CloseY.png", "Login_CloseN.png"},
        {"Img_Login", 0, 0, -1, "LoginActive.png", "LoginNormal.png"},
        {"Img_Login3", 2, 0, -1, "Ktlv_LoginActive2.png", "Ktlv_LoginNormal2.png"},
        {"Img_Cancle", 0, 0, -1, "LoginActive02.png", "LoginNorma02.png"},
        {"imgFreeLogin", 0, 0, -1, "LoginFreeAct.png", "LoginFree.png"},
        {"imgRGClose", 0, 0, -1, "RG_CloseY.png", "RG_CloseN.png"},
        {"imgGetUser", 0, 1, -1, "LoginGetUserAct.png", "LoginGetUser.png"},
        {"imgGetUser", 0, 2, -1, "LoginUsrCfgAct.png", "LoginUsrCfg.png"},
        {"imgGetOK", 0, 1, 1, "FindPwdAct.png", "FindPwdN.png"},
        {"imgGetOK", 0, 1, 3, "LoginUsrCfgAct.png", "LoginUsrCfg.png"},
    };
    for (const Case& c : cases) {
        const auto look = HoverPictures(QString::fromLatin1(c.control), c.tag, c.mode, c.state);
        // The result is dereferenced next, so a control without pictures has to stop the test
        // here.
        ASSERT_TRUE(look) << c.control;
        EXPECT_EQ(look->over, QString::fromLatin1(c.over)) << c.control;
        EXPECT_EQ(look->left, QString::fromLatin1(c.left)) << c.control;
    }
    EXPECT_FALSE(HoverPictures(u"Img_UserName", 0, 0, -1));

    // The table holds names of theme colours, not colours, so the theme decides what is finally
    // shown.
    EXPECT_EQ(HoverColours(u"Lbl_RemPass")->over, QStringLiteral("LogColor_EYes"));
    for (const char16_t* link : {u"Lbl_NetSet", u"Lbl_NetSet2", u"lblRegister", u"lbl2"}) {
        EXPECT_EQ(HoverColours(link)->over, QStringLiteral("NetSetActive"));
        EXPECT_EQ(HoverColours(link)->left, QStringLiteral("LoginShowInfo"));
    }
    EXPECT_FALSE(HoverColours(u"DisplayLB"));
}

}  // namespace
}  // namespace L1Login
