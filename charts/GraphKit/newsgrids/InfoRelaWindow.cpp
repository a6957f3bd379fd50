/*
 * Builds the window for one related-information item and fills it from the item's file.
 * SetFileName looks for a copy in the local folder first and otherwise sends a download through
 * role_, whose events come back as CtrlReciveFile. Both ways end in FillContent, with the article
 * or with the failure text. Caption, title, source and date are only stored by their setters and
 * reach the widgets in showEvent, so they must be set before the window is shown.
 */
#include "GraphKit/newsgrids/InfoRelaWindow.h"

#include "GraphKit/newsgrids/DialogLooks.h"
#include "GraphKit/newsgrids/RelaInfoFiles.h"
#include "ZorControl/general/qplfile/ContextThread.h"
#include "ZorControl/general/richedit/ZorRichEditUnit.h"
#include "classlib/Paths.h"
#include "palettehub/ColorThemeInterface.h"
#include "qpl/FileRole.h"

#include <QFile>
#include <QFontMetrics>
#include <QLabel>

#include <stdexcept>

namespace GraphKit {
namespace {

const QString InfoDetailFailure = QStringLiteral("文件下载失败。");

constexpr int InfoDetailTitleHeight = 36;
constexpr int InfoDetailInfoHeight = 26;

}  // namespace

QString InfoDetailArticle(const QString& localFile, const std::optional<QByteArray>& stream)
{
    QFile file(localFile);
    if (!file.exists())
        return InfoDetailFailure;
    // With a stream the file only has to exist; it is not opened, and the stream's bytes are
    // parsed instead.
    if (!stream && !file.open(QIODevice::ReadOnly))
        return InfoDetailFailure;
    return ReadRelaInfoContent(stream ? *stream : file.readAll()).value_or(InfoDetailFailure);
}

// The download of the item's file, handing it to the window on its thread. A
// failed download shows the failure.
class TfmInfoRela::TDetailRole : public qpl::TQPLAsynDownFileRole {
public:
    TDetailRole(TfmInfoRela& window, const TInfoRelaSetup& setup)
    {
        SetComponentName(setup.ComponentName);
        SetDownWaitTips(false);
        SetDownFailTips(false);
        SetDownWaitStartTime(0);
        SetDownWaitTimeOut(0);
        SetIsCompress(true);
        SetIsStream(setup.IsStream);
        SetDefaultPath(QStringLiteral("\\"));
        // What reaches the window's thread runs only while the window lives.
        const ZorControl::TContextThread windowThread(window);
        // The three outcomes meet in one call: a file passes its path alone, a stream passes path
        // and bytes, and a failure passes an empty path. No file exists under an empty path, so
        // InfoDetailArticle answers it with the failure text.
        const auto deliver = [target = &window](const QString& localFile, const std::optional<QByteArray>& stream) {
            target->CtrlReciveFile(localFile, stream);
        };
        SetOnReciveAFile(ZorControl::FileEventOn(
            windowThread, [deliver](const QString&, const QString& local, auto) { deliver(local, std::nullopt); }));
        SetOnReciveAFileFail(
            ZorControl::FileEventOn(windowThread, [deliver](auto&&...) { deliver(QString(), std::nullopt); }));
        SetOnReciveStearm(ZorControl::StreamEventOn(
            windowThread, [deliver](const QString&, const QString& localFile, auto, const QByteArray& stream) {
                deliver(localFile, stream);
            }));
    }
    // Stops the events before the base destructor begins.
    ~TDetailRole() override { StopEvents(); }
};

// Qt deletes the child widgets with their parents, so the raw pointers need no delete. imgTil is
// created before LabTil and therefore lies beneath it; in the other order the picture would cover
// the title.
TfmInfoRela::TfmInfoRela(TInfoRelaSetup setup, QWidget* parent)
    : QDialog(parent)
    , Pnl_Title(new QWidget(this))
    , imgTil(new QLabel(Pnl_Title))
    , LabTil(new QLabel(Pnl_Title))
    , pnl_Info(new QWidget(this))
    , Lbl_Info(new QLabel(pnl_Info))
    , RxREContent(new ZorControl::TZorRichEdit(this))
    , setup_(std::move(setup))
{
    // Stands only until showEvent replaces it with caption_, even an empty one.
    setWindowTitle(QStringLiteral("最新信息"));
    setFont(DialogFont(QStringLiteral("Tahoma"), 11));
    resize(826, 498);
    QFont titleFont = DialogFont(QStringLiteral("宋体"), 16);
    titleFont.setBold(true);
    LabTil->setFont(titleFont);
    LabTil->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LabTil->setWordWrap(true);
    LabTil->setContentsMargins(0, 10, 0, 0);
    Pnl_Title->setAutoFillBackground(true);
    Pnl_Title->setPalette(QPalette(Qt::white));
    SetThemeTextColor(*LabTil, "Section_TxtColor");
    SetThemeBackground(*pnl_Info, "Jr_SelectBgColor");
    Lbl_Info->setGeometry(0, 7, 537, 13);
    Lbl_Info->setAlignment(Qt::AlignCenter);
    SetThemeTextColor(*Lbl_Info, "JR_TitleFontColor");
    RxREContent->setFont(DialogFont(QStringLiteral("宋体"), 12));
    RxREContent->setFrameShape(QFrame::NoFrame);
    RxREContent->setReadOnly(true);
    RxREContent->SetScrollBars(ZorControl::TScrollStyle::ssVertical);
    SetThemeBackground(*RxREContent, "Jr_BGCorlor");
    SetThemeTextColor(*RxREContent, "JR_TitleFontColor");
    imgTil->setScaledContents(true);
    ApplyTheme();
    // The height must be set before LayoutBands, which reads it back from Pnl_Title to place the
    // bands below.
    Pnl_Title->setFixedHeight(InfoDetailTitleHeight);
    LayoutBands();
}

// The picture behind the title and the text's font, as the theme has them;
// a picture that does not decode leaves the title plain.
void TfmInfoRela::ApplyTheme()
{
    const auto theme = palettehub::ColorThemeServices.get();
    if (!theme)
        return;
    if (const auto images = theme->GetCurImageSet(); images && !setup_.TitlePicture.isEmpty()) {
        try {
            images->LoadImage(setup_.TitlePicture, *imgTil);
        } catch (const std::runtime_error&) {
            // Removes whatever the label held, so the band's own background shows behind the
            // title.
            imgTil->clear();
        }
    }
    if (const auto fonts = theme->GetCurFontSet(); fonts && !setup_.ContentFont.isEmpty()) {
        // Works on a copy, because a widget takes a changed font only through setFont.
        QFont font = RxREContent->font();
        fonts->ApplyFont(setup_.ContentFont, font);
        RxREContent->setFont(font);
    }
}

TfmInfoRela::~TfmInfoRela()
{
    // The role goes first, while the widgets its handlers write to still exist and before the host
    // hears of the closing. Child widgets are deleted only after this body, by the base
    // destructor.
    role_.reset();
    NotifyPopupClosed();
}

void TfmInfoRela::SetFileName(const QString& serverFile)
{
    fileName_ = serverFile;
    if (ShowLocalCopy(serverFile))
        return;
    // Made at the first download and reused for later ones, so an item read from its local copy
    // needs no role.
    if (!role_)
        role_ = std::make_unique<TDetailRole>(*this, setup_);
    role_->SendCommand(serverFile, QString(), 0, 0);
}

// Only a regular file inside the local folder counts as the item's copy.
bool TfmInfoRela::ShowLocalCopy(const QString& serverFile)
{
    if (setup_.LocalFolder.isEmpty())
        return false;
    const std::optional<classlib::CheckedFile> copy = classlib::CheckedFile::inside(setup_.LocalFolder, serverFile);
    if (!copy)
        return false;
    QFile file;
    // A copy that cannot be opened or parsed shows the failure text and still returns true, so no
    // download follows.
    FillContent(copy->open(file) ? ReadRelaInfoContent(file.readAll()).value_or(InfoDetailFailure) : InfoDetailFailure);
    return true;
}

void TfmInfoRela::CtrlReciveFile(const QString& localFile, const std::optional<QByteArray>& stream)
{
    FillContent(InfoDetailArticle(localFile, stream));
}

void TfmInfoRela::FillContent(const QString& text)
{
    RxREContent->SetAutoURLDetect(false);
    RxREContent->setPlainText(text);
    // Selects the whole text so that the paragraph settings cover all of it; SetSelection(0, 0,
    // true) below drops the selection again.
    RxREContent->selectAll();
    ZorControl::TParaAttributes2& paragraph = RxREContent->GetParagraph2();
    paragraph.SetLineSpacingRule(ZorControl::TLineSpacingRule::lsSpecifiedOrMore);
    paragraph.SetLineSpacing(16);
    paragraph.SetLeftIndent(5);
    paragraph.SetRightIndent(5);
    RxREContent->SetSelection(0, 0, true);
}

// A title wider than its band takes two lines.
void TfmInfoRela::showEvent(QShowEvent* event)
{
    setWindowTitle(caption_);
    const QFontMetrics metrics(LabTil->font());
    if (metrics.horizontalAdvance(title_) > LabTil->width()) {
        // Ten pixels are the margins above and below the two lines: a line height of 19 gives 48
        // instead of 36. LayoutBands must then run again to move the lower bands down.
        Pnl_Title->setFixedHeight(2 * metrics.height() + 10);
        LabTil->setContentsMargins(0, 5, 0, 0);
        LayoutBands();
    }
    LabTil->setText(title_);
    // The two-string arg() fills both places in one pass, so a "%2" inside the source text is left
    // as it is.
    Lbl_Info->setText(QStringLiteral("来源：%1      时间：%2").arg(source_, date_));
    QDialog::showEvent(event);
}

void TfmInfoRela::LayoutBands()
{
    const int titleHeight = Pnl_Title->height();
    Pnl_Title->setGeometry(0, 0, width(), titleHeight);
    imgTil->setGeometry(0, 0, width(), titleHeight);
    LabTil->setGeometry(0, 0, width(), titleHeight);
    pnl_Info->setGeometry(0, titleHeight, width(), InfoDetailInfoHeight);
    // At the initial 826 x 498 with a title band of 36, the text starts at 36 + 26 + 15 = 77 and
    // is 810 wide and 401 high.
    const int top = titleHeight + InfoDetailInfoHeight + 15;
    RxREContent->setGeometry(8, top, width() - 16, height() - top - 20);
}

}  // namespace GraphKit
