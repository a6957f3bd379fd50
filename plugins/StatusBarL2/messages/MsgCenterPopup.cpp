/*
 * Builds the message notice on top of the sliding base window: a painted title band over a
 * read-only text, plus the stored list of keys closed by hand. An event filter on both parts turns
 * the mouse's coming and going into the shared GAllowClose flag, which the base window's time-out
 * reads. A press on the text queues the click handler, while a press on the close mark records the
 * key and closes.
 */
#include "StatusBarL2/messages/MsgCenterPopup.h"

#include "StatusBarL2/messages/MsgCentGlobals.h"
#include "StatusBarL2/messages/MsgCentTheme.h"

#include "ZorControl/general/richedit/ZorRichEditUnit.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace StatusBarL2 {

namespace {

const QString ClosedNoticeSection = QStringLiteral("弹出消息历史列表");
// The colour value of the notice's frame.
constexpr palettehub::TColor MsgPopupFrameColor = 204;
constexpr int MsgPopupCloseMarkSize = 12;
constexpr int MsgPopupTitleIndent = 6;

QString ClosedNoticeName(int number)
{
    return QStringLiteral("弹出消息编号%1").arg(number);
}

}  // namespace

QStringList WithClosedNotice(QStringList keys, const QString& key)
{
    // With k1 to k10 stored, mid(0, 9) drops k10 and the result is key, k1 .. k9. A longer list is
    // cut to ten in the same way. The key is not looked up first, so one already present can stand
    // twice.
    if (keys.size() >= ClosedNoticeKeep) {
        keys = keys.mid(0, ClosedNoticeKeep - 1);
        keys.prepend(key);
    } else {
        keys.append(key);
    }
    return keys;
}

QStringList ReadClosedNotices()
{
    QStringList keys;
    const auto params = ZorPlugInterface::UserParamServices.get();
    if (!params)
        return keys;
    for (int number = 1; number <= ClosedNoticeKeep; ++number) {
        const QString key = params->GetParamValue(ClosedNoticeSection, ClosedNoticeName(number));
        // Empty slots are skipped and the rest close up: values a and c in slots 1 and 3 come back
        // as a two-entry list.
        if (!key.isEmpty())
            keys << key;
    }
    return keys;
}

void RecordClosedNotice(const QString& key)
{
    const auto params = ZorPlugInterface::UserParamServices.get();
    if (!params)
        return;
    const QStringList keys = WithClosedNotice(ReadClosedNotices(), key);
    // Slots count from 1 and the list from 0. With a and c read from slots 1 and 3, the new key
    // makes three entries, written to slots 1 to 3.
    for (int index = 0; index < keys.size(); ++index)
        params->SetParamValue(ClosedNoticeSection, ClosedNoticeName(index + 1), keys[index], false);
    params->SaveToFile();
}

// The notice's title band: the title picture, the title, the close mark and
// a dividing line at its foot.
class TfmMsgCenterPopup::TTitleBand : public QWidget {
public:
    // Picture and colours are read once, so a band keeps the theme it was made under. The notice
    // is also the Qt parent and deletes the band, which keeps the reference valid.
    explicit TTitleBand(TfmMsgCenterPopup& notice)
        : QWidget(&notice),
          notice_(notice),
          picture_(MsgCentPicture(QStringLiteral("Jr_BgTitle"))),
          titleColor_(MsgCentColor(QStringLiteral("Section_TxtColor"))),
          lineColor_(MsgCentColor(QStringLiteral("JrReadMsgLine")))
    {
    }

    QRect CloseMark() const
    {
        // In a band 328 wide and 24 high the mark is the 12 x 12 square at (310, 6), six pixels
        // from the right end and centred in height.
        return QRect(width() - MsgPopupCloseMarkSize - MsgPopupTitleIndent, (height() - MsgPopupCloseMarkSize) / 2,
                     MsgPopupCloseMarkSize, MsgPopupCloseMarkSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect band(0, 0, width(), height() - 1);
        if (picture_.isNull())
            painter.fillRect(band, MsgCentColor(QStringLiteral("Jr_BGCorlor")));
        else
            painter.drawImage(band, picture_);
        painter.fillRect(QRect(0, height() - 1, width(), 1), lineColor_);
        painter.setPen(titleColor_);
        // The right side gives up 24 pixels: the mark, its indent and a gap of the same width, so
        // a long title is elided before it touches the mark.
        const QRect text = band.adjusted(MsgPopupTitleIndent, 0, -(2 * MsgPopupTitleIndent + MsgPopupCloseMarkSize), 0);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(notice_.GetTitle(), Qt::ElideRight, text.width()));
        // The cross the close mark's "r" shows in the Marlett font, which
        // this system does not have.
        const QRect mark = CloseMark().adjusted(2, 2, -2, -2);
        painter.setPen(QPen(titleColor_, 2));
        painter.drawLine(mark.topLeft(), mark.bottomRight());
        painter.drawLine(mark.topRight(), mark.bottomLeft());
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // Any other press goes to QWidget, which leaves it unaccepted. A double click on the band
        // therefore reaches the notice itself and closes it without recording the key.
        if (event->button() == Qt::LeftButton && CloseMark().contains(event->position().toPoint()))
            notice_.CloseByMark();
        else
            QWidget::mousePressEvent(event);
    }

private:
    TfmMsgCenterPopup& notice_;
    QImage picture_;
    QColor titleColor_;
    QColor lineColor_;
};

TfmMsgCenterPopup::TfmMsgCenterPopup(QWidget* parent)
    : TfmAncePlimoPopUp(parent), FTitleBand(new TTitleBand(*this)), RxRE(new ZorControl::TZorRichEdit(this))
{
    SetFrameColor(palettehub::toQColor(MsgPopupFrameColor));
    RxRE->setReadOnly(true);
    RxRE->SetAutoURLDetect(false);
    RxRE->setFrameShape(QFrame::NoFrame);
    RxRE->setAcceptRichText(false);
    QPalette colors = RxRE->palette();
    colors.setColor(QPalette::Base, MsgCentColor(QStringLiteral("Jr_BGCorlor")));
    colors.setColor(QPalette::Text, MsgCentColor(QStringLiteral("JR_TitleFontColor")));
    RxRE->setPalette(colors);
    FTitleBand->setMouseTracking(true);
    FTitleBand->installEventFilter(this);
    // A text edit gets its mouse events on its viewport, so a filter on RxRE itself would miss the
    // presses.
    RxRE->viewport()->installEventFilter(this);
    resize(DefaultWidth, DefaultHeight);
}

QWidget* TfmMsgCenterPopup::TitleBand() const
{
    return FTitleBand;
}

void TfmMsgCenterPopup::SetMessage(const QString& title, const QString& text)
{
    FTitle = title;
    // Plain text, so markup inside a message is shown as written.
    RxRE->setPlainText(text);
    FTitleBand->update();
}

QRect TfmMsgCenterPopup::CloseMarkRect() const
{
    return FTitleBand->CloseMark();
}

void TfmMsgCenterPopup::CloseByMark()
{
    RecordClosedNotice(FKey);
    // Closing deletes the notice only later, from the event loop, so the title band whose press
    // handler led here is still there when the call returns.
    close();
}

// The application is the context object, so a queued call still runs if the notice is deleted
// before its turn. Without a handler nothing is queued.
void TfmMsgCenterPopup::OpenMessageCentre()
{
    // Queued: the message centre's modal list must not run inside this
    // notice's own event, since opening it hides the notices.
    if (FOnClick)
        QTimer::singleShot(0, QCoreApplication::instance(), FOnClick);
}

bool TfmMsgCenterPopup::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // One flag serves all notices. Going from the band to the text gives a Leave and then an
    // Enter, so it ends as false and the notice stays held.
    case QEvent::Enter: MsgCent().GAllowClose = false; break;
    case QEvent::Leave: MsgCent().GAllowClose = true; break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched == RxRE->viewport()) {
            OpenMessageCentre();
            // Swallows the event: the text starts no selection, and a double click here does not
            // reach the base window, which would close the notice.
            return true;
        }
        break;
    default: break;
    }
    return TfmAncePlimoPopUp::eventFilter(watched, event);
}

void TfmMsgCenterPopup::resizeEvent(QResizeEvent* event)
{
    TfmAncePlimoPopUp::resizeEvent(event);
    // Inside the one-pixel frame; the parts keep the notice's full size while
    // it slides, and the notice clips them.
    const QSize full = FullRect().isEmpty() ? size() : FullRect().size();
    FTitleBand->setGeometry(1, 1, full.width() - 2, TitleHeight);
    // For a full size of 330 x 175 the text gets y = 25 and height 149, ending one pixel above the
    // bottom edge where the frame is drawn.
    RxRE->setGeometry(1, 1 + TitleHeight, full.width() - 2, full.height() - 2 - TitleHeight);
}

void TfmMsgCenterPopup::hideEvent(QHideEvent* event)
{
    // A hidden notice gets no Leave: it must not keep the others open.
    MsgCent().GAllowClose = true;
    TfmAncePlimoPopUp::hideEvent(event);
}

}  // namespace StatusBarL2
