/*
 * Shows a row of flat buttons, one per image of a shared list, lined up against the right edge. A
 * new image list rebuilds the buttons, then applies the stored hints and click handlers and places
 * the row, so images and properties may be set in either order. The first and the last button can
 * also swap their picture to show a message or network state.
 */
#include "StatusBarL2/buttons/GlyphBar.h"

#include "StatusBarL2/buttons/ThemeLook.h"

#include "ZorControl/general/paint/Pictures.h"

#include <QPainter>

#include <algorithm>

namespace StatusBarL2 {

namespace {

constexpr int ButtonGap = 2;
constexpr int ButtonTop = 3;

}  // namespace

TZorGlyphBar::TZorGlyphBar(QWidget* parent) : QWidget(parent)
{
    setProperty("Tag", 99);
    resize(128, 20);
}

void TZorGlyphBar::SetColor(TColor value)
{
    color_ = value;
    update();
}

void TZorGlyphBar::SetImages(std::shared_ptr<const TGlyphImageList> list)
{
    images_ = std::move(list);
    CreateButtons();
}

void TZorGlyphBar::SetButtonProps(const TZorGlyphButtonProps& props)
{
    props_ = props;
    ArrayButtonsProps();
}

void TZorGlyphBar::ImageListChange(const TGlyphImageList* sender)
{
    // Acts only on a change of the list in use, and only once the widget's window has been
    // created.
    if (testAttribute(Qt::WA_WState_Created) && sender && sender == images_.get())
        CreateButtons();
}

void TZorGlyphBar::UpDateOffLineState(const QString&, const QImage&) {}

QImage TZorGlyphBar::GlyphPicture(int index) const
{
    // The format has no alpha channel, so the button takes the bottom-left pixel as transparent:
    // the key colour, unless the image paints over that corner. An index out of range gives a
    // picture of key colour alone. images_ must be set.
    QImage picture(images_->ImageSize, QImage::Format_RGB32);
    picture.fill(ZorControl::colorOf(PictureKey));
    if (index >= 0 && index < images_->Images.size()) {
        QPainter canvas(&picture);
        canvas.drawImage(0, 0, images_->Images[index]);
    }
    return picture;
}

void TZorGlyphBar::CreateButtons()
{
    for (auto button = buttons_.rbegin(); button != buttons_.rend(); ++button)
        delete *button;
    buttons_.clear();
    if (!images_ || images_->Images.isEmpty())
        return;
    for (int i = 0; i < images_->Images.size(); ++i) {
        auto* button = new TZorFlatButton(this);
        button->SetFlat(true);
        button->setProperty("Tag", 99);
        button->SetTransparent(true);
        button->SetGlyph(GlyphPicture(i));
        // A child added to a parent that is already visible stays hidden until it is shown.
        button->show();
        buttons_.push_back(button);
    }
    ArrayButtonsProps();
    ArrayButtons();
}

void TZorGlyphBar::ArrayButtonsProps()
{
    // Surplus properties are ignored, and surplus buttons keep what they have.
    const std::size_t count = std::min(buttons_.size(), props_.size());
    for (std::size_t i = 0; i < count; ++i) {
        buttons_[i]->setToolTip(props_[i].Hint);
        buttons_[i]->SetOnClick(props_[i].OnClick);
    }
}

void TZorGlyphBar::ArrayButtons()
{
    const QSize size = images_->ImageSize;
    // With a width of 128 and 16x16 images the last button starts at 128-16-2 = 110 and the one
    // before it at 92.
    int x = width() - size.width() - ButtonGap;
    for (auto button = buttons_.rbegin(); button != buttons_.rend(); ++button) {
        (*button)->setGeometry(QRect(QPoint(x, ButtonTop), size));
        x -= size.width() + ButtonGap;
    }
}

void TZorGlyphBar::AltMsgCentState(bool show)
{
    if (!images_)
        return;
    // Index -1 gives the blank picture, so the button looks empty but keeps its place and its
    // click handler.
    const QImage picture = GlyphPicture(show ? 0 : -1);
    if (!buttons_.empty())
        buttons_.front()->SetGlyph(picture);
}

void TZorGlyphBar::AltNetState(bool online)
{
    if (!images_ || buttons_.empty())
        return;
    buttons_.back()->SetGlyph(online ? GlyphPicture(int(images_->Images.size()) - 1) : netBroken_);
}

void TZorGlyphBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Buttons exist only while images_ is set, so this test also covers the image size that
    // ArrayButtons reads.
    if (!buttons_.empty())
        ArrayButtons();
}

void TZorGlyphBar::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    // The background is stretched to the size of the bar.
    if (ZorControl::hasPicture(background_))
        canvas.drawImage(rect(), background_);
    else
        canvas.fillRect(rect(), ZorControl::colorOf(color_));
    canvas.setPen(Qt::black);
    if (leftFrame_)
        canvas.drawLine(0, 0, 0, height() - 1);
    canvas.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

}  // namespace StatusBarL2
