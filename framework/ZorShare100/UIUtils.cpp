/*
 * Shows modal prompts, paints grid cells and menu items, opens addresses and draws a picture of a
 * random code. Ready-made prompts run through showPromptBox, which fills a QMessageBox and leaves
 * execBox to turn the clicked button into a MsgBoxButton; the two edit dialogs share frameDialog
 * and addDialogButton instead. The painters think in edges, with right and bottom outside the
 * shape, and small helpers convert these for QPainter. An address passes through addressUrl and
 * isOpenable before the desktop sees it. No helper keeps state of its own between calls;
 * OwnerDrawText leaves its handler in the grid.
 */
#include "ZorShare100/UIUtils.h"

#include "classlib/DelphiMath.h"
#include "classlib/gui/ApplicationGui.h"
#include "classlib/gui/DrawGrid.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ZorShare100 {
namespace {

// ---- message boxes and small dialogs

struct BoxButton {
    MsgBoxButton code;
    QStringView text;
    // Decides which button Escape stands for when there are several: Qt takes a lone RejectRole
    // button, else a lone NoRole one. Changing a role therefore changes what closing the box
    // returns.
    QMessageBox::ButtonRole role;
};

constexpr BoxButton okButton{MsgBoxButton::IdOk, u"确定", QMessageBox::AcceptRole};
constexpr BoxButton cancelButton{MsgBoxButton::IdCancel, u"取消", QMessageBox::RejectRole};
constexpr BoxButton yesButton{MsgBoxButton::IdYes, u"是(&Y)", QMessageBox::YesRole};
constexpr BoxButton noButton{MsgBoxButton::IdNo, u"否(&N)", QMessageBox::NoRole};
constexpr BoxButton cancel3Button{MsgBoxButton::IdCancel, u"取消(&C)", QMessageBox::RejectRole};

QString promptCaption()
{
    return QStringLiteral("提示");
}

QString splashCaption()
{
    return QStringLiteral("消息提示");
}

// A box that shows text as it stands, like the system's own message box.
void prepareBox(QMessageBox& box, QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    box.setIcon(icon);
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
}

// Escape and closing the box pick its Cancel button (else No, or the only one),
// as the system's box does.
MsgBoxButton execBox(QMessageBox& box, std::initializer_list<BoxButton> buttons)
{
    // Buttons with their own text have no standard code in Qt, so each pointer is kept beside the
    // code it stands for. The box owns the buttons; the pointers hold as long as it lives.
    std::vector<std::pair<QAbstractButton*, MsgBoxButton>> codes;
    for (const BoxButton& button : buttons)
        codes.emplace_back(box.addButton(button.text.toString(), button.role), button.code);
    box.exec();
    // Closing the box also sets clickedButton, to the escape button, so a Yes/No box gives IdNo on
    // Escape and a lone OK gives IdOk. The IdCancel after the loop covers a box that reports none
    // of these buttons.
    for (const auto& [button, code] : codes) {
        if (box.clickedButton() == button)
            return code;
    }
    return MsgBoxButton::IdCancel;
}

MsgBoxButton showPromptBox(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                     std::initializer_list<BoxButton> buttons)
{
    QMessageBox box(owner);
    prepareBox(box, icon, promptCaption(), text);
    return execBox(box, buttons);
}

// The frame of the two small dialogs: the application's title, a fixed size and
// the message where the system's message dialogs put it, beside the icon column.
void frameDialog(QDialog& dialog, QSize size, const QString& message)
{
    dialog.setWindowTitle(classlib::Application::title());
    dialog.setFixedSize(size);
    auto* label = new QLabel(&dialog);
    label->setTextFormat(Qt::PlainText);
    label->setText(message);
    // 56 pixels stay free on the left for an icon and 8 on the right: a dialog 280 wide gets a
    // label of 216.
    label->setGeometry(56, 8, size.width() - 64, 20);
}

QPushButton* addDialogButton(QDialog& dialog, QStringView text, QPoint topLeft, void (QDialog::*action)())
{
    // The dialog owns the button and deletes it; the returned pointer only serves further setup
    // such as setDefault.
    auto* button = new QPushButton(text.toString(), &dialog);
    button->setGeometry(QRect(topLeft, QSize(80, 25)));
    QObject::connect(button, &QPushButton::clicked, &dialog, action);
    return button;
}

// ---- painting the Windows way

// The rectangle between the edges left, top (inside) and right, bottom (outside).
QRect betweenEdges(int left, int top, int right, int bottom)
{
    // QRect takes a width and a height, not a second corner: edges 25 and 125 give a width of 100,
    // which fills pixels 25 to 124.
    return {left, top, right - left, bottom - top};
}

// The rectangle whose one-pixel outline covers the same pixels as a filled shape
// between those edges.
QRect outlinedBetweenEdges(int left, int top, int right, int bottom)
{
    // With a one-pixel pen QPainter outlines one pixel more than the width and height given. Edges
    // 12 and 22 therefore become a width of 9, and the outline covers pixels 12 to 21.
    return {left, top, right - left - 1, bottom - top - 1};
}

// Text whose character cell starts at (x, y), not its baseline.
void textOut(QPainter& canvas, int x, int y, const QString& text)
{
    canvas.drawText(x, y + canvas.fontMetrics().ascent(), text);
}

const QColor gridSelectedBackground(128, 128, 128);

const QColor menuBackground(243, 242, 240);
const QColor menuIconColumn(219, 216, 210);
const QColor menuMark(175, 183, 207);
const QColor menuSelection(0, 121, 255);
const QColor menuDisabledText(128, 128, 128);
constexpr int menuIconColumnRight = 25;
constexpr int menuIconSize = 16;

void drawMenuSeparator(QPainter& canvas, int left, int right, int middle)
{
    canvas.setPen(menuMark);
    // A dark line with a white one directly below it looks like an engraved groove. It starts at
    // 30, clear of the icon column that ends at 25.
    canvas.drawLine(left + 30, middle - 1, right - 1, middle - 1);
    canvas.setPen(Qt::white);
    canvas.drawLine(left + 30, middle, right - 1, middle);
}

void drawMenuCheckMark(QPainter& canvas, const MenuItemState& item, int left, int top, int bottom)
{
    if (!item.checked)
        return;
    canvas.setPen(Qt::black);
    canvas.setBrush(menuMark);
    // An item without an icon gets a round mark of its own; with an icon the mark becomes a frame
    // behind it, which is why the icon has to be painted afterwards.
    if (item.icon.isNull())
        canvas.drawEllipse(outlinedBetweenEdges(left + 12, top + 4, left + 22, top + 14));
    else
        canvas.drawRect(outlinedBetweenEdges(left + 2, top + 2, 23, bottom));
}

void drawMenuIcon(QPainter& canvas, const QIcon& icon, QPoint topLeft, QIcon::Mode mode)
{
    icon.paint(&canvas, QRect(topLeft, QSize(menuIconSize, menuIconSize)), Qt::AlignCenter, mode);
}

void drawMenuIcons(QPainter& canvas, const MenuItemState& item, int top)
{
    if (item.icon.isNull())
        return;
    if (item.selected) {
        // The shadow goes first, at the icon's resting place, and the icon then covers it one
        // pixel up and to the left, so a selected icon seems to rise.
        drawMenuIcon(canvas, item.icon, QPoint(4, top + 4), QIcon::Disabled);  // the shadow
        drawMenuIcon(canvas, item.icon, QPoint(3, top + 3), QIcon::Normal);
    } else {
        drawMenuIcon(canvas, item.icon, QPoint(4, top + 4), QIcon::Normal);
    }
}

QColor menuCaptionColour(const MenuItemState& item)
{
    // Selection is tested before enabled, so a selected item is white on the blue bar even when it
    // is disabled.
    if (item.selected)
        return Qt::white;
    return item.enabled ? QColor(Qt::black) : menuDisabledText;
}

void drawMenuCaption(QPainter& canvas, const MenuItemState& item, const QRect& area)
{
    QFont font = canvas.font();
    font.setBold(item.isDefault);
    canvas.setFont(font);
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.setPen(menuCaptionColour(item));
    canvas.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                    item.caption);
}

// ---- addresses and the verification code

bool isOpenableScheme(const QString& scheme)
{
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
    return schemes.contains(scheme, Qt::CaseInsensitive);
}

// QUrl reads "host:port" as a scheme; a colon followed by a port is none.
bool startsWithScheme(const QString& address)
{
    // The lookahead rejects a colon whose digits run up to a slash, a question mark, a hash or the
    // end. "localhost:8080/x" thus has no scheme, while "mailto:123@x" has one, because its digits
    // end at "@".
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d+(?:[/?#]|$))"));
    return scheme.match(address).hasMatch();
}

// A bare e-mail address becomes a mail link and any other address without a
// scheme a web address; a URL that merely contains "@" (a user name, a query)
// keeps its own scheme.
QUrl addressUrl(const QString& address)
{
    if (startsWithScheme(address))
        return QUrl(address);
    if (address.contains(u'@'))
        return QUrl(QStringLiteral("mailto:") + address);
    return QUrl(QStringLiteral("http://") + address);
}

// A web address must name its host: a bare path is no web address.
bool isOpenable(const QUrl& url)
{
    if (!url.isValid() || !isOpenableScheme(url.scheme()))
        return false;
    // The plain comparison is enough because QUrl stores schemes in lower case. Mail links are
    // exempt from the host test since their address lies in the path.
    return url.scheme() == u"mailto" || !url.host().isEmpty();
}

// Every entry is equally likely, so a colour that is listed twice, such as pure red, comes up
// twice as often.
constexpr std::array<QRgb, 21> validCodeColours{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),     qRgb(0, 128, 0),     qRgb(128, 128, 0),   qRgb(0, 0, 128),
    qRgb(128, 0, 128),   qRgb(0, 128, 128),   qRgb(192, 192, 192), qRgb(255, 0, 0),     qRgb(0, 255, 0),
    qRgb(255, 255, 0),   qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255),   qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),     qRgb(192, 220, 192), qRgb(166, 202, 240), qRgb(255, 251, 240),
    qRgb(160, 160, 164),
};

QColor randomValidCodeColour()
{
    const int index = QRandomGenerator::global()->bounded(static_cast<int>(validCodeColours.size()));
    return QColor::fromRgb(validCodeColours[index]);
}

// "1234" -> " 1 2 3 4"
QString spacedDigits(int code)
{
    QString text;
    for (const QChar digit : QString::number(code)) {
        text += u' ';
        text += digit;
    }
    return text;
}

}  // namespace

// ---- TMsgBox

void TMsgBox::Info(QWidget* owner, const QString& text)
{
    showPromptBox(owner, QMessageBox::Information, text, {okButton});
}

void TMsgBox::Error(QWidget* owner, const QString& text)
{
    showPromptBox(owner, QMessageBox::Critical, text, {okButton});
}

bool TMsgBox::Ask(QWidget* owner, const QString& text)
{
    // Closing the box counts as No and yields false.
    return showPromptBox(owner, QMessageBox::Question, text, {yesButton, noButton}) == MsgBoxButton::IdYes;
}

MsgBoxButton TMsgBox::Ask3(QWidget* owner, const QString& text)
{
    // Closing this box gives IdCancel, so callers can tell it from a deliberate No.
    return showPromptBox(owner, QMessageBox::Question, text, {yesButton, noButton, cancel3Button});
}

MsgBoxButton TMsgBox::Splash(QWidget* owner, const QString& text, int elapse)
{
    QMessageBox box(owner);
    prepareBox(box, QMessageBox::Question, splashCaption(), text);
    // The timer belongs to the box, so it goes when the box does.
    QTimer::singleShot(elapse, &box, &QWidget::close);
    // The timer has to be set before this call, which blocks until the box is gone. When it fires,
    // close() selects the escape button, and Cancel is that button through its RejectRole.
    return execBox(box, {okButton, cancelButton});
}

void TMsgBox::InEdit(const QString& message, const QString& text)
{
    QApplication::beep();
    QDialog dialog(classlib::Application::mainForm());
    frameDialog(dialog, QSize(280, 120), message);

    auto* icon = new QLabel(&dialog);
    icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setGeometry(8, 8, 32, 32);

    auto* edit = new QLineEdit(text, &dialog);
    edit->setReadOnly(true);
    edit->setGeometry(56, 32, 180, 23);
    QPalette palette = edit->palette();
    // The edit takes the colour of a button face, so it does not look like a field to type in.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    edit->setPalette(palette);

    addDialogButton(dialog, okButton.text, QPoint(100, 65), &QDialog::accept)->setDefault(true);
    dialog.exec();
}

void TMsgBox::Input(const QString& message, QString& text)
{
    QDialog dialog(classlib::Application::mainForm());
    frameDialog(dialog, QSize(250, 123), message);

    auto* edit = new QLineEdit(&dialog);
    edit->setGeometry(56, 32, 160, 23);

    addDialogButton(dialog, okButton.text, QPoint(55, 65), &QDialog::accept)->setDefault(true);
    addDialogButton(dialog, cancelButton.text, QPoint(138, 65), &QDialog::reject);

    // The old content of text is neither shown nor kept. A cancelled dialog and OK on an empty
    // edit both give an empty string, so callers can't tell them apart.
    text = dialog.exec() == QDialog::Accepted ? edit->text() : QString();
}

// ---- TStringGridDeco

void TStringGridDeco::OwnerDrawText(classlib::TDrawGrid* grid, TGridCellText cellText)
{
    // The handler keeps cellText and asks it again at each painting of a cell, so whatever it
    // refers to must live as long as the handler. An empty function would throw at the first cell.
    grid->SetOnDrawCell([grid, cellText = std::move(cellText)](QObject*, int col, int row, const QRect& rect,
                                                                classlib::TGridDrawState state) {
        QPainter& canvas = grid->Canvas();
        canvas.save();
        OnStrGridDrawCell(canvas, rect, cellText(col, row), state.testFlag(classlib::gdSelected), grid->GetColor());
        canvas.restore();
    });
    grid->InvalidateGrid();
}

void TStringGridDeco::OnStrGridDrawCell(QPainter& canvas, const QRect& rect, const QString& text, bool selected,
                                        const QColor& gridColor)
{
    // Font and pen stay changed on return; OwnerDrawText saves and restores the canvas around this
    // call, and a direct caller must do the same if it paints on.
    canvas.setFont(QFont(QStringLiteral("宋体"), 9));
    canvas.fillRect(rect, selected ? gridSelectedBackground : gridColor);
    canvas.setPen(selected ? gridColor : QColor(Qt::black));
    textOut(canvas, rect.left() + 10, rect.top() + 2, text);
}

// ---- TDrawMenus

void TDrawMenus::OnSelfMeasureItem(QSize& /*size*/) {}

void TDrawMenus::OnSelfAdvancedDrawItem(QPainter& canvas, const QRect& rect, const MenuItemState& item)
{
    // Edges as a menu gives them: right and bottom lie just outside the item.
    const int left = rect.left();
    const int top = rect.top();
    const int right = left + rect.width();
    const int bottom = top + rect.height();

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.fillRect(rect, menuBackground);
    canvas.fillRect(betweenEdges(left, top, menuIconColumnRight, bottom), menuIconColumn);
    // With top 0 and height 7 the middle is 3, so the groove takes rows 2 and 3.
    if (item.caption == u"-") {
        drawMenuSeparator(canvas, left, right, (top + bottom) / 2);
    } else {
        drawMenuCheckMark(canvas, item, left, top, bottom);
        // The bar starts right of the icon column and so spares the check mark already painted
        // there. The caption must follow the bar, or it would be covered.
        if (item.selected)
            canvas.fillRect(betweenEdges(left + menuIconColumnRight, top, right, bottom), menuSelection);
        drawMenuIcons(canvas, item, top);
        drawMenuCaption(canvas, item, betweenEdges(left + 35, top, right, bottom));
    }
    canvas.restore();
}

// ---- TAppGlobe

bool TAppGlobe::ExecuteURL(QWidget* /*owner*/, const QString& address)
{
    const QUrl url = addressUrl(address);
    return isOpenable(url) && QDesktopServices::openUrl(url);
}

void TAppGlobe::SprayPoints(QPainter& canvas, QPoint centre, int count, const QColor& colour)
{
    // A count of 50 gives 32.5, which rounds to the even 32. Zero and negative counts end at the
    // test below, before bounded() is given an empty range.
    const int radius = classlib::roundToInt(count * 0.65);
    if (radius <= 0)
        return;  // no offset lies strictly inside an empty circle
    QRandomGenerator& random = *QRandomGenerator::global();
    // Yields -31 to 31 for a radius of 32.
    const auto offset = [&random, radius] {
        const int distance = random.bounded(radius);
        return random.bounded(2) == 0 ? distance : -distance;
    };
    // 64-bit arithmetic keeps the squares of a large radius from overflowing an int.
    const qint64 radiusSquared = qint64{radius} * radius;

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(colour);
    // The offsets fill a square, and points outside the circle are dropped without another try, so
    // count + 1 is an upper limit. For radius 32, (20, 20) gives 800 < 1024 and is drawn; (31, 31)
    // gives 1922 and is not.
    for (int point = 0; point <= count; ++point) {
        const int dx = offset();
        const int dy = offset();
        if (qint64{dx} * dx + qint64{dy} * dy < radiusSquared)
            canvas.drawPoint(centre + QPoint(dx, dy));
    }
    canvas.restore();
}

void TAppGlobe::CreateValidCode(QPixmap& picture, int& code)
{
    QRandomGenerator& random = *QRandomGenerator::global();
    const QColor colour = randomValidCodeColour();

    QPixmap bitmap(66, 14);
    bitmap.fill(Qt::white);
    QPainter canvas(&bitmap);
    // The circle is far taller than the picture; QPainter clips the dots that fall outside its 14
    // rows.
    for (int spray = 0; spray < 5; ++spray)
        SprayPoints(canvas, QPoint(33, 7), 50, colour);

    // The upper bound is exclusive, so the code has four digits in every case, from 1001 to 9999.
    code = random.bounded(1001, 10000);
    canvas.setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold, true));
    // Needed again because SprayPoints restores the pen it found.
    canvas.setPen(colour);
    canvas.setBackgroundMode(Qt::TransparentMode);
    textOut(canvas, 6, 0, spacedDigits(code));
    // The painter must release the bitmap before picture takes a share of it.
    canvas.end();

    picture = bitmap;
}

}  // namespace ZorShare100
