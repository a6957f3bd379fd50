/*
 * Checks the message boxes, the progress messages to the main window and the embedding of a form
 * in a control. A modal box blocks its caller, so the box tests queue an answer first, and that
 * answer records the box before clicking a button. The progress tests make a HostWindow the main
 * form and look at what its event handler noted: MsgProgress has delivered by the time it returns,
 * while ProgressInfor just posts. The main form is application-wide state, so both fixtures set it
 * before a test and clear it afterwards.
 */
#include "ZorShare100/MessageDialogs.h"

#include "ZorShare100/FormEmbedding.h"
#include "ZorShare100/HostProgress.h"

#include "classlib/Application.h"
#include "classlib/gui/ApplicationGui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <thread>
#include <vector>

namespace ZorShare100 {
namespace {

// What a message box showed before the test closed it.
struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::map<QMessageBox::StandardButton, QString> buttons;
    // Stays NoButton when the box reports no default button.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Compared by address, not owned.
    QWidget* owner = nullptr;
};

// Keyed by standard button, so a comparison does not depend on the order in which the box lists
// its buttons.
std::map<QMessageBox::StandardButton, QString> buttonTexts(const QMessageBox& box)
{
    std::map<QMessageBox::StandardButton, QString> texts;
    for (QAbstractButton* button : box.buttons())
        texts[box.standardButton(button)] = button->text();
    return texts;
}

// Clicks `button` of the next message box once it is shown, noting what it showed.
void answerNextBox(QMessageBox::StandardButton button, ShownBox& shown)
{
    // The timer fires once the box runs its own event loop, so this must be called before the
    // dialog opens. `shown` is captured by reference and has to outlive the callback.
    QTimer::singleShot(0, [button, &shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Everything is copied before the click, because the click ends the dialog. The values
        // follow the member order of ShownBox.
        shown = {box->windowTitle(), box->text(), box->icon(), buttonTexts(*box),
                 box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton,
                 box->parentWidget()};
        // The requested button must be one the box offers, since button() gives null for others.
        box->button(button)->click();
    });
}

// The ampersand marks the shortcut letter and is part of the text that button->text() returns, so
// it belongs in the expected value.
const std::map<QMessageBox::StandardButton, QString> kOk{{QMessageBox::Ok, "确认(&O)"}};
const std::map<QMessageBox::StandardButton, QString> kOkCancel{{QMessageBox::Ok, "确认(&O)"},
                                                                {QMessageBox::Cancel, "取消(&C)"}};
const std::map<QMessageBox::StandardButton, QString> kYesNo{{QMessageBox::Yes, "是(&Y)"}, {QMessageBox::No, "否(&N)"}};

// One dialog call, the button to click, and the answer and box expected from it.
struct DialogCase {
    const char* what;
    std::function<bool()> show;  // the dialog's answer; true for those without one
    QMessageBox::StandardButton click;
    bool answer;
    QString caption;
    QMessageBox::Icon icon;
    std::map<QMessageBox::StandardButton, QString> buttons;
    // NoButton means that the default button is not checked.
    QMessageBox::StandardButton defaultButton;
};

class MessageDialogsTest : public testing::Test {
protected:
    void SetUp() override { classlib::Application::setMainForm(&mainWindow_); }
    // The window is a member and dies with the fixture, so the application must not keep pointing
    // at it.
    void TearDown() override { classlib::Application::setMainForm(nullptr); }

    QWidget mainWindow_;
};

TEST_F(MessageDialogsTest, ShowsTheSystemsCaptionsIconsAndButtons)
{
    // Wraps a dialog without a result so that it fits DialogCase::show. The dialog is captured by
    // value because the argument is a temporary that is gone when the case runs.
    const auto noAnswer = [](const std::function<void()>& dialog) {
        return [dialog] {
            dialog();
            return true;
        };
    };
    // The last case passes true to QueryDlg, which moves the default to No; clicking Yes still has
    // to answer true, so the default does not influence the answer.
    const DialogCase cases[] = {
        {"InfoDlg", noAnswer([] { InfoDlg("行情已更新"); }), QMessageBox::Ok, true, "提示", QMessageBox::Information,
         kOk, QMessageBox::NoButton},
        {"InfoDlg with caption and flags",
         noAnswer([] { InfoDlg("行情已更新", "行情", QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning); }),
         QMessageBox::Cancel, true, "行情", QMessageBox::Warning, kOkCancel, QMessageBox::NoButton},
        {"InfoOk answered OK", [] { return InfoOk("保存当前版面?"); }, QMessageBox::Ok, true, "提示",
         QMessageBox::Information, kOkCancel, QMessageBox::Ok},
        {"InfoOk cancelled", [] { return InfoOk("保存当前版面?", "版面"); }, QMessageBox::Cancel, false, "版面",
         QMessageBox::Information, kOkCancel, QMessageBox::Ok},
        {"ErrorDlg", noAnswer([] { ErrorDlg("连接服务器失败"); }), QMessageBox::Ok, true, "错误",
         QMessageBox::Critical, kOk, QMessageBox::NoButton},
        {"ErrorDlg with caption", noAnswer([] { ErrorDlg("连接服务器失败", "网络"); }), QMessageBox::Ok, true, "网络",
         QMessageBox::Critical, kOk, QMessageBox::NoButton},
        {"WarningDlg", noAnswer([] { WarningDlg("数据不完整"); }), QMessageBox::Ok, true, "警告",
         QMessageBox::Warning, kOk, QMessageBox::NoButton},
        {"QueryDlg answered Yes", [] { return QueryDlg("删除自选股?"); }, QMessageBox::Yes, true, "询问",
         QMessageBox::Question, kYesNo, QMessageBox::Yes},
        {"QueryDlg answered No", [] { return QueryDlg("删除自选股?"); }, QMessageBox::No, false, "询问",
         QMessageBox::Question, kYesNo, QMessageBox::Yes},
        {"QueryDlg defaulting to No", [] { return QueryDlg("删除自选股?", true, "自选股"); }, QMessageBox::Yes, true,
         "自选股", QMessageBox::Question, kYesNo, QMessageBox::No},
    };
    for (const auto& [what, show, click, answer, caption, icon, buttons, defaultButton] : cases) {
        SCOPED_TRACE(what);
        ShownBox shown;
        // Queued before show(), which does not return until the box is closed.
        answerNextBox(click, shown);
        EXPECT_EQ(show(), answer);
        EXPECT_EQ(shown.caption, caption);
        EXPECT_EQ(shown.icon, icon);
        EXPECT_EQ(shown.buttons, buttons);
        // Cases with NoButton leave the default open rather than require that there is none.
        if (defaultButton != QMessageBox::NoButton) {
            EXPECT_EQ(shown.defaultButton, defaultButton);
        }
        EXPECT_EQ(shown.owner, &mainWindow_);
    }
}

TEST_F(MessageDialogsTest, ErrorAbortAbortsSilentlyAfterTheBox)
{
    ShownBox shown;
    answerNextBox(QMessageBox::Ok, shown);
    // The recorded box below shows that the message came up and was closed before the exception
    // left the call.
    EXPECT_THROW(ErrorAbort("代码不存在"), classlib::EAbort);
    EXPECT_EQ(shown.caption, "错误");
    EXPECT_EQ(shown.text, "代码不存在");
    EXPECT_EQ(shown.icon, QMessageBox::Critical);
}

TEST(MessageCaptionsTest, AreTheSystemsTexts)
{
    EXPECT_EQ(SCnInformation, u"提示");
    EXPECT_EQ(SCnQuery, u"询问");
    EXPECT_EQ(SCnWarning, u"警告");
    EXPECT_EQ(SCnError, u"错误");
    EXPECT_EQ(SCnEnabled, u"有效");
    EXPECT_EQ(SCnDisabled, u"禁用");
    EXPECT_EQ(SCnMsgDlgOK, u"确认(&O)");
    EXPECT_EQ(SCnMsgDlgCancel, u"取消(&C)");
}

// A main window that notes the progress messages it handles.
class HostWindow : public QWidget {
public:
    struct Message {
        HostProgressEvent::Parameter first;
        HostProgressEvent::Parameter second;
        // The thread in which the event was handled, not the one that sent it.
        QThread* thread;
    };

    std::vector<Message> messages;

protected:
    bool event(QEvent* e) override
    {
        // The type test makes the cast below valid; other events go to QWidget so that the window
        // keeps working as usual.
        if (e->type() != HostProgressEvent::EventType)
            return QWidget::event(e);
        const auto* progress = static_cast<HostProgressEvent*>(e);
        // The parameters are copied because the event does not outlive its delivery.
        messages.push_back({progress->first(), progress->second(), QThread::currentThread()});
        return true;
    }
};

using Parameter = HostProgressEvent::Parameter;

class HostProgressTest : public testing::Test {
protected:
    void SetUp() override { classlib::Application::setMainForm(&host_); }
    void TearDown() override { classlib::Application::setMainForm(nullptr); }

    HostWindow host_;
};

// 300 characters, long enough to show the cut to 254.
const QString kLongText = QString(300, u'长');

TEST_F(HostProgressTest, MsgProgressDeliversTheTextBeforeReturning)
{
    struct TextCase {
        QString text;
        QString delivered;
    };
    // "#@" arrives as ordinary text here, whereas ProgressInfor turns the same text into the
    // number 0.
    const TextCase cases[] = {
        {"正在下载日线 1/3", "正在下载日线 1/3"},
        {"#@", "#@"},
        {kLongText, kLongText.left(254)},
    };
    for (const auto& [text, delivered] : cases) {
        SCOPED_TRACE(qPrintable(text.left(20)));
        host_.messages.clear();
        MsgProgress(text);
        // No events are processed between the call and this check, so a message that was merely
        // posted would be missed.
        ASSERT_EQ(host_.messages.size(), 1u);
        EXPECT_EQ(host_.messages[0].first, Parameter(delivered));
        EXPECT_EQ(host_.messages[0].second, Parameter(0u));
    }
}

TEST_F(HostProgressTest, MsgProgressFromAWorkerWaitsForTheMainThread)
{
    std::atomic<bool> returned = false;
    std::size_t handledBeforeReturn = 0;
    // The worker reads the count right after the call, so a 1 proves that MsgProgress waited for
    // the handler. The flag is set last, which keeps the main thread from leaving its loop before
    // the count is taken.
    std::thread worker([&] {
        MsgProgress("后台下载");
        handledBeforeReturn = host_.messages.size();
        returned = true;
    });
    // The main thread has to keep handling events: joining straight away would deadlock, since the
    // worker waits for this very thread.
    while (!returned)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();

    EXPECT_EQ(handledBeforeReturn, 1u);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].first, Parameter(QString("后台下载")));
    EXPECT_EQ(host_.messages[0].thread, host_.thread());
}

// One progress report and its message. The word holds the position in ten-thousandths of max in
// its upper 16 bits and the full scale, 10000, in its lower 16.
struct PositionCase {
    int position;
    int max;
    QString text;
    quint32 word;
    Parameter second;
};

TEST_F(HostProgressTest, ProgressInforPostsThePositionWordAndText)
{
    // Fractions are cut, not rounded: 2 of 3 gives 6666. A max of 0 counts as complete, and -1 of
    // 100 gives -100, of which the shift keeps the low 16 bits, 65436. The text "#@" becomes the
    // number 0, and longer texts are cut to 254 characters as in MsgProgress.
    const PositionCase cases[] = {
        {0, 100, "开始", 10000, QString("开始")},
        {50, 100, "#@", (5000u << 16) | 10000, 0u},
        {1, 3, "#@", (3333u << 16) | 10000, 0u},
        {2, 3, "#@", (6666u << 16) | 10000, 0u},
        {29, 100, "#@", (2900u << 16) | 10000, 0u},
        {100, 100, "完成", (10000u << 16) | 10000, QString("完成")},
        {7, 0, "#@", (10000u << 16) | 10000, 0u},
        {-1, 100, "#@", (static_cast<quint32>(-100) << 16) | 10000, 0u},
        {1, 2, kLongText, (5000u << 16) | 10000, kLongText.left(254)},
    };
    for (const auto& [position, max, text, word, second] : cases) {
        SCOPED_TRACE(testing::Message() << position << " of " << max);
        host_.messages.clear();
        ProgressInfor(position, max, text);
        // Nothing may arrive during the call itself; the message waits in the queue until it is
        // sent below.
        EXPECT_TRUE(host_.messages.empty());
        QCoreApplication::sendPostedEvents(&host_, HostProgressEvent::EventType);
        ASSERT_EQ(host_.messages.size(), 1u);
        EXPECT_EQ(host_.messages[0].first, Parameter(word));
        EXPECT_EQ(host_.messages[0].second, second);
    }
}

TEST_F(HostProgressTest, NothingGoesOutWithoutAMainWindow)
{
    classlib::Application::setMainForm(nullptr);
    MsgProgress("无主窗口");
    ProgressInfor(1, 2, "无主窗口");
    // Flushes the whole queue, so that a message posted in spite of the missing main form would
    // show up.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(host_.messages.empty());
}

// Grabbing renders the widget together with its children, so an embedded form's colours are seen
// through the control.
QColor colourAt(QWidget& widget, QPoint point)
{
    return widget.grab().toImage().pixelColor(point);
}

TEST(MergeFormIntoCtrlTest, TheFormBecomesABorderlessChildFillingTheControl)
{
    QWidget control;
    control.resize(400, 300);
    control.show();
    // Becomes a child of the control, which then deletes it.
    auto* form = new QWidget;
    form->setWindowTitle("分时图");
    // Without this a child widget would not paint its palette's background, and the red would not
    // show.
    form->setAutoFillBackground(true);
    form->setPalette(QPalette(Qt::red));

    MergeFormIntoCtrl(form, &control);
    // Applies the layout at once instead of waiting for the event loop.
    control.layout()->activate();

    EXPECT_EQ(form->parentWidget(), &control);
    EXPECT_FALSE(form->isWindow());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->geometry(), control.rect());
    EXPECT_EQ(colourAt(control, {2, 2}), QColor(Qt::red));
    // Together with the point at the opposite corner this shows that no frame of three pixels or
    // more surrounds the form.
    EXPECT_EQ(colourAt(control, {397, 297}), QColor(Qt::red));

    control.resize(200, 100);
    control.layout()->activate();
    EXPECT_EQ(form->geometry(), control.rect());
}

}  // namespace
}  // namespace ZorShare100
