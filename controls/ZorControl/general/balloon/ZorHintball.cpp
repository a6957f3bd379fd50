/*
 * Puts a balloon window behind a small set of calls for a page. The text and picture calls build
 * one parameter text and the custom call takes it ready-made; each ends in show(), which passes it
 * to the balloon. Fonts and the title icon are read from and written to the balloon's own labels,
 * so no second copy is kept here.
 */
#include "ZorControl/general/balloon/detail/ZorHintball.h"

#include "classlib/StringList.h"

#include <QLabel>
#include <QPixmap>

namespace ZorControl {

namespace {

// "a;b" becomes two lines. This has to run before params(), which joins its items with the same
// ';'.
QString withLineBreaks(QString text)
{
    return text.replace(u';', QStringLiteral("\r\n"));
}

QString params(const QStringList& items)
{
    return classlib::delimitedText(items, u';', u'\'');
}

TFont fontOf(const QLabel& label)
{
    return TFont{label.font(), tcolorOf(label.palette().color(QPalette::WindowText))};
}

void setFontOf(QLabel& label, const TFont& value)
{
    label.setFont(value.font);
    // Starts from the label's present palette, so that only the text colour changes and the other
    // roles stay.
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colorOf(value.color));
    label.setPalette(palette);
}

}  // namespace

TZorHintball::TZorHintball(QObject* owner) : QObject(owner), balloon_(std::make_unique<TZorHintBalloon>()) {}

TZorHintball::~TZorHintball() = default;

void TZorHintball::ShowTextHintBalloon(const QString& title, const QString& text)
{
    show(params({QStringLiteral("IconeResName="), QStringLiteral("Title=") + withLineBreaks(title),
                 QStringLiteral("Text=") + withLineBreaks(text), QStringLiteral("MainPanelBestWidth=")}));
}

void TZorHintball::ShowPictureHintBalloon(const QString& fileName)
{
    show(params({QStringLiteral("ImageFileName=") + fileName}));
}

void TZorHintball::ShowCustomHintBalloon(const QString& params)
{
    show(params);
}

void TZorHintball::show(const QString& params)
{
    // The parameters and the anchor go in before the balloon appears. The anchor is handed over at
    // each show, so a new fixed point takes effect with the next one.
    balloon_->SetParams(params);
    balloon_->SetAnchorPoint(fixedPoint_);
    balloon_->ShowHintBalloon();
}

void TZorHintball::Close()
{
    balloon_->OnFormClick();
}

bool TZorHintball::GetVisible() const
{
    return balloon_->isVisible();
}

void TZorHintball::SetBackground(const QImage& value)
{
    background_ = value;
    balloon_->Panel().SetTile(value);
}

TFont TZorHintball::GetTitleFont() const
{
    return fontOf(balloon_->TitleLabel());
}

void TZorHintball::SetTitleFont(const TFont& value)
{
    setFontOf(balloon_->TitleLabel(), value);
}

TFont TZorHintball::GetTextFont() const
{
    return fontOf(balloon_->TextLabel());
}

void TZorHintball::SetTextFont(const TFont& value)
{
    setFontOf(balloon_->TextLabel(), value);
}

QImage TZorHintball::GetTitleIcon() const
{
    return balloon_->Icon().pixmap().toImage();
}

void TZorHintball::SetTitleIcon(const QImage& value)
{
    balloon_->Icon().setPixmap(QPixmap::fromImage(value));
}

}  // namespace ZorControl
