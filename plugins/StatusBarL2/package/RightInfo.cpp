/*
 * Builds the docked strip and enters addresses for it, either when its picture is pressed or when
 * its timer runs out. ApplyParam stores the address name and arms the timer; Timer1Timer later
 * uses that name, while Img1Click uses a fixed one. Both go through EnterByName, which does
 * nothing without the address service. The picture calls back into the strip, so the strip must
 * outlive its panel.
 */
#include "StatusBarL2/package/RightInfo.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <functional>

namespace StatusBarL2 {
namespace {

// Both the text drawn on the picture and the address its click enters. TTelKeFuAddressItem is
// registered under the same text, so the two must change together.
const QString CustomerServiceAddress = QStringLiteral("电子客服");

// The strip's picture: the customer service's name, top to bottom.
class TRightInfoPicture final : public QWidget {
public:
    TRightInfoPicture(QWidget* parent, std::function<void()> onClick) : QWidget(parent), onClick_(std::move(onClick))
    {
        setFixedSize(TfrmRightInfo::PanelWidth, TfrmRightInfo::PictureHeight);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter canvas(this);
        canvas.fillRect(rect(), QColor(0x20, 0x28, 0x38));
        QFont font = canvas.font();
        font.setPixelSize(13);
        canvas.setFont(font);
        canvas.setPen(Qt::white);
        // Each character gets an equal share of the height: 95 / 4 gives steps of 23, so the four
        // start at 0, 23, 46 and 69.
        const int step = height() / int(CustomerServiceAddress.size());
        for (int i = 0; i < CustomerServiceAddress.size(); ++i)
            canvas.drawText(QRect(0, i * step, width(), step), Qt::AlignCenter, CustomerServiceAddress.at(i));
    }

    void mousePressEvent(QMouseEvent*) override { onClick_(); }

private:
    std::function<void()> onClick_;
};

bool MainWindowMinimized()
{
    const auto host = ZorPlugInterface::PlugSystemInfo.get();
    const QWidget* mainWindow = host ? host->GetMainForm() : nullptr;
    // Without a host or a main form this is false, so the timer's address is entered rather than
    // put off.
    return mainWindow && mainWindow->isMinimized();
}

void EnterByName(const QString& name)
{
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->EnterAddressByName(name, QString());
}

}  // namespace

TfrmRightInfo::TfrmRightInfo()
{
    panel_ = new QWidget;
    panel_->setFixedWidth(PanelWidth);
    panel_->setAutoFillBackground(true);
    QPalette black = panel_->palette();
    black.setColor(QPalette::Window, Qt::black);
    panel_->setPalette(black);
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch();
    column->addWidget(new TRightInfoPicture(panel_, [this] { Img1Click(); }));
    connect(&timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TfrmRightInfo::~TfrmRightInfo()
{
    // Deleted before the members go, since the picture's callback holds this. If the panel was
    // already destroyed elsewhere, the QPointer is null and the delete does nothing.
    delete panel_.data();
}

void TfrmRightInfo::ApplyParam(const QString& param)
{
    const qsizetype bar = param.indexOf(u'|');
    if (bar < 0)
        return;
    timer1_.stop();
    addressName_ = param.first(bar);
    // The upper limit keeps the milliseconds within an int: at most 2147483 seconds, or 2147483000
    // ms. "name|5" gives 5000 ms; a negative number becomes 0 and leaves the timer stopped.
    const int seconds = std::clamp(param.sliced(bar + 1).trimmed().toInt(), 0, INT_MAX / 1000);
    timer1_.setInterval(seconds * 1000);
    if (seconds > 0)
        timer1_.start();
}

void TfrmRightInfo::Timer1Timer()
{
    // A QTimer repeats by default, so stopping it makes the entry happen once. start() below
    // reuses the stored interval, so a minimised window is looked at again after the same wait.
    timer1_.stop();
    if (MainWindowMinimized())
        timer1_.start();
    else
        EnterByName(addressName_);
}

void TfrmRightInfo::Img1Click()
{
    EnterByName(CustomerServiceAddress);
}

std::unique_ptr<TfrmRightInfo>& frmRightInfo()
{
    static std::unique_ptr<TfrmRightInfo> strip;
    return strip;
}

}  // namespace StatusBarL2
