#include "IntradayChartL2/dialogs/InfoRelaDetailDlg.h"

#include "IntradayChartL2/dialogs/detail/DialogLooks.h"
#include "ZorControl/general/richedit/detail/ZorRichEditUnit.h"
#include "classlib/DataPacket.h"
#include "qpl/FileRole.h"

#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>

namespace IntradayChartL2 {
namespace {

const QString InfoDetailFailure = QStringLiteral("文件下载失败。");

std::optional<QString> InfoDetailContent(const QByteArray& bytes)
{
    try {
        const classlib::DataPacket packet = classlib::readDataPacket(bytes);
        const auto field = std::ranges::find_if(packet.fields, [](const classlib::FieldDef& def) {
            return def.name.compare(QStringLiteral("content"), Qt::CaseInsensitive) == 0;
        });
        if (field == packet.fields.end() || packet.rows.empty())
            return QString();
        return packet.rows.front().value(field - packet.fields.begin()).toString();
    } catch (const classlib::PacketError&) {
        return std::nullopt;
    }
}

constexpr int InfoDetailTitleHeight = 36;
constexpr int InfoDetailInfoHeight = 26;

}  // namespace

QString InfoDetailArticle(const QString& localFile, const std::optional<QByteArray>& stream)
{
    QFile file(localFile);
    if (!file.exists())
        return InfoDetailFailure;
    if (!stream && !file.open(QIODevice::ReadOnly))
        return InfoDetailFailure;
    return InfoDetailContent(stream ? *stream : file.readAll()).value_or(InfoDetailFailure);
}

// The download of the article, handing it to the window on its thread.
class TfmInfoRelaDetail::TDetailRole : public qpl::TQPLAsynDownFileRole {
public:
    explicit TDetailRole(TfmInfoRelaDetail& window)
    {
        SetComponentName(QStringLiteral("MGL2_QPLDetailInfo"));
        SetDownWaitTips(false);
        SetDownFailTips(false);
        SetDownWaitStartTime(0);
        SetDownWaitTimeOut(0);
        SetIsCompress(true);
        SetIsStream(true);
        SetDefaultPath(QStringLiteral("\\"));
        QPointer<TfmInfoRelaDetail> target(&window);
        SetOnReciveAFile([target](auto*, const QString&, const QString& localFile, auto) {
            QMetaObject::invokeMethod(target, [target, localFile] {
                if (target)
                    target->CtrlReciveFile(localFile, std::nullopt);
            });
        });
        SetOnReciveStearm([target](auto*, const QString&, const QString& localFile, auto, const QByteArray& stream) {
            QMetaObject::invokeMethod(target, [target, localFile, stream] {
                if (target)
                    target->CtrlReciveFile(localFile, stream);
            });
        });
    }
    ~TDetailRole() override { StopEvents(); }
};

TfmInfoRelaDetail::TfmInfoRelaDetail(QWidget* parent)
    : QDialog(parent)
    , Pnl_Title(new QWidget(this))
    , LabTil(new QLabel(Pnl_Title))
    , pnl_Info(new QWidget(this))
    , Lbl_Info(new QLabel(pnl_Info))
    , RxREContent(new ZorControl::TZorRichEdit(this))
{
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
    Pnl_Title->setFixedHeight(InfoDetailTitleHeight);
    LayoutBands();
}

TfmInfoRelaDetail::~TfmInfoRelaDetail()
{
    role_.reset();
    NotifyPopupClosed();
}

void TfmInfoRelaDetail::SetFileName(const QString& serverFile)
{
    fileName_ = serverFile;
    if (!role_)
        role_ = std::make_unique<TDetailRole>(*this);
    role_->SendCommand(serverFile, QString(), 0, 0);
}

void TfmInfoRelaDetail::CtrlReciveFile(const QString& localFile, const std::optional<QByteArray>& stream)
{
    FillContent(InfoDetailArticle(localFile, stream));
}

void TfmInfoRelaDetail::FillContent(const QString& text)
{
    RxREContent->SetAutoURLDetect(false);
    RxREContent->setPlainText(text);
    RxREContent->selectAll();
    ZorControl::TParaAttributes2& paragraph = RxREContent->GetParagraph2();
    paragraph.SetLineSpacingRule(ZorControl::TLineSpacingRule::lsSpecifiedOrMore);
    paragraph.SetLineSpacing(16);
    paragraph.SetLeftIndent(5);
    paragraph.SetRightIndent(5);
    RxREContent->SetSelection(0, 0, true);
}

// A title wider than its band takes two lines.
void TfmInfoRelaDetail::showEvent(QShowEvent* event)
{
    setWindowTitle(caption_);
    const QFontMetrics metrics(LabTil->font());
    if (metrics.horizontalAdvance(title_) > LabTil->width()) {
        Pnl_Title->setFixedHeight(2 * metrics.height() + 10);
        LabTil->setContentsMargins(0, 5, 0, 0);
        LayoutBands();
    }
    LabTil->setText(title_);
    Lbl_Info->setText(QStringLiteral("来源：%1      时间：%2").arg(source_, date_));
    QDialog::showEvent(event);
}

void TfmInfoRelaDetail::LayoutBands()
{
    const int titleHeight = Pnl_Title->height();
    Pnl_Title->setGeometry(0, 0, width(), titleHeight);
    LabTil->setGeometry(0, 0, width(), titleHeight);
    pnl_Info->setGeometry(0, titleHeight, width(), InfoDetailInfoHeight);
    const int top = titleHeight + InfoDetailInfoHeight + 15;
    RxREContent->setGeometry(8, top, width() - 16, height() - top - 20);
}

}  // namespace IntradayChartL2
