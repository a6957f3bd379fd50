/*
 * Lets the user edit the information settings in a modal dialog. ShowX creates it, LoadSettings
 * fills the controls from the stored parameters, and Settings collects them again for writing once
 * the dialog is accepted. The two pages belong to a tab widget inside a panel, but the user clicks
 * a separate tab strip laid over the panel's own, which switches pages through ShowPage. Theme
 * pictures and colours are put on when the dialog is shown, not when it is built.
 */
#include "StatusBarL2/info/SBarInfoOpt.h"

#include "StatusBarL2/buttons/MiscPageControl.h"
#include "StatusBarL2/buttons/SpeedSlider.h"
#include "StatusBarL2/buttons/ThemeLook.h"

#include "ZorControl/general/tabs/KvtTabSet.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>

namespace StatusBarL2 {

namespace {

constexpr QSize DialogSize(339, 422);
constexpr QRect PanelBounds(8, 8, 323, 330);
constexpr QSize TabSize(98, 30);
constexpr int TabTextDrop = 5;
constexpr QPoint SliderPos(20, 45);
constexpr int SliderMargin = 18;
constexpr int SliderMarginEdge = 3;
// Must begin with BeforeSeconds followed by SecondsBlanks: MessagePage measures those two texts to
// place the seconds field, so a change to one of the three has to be carried into the others.
const QString AutoCloseCaption = QStringLiteral("消息窗口　　　（1－20）秒后自动关闭");
// The part of the auto-close caption before the seconds field, and the blanks the field covers.
const QString BeforeSeconds = QStringLiteral("消息窗口");
const QString SecondsBlanks = QStringLiteral("　　　");

// The slider's pictures on the transparent magenta: a grooved track and a pointer.
QImage SliderTrack()
{
    // RGB32 has no alpha channel, so the parts to be left out are filled with the key colour
    // instead.
    QImage track(224, 12, QImage::Format_RGB32);
    track.fill(ZorControl::colorOf(PictureKey));
    QPainter canvas(&track);
    canvas.setPen(QColor(0x70, 0x70, 0x70));
    canvas.setBrush(QColor(0xD8, 0xD8, 0xD8));
    // With a one-pixel pen the outline reaches one pixel beyond the given size: 223 by 5 from (0,
    // 3) covers columns 0 to 223 and rows 3 to 8. That leaves three rows in the key colour above
    // and three below.
    canvas.drawRect(0, 3, track.width() - 1, 5);
    return track;
}

QImage SliderIndicator()
{
    QImage indicator(9, 13, QImage::Format_RGB32);
    indicator.fill(ZorControl::colorOf(PictureKey));
    QPainter canvas(&indicator);
    canvas.setPen(QColor(0x20, 0x40, 0x80));
    canvas.setBrush(QColor(0x30, 0x70, 0xC0));
    // A box ending in a point at the bottom row, (4, 12). The painter doesn't antialias by
    // default, which matters here: blended edge pixels would no longer equal the key colour and
    // would show as a fringe.
    canvas.drawPolygon(QPolygon({QPoint(0, 0), QPoint(8, 0), QPoint(8, 8), QPoint(4, 12), QPoint(0, 8)}));
    return indicator;
}

QCheckBox* CheckBoxAt(const QString& caption, QPoint pos, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->move(pos);
    // The pages have no layout, so each box takes its size from its caption here. MessagePage
    // relies on that size when it places the seconds field.
    box->adjustSize();
    return box;
}

QString CssColor(ZorControl::TColor color)
{
    // name() gives the "#rrggbb" form that style sheets accept.
    return ZorControl::colorOf(color).name();
}

}  // namespace

TfmSBarInfoOpt::TfmSBarInfoOpt(QWidget* parent)
    : QDialog(parent)
    , KvtTabSet1(new ZorControl::TKvtTabSet(this))
    , Panel1(new TPanel(this))
    , PageControl1(new QTabWidget(Panel1))
{
    setWindowTitle(QStringLiteral("资讯设置"));
    setFixedSize(DialogSize);
    // The order of the pages counts: the strip's tabs below follow it, and a click uses the tab's
    // index as the page's index.
    PageControl1->addTab(MarqueePage(), QStringLiteral("走马灯"));
    PageControl1->addTab(MessagePage(), QStringLiteral("消息中心"));
    Panel1->SetTabWidth(TabSize.width());
    Panel1->SetTabHeight(TabSize.height());
    Panel1->setGeometry(PanelBounds);
    Panel1->RedrawTab();

    // The tab strip lies over the panel's own strip.
    KvtTabSet1->SetTabPosition(ZorControl::TTabPosition::tpTop);
    KvtTabSet1->SetTabWidth(TabSize.width());
    KvtTabSet1->SetTabHeight(TabSize.height());
    // StripRect is read after the tab size and the panel's bounds are set. It is in panel
    // coordinates while the strip is a child of the dialog, so a strip starting at (0, 0) in the
    // panel is moved to (8, 8).
    KvtTabSet1->setGeometry(Panel1->StripRect().translated(PanelBounds.topLeft()));
    KvtTabSet1->SetTabs({QStringLiteral("走马灯"), QStringLiteral("岳通解盘")});
    // The colours are read at each drawing, so ApplyTheme only needs to change the two members and
    // the handler can stay as it is.
    KvtTabSet1->SetOnTabDrawText([this](QPainter& canvas, const QRect& rect, int, const QString& text, bool selected) {
        canvas.setPen(ZorControl::colorOf(selected ? selectedTabText_ : tabText_));
        canvas.drawText(rect.adjusted(0, TabTextDrop, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                        text);
    });
    KvtTabSet1->SetOnClick([this](QObject*) { ShowPage(KvtTabSet1->AbsIndex(KvtTabSet1->GetTabIndex())); });
    // Strip and panel are overlapping children of the dialog; raising the strip keeps it on top to
    // be seen and clicked, whichever of them was created first.
    KvtTabSet1->raise();

    NoPopupsBox = CheckBoxAt(QStringLiteral("所有栏目都不弹出"), QPoint(16, 348), this);
    OkButton = new QPushButton(QStringLiteral("确定"), this);
    OkButton->setGeometry(150, 384, 80, 26);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("取消"), this);
    CancelButton->setGeometry(245, 384, 80, 26);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Only the tab and the box are hidden. The message page and its controls still exist, so
    // LoadSettings and Settings go on using them and confirming the dialog writes the message
    // options back too.
    if (!MessCenterShown()) {
        KvtTabSet1->SetVisibles(1, false);
        NoPopupsBox->hide();
    }
}

TfmSBarInfoOpt::~TfmSBarInfoOpt()
{
    if (const auto host = ZorPlugInterface::PlugSystemInfo.get())
        host->AfterPopupClosed();
}

QWidget* TfmSBarInfoOpt::MarqueePage()
{
    // Created without a parent; addTab in the constructor hands the page to the tab widget, which
    // then owns it.
    auto* page = new QWidget;
    auto* label = new QLabel(QStringLiteral("文字滚动速度"), page);
    label->move(20, 20);
    // Collected so that ApplyTheme can colour the captions of both pages in one loop.
    labels_ << label;
    SpeedBar = new TzorMiscProgressBar(page);
    SpeedBar->SetMargin(SliderMargin);
    SpeedBar->SetMarginEdge(SliderMarginEdge);
    SpeedBar->SetBackground(SliderTrack());
    SpeedBar->SetPosIndi(SliderIndicator());
    const QSize track = SpeedBar->GetBackground().size();
    // The margins are added on both sides: a track of 224 by 12 gives 224 + 36 = 260 by 12 + 6 =
    // 18. The background therefore has to be set before its size is asked for.
    SpeedBar->setGeometry(QRect(SliderPos, track + QSize(2 * SliderMargin, 2 * SliderMarginEdge)));
    return page;
}

QWidget* TfmSBarInfoOpt::MessagePage()
{
    auto* page = new QWidget;
    for (const auto& [text, pos] : {std::pair{QStringLiteral("消息窗口显示设置"), QPoint(20, 15)},
                                    std::pair{QStringLiteral("消息项目设置 "), QPoint(20, 85)}}) {
        auto* label = new QLabel(text, page);
        label->move(pos);
        labels_ << label;
    }
    AutoCloseBox = CheckBoxAt(AutoCloseCaption, QPoint(30, 40), page);
    RealTimeCommentBox = CheckBoxAt(QStringLiteral("实时解盘"), QPoint(30, 110), page);
    DailyFocusBox = CheckBoxAt(QStringLiteral("每日焦点"), QPoint(160, 110), page);
    ExchangeNoticeBox = CheckBoxAt(QStringLiteral("交易所紧急公告"), QPoint(30, 140), page);
    SystemMessageBox = CheckBoxAt(QStringLiteral("系统消息"), QPoint(160, 140), page);

    // The seconds field covers the blanks of the auto-close caption.
    QStyleOptionButton option;
    // The option takes over the box's rectangle and state, so the style answers in the box's own
    // coordinates with the left edge of the caption, past the check mark.
    option.initFrom(AutoCloseBox);
    const QFontMetrics metrics(AutoCloseBox->font());
    const int captionLeft =
        AutoCloseBox->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, AutoCloseBox).left();
    Edit1 = new QLineEdit(page);
    // Example: with the box at x 30, its caption 20 further in and characters 12 wide, the field
    // starts at 30 + 20 + 4 * 12 = 98 and is 3 * 12 = 36 wide. Measuring the texts keeps the field
    // over the blanks with other fonts and styles.
    Edit1->setGeometry(AutoCloseBox->x() + captionLeft + metrics.horizontalAdvance(BeforeSeconds), AutoCloseBox->y(),
                       metrics.horizontalAdvance(SecondsBlanks), AutoCloseBox->height());
    Edit1->setAlignment(Qt::AlignCenter);
    Edit1->raise();
    return page;
}

void TfmSBarInfoOpt::ShowPage(int index)
{
    // An index without a page, such as -1 for no tab, leaves the current page in place.
    if (index >= 0 && index < PageControl1->count())
        PageControl1->setCurrentIndex(index);
}

void TfmSBarInfoOpt::LoadSettings(const TMsgCenterTimeoutRead& timeoutRead)
{
    const TSBarInfoSettings settings = ReadSBarInfoSettings(DialogScrollSpeedDefault);
    SpeedBar->SetVolume(settings.ScrollSpeed);
    AutoCloseBox->setChecked(settings.AutoClose);
    // The field shows the number made from the stored text, not the text itself. The callback may
    // be empty; otherwise it gets the number while the dialog is being filled, so the caller
    // learns it even if the user cancels.
    const int timeout = MsgCenterTimeoutOf(settings.CloseDelay);
    if (timeoutRead)
        timeoutRead(timeout);
    Edit1->setText(QString::number(timeout));
    RealTimeCommentBox->setChecked(settings.RealTimeComment);
    DailyFocusBox->setChecked(settings.DailyFocus);
    ExchangeNoticeBox->setChecked(settings.ExchangeNotice);
    SystemMessageBox->setChecked(settings.SystemMessage);
    NoPopupsBox->setChecked(settings.NoPopups);
}

TSBarInfoSettings TfmSBarInfoOpt::Settings() const
{
    TSBarInfoSettings settings;
    settings.ScrollSpeed = SpeedBar->GetVolume();
    settings.AutoClose = AutoCloseBox->isChecked();
    // Passed on as typed; the conversion to a number happens when the setting is next read, in
    // LoadSettings for this dialog.
    settings.CloseDelay = Edit1->text();
    settings.RealTimeComment = RealTimeCommentBox->isChecked();
    settings.DailyFocus = DailyFocusBox->isChecked();
    settings.ExchangeNotice = ExchangeNoticeBox->isChecked();
    settings.SystemMessage = SystemMessageBox->isChecked();
    settings.NoPopups = NoPopupsBox->isChecked();
    return settings;
}

bool TfmSBarInfoOpt::ShowX(const TMsgCenterTimeoutRead& timeoutRead)
{
    const auto host = ZorPlugInterface::PlugSystemInfo.get();
    TfmSBarInfoOpt dialog(host ? host->GetMainForm() : nullptr);
    dialog.LoadSettings(timeoutRead);
    // Cancel, Esc and closing the window all end up here, and the stored settings stay untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Runs while the dialog still exists, so the settings are stored before its destructor tells
    // the host that the popup has closed.
    WriteSBarInfoSettings(dialog.Settings());
    return true;
}

void TfmSBarInfoOpt::showEvent(QShowEvent* event)
{
    // Showing the dialog from the program applies the theme; a spontaneous show, such as restoring
    // it, keeps what was applied.
    if (!event->spontaneous())
        ApplyTheme();
    QDialog::showEvent(event);
}

void TfmSBarInfoOpt::ApplyTheme()
{
    // The same two pictures go to the panel and to the strip above it, so the overlapping tabs
    // look alike.
    const QImage tabOn = ThemePicture(QStringLiteral("Page_BtnOn"));
    const QImage tabOff = ThemePicture(QStringLiteral("Page_BtnOFF"));
    Panel1->SetInactivePage(tabOff);
    Panel1->SetActivePage(tabOn);
    KvtTabSet1->SetGlaphSel(tabOn);
    KvtTabSet1->SetGlaphNoSel(tabOff);
    // The present colour is the fallback, so a theme without the entry leaves the text colour as
    // it was.
    selectedTabText_ = ThemeColorOr(QStringLiteral("Tab_SelTxtColor"), selectedTabText_);
    tabText_ = ThemeColorOr(QStringLiteral("Tab_UnSelTxtColor"), tabText_);

    const std::optional<ZorControl::TColor> background = ThemeColor(QStringLiteral("Jr_BGCorlor"));
    if (background)
        Panel1->SetColor(*background);
    if (const std::optional<ZorControl::TColor> tabCaption = ThemeColor(QStringLiteral("dealheader"))) {
        Panel1->ActiveFontColor = *tabCaption;
        Panel1->InactiveFontColor = *tabCaption;
    }
    SetThemeTextColor(*this, QStringLiteral("JR_TitleFontColor"));
    for (QLabel* label : labels_)
        SetThemeTextColor(*label, QStringLiteral("JR_TitleFontColor"));
    for (int i = 0; i < PageControl1->count(); ++i)
        SetThemeBackground(*PageControl1->widget(i), QStringLiteral("Jr_BGCorlor"));
    const std::optional<ZorControl::TColor> editFrame = ThemeColor(QStringLiteral("Jr_CharAxisLineColor"));
    // The style sheet needs both colours; if the theme lacks either, the field keeps the look it
    // has.
    if (background && editFrame)
        Edit1->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; }")
                                 .arg(CssColor(*background), CssColor(*editFrame)));
    SetThemeTextColor(*NoPopupsBox, QStringLiteral("Text_Normal"));
    // Comes last because the tabs are redrawn with the pictures and colours set above.
    Panel1->RedrawTab();
}

}  // namespace StatusBarL2
