/*
 * Builds a fixed-size article dialog, a title band above a read-only text, and fills it from a
 * download. SetCMDFile remembers the wanted server file, empties the text and sends the request.
 * The answer comes back through one of two handlers, as a local file or as a stream, and both end
 * in CtrlReciveFile. That method compares the arriving name with the remembered one, so a late
 * answer to an earlier request is dropped, then decodes the bytes and lays them out.
 */
#include "QMXSYShare/windows/InfoDetail.h"

#include "QMXSYShare/windows/detail/FormLooks.h"

#include "GraphKit/newsgrids/DialogLooks.h"
#include "ZorControl/general/panel/QmxPanelUnit.h"
#include "ZorControl/general/qplfile/ContextThread.h"
#include "ZorControl/general/richedit/ZorRichEditUnit.h"
#include "classlib/RegularFile.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

namespace QMXSYShare {

TFrmInfoDetail* FrmInfoDetail = nullptr;

namespace {

constexpr int TitleHeight = 30;
constexpr int LongTitleHeight = 50;

}  // namespace

// The members are initialised in the order the class declares them. The two panels stand first
// there because the widgets after them take them as parents.
TFrmInfoDetail::TFrmInfoDetail(QWidget* parent)
    : QDialog(parent),
      QmxPanelContent(new ZorControl::TQmxPanel(this)),
      QmxPanelTitle(new ZorControl::TQmxPanel(QmxPanelContent)),
      Img1(new QLabel(this)),
      LabContent(new QLabel(QStringLiteral("没有相关资讯"), QmxPanelTitle)),
      ImgLine(new QLabel(QmxPanelTitle)),
      RxRe(new ZorControl::TZorRichEdit(QmxPanelContent))
{
    setWindowTitle(QStringLiteral("秋棠阁"));
    setFixedSize(682, 452);
    QmxPanelContent->setGeometry(15, 15, 650, 420);
    QmxPanelContent->SetBorderLines(ZorControl::blAll);
    QmxPanelContent->SetBorderColor(ZorControl::clBlack);
    QmxPanelContent->SetRowCount(0);
    QmxPanelTitle->SetBorderLines(0);
    QmxPanelTitle->setFixedHeight(TitleHeight);
    Img1->hide();
    LabContent->setAlignment(Qt::AlignCenter);
    LabContent->setWordWrap(true);
    QFont titleFont = GraphKit::DialogFont(QStringLiteral("宋体"), 12);
    titleFont.setBold(true);
    LabContent->setFont(titleFont);
    GraphKit::SetTextColor(*LabContent, Qt::red);
    ImgLine->setFixedHeight(3);
    ImgLine->setScaledContents(true);
    RxRe->setFrameShape(QFrame::NoFrame);
    RxRe->SetScrollBars(ZorControl::TScrollStyle::ssVertical);
    RxRe->setReadOnly(true);
    RxRe->setFont(GraphKit::DialogFont(QStringLiteral("宋体"), 12));
    auto* title = new QVBoxLayout(QmxPanelTitle);
    title->setContentsMargins(0, 0, 0, 0);
    title->setSpacing(0);
    title->addWidget(LabContent, 1);
    title->addWidget(ImgLine);
    auto* content = new QVBoxLayout(QmxPanelContent);
    content->setContentsMargins(1, 1, 1, 1);
    content->setSpacing(0);
    content->addWidget(QmxPanelTitle);
    content->addWidget(RxRe, 1);

    InfoDownFile1.SetComponentName(QStringLiteral("InfoDownFile1"));
    InfoDownFile1.SetDownFailTips(false);
    InfoDownFile1.SetDownWaitTips(false);
    InfoDownFile1.SetDownWaitStartTime(1000);
    InfoDownFile1.SetDownWaitTimeOut(20000);
    InfoDownFile1.SetIsStream(true);
    InfoDownFile1.SetDefaultPath(QStringLiteral("\\"));
    const ZorControl::TContextThread thread(*this);
    InfoDownFile1.SetOnReciveAFile(ZorControl::FileEventOn(
        thread, [this](const QString& serverFile, const QString& localFile, auto) {
            // The null stream tells CtrlReciveFile to read the local file.
            CtrlReciveFile(serverFile, localFile, nullptr);
        }));
    InfoDownFile1.SetOnReciveStearm(ZorControl::StreamEventOn(
        thread, [this](const QString& serverFile, const QString& localFile, auto, const QByteArray& stream) {
            // The address holds only during this call, which is enough: CtrlReciveFile copies the
            // bytes and keeps no pointer.
            CtrlReciveFile(serverFile, localFile, &stream);
        }));
    MakeColor();
    CentreOnMainForm(*this);
}

TFrmInfoDetail::~TFrmInfoDetail()
{
    // The pointer may already name another dialog, so it is cleared only when it still names this
    // one.
    if (FrmInfoDetail == this)
        FrmInfoDetail = nullptr;
}

void TFrmInfoDetail::MakeColor()
{
    LoadThemePicture("Zor_GridCaptionBK", *Img1);
    QmxPanelTitle->SetTitle(Img1->pixmap().toImage());
    // The present colour is the fallback, so without a theme the frame stays as it is.
    QmxPanelContent->SetBorderColor(ThemeColorValue("QMX_BorderColor", QmxPanelContent->GetBorderColor()));
    LoadThemePicture("JrReadMsgLine", *ImgLine);
}

void TFrmInfoDetail::SetTitle(const QString& title)
{
    FTitle = title;
    LabContent->setText(title);
    // Laying out first gives the band its real width, which may not be set before the window is
    // shown. The panel is 650 wide with margins of 1, so the band has at most 648 pixels and a
    // title of 700 gets the 50 pixel band.
    QmxPanelContent->layout()->activate();
    const bool wide = QFontMetrics(LabContent->font()).horizontalAdvance(title) > QmxPanelTitle->width();
    QmxPanelTitle->setFixedHeight(wide ? LongTitleHeight : TitleHeight);
}

void TFrmInfoDetail::SetCMDFile(const QString& fileName)
{
    // Stored even when empty, so that an answer still under way for the earlier file no longer
    // matches.
    FCMDFile = fileName;
    RxRe->clear();
    if (fileName.isEmpty())
        return;
    // The constructor turned the waiting tips off; the first real request turns them on.
    InfoDownFile1.SetDownWaitTips(true);
    InfoDownFile1.SendCommand(fileName, 0, 0);
}

void TFrmInfoDetail::CtrlReciveFile(const QString& serverFile, const QString& localFile, const QByteArray* stream)
{
    if (serverFile != FCMDFile)
        return;
    std::optional<QByteArray> bytes;
    // A stream wins even when it holds no bytes; the local file is then not looked at.
    if (stream)
        bytes = *stream;
    else if (QFileInfo(localFile).isFile())
        bytes = classlib::readRegularFile(localFile, MaxArticleFileBytes);
    // Without bytes the edit stays as it was, which after SetCMDFile means empty.
    if (!bytes)
        return;
    ShowArticle(*RxRe, ArticleText(*bytes));
}

}  // namespace QMXSYShare
