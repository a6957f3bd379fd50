#include "QuoteStore/startup/detail/CshForm.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/packages/NoticeBus.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"

#include "palettehub/ColorThemeInterface.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

namespace QuoteStore {
namespace {

QPointer<TCshWL> splash;

// Icon and buttons of the question asked before leaving.
constexpr int OkCancelButtons = 1;
constexpr int QuestionIcon = 32;
constexpr int OkResult = 1;

QLabel* Label(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

// A label that reports a left click.
class ClickableLabel : public QLabel {
public:
    ClickableLabel(QWidget* parent, std::function<void()> onClick) : QLabel(parent), onClick_(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            onClick_();
    }

private:
    std::function<void()> onClick_;
};

QString ColorStyle(const char* property, palettehub::IColorSet& colors, const char* name)
{
    const palettehub::TColor color = colors.GetColor(QString::fromLatin1(name));
    if (color == palettehub::MissingColor)
        return {};
    return QStringLiteral("%1: %2;").arg(QString::fromLatin1(property), palettehub::toQColor(color).name());
}

}  // namespace

TCshWL::TCshWL()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("CSHForm"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(285, 69);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    pnl_Client = new QWidget(this);
    pnl_Client->setObjectName(QStringLiteral("pnl_Client"));
    pnl_Client->setGeometry(rect());
    pnl_Client->setFont(QFont(QStringLiteral("宋体"), 9));
    lbl1 = Label(pnl_Client, "lbl1", QRect(132, 16, 0, 13));
    labHint = Label(pnl_Client, "labHint", QRect(92, 30, 180, 16));
    labHint->setFont(QFont(QStringLiteral("宋体"), 10));
    labHint->setText(QStringLiteral("请稍候，正在初始化数据"));
    Image1 = Label(pnl_Client, "Image1", QRect(1, 1, 69, 67));
    Img_Close = new ClickableLabel(pnl_Client, [this] { Img_CloseClick(); });
    Img_Close->setObjectName(QStringLiteral("Img_Close"));
    Img_Close->setGeometry(262, 6, 16, 15);
    Img_Close->setCursor(Qt::PointingHandCursor);
    Img_Close->setScaledContents(true);
    FormCreate();
}

// The theme's colours and pictures; without a theme the box keeps Qt's look
// inside a blue border.
void TCshWL::FormCreate()
{
    QString panelStyle = QStringLiteral("#pnl_Client { border: 1px solid blue; ");
    QString hintStyle;
    const auto themes = palettehub::ColorThemeServices.get();
    if (const auto colors = themes ? themes->GetCurColorSet() : nullptr) {
        panelStyle += ColorStyle("border-color", *colors, "JrDownBorderColor")
                      + ColorStyle("background-color", *colors, "JrDownBackColor");
        hintStyle = ColorStyle("color", *colors, "JrDownFontColor");
    }
    pnl_Client->setStyleSheet(panelStyle + u'}');
    labHint->setStyleSheet(hintStyle);
    if (const auto images = themes ? themes->GetCurImageSet() : nullptr) {
        images->SetImageGraphic(QStringLiteral("KtlvWait"), *Image1);
        images->SetImageGraphic(QStringLiteral("JrDownClose"), *Img_Close);
    }
}

void TCshWL::Img_CloseClick()
{
    if (ZorPlugInterface::ZorMessageBox::Zor_MessageBox(QStringLiteral("系统正在进行初始化，确认现在退出？"), QString(), OkCancelButtons,
                                         QuestionIcon)
        != OkResult)
        return;
    if (const auto notices = ZorPlugInterface::DownDataNoticeServices.get())
        notices->AddNotice(ZorCommandKey::CKIMReqExit, 0);
    close();
}

TCshWL* CshWL()
{
    return splash.data();
}

void BeginShowCshForm()
{
    try {
        if (!splash)
            splash = new TCshWL;
        splash->show();
        splash->repaint();
    } catch (...) {
    }
}

void EndShowCshForm()
{
    try {
        delete splash.data();
    } catch (...) {
    }
}

}  // namespace QuoteStore
