/*
 * Places text labels on the chart through a line edit opened on the surrounding form. A press
 * opens the edit, the key filter passes its key presses to EditInputKeyDown, and Enter turns the
 * text into a record at the edit's position. The edit lives in the form's coordinates and the
 * labels in the chart's, so positions are mapped both ways between the two widgets. DrawObject
 * also measures each label it handles, and GetSelectedObject relies on that size.
 */
#include "ZorControl/kline/drawtools/DrawTextObj.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/kline/drawtools/detail/DrawGeometry.h"

#include "classlib/Gbk.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace ZorControl {

namespace {

constexpr int TextImageWidth = 400;
constexpr int TextImageHeight = 50;
constexpr QRgb TextColour = 0xFFFF00;  // yellow
// A new label's edit; this chart's edit over a selected label is the same.
constexpr int NewEditWidth = 300;
constexpr int NewEditMaxLength = 30;
// The longest text whose length fits in the one byte SetText keeps for it.
constexpr int MaxTextBytes = 255;

QFont textFont(bool underlined)
{
    QFont font(QStringLiteral("Fixedsys"), 14);
    font.setUnderline(underlined);
    return font;
}

// Hands the edit's key presses to the text tool; a key it sets to 0 goes no further.
class TEditKeyFilter : public QObject {
public:
    explicit TEditKeyFilter(TDrawTextObj& tool)
        : FTool(tool)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        int key = static_cast<QKeyEvent*>(event)->key();
        FTool.EditInputKeyDown(key);
        // Esc is stopped here as well, although EditInputKeyDown leaves it non-zero, so neither
        // the edit nor its form handles it.
        return key == 0 || key == Qt::Key_Escape;
    }

private:
    TDrawTextObj& FTool;
};

}  // namespace

TDrawTextObj::TDrawTextObj(QImage* canvas)
    : TDrawTextObj(canvas, {NewEditWidth, NewEditMaxLength})
{
}

TDrawTextObj::TDrawTextObj(QImage* canvas, TEditSize reEditSize)
    : TDrawObjectOf(canvas, QStringLiteral("DrawTextInfo"))
    , FKeyFilter(std::make_unique<TEditKeyFilter>(*this))
    , FReEditSize(reEditSize)
{
}

// FEdit is null if the form has already destroyed the edit as its child, and deleting null does
// nothing. The edit goes before the key filter, which is a member and is destroyed after this
// body.
TDrawTextObj::~TDrawTextObj()
{
    delete FEdit.data();
}

QLineEdit* TDrawTextObj::Edit() const
{
    return FEdit.data();
}

QString TDrawTextObj::TextOf(const TDrawTextData& data)
{
    return classlib::fromGbk(QByteArrayView(reinterpret_cast<const char*>(data.Text + 1), data.Text[0]));
}

// The first byte holds the length and the text follows: "ab" is stored as 2, 'a', 'b'. Clearing
// the array first removes what a longer text would leave behind, and TextOf reads just the counted
// bytes.
void TDrawTextObj::SetText(TDrawTextData& data, const QString& text)
{
    const QByteArray bytes = classlib::truncateGbk(classlib::toGbk(text), MaxTextBytes);
    std::fill(std::begin(data.Text), std::end(data.Text), 0);
    data.Text[0] = static_cast<unsigned char>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), data.Text + 1);
}

// Going through global coordinates works however the two widgets are nested. Both must be set,
// here and in FormToChart.
QPoint TDrawTextObj::ChartToForm(QPoint p) const
{
    return FDrawingForm->mapFromGlobal(FParent->mapToGlobal(p));
}

QPoint TDrawTextObj::FormToChart(QPoint p) const
{
    return FParent->mapFromGlobal(FDrawingForm->mapToGlobal(p));
}

void TDrawTextObj::Add()
{
    if (!FEdit || !FDrawInfo || !FParent || !FDrawingForm)
        return;
    const QPoint at = FormToChart(FEdit->pos());
    TDrawTextData data;
    data.X = at.x();
    data.N = FDrawInfo->ConvertXtoN(at.x());
    data.Price = FDrawInfo->ConvertYtoP(at.y());
    SetText(data, FEdit->text());
    Append(data);
    HideEdit();
}

// Can run inside the edit's own key event, so the edit is only hidden; OpenEdit or the destructor
// deletes it later.
void TDrawTextObj::HideEdit()
{
    if (FEdit)
        FEdit->hide();
    if (FOnHide)
        FOnHide();
}

void TDrawTextObj::GetSelectedObject(int x, int y, QString& mode)
{
    ResetHit(mode);
    if (!FDrawInfo)
        return;
    for (int i = 0; i < ItemCount(); ++i) {
        const TDrawTextData& data = *Item(i);
        const std::int64_t left = FDrawInfo->ConvertNtoX(data.N);
        const std::int64_t top = FDrawInfo->ConvertPtoY(data.Price);
        // The borders do not count: a label at column 100 with width 40 is hit from 101 to 139.
        // The 64-bit sums cannot overflow for labels far off the chart.
        if (left < x && x < left + data.TextWidth && top < y && y < top + data.TextHeight)
            return SetHit(i, TDrawResizeMode::rmMove, mode);
    }
}

void TDrawTextObj::MoveByOffset(int index, int dx, int dy)
{
    TDrawTextData* data = Item(index);
    if (!data || !FDrawInfo)
        return;
    data->X = DrawGeometry::AddPixels(data->X, dx);
    data->N = FDrawInfo->ConvertXtoN(data->X);
    data->Price = FDrawInfo->ConvertYtoP(DrawGeometry::AddPixels(FDrawInfo->ConvertPtoY(data->Price), dy));
}

void TDrawTextObj::DrawObject(int index)
{
    TDrawTextData* data = Item(index);
    if (!data || !FDrawInfo || !FCanvas)
        return;
    const QString text = TextOf(*data);
    const QFont font = textFont(index == FSelIndex);
    const QFontMetrics metrics(font);
    // Measured before the visibility check, so the size is updated even when the label is not
    // drawn.
    data->TextWidth = textWidth(font, text) + 1;
    data->TextHeight = metrics.height() + 6;
    const int x = FDrawInfo->ConvertNtoX(data->N);
    const int y = FDrawInfo->ConvertPtoY(data->Price);
    // A label is drawn whole or not at all: one 40 pixels wide at column 780 is left out if the
    // chart ends at 800.
    if (!FDrawInfo->IsInIt(x, y) || !FDrawInfo->IsInIt(x + data->TextWidth, y + data->TextHeight))
        return;
    const QImage image = XorCanvas::TextImage({TextImageWidth, TextImageHeight}, font, TextColour,
                                              QRect(1, 1, TextImageWidth - 1, TextImageHeight - 1), text);
    // Inverting twice restores the canvas. Erasing a label therefore needs the same selection
    // state as drawing it, since selection changes the underline.
    XorCanvas::Invert(*FCanvas, image, QRect(0, 0, data->TextWidth, data->TextHeight), QPoint(x, y));
}

void TDrawTextObj::NPtoXY()
{
    if (TDrawTextData* data = Item(FHitIndex); data && FDrawInfo)
        data->X = FDrawInfo->ConvertNtoX(data->N);
}

void TDrawTextObj::OpenEdit(QPoint atForm, const QString& text, bool toolFont, TEditSize size)
{
    delete FEdit.data();
    FEdit = new QLineEdit(FDrawingForm);
    // A longer text read from a file stays whole.
    FEdit->setMaxLength(std::max<int>(size.MaxLength, int(text.size())));
    if (toolFont)
        FEdit->setFont(textFont(false));
    // Set after the length limit, because QLineEdit cuts its text to the limit in force. The font
    // also comes earlier, since sizeHint takes the height from it.
    FEdit->setText(text);
    FEdit->setGeometry(atForm.x(), atForm.y(), size.Width, FEdit->sizeHint().height());
    FEdit->installEventFilter(FKeyFilter.get());
    FEdit->show();
    FEdit->raise();
    FEdit->setFocus();
}

void TDrawTextObj::MouseDown(Qt::MouseButton, Qt::MouseButtons, int x, int y)
{
    if (!FDrawingForm || !FParent || !FDrawInfo)
        return;
    // With a label selected, the edit opens over that label and the click position is not used.
    if (const TDrawTextData* selected = Item(FSelIndex)) {
        const QPoint at(FDrawInfo->ConvertNtoX(selected->N), FDrawInfo->ConvertPtoY(selected->Price));
        OpenEdit(ChartToForm(at), TextOf(*selected), false, FReEditSize);
    } else {
        OpenEdit(ChartToForm(QPoint(x, y)), QString(), true, {NewEditWidth, NewEditMaxLength});
    }
    if (FOnShow)
        FOnShow();
}

void TDrawTextObj::EditInputKeyDown(int& key)
{
    if (!FEdit)
        return;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter on an empty text is swallowed, but the edit stays open and a selected label is
        // kept.
        if (!FEdit->text().isEmpty()) {
            // An edited label is replaced, not changed: the old record is deleted and Add appends
            // a new one at the end of the list.
            if (FSelIndex > -1)
                Delete(FSelIndex);
            Add();
        }
        key = 0;
    } else if (key == Qt::Key_Escape) {
        HideEdit();
    }
}

}  // namespace ZorControl
