/*
 * Creates and shows hint balloons with text, a picture or custom content. The Show methods pack
 * their arguments into one string of Name=Value items and hand it, with a fill routine, to show,
 * which sets up a new balloon; the fill routine reads the values back with Param. Balloons are not
 * owned by the control that made them: they free themselves on closing, and CloseHintBalloons and
 * GetVisible find them among the application's top-level widgets, whichever control showed them.
 */
#include "StatusBarL2/controls/HintBalloonControl.h"

#include "StatusBarL2/controls/detail/BalloonIcons.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/Fonts.h"
#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"
#include "classlib/StringList.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <memory>

namespace StatusBarL2 {

namespace {

constexpr ZorControl::TColor BalloonColor = 0xE1FFFF;
// The text's margin in the panel and the step by which it narrows to fit.
constexpr int TextMargin = 10;
constexpr int NarrowStep = 10;
constexpr int BareTextTop = 10;
constexpr int MaxPictureSide = 8192;

const QString BestWidthKey = QStringLiteral("MainPanelBestWidth");
const QString MaxWidthKey = QStringLiteral("MainPanelMaxWidth");
const QString MaxHeightKey = QStringLiteral("MainPanelMaxHeight");

// The quote character is for items that contain the delimiter, such as a hint text with a
// semicolon in it.
QString params(const QStringList& items)
{
    return classlib::delimitedText(items, u';', u'\'');
}

// Throws ConvertError when the text is empty or no integer, instead of going on with 0.
int integerParam(const TZorHintBalloon& balloon, const QString& name)
{
    const QString text = balloon.Param(name);
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw classlib::ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return value;
}

// The Show methods here do not pack these two values, so they must have been added to the
// balloon's parameters by the time a fill routine runs.
QSize maxPanel(const TZorHintBalloon& balloon)
{
    return {integerParam(balloon, MaxWidthKey), integerParam(balloon, MaxHeightKey)};
}

// A text wider than the room narrows ten pixels at a time until it fits; a
// best width far beyond the room starts at the first of those steps within
// reach of it, so that no width makes the narrowing long.
int boundedBestWidth(int bestWidth, int maxWidth)
{
    // The text has a margin on both sides, hence twice TextMargin; a negative maximum counts as 0.
    const int widest = std::max(maxWidth, 0) + 2 * TextMargin;
    // The remainder keeps the width on the same ten-pixel steps, so the narrowing ends where it
    // would have ended anyway. With a maximum of 300, widest is 320 and 1005 becomes 320 + 685 %
    // 10 = 325.
    return bestWidth <= widest ? bestWidth : widest + (bestWidth - widest) % NarrowStep;
}

// Title and text share one font and colour; only the title is bold.
void useBalloonFont(TZorHintBalloon& balloon)
{
    const ZorControl::TFont font = ZorControl::makeFont(QStringLiteral("Tahoma"), 8, ZorControl::clBlack);
    for (QLabel* label : {&balloon.TitleLabel(), &balloon.TextLabel()}) {
        QFont labelFont = font.font;
        labelFont.setBold(label == &balloon.TitleLabel());
        label->setFont(labelFont);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ZorControl::colorOf(font.color));
        label->setPalette(palette);
    }
}

void showIcon(TZorHintBalloon& balloon, const QImage& icon)
{
    // The case for a balloon without an icon: the label is left as it was.
    if (icon.isNull())
        return;
    QLabel& label = balloon.Icon();
    label.setScaledContents(false);
    label.setPixmap(QPixmap::fromImage(icon));
    label.setGeometry(QRect(QPoint(TextMargin, TextMargin), icon.size()));
}

QImage readPicture(const QString& fileName)
{
    QImageReader reader(fileName);
    // Asks for the size before decoding, so an oversized picture is turned down without being
    // loaded. A side of exactly 8192 still passes; a file whose size cannot be told gives a null
    // image.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        return {};
    return reader.read();
}

// The picture's size, scaled down in proportion to fit the maximum height,
// then the maximum width.
QSize fittedPictureSize(const QSize& picture, const QSize& max)
{
    QSize size = picture;
    if (size.height() > max.height())
        size = {classlib::roundToInt(double(max.height()) / picture.height() * picture.width()), max.height()};
    // Both steps scale from the original size, so rounding does not add up. A 2000 x 800 picture
    // with a maximum of 400 x 300 first becomes 750 x 300, then 400 x 160. Smaller pictures are
    // not enlarged.
    if (size.width() > max.width())
        size = {max.width(), classlib::roundToInt(double(max.width()) / picture.width() * picture.height())};
    // A negative maximum would otherwise give a negative size.
    return size.expandedTo(QSize(0, 0));
}

// A control takes precedence over x and y and gives its whole area in screen coordinates; without
// one the target is an empty rectangle at the point.
QRect pointedAt(int x, int y, QWidget* control)
{
    return control ? QRect(control->mapToGlobal(QPoint(0, 0)), control->size()) : QRect(QPoint(x, y), QSize(0, 0));
}

// The balloons that delete themselves belong to the application; a page
// hint's own balloon belongs to its component.
TZorHintBalloon* applicationBalloon(QWidget* widget)
{
    auto* balloon = dynamic_cast<TZorHintBalloon*>(widget);
    return balloon && balloon->GetRules().releaseOnClose ? balloon : nullptr;
}

}  // namespace

ZorControl::TBalloonRules hintBalloonRules()
{
    ZorControl::TBalloonRules rules;
    rules.placement = ZorControl::TBalloonPlacementRule::Cyclic;
    // applicationBalloon recognises these balloons by this flag. Without it CloseHintBalloons and
    // GetVisible would pass them over.
    rules.releaseOnClose = true;
    rules.closeOnContentMove = false;
    rules.bareTextTop = BareTextTop;
    return rules;
}

void TextFillRoutine(TZorHintBalloon& balloon)
{
    // The numbers are read first, so a bad parameter throws before the balloon is changed.
    const QSize max = maxPanel(balloon);
    const int bestWidth = integerParam(balloon, BestWidthKey);
    balloon.SetColor(BalloonColor);
    useBalloonFont(balloon);
    showIcon(balloon, balloonIcon(balloon.Param(QStringLiteral("IconeResName"))));
    balloon.SetBallWidth(boundedBestWidth(bestWidth, max.width()));
    // Comes last, when fonts, icon and width are in place.
    balloon.ConstructTextContent();
}

void PictureFillRoutine(TZorHintBalloon& balloon)
{
    const QSize max = maxPanel(balloon);
    balloon.SetColor(ZorControl::clWindow);
    // The panel is the label's parent and deletes it.
    auto* image = new QLabel(&balloon.Panel());
    image->setAutoFillBackground(true);
    image->setAlignment(Qt::AlignCenter);
    // The label covers the whole panel and would receive the clicks meant for it.
    balloon.CloseOnClick(image);
    const QImage picture = readPicture(balloon.Param(QStringLiteral("ImageFileName")));
    // An unreadable picture gives an empty label and a panel of size 0 x 0, not an error.
    const QSize size = picture.isNull() ? QSize(0, 0) : fittedPictureSize(picture.size(), max);
    if (!picture.isNull())
        image->setPixmap(QPixmap::fromImage(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    image->setGeometry(QRect(QPoint(0, 0), size));
    balloon.Panel().resize(size);
}

TZorHintBalloonControl::TZorHintBalloonControl(QObject* owner) : QObject(owner) {}

void TZorHintBalloonControl::ShowTextHintBalloon(TZorHintBalloonMsgType msgType, const QString& title,
                                                 const QString& text, int bestWidth, int x, int y, QWidget* control,
                                                 TZorHintBalloonArrowPosition arrowPosition)
{
    // Indexed by the message type's value, so the order must match the enum. Types outside the
    // range get an empty name and so no icon, like the last entry.
    static const QString iconNames[] = {QStringLiteral("INFO"), QStringLiteral("ERROR"), QStringLiteral("WARNING"),
                                        QString()};
    const QString icon = msgType >= bmtInfo && msgType <= bmtNone ? iconNames[msgType] : QString();
    // Only text balloons get the background tile; the other two kinds pass a null image.
    show(TextFillRoutine,
         params({QStringLiteral("IconeResName=") + icon, QStringLiteral("Title=") + title,
                 QStringLiteral("Text=") + text, BestWidthKey + u'=' + QString::number(bestWidth)}),
         background_, x, y, control, arrowPosition);
}

void TZorHintBalloonControl::ShowPictureHintBalloon(const QString& imageFileName, int x, int y, QWidget* control,
                                                    TZorHintBalloonArrowPosition arrowPosition)
{
    show(PictureFillRoutine, params({QStringLiteral("ImageFileName=") + imageFileName}), QImage(), x, y, control,
         arrowPosition);
}

void TZorHintBalloonControl::ShowCustomHintBalloon(TBalloonFillRoutine fill, const QString& params, int x, int y,
                                                   QWidget* control, TZorHintBalloonArrowPosition arrowPosition)
{
    // The string goes on as given, so the caller must write it in the form that Param reads.
    show(std::move(fill), params, QImage(), x, y, control, arrowPosition);
}

void TZorHintBalloonControl::show(TBalloonFillRoutine fill, const QString& params, const QImage& tile, int x, int y,
                                  QWidget* control, TZorHintBalloonArrowPosition arrowPosition)
{
    // Held by the unique_ptr until the balloon is shown, so an exception on the way, such as one
    // from a fill routine, frees it.
    auto balloon = std::make_unique<TZorHintBalloon>();
    balloon->SetRules(hintBalloonRules());
    balloon->Panel().SetTile(tile);
    balloon->SetParams(params);
    balloon->SetFillRoutine(std::move(fill));
    balloon->SetArrowPosition(arrowPosition);
    balloon->SetDuration(duration_);
    balloon->SetAnimationType(animationType_);
    balloon->SetAnimationSpeed(animationSpeed_);
    balloon->ShowHintBalloonAt(pointedAt(x, y, control));
    // From here on the balloon frees itself when it closes, by the releaseOnClose rule set above.
    lastBalloon_ = balloon.release();
}

int TZorHintBalloonControl::CloseHintBalloons()
{
    int freed = 0;
    // topLevelWidgets returns a separate list, so deleting a balloon does not disturb the loop.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (TZorHintBalloon* balloon = applicationBalloon(widget)) {
            delete balloon;
            ++freed;
        }
    }
    return freed;
}

bool TZorHintBalloonControl::GetVisible() const
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    // Tests that such a balloon exists; whether it is on screen at the moment is not asked.
    return std::any_of(widgets.begin(), widgets.end(), [](QWidget* widget) { return applicationBalloon(widget); });
}

}  // namespace StatusBarL2
