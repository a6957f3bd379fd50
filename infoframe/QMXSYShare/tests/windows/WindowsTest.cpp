// The article window, the notes window, the title frames and the interface
// holders.
#include "QMXSYShare/windows/CostIntf.h"
#include "QMXSYShare/windows/InfoDetail.h"
#include "QMXSYShare/windows/NotesForm.h"
#include "QMXSYShare/windows/QmxTitleFrames.h"

#include "../QmxTestSupport.h"
#include "TestFiles.h"
#include "ThemeFakes.h"

#include "ZorControl/general/panel/QmxPanelUnit.h"
#include "ZorControl/general/richedit/ZorRichEditUnit.h"
#include "classlib/Gbk.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

using namespace QMXSYShare;

// Gives the windows a fake theme and a temporary work folder. The theme is set in the constructor,
// before a test creates a window that takes its pictures and colours from it.
class WindowsTest : public ::testing::Test {
protected:
    WindowsTest()
    {
        // The four pictures share the size 20 by 26, the number the tests look for in panels and
        // labels.
        for (const char* picture : {"Zor_GridCaptionBK", "QMX_MainTitleBG", "QMX_MainTitleLeft", "QMX_MainTitleRight"})
            theme->images->sizes.insert(QString::fromLatin1(picture), QSize(20, 26));
        theme->colors->colors.insert(QStringLiteral("QMX_BorderColor"), 0x0000FF);
        // Green reads the same in RGB and BGR order, so the label's colour can be compared with
        // QColor(0, 255, 0) directly.
        theme->colors->colors.insert(QStringLiteral("QMX_StatementFontColor"), 0x00FF00);
        palettehub::ColorThemeServices.set(theme);
    }
    // The holder is global and would otherwise carry this fake over into later tests.
    ~WindowsTest() override { palettehub::ColorThemeServices.reset(); }

    std::shared_ptr<themefakes::FakeTheme> theme = std::make_shared<themefakes::FakeTheme>();
    qmxtest::WorkFolder work;
};

// Eighty wide characters raise the band from 30 to 50, and a short title brings it back to 30: the
// height follows the present title, not the longest one so far.
TEST_F(WindowsTest, ALongTitleMakesTheTitleBandTaller)
{
    TFrmInfoDetail window;
    EXPECT_EQ(window.LabContent->text(), QStringLiteral("没有相关资讯"));
    EXPECT_EQ(window.QmxPanelTitle->height(), 30);
    window.SetTitle(QString(80, QChar(u'长')));
    EXPECT_EQ(window.Title(), QString(80, QChar(u'长')));
    EXPECT_EQ(window.QmxPanelTitle->height(), 50);
    window.SetTitle(QStringLiteral("浦发银行：业绩稳健"));
    EXPECT_EQ(window.LabContent->text(), QStringLiteral("浦发银行：业绩稳健"));
    EXPECT_EQ(window.QmxPanelTitle->height(), 30);
}

// The picture is recognised by the 20 by 26 given to the fake theme, and the border by its
// QMX_BorderColor.
TEST_F(WindowsTest, TheArticleWindowTakesTheThemesPictureAndFrame)
{
    TFrmInfoDetail window;
    EXPECT_EQ(window.QmxPanelTitle->GetTitle().size(), QSize(20, 26));
    EXPECT_EQ(window.QmxPanelContent->GetBorderColor(), 0x0000FFu);
    EXPECT_FALSE(window.Img1->isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("秋棠阁"));
}

// An empty name only clears the text; an article shows only when it is the
// one asked for last, from its bytes or its local file.
TEST_F(WindowsTest, TheArticleShowsTheFileAskedForLast)
{
    TFrmInfoDetail window;
    // Some old text has to be there for the clearing to be seen.
    window.RxRe->setPlainText(QStringLiteral("旧文"));
    window.SetCMDFile(QString());
    EXPECT_TRUE(window.RxRe->toPlainText().isEmpty());
    EXPECT_EQ(window.CMDFile(), QString());

    window.SetCMDFile(QStringLiteral("QMX\\GGPC\\JZFX\\600000.txt"));
    // The bytes are UTF-8 with "\r\n" line ends; the edit gives the text back with "\n".
    const QByteArray text = QStringLiteral("价值分析\r\n第二段").toUtf8();
    // A file that isn't the one asked for last is dropped, so a late answer for another stock
    // can't replace the article.
    window.CtrlReciveFile(QStringLiteral("QMX\\GGPC\\JZFX\\000001.txt"), QString(), &text);
    EXPECT_TRUE(window.RxRe->toPlainText().isEmpty());
    window.CtrlReciveFile(QStringLiteral("QMX\\GGPC\\JZFX\\600000.txt"), QString(), &text);
    EXPECT_EQ(window.RxRe->toPlainText(), QStringLiteral("价值分析\n第二段"));

    const QString local = work.path(QStringLiteral("QMX/GGPC/JZFX/600000.txt"));
    // The local file is written in GBK while the bytes above were UTF-8, so both encodings must
    // come out readable.
    testsupport::writeFile(local, classlib::toGbk(QStringLiteral("本地文件")));
    window.CtrlReciveFile(QStringLiteral("QMX\\GGPC\\JZFX\\600000.txt"), local, nullptr);
    EXPECT_EQ(window.RxRe->toPlainText(), QStringLiteral("本地文件"));
    // With neither bytes nor a local file the article shown before stays.
    window.CtrlReciveFile(QStringLiteral("QMX\\GGPC\\JZFX\\600000.txt"), work.path(QStringLiteral("none.txt")), nullptr);
    EXPECT_EQ(window.RxRe->toPlainText(), QStringLiteral("本地文件")) << "no file: nothing changes";
}

// One name has no file, the other leads out of the Notes folder. For both, ShowNotes returns false
// and fills in the error instead of opening a window.
TEST_F(WindowsTest, ANoteThatCannotBeReadShowsNoWindow)
{
    QString error;
    for (const char* name : {"none.RTF", "../Config/x.rtf"}) {
        EXPECT_FALSE(TNotesForm::ShowNotes(QString::fromLatin1(name), QStringLiteral("标题"), 0, QStringLiteral("特别说明"),
                                           405, 280, &error));
        EXPECT_FALSE(error.isEmpty()) << name;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The note is shown modally in the bottom-right corner, in its own size, and
// Escape closes it.
TEST_F(WindowsTest, ANoteShowsModallyInTheBottomRightCorner)
{
    // The escapes \'b5\'a5 are the two GBK bytes of "单". The blank after the first \par only ends
    // the control word, so it isn't part of the text.
    testsupport::writeFile(work.path(QStringLiteral("Notes/3.RTF")), "{\\rtf1\\ansi line one\\par \\'b5\\'a5\\par}");
    QString text;
    QRect frame;
    // ShowNotes returns once the window has closed, so text and frame are copied out while it is
    // open. The cast is to a reference and throws if another kind of dialog comes up.
    messageboxfakes::WhenModal([&](QWidget& dialog) {
        auto& notes = dynamic_cast<TNotesForm&>(dialog);
        text = notes.RzRichEdit1->toPlainText();
        frame = notes.frameGeometry();
        EXPECT_EQ(notes.windowTitle(), QStringLiteral("特别说明"));
        // 405 by 280 is asked for and 399 by 260 is left inside: 6 less in width and 20 less in
        // height.
        EXPECT_EQ(notes.size(), QSize(399, 260));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent straight to the window, so the key arrives whether or not the window has the
        // keyboard focus.
        QCoreApplication::sendEvent(&notes, &escape);
    });
    QString error;
    ASSERT_TRUE(TNotesForm::ShowNotes(QStringLiteral("3.RTF"), QStringLiteral("标题"), 0, QStringLiteral("特别说明"),
                                      405, 280, &error))
        << error.toStdString();
    // The two \par give the breaks after "line one" and "单"; the edit's text ends in one more.
    EXPECT_EQ(text, QStringLiteral("line one\n单\n\n"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. The window keeps 5
    // pixels from the right edge of the whole screen, while its bottom rests on the available
    // area, which leaves out a task bar.
    EXPECT_EQ(frame.right() + 1, screen->geometry().width() - 5);
    EXPECT_EQ(frame.bottom() + 1, screen->availableGeometry().height());
}

TEST_F(WindowsTest, TheStatementFrameShowsTheConfiguredOrTheDefaultLines)
{
    // Constructed before the configuration file is written, so it shows the built-in lines.
    TQmxSMTitleFrm defaults;
    EXPECT_TRUE(defaults.labMZ1->text().startsWith(QStringLiteral("本产品声明：在本公司所知情的范围内")));
    EXPECT_TRUE(defaults.labMZ2->text().endsWith(QStringLiteral("用户据此入市,风险自担。")));
    EXPECT_EQ(defaults.labMZ1->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(defaults.height(), 33);

    // Only FMZ1 is given: the first line changes and the second keeps its default, so each falls
    // back on its own. A new frame is made to read the file.
    testsupport::writeFile(work.path(QStringLiteral("Config/QmxConfig.ini")), "[Config]\nFMZ1=第一句\n");
    TQmxSMTitleFrm configured;
    EXPECT_EQ(configured.labMZ1->text(), QStringLiteral("第一句"));
    EXPECT_TRUE(configured.labMZ2->text().startsWith(QStringLiteral("本栏目内容仅供参考")));
}

// The names are checked in the fake's list of requests, which shows that the banner asked the
// theme for each of the three.
TEST_F(WindowsTest, TheBannerTakesItsThreeThemePictures)
{
    TQmxTitleFrm banner;
    for (const char* picture : {"QMX_MainTitleBG", "QMX_MainTitleLeft", "QMX_MainTitleRight"})
        EXPECT_TRUE(theme->images->requested.contains(QString::fromLatin1(picture))) << picture;
    EXPECT_FALSE(banner.imgTitleBK->pixmap().isNull());
    // The 20 is the width of the theme's pictures.
    EXPECT_EQ(banner.Image3->minimumWidth(), 20);
    EXPECT_EQ(banner.height(), 57);
}

// Run is called through the interface to show that it does nothing harmful, and RunModal answers 0
// for the same number. The relation between the two interfaces is checked while compiling, and the
// last object only has to be constructible.
TEST(InterfaceHoldersTest, TheFormsRunNothingAndAnswerZero)
{
    TForms forms;
    IForms& runner = forms;
    runner.Run(7);
    EXPECT_EQ(runner.RunModal(7), 0);
    static_assert(std::is_base_of_v<IForms, ICostIntf>);
    [[maybe_unused]] TCostObject cost;
}

}  // namespace
