/*
 * Shows one marquee item in a modal dialog and replaces its text when the item's file arrives.
 * ShowLampInfo builds the window on the stack, hands over the texts, requests the file and runs
 * exec(). showEvent fills the bands and shows the given content; a successful download goes
 * through ReceiveFile, which checks the file name and passes the packet's text to ShowContent. The
 * window owns the download and ends it first in its destructor.
 */
#include "StatusBarL2/info/LampInfo.h"

#include "StatusBarL2/buttons/ThemeLook.h"

#include "ZorControl/general/qplfile/ContextThread.h"
#include "ZorControl/general/richedit/ZorRichEditUnit.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/ClientDataSet.h"
#include "qpl/FileRole.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>

namespace StatusBarL2 {

namespace {

constexpr QSize LampInfoSize(579, 407);
constexpr int TitleBandHeight = 35;
constexpr int InfoBandHeight = 26;
// The text's distance from the window's sides and from the bands above.
constexpr QMargins ContentMargins(8, 15, 8, 20);
constexpr int ContentLineSpacing = 16;  // points, at least
// Where the status bar opens the window: from the primary screen's right and bottom edges.
constexpr int ScreenRightGap = 2;
constexpr int ScreenBottomGap = 52;

QFont ContentFont()
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    return font;
}

// The first row's "content" of a data packet.
QString PacketContent(const QByteArray& packet)
{
    classlib::ClientDataSet data;
    data.loadFromPacket(packet);
    data.first();
    // The field is read only when there is a row; a packet without rows gives an empty text.
    return data.isEmpty() ? QString() : data.fieldByName(QStringLiteral("content")).asString();
}

}  // namespace

// The download of the item's file as a stream, handed to the window on its thread.
class TfmLampInfo::TDownload : public qpl::TQPLAsynDownFileRole {
public:
    explicit TDownload(TfmLampInfo& window)
    {
        SetComponentName(QStringLiteral("DownFileRole1_StatusBarL2"));
        SetDownWaitStartTime(500);
        SetDownWaitTimeOut(20000);
        SetIsCompress(true);
        SetIsStream(true);
        SetDefaultPath(QStringLiteral("\\"));
        // The handler keeps a bare pointer to the window. That relies on ~TfmLampInfo destroying
        // this object first, so that StopEvents runs while the window's members still exist.
        SetOnReciveStearm(ZorControl::StreamEventOn(
            ZorControl::TContextThread(window),
            [target = &window](const QString& serverFile, const QString&, auto error, const QByteArray& stream) {
                // A failed download changes nothing: the window keeps the text it already shows.
                if (error == ZorCommandKey::GFE_NoError)
                    target->ReceiveFile(serverFile, stream);
            }));
    }
    ~TDownload() override { StopEvents(); }

    TDownload(const TDownload&) = delete;
    TDownload& operator=(const TDownload&) = delete;
};

TfmLampInfo::TfmLampInfo(QWidget* parent)
    : QDialog(parent)
    , Pnl_Title(new QWidget(this))
    , imgTil(new QLabel(Pnl_Title))
    , LabTil(new QLabel(Pnl_Title))
    , pnl_Info(new QWidget(this))
    , Lbl_Info(new QLabel(pnl_Info))
    , RxREContent(new ZorControl::TZorRichEdit(this))
{
    setFixedSize(LampInfoSize);
    const int width = LampInfoSize.width();
    Pnl_Title->setGeometry(0, 0, width, TitleBandHeight);
    imgTil->setGeometry(Pnl_Title->rect());
    imgTil->setScaledContents(true);
    // The picture covers the whole band, so both labels let the mouse through to Pnl_Title, the
    // widget whose events the filter handles.
    for (QLabel* label : {imgTil, LabTil})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    Pnl_Title->installEventFilter(this);
    pnl_Info->setGeometry(0, TitleBandHeight, width, InfoBandHeight);
    Lbl_Info->setGeometry(pnl_Info->rect());
    Lbl_Info->setAlignment(Qt::AlignCenter);
    const int bandsBottom = TitleBandHeight + InfoBandHeight;
    // The bands take 35 + 26 = 61 pixels, leaving 346 of the 407. Less the margins, the text lies
    // at (8, 76) and is 563 wide and 311 high.
    RxREContent->setGeometry(
        QRect(0, bandsBottom, width, LampInfoSize.height() - bandsBottom).marginsRemoved(ContentMargins));
    RxREContent->setReadOnly(true);
    RxREContent->setFrameShape(QFrame::NoFrame);
    RxREContent->SetScrollBars(ZorControl::TScrollStyle::ssVertical);
    RxREContent->SetAutoURLDetect(false);
    RxREContent->setFont(ContentFont());
}

TfmLampInfo::~TfmLampInfo()
{
    // Members are destroyed in reverse order of declaration, so fileName_ and the other texts
    // would go before the download. Resetting it here ends it while all that ReceiveFile uses is
    // still there.
    InfoAsynDownFileRole1.reset();
    if (const auto host = ZorPlugInterface::PlugSystemInfo.get())
        host->AfterPopupClosed();
}

void TfmLampInfo::SetFileName(const QString& serverFile)
{
    fileName_ = serverFile;
    // Created at the first request and used again for later ones. fileName_ is stored before the
    // command goes out, so that the answer can be matched against it.
    if (!InfoAsynDownFileRole1)
        InfoAsynDownFileRole1 = std::make_unique<TDownload>(*this);
    InfoAsynDownFileRole1->SendCommand(serverFile, 0, 0);
}

void TfmLampInfo::ReceiveFile(const QString& name, const QByteArray& packet)
{
    // The reported name may carry more than the requested one: "\news.dat" passes for "news.dat".
    // The empty test comes first because every string contains the empty one. After a second
    // request, an answer to the first is dropped unless its name contains the new one.
    if (fileName_.isEmpty() || !name.contains(fileName_))
        return;
    // PacketContent runs before ShowContent is entered, so if reading the packet throws, the guard
    // takes the error and the text on show stays as it was.
    ZorPlugInterface::RunGuarded(QStringLiteral("StatusBarL2"), QStringLiteral("wnLampInfo"),
                                 QStringLiteral("InfoAsynDownFileRole1ReciveStearm"),
                                 [&] { ShowContent(PacketContent(packet)); });
}

void TfmLampInfo::ShowContent(const QString& text)
{
    RxREContent->setPlainText(text);
    // The paragraph format applies to the selection: 0 to -1 selects the whole text, and the final
    // 0, 0 clears the selection and puts the caret at the start. This is repeated for each new
    // text.
    RxREContent->SetSelection(0, -1, false);
    ZorControl::TParaAttributes2& paragraph = RxREContent->GetParagraph2();
    paragraph.SetLineSpacingRule(ZorControl::TLineSpacingRule::lsSpecifiedOrMore);
    paragraph.SetLineSpacing(ContentLineSpacing);
    RxREContent->SetSelection(0, 0, true);
}

void TfmLampInfo::ApplyTheme()
{
    imgTil->setPixmap(QPixmap::fromImage(ThemePicture(QStringLiteral("Jr_BgTitle"))));
    SetThemeTextColor(*LabTil, QStringLiteral("Section_TxtColor"));
    SetThemeBackground(*pnl_Info, QStringLiteral("jr_SelectBgColor"));
    SetThemeTextColor(*Lbl_Info, QStringLiteral("JR_TitleFontColor"));
    SetThemeBackground(*this, QStringLiteral("Jr_BGCorlor"));
    SetThemeBackground(*RxREContent, QStringLiteral("Jr_BGCorlor"));
    SetThemeTextColor(*RxREContent, QStringLiteral("JR_TitleFontColor"));
}

void TfmLampInfo::PlaceTitle()
{
    LabTil->setText(title_);
    // The label must have its final size before it is centred. One 15 high gets y = (35 - 15) / 2
    // = 10; a title wider than the band gets a negative x and is cut at both ends.
    LabTil->adjustSize();
    LabTil->move((Pnl_Title->width() - LabTil->width()) / 2, (Pnl_Title->height() - LabTil->height()) / 2);
}

void TfmLampInfo::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window. Running this block for them would put content_ back over a downloaded text. Applying
    // the theme here rather than in the constructor gives each opening the current colours.
    if (!event->spontaneous()) {
        ApplyTheme();
        setWindowTitle(caption_);
        PlaceTitle();
        Lbl_Info->setText(QStringLiteral("来源：") + source_ + QStringLiteral("      ") + QStringLiteral("时间：") +
                          date_);
        ShowContent(content_);
    }
    QDialog::showEvent(event);
}

// Dragging the title band moves the window.
bool TfmLampInfo::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched != Pnl_Title ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return QDialog::eventFilter(watched, event);
    // The cast holds because only the three mouse event types get past the test above.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        dragging_ = mouse->button() == Qt::LeftButton;
        // The grip point inside the window: with the window at (100, 100) and a press at (130,
        // 110) it is (30, 10), so a move to (200, 150) puts the window at (170, 140).
        dragOffset_ = mouse->globalPosition().toPoint() - pos();
        // Only a left press is consumed and starts a drag; presses of other buttons go on to the
        // band.
        return dragging_;
    case QEvent::MouseMove:
        if (dragging_)
            move(mouse->globalPosition().toPoint() - dragOffset_);
        return dragging_;
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        return false;
    default:
        return false;
    }
}

void ShowLampInfo(const TLampInfoTexts& texts)
{
    const auto host = ZorPlugInterface::PlugSystemInfo.get();
    TfmLampInfo window(host ? host->GetMainForm() : nullptr);
    window.SetCurCaption(texts.Caption);
    window.SetCurTitle(texts.Title);
    window.SetCurSource(texts.Source);
    window.SetCurDate(texts.Date);
    window.SetCurContent(texts.Content);
    if (!texts.FileName.isEmpty())
        window.SetFileName(texts.FileName);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // On a 1920 by 1080 screen the window goes to x = 1920 - 579 - 2 = 1339 and y = 1080 - 407
        // - 52 = 621. The full screen size is used, not the area free of task bars.
        const QSize area = screen->geometry().size();
        window.move(area.width() - window.width() - ScreenRightGap, area.height() - window.height() - ScreenBottomGap);
    }
    // Returns once the dialog is closed; leaving the function then destroys the window and with it
    // a download still under way.
    window.exec();
}

}  // namespace StatusBarL2
