/*
 * Drives the library's UI helpers and checks what they show and return: message boxes, a string
 * grid, menu items, opened addresses, sprayed points and a picture with a number code. Dialog
 * tests arm whenModalShown() first and then make the blocking call, whose own event loop runs the
 * timer that inspects and answers the dialog. Painting tests for cells and menu items draw into an
 * image pre-filled with a contrasting colour and then probe its pixels. Address tests replace the
 * desktop's URL handlers, so that a request is recorded instead of carried out.
 */
#include "ZorShare100/UIUtils.h"

#include "classlib/gui/ApplicationGui.h"
#include "classlib/gui/DrawGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

using namespace ZorShare100;

namespace {

// Calls answer with the modal dialog as soon as one is up.
void whenModalShown(std::function<void(QWidget*)> answer)
{
    // The timer has no parent and must outlive this function, which returns before any dialog
    // exists. It deletes itself once it has answered; if no dialog ever comes up, it keeps polling
    // and may answer a dialog of a later test.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            // Stopping comes before the answer, so that events processed while the dialog is being
            // answered cannot trigger a second answer.
            poll->stop();
            // Deletion is deferred because this code runs inside the timer's own signal; deleting
            // it at once would destroy the lambda that is still executing, along with its copy of
            // answer.
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start(10);
}

// The text must match exactly, including the "&" that marks a shortcut key. Null means that no
// button matches.
QAbstractButton* buttonWithText(QWidget* dialog, const QString& text)
{
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Clicks the button with that text, or closes the dialog when there is none.
void clickOrClose(QWidget* dialog, const QString& text)
{
    if (QAbstractButton* button = buttonWithText(dialog, text))
        button->click();
    else
        dialog->close();
}

// Sorting makes the result independent of the child order in the dialog, so that only the set of
// buttons is compared.
QStringList sortedButtonTexts(QWidget* dialog)
{
    QStringList texts;
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        texts << button->text();
    texts.sort();
    return texts;
}

// The defaults stay in place when the dialog is not a QMessageBox, so the comparison of caption,
// icon and buttons then fails in the test.
struct SeenBox {
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Answers the next message box with the button of that text and records what it showed.
void answerBox(const QString& buttonText, SeenBox& seen)
{
    // seen is held by reference and written later from the timer, so it has to live until the
    // modal call has returned. The button text is copied, since the caller's string may be a
    // temporary.
    whenModalShown([buttonText, &seen](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            seen.caption = box->windowTitle();
            seen.icon = box->icon();
            seen.buttons = sortedButtonTexts(box);
        }
        // The dialog is answered even when it is of an unexpected type, because the blocked call
        // would otherwise never return.
        clickOrClose(dialog, buttonText);
    });
}

QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

}  // namespace

// ---- TMsgBox

TEST(UIUtils, MessageBoxesShowTheirTextsAndReportTheButton)
{
    const QString ok = QStringLiteral("确定");
    const QString cancel = QStringLiteral("取消");
    const QString yes = QStringLiteral("是(&Y)");
    const QString no = QStringLiteral("否(&N)");
    const QString cancel3 = QStringLiteral("取消(&C)");
    const QString prompt = QStringLiteral("提示");
    // This text matches none of the buttons, so clickOrClose() closes the box. For Ask3 that gives
    // 2, the same result as the cancel button.
    const QString closeWithoutButton;

    // Info and Error report no result here, so their wrappers return a fixed 0 to fit the same
    // table as the boxes that do.
    const auto info = [] { TMsgBox::Info(nullptr, QStringLiteral("info")); return 0; };
    const auto error = [] { TMsgBox::Error(nullptr, QStringLiteral("error")); return 0; };
    const auto ask = [] { return int(TMsgBox::Ask(nullptr, QStringLiteral("ask?"))); };
    const auto ask3 = [] { return int(TMsgBox::Ask3(nullptr, QStringLiteral("ask3?"))); };
    // With a limit of 60000 ms the box stays up long enough for the click to decide the result,
    // not the timeout.
    const auto splash = [] { return int(TMsgBox::Splash(nullptr, QStringLiteral("splash"), 60000)); };

    struct Case {
        const char* name;
        std::function<int()> show;
        QString click;
        int expected;
        QString caption;
        QMessageBox::Icon icon;
        QStringList buttons;
    };
    // Ask gives 1 for yes and 0 for no, while Ask3 gives 6, 7 and 2 for yes, no and cancel. The
    // two results are therefore not interchangeable: no is zero in one and non-zero in the other.
    const Case cases[] = {
        {"Info", info, ok, 0, prompt, QMessageBox::Information, {ok}},
        {"Error", error, ok, 0, prompt, QMessageBox::Critical, {ok}},
        {"Ask yes", ask, yes, 1, prompt, QMessageBox::Question, {yes, no}},
        {"Ask no", ask, no, 0, prompt, QMessageBox::Question, {yes, no}},
        {"Ask3 yes", ask3, yes, 6, prompt, QMessageBox::Question, {yes, no, cancel3}},
        {"Ask3 no", ask3, no, 7, prompt, QMessageBox::Question, {yes, no, cancel3}},
        {"Ask3 cancel", ask3, cancel3, 2, prompt, QMessageBox::Question, {yes, no, cancel3}},
        {"Ask3 closed", ask3, closeWithoutButton, 2, prompt, QMessageBox::Question, {yes, no, cancel3}},
        {"Splash ok", splash, ok, 1, QStringLiteral("消息提示"), QMessageBox::Question, {ok, cancel}},
        {"Splash cancel", splash, cancel, 2, QStringLiteral("消息提示"), QMessageBox::Question, {ok, cancel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeenBox seen;
        // The answer has to be armed before c.show(), which blocks until the box is closed.
        answerBox(c.click, seen);
        EXPECT_EQ(c.show(), c.expected);
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, sorted(c.buttons));
    }
}

TEST(UIUtils, SplashClosesItselfAsCancel)
{
    constexpr int elapse = 200;
    bool seen = false;
    whenModalShown([&seen](QWidget* dialog) {
        // The dialog is the context object of the fallback timer below, so a box that is destroyed
        // in time cancels it before its 10 * 200 = 2000 ms are over.
        seen = true;
        // Only if the box fails to close itself: end the test with OK instead of hanging.
        QTimer::singleShot(10 * elapse, dialog, [dialog] { clickOrClose(dialog, QStringLiteral("确定")); });
    });
    QElapsedTimer clock;
    // The clock starts before the box is created, so the measured time covers its whole life. Only
    // a lower bound is checked, as a busy machine may take longer.
    clock.start();
    EXPECT_EQ(TMsgBox::Splash(nullptr, QStringLiteral("closes soon"), elapse), MsgBoxButton::IdCancel);
    EXPECT_TRUE(seen);
    EXPECT_GE(clock.elapsed(), elapse) << "a short timer never fires early";
}

TEST(UIUtils, InEditShowsTheTextReadOnlyForCopying)
{
    // Everything is copied into locals while the dialog is up, because its widgets need not exist
    // any more once InEdit() has returned.
    QSize size;
    QRect editGeometry;
    QRect buttonGeometry;
    QString title;
    QString shown;
    bool readOnly = false;
    bool buttonFaceBase = false;
    whenModalShown([&](QWidget* dialog) {
        size = dialog->size();
        title = dialog->windowTitle();
        if (auto* edit = dialog->findChild<QLineEdit*>()) {
            editGeometry = edit->geometry();
            shown = edit->text();
            readOnly = edit->isReadOnly();
            // A base colour equal to the button colour makes the field look like part of the panel
            // and not like an input.
            buttonFaceBase = edit->palette().color(QPalette::Base) == edit->palette().color(QPalette::Button);
        }
        QAbstractButton* ok = buttonWithText(dialog, QStringLiteral("确定"));
        // A missing button yields an empty rectangle, so the width check reports a failure instead
        // of the test crashing on a null pointer.
        buttonGeometry = ok ? ok->geometry() : QRect();
        clickOrClose(dialog, QStringLiteral("确定"));
    });
    TMsgBox::InEdit(QStringLiteral("Serial number:"), QStringLiteral("ABCD-1234"));

    EXPECT_EQ(size, QSize(280, 120));
    EXPECT_EQ(title, classlib::Application::title());
    EXPECT_EQ(editGeometry, QRect(56, 32, 180, 23));
    EXPECT_EQ(shown, QStringLiteral("ABCD-1234"));
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(buttonFaceBase);
    // Only the left edge and width of the button are pinned down; its top and height may change
    // without failing here.
    EXPECT_EQ(buttonGeometry.left(), 100);
    EXPECT_EQ(buttonGeometry.width(), 80);
}

TEST(UIUtils, InputGivesTheTypedTextOnlyOnOk)
{
    struct Case {
        const char* name;
        QString typed;
        QString click;
        QString expected;
    };
    const Case cases[] = {
        {"ok", QStringLiteral("typed"), QStringLiteral("确定"), QStringLiteral("typed")},
        {"ok with nothing typed", QString(), QStringLiteral("确定"), QString()},
        {"cancel", QStringLiteral("typed"), QStringLiteral("取消"), QString()},
        {"closed", QStringLiteral("typed"), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker differs from an empty text, so the check after the call also fails when the
        // dialog has no edit field at all.
        QString initialEdit = QStringLiteral("unset");
        whenModalShown([&c, &initialEdit](QWidget* dialog) {
            if (auto* edit = dialog->findChild<QLineEdit*>()) {
                initialEdit = edit->text();
                edit->setText(c.typed);
            }
            clickOrClose(dialog, c.click);
        });
        // The variable starts with a text so that clearing is visible: on cancel or close Input()
        // empties it rather than keeping the previous value.
        QString text = QStringLiteral("previous");
        TMsgBox::Input(QStringLiteral("Name:"), text);
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(initialEdit, QString()) << "the edit starts empty";
    }
}

TEST(UIUtils, InputLayout)
{
    QSize size;
    QRect editGeometry;
    // Keyed by button text, so the checks do not depend on the order in which findChildren() lists
    // the buttons.
    std::map<QString, QRect> buttons;
    whenModalShown([&](QWidget* dialog) {
        size = dialog->size();
        if (auto* edit = dialog->findChild<QLineEdit*>())
            editGeometry = edit->geometry();
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            buttons[button->text()] = button->geometry();
        clickOrClose(dialog, QStringLiteral("取消"));
    });
    QString text;
    TMsgBox::Input(QStringLiteral("Name:"), text);

    EXPECT_EQ(size, QSize(250, 123));
    EXPECT_EQ(editGeometry, QRect(56, 32, 160, 23));
    // The count is asserted first because operator[] would quietly insert an empty rectangle for a
    // text that is not in the map.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[QStringLiteral("确定")].topLeft(), QPoint(55, 65));
    EXPECT_EQ(buttons[QStringLiteral("确定")].width(), 80);
    EXPECT_EQ(buttons[QStringLiteral("取消")].topLeft(), QPoint(138, 65));
    EXPECT_EQ(buttons[QStringLiteral("取消")].width(), 80);
}

// ---- TStringGridDeco

namespace {

// This magenta is none of the colours expected from the painters, so a pixel that still has it was
// not painted over.
const QColor outside(255, 0, 255);

// QRect's bottom() and right() name the last row and column inside the area, hence the <= in both
// loops. An empty area has no pixels and gives false, which would let an EXPECT_FALSE pass without
// testing anything.
bool anyPixel(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(image.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}

}  // namespace

TEST(UIUtils, GridCellFillsItsRectangleAndWritesAfterTheMargin)
{
    const QColor base(250, 250, 210);
    // The cell covers x 5 to 104 and y 5 to 28 of the 120 x 40 image, which leaves a border on
    // each side where spilled paint would show.
    const QRect cell(5, 5, 100, 24);

    struct Case {
        const char* name;
        bool selected;
        QColor background;
        std::function<bool(QColor)> isText;
    };
    // Text is recognised by lightness, as smoothed glyphs have no single exact colour. Plain text
    // must be darker than 128; on the selected grey, whose lightness is 128, it must be lighter
    // than 160.
    const Case cases[] = {
        {"plain", false, base, [](QColor c) { return c.lightness() < 128; }},
        {"selected", true, QColor(128, 128, 128), [](QColor c) { return c.lightness() > 160; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(120, 40, QImage::Format_RGB32);
        image.fill(outside);
        QPainter canvas(&image);
        TStringGridDeco::OnStrGridDrawCell(canvas, cell, QStringLiteral("8888"), c.selected, base);
        canvas.end();

        EXPECT_EQ(image.pixelColor(cell.topLeft()), c.background);
        EXPECT_EQ(image.pixelColor(cell.bottomRight()), c.background);
        EXPECT_EQ(image.pixelColor(cell.left() - 1, cell.top()), outside);
        EXPECT_EQ(image.pixelColor(cell.right() + 1, cell.bottom()), outside);
        EXPECT_EQ(image.pixelColor(cell.left(), cell.bottom() + 1), outside);
        // The comparison is exact, so even a faint smoothed edge of a glyph counts as text within
        // the margins checked below: the first 10 columns and the top 2 rows.
        const auto notBackground = [&c](QColor colour) { return colour != c.background; };
        EXPECT_FALSE(anyPixel(image, QRect(cell.left(), cell.top(), 10, cell.height()), notBackground));
        EXPECT_FALSE(anyPixel(image, QRect(cell.left(), cell.top(), cell.width(), 2), notBackground));
        EXPECT_TRUE(anyPixel(image, cell, c.isText)) << "text in its colour";
    }
}

TEST(UIUtils, OwnerDrawnGridPaintsSelectedAndPlainCellsWithTheirTexts)
{
    classlib::TDrawGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    // Without fixed columns and rows, cell (0, 0) is an ordinary cell that can be selected.
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.SetColor(QColor(250, 250, 210));
    // Only the last cell has a text.
    TStringGridDeco::OwnerDrawText(&grid, [](int col, int row) {
        return col == 1 && row == 1 ? QStringLiteral("1.23") : QString();
    });
    grid.resize(300, 150);
    grid.show();
    grid.SetCol(0);
    grid.SetRow(0);
    // Pending show and resize events are handled before the cells are measured and the viewport is
    // grabbed.
    QApplication::processEvents();

    const QImage image = grid.viewport()->grab().toImage();
    const QRect selected = grid.CellRect(0, 0);
    const QRect plain = grid.CellRect(1, 1);
    // Both rectangles must have an area, or the sample points below would not belong to the cells
    // they are meant for.
    ASSERT_FALSE(selected.isEmpty());
    ASSERT_FALSE(plain.isEmpty());
    // The sample lies 2 pixels from the left edge and 1 above the bottom, within the left margin
    // where the text does not begin yet.
    EXPECT_EQ(image.pixelColor(selected.left() + 2, selected.bottom() - 1), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(plain.left() + 2, plain.bottom() - 1), QColor(250, 250, 210));
    const auto isText = [](QColor c) { return c.lightness() < 128; };
    EXPECT_TRUE(anyPixel(image, plain, isText));
    EXPECT_FALSE(anyPixel(image, grid.CellRect(0, 1), isText));
    EXPECT_FALSE(anyPixel(image, grid.CellRect(1, 0), isText));
}

// ---- TDrawMenus

namespace {

const QColor menuBackground(243, 242, 240);
const QColor iconColumn(219, 216, 210);
const QColor mark(175, 183, 207);
const QColor selection(0, 121, 255);
const QColor red(255, 0, 0);

// A solid 16 x 16 square lets the probes find the exact edges of the icon, as each of its pixels
// has the same colour.
QIcon redIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(red);
    return QIcon(pixmap);
}

QImage paintMenuItem(QSize imageSize, const QRect& rect, const MenuItemState& item)
{
    QImage image(imageSize, QImage::Format_RGB32);
    image.fill(outside);
    QPainter canvas(&image);
    TDrawMenus::OnSelfAdvancedDrawItem(canvas, rect, item);
    return image;
}

// enabled is left at the default of MenuItemState; a test that needs a disabled item sets it
// afterwards.
MenuItemState menuItem(const QString& caption, bool checked, bool selected, const QIcon& icon = {})
{
    MenuItemState item;
    item.caption = caption;
    item.checked = checked;
    item.selected = selected;
    item.icon = icon;
    return item;
}

}  // namespace

TEST(UIUtils, MenuItemPainting)
{
    const QIcon icon = redIcon();
    // The expected shadow is taken from Qt's own disabled version of the icon, because that colour
    // depends on the style in use. It has to differ from red, or the probes could not tell shadow
    // and icon apart.
    const QColor shadow = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage().pixelColor(8, 8);
    ASSERT_NE(shadow, red);
    const QString open = QStringLiteral("Open");
    const QRect firstRow(0, 0, 200, 22);

    // Points are image coordinates and not relative to the item. The separator in the lower row
    // therefore has its line at y 32, which is the row's top 22 plus 10.
    struct Probe {
        QPoint at;
        QColor colour;
    };
    struct Case {
        const char* name;
        // A caption of "-" makes the item a separator. The first separator is also selected, yet
        // (150, 2) keeps the menu background, so no selection is painted for it.
        MenuItemState item;
        QRect rect;
        std::vector<Probe> probes;
    };
    // The icon column covers x 0 to 24, and the rest starts at 25. A plain 16 pixel icon fills 4
    // to 19; when selected it moves up and left by one to 3 to 18, and its shadow shows at 19. A
    // checked icon gets a black frame through x 2 and 22 and y 2 and 21, with the mark colour
    // inside.
    const Case cases[] = {
        {"plain", menuItem(open, false, false), firstRow,
         {{{0, 0}, iconColumn}, {{24, 21}, iconColumn}, {{25, 0}, menuBackground}, {{199, 21}, menuBackground},
          {{150, 11}, menuBackground}, {{3, 3}, iconColumn}, {{200, 0}, outside}, {{0, 22}, outside}}},
        {"separator", menuItem(QStringLiteral("-"), false, true), firstRow,
         {{{30, 10}, mark}, {{199, 10}, mark}, {{29, 10}, menuBackground}, {{30, 11}, Qt::white},
          {{199, 11}, Qt::white}, {{30, 9}, menuBackground}, {{30, 12}, menuBackground}, {{10, 10}, iconColumn},
          {{150, 2}, menuBackground}}},
        {"separator in a lower row", menuItem(QStringLiteral("-"), false, false), QRect(0, 22, 200, 22),
         {{{30, 32}, mark}, {{30, 33}, Qt::white}, {{30, 21}, outside}, {{10, 22}, iconColumn}}},
        {"selected", menuItem(open, false, true), firstRow,
         {{{24, 11}, iconColumn}, {{25, 11}, selection}, {{150, 0}, selection}, {{199, 21}, selection}}},
        {"checked without icon", menuItem(open, true, false), firstRow,
         {{{16, 8}, mark}, {{5, 8}, iconColumn}, {{23, 8}, iconColumn}}},
        {"icon", menuItem(open, false, false, icon), firstRow,
         {{{4, 4}, red}, {{19, 19}, red}, {{3, 3}, iconColumn}, {{20, 20}, iconColumn}}},
        {"selected icon with its shadow", menuItem(open, false, true, icon), firstRow,
         {{{3, 3}, red}, {{18, 18}, red}, {{19, 10}, shadow}, {{10, 19}, shadow}, {{2, 2}, iconColumn}}},
        {"checked icon", menuItem(open, true, false, icon), firstRow,
         {{{2, 10}, Qt::black}, {{22, 10}, Qt::black}, {{10, 2}, Qt::black}, {{10, 21}, Qt::black},
          {{3, 3}, mark}, {{21, 10}, mark}, {{10, 10}, red}, {{1, 10}, iconColumn}, {{23, 10}, iconColumn}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The image is 10 pixels wider than the item and two rows high, so that the probes can
        // also look beside, above and below the painted rectangle.
        const QImage image = paintMenuItem(QSize(210, 44), c.rect, c.item);
        for (const Probe& probe : c.probes) {
            SCOPED_TRACE(QStringLiteral("at %1,%2").arg(probe.at.x()).arg(probe.at.y()).toStdString());
            EXPECT_EQ(image.pixelColor(probe.at), probe.colour);
        }
    }
}

TEST(UIUtils, MenuCaptionColourFollowsTheState)
{
    const QRect row(0, 0, 200, 22);
    // The area begins at x 35, well right of the icon column, so that only the caption and its
    // background are measured.
    const QRect captionArea(35, 0, 165, 22);
    // Returns the lowest lightness in the caption area, which belongs to the core of the glyph
    // strokes when the text is darker than its background.
    const auto darkest = [&](const MenuItemState& item) {
        const QImage image = paintMenuItem(row.size(), row, item);
        int lightness = 255;
        for (int y = captionArea.top(); y <= captionArea.bottom(); ++y) {
            for (int x = captionArea.left(); x <= captionArea.right(); ++x)
                lightness = std::min(lightness, image.pixelColor(x, y).lightness());
        }
        return lightness;
    };
    MenuItemState enabled = menuItem(QStringLiteral("Open"), false, false);
    // The copy differs only in the enabled flag, so a difference in lightness can come from
    // nothing else.
    MenuItemState disabled = enabled;
    disabled.enabled = false;
    EXPECT_LT(darkest(enabled), darkest(disabled));
    EXPECT_GE(darkest(disabled), 100) << "grey, never black";

    const QImage selected = paintMenuItem(row.size(), row, menuItem(QStringLiteral("Open"), false, true));
    // The selection colour has no red at all, so a pixel with a red value above 100 must come from
    // the caption.
    EXPECT_TRUE(anyPixel(selected, captionArea, [](QColor c) { return c.red() > 100; })) << "white on blue";
}

// ---- TAppGlobe

namespace {

// Stands in for the desktop's handlers of every scheme involved, so that nothing
// is really opened; the text browser remembers the last URL handed to it.
class RecordedOpens {
public:
    RecordedOpens()
    {
        // Qt calls the named slot with the URL, and QTextBrowser::setSource() accepts one, so
        // source() can tell later what was requested.
        for (const QString& scheme : schemes())
            QDesktopServices::setUrlHandler(scheme, &receiver_, "setSource");
    }
    ~RecordedOpens()
    {
        // The handlers are removed in the destructor body, while receiver_ still exists; members
        // are destroyed only after it.
        for (const QString& scheme : schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QString last() const { return receiver_.source().toString(); }

private:
    // Schemes that ExecuteURL() must refuse are listed too. If one of them got through, last()
    // would show it, and no real program would start.
    static QStringList schemes()
    {
        return {QStringLiteral("http"), QStringLiteral("https"),      QStringLiteral("mailto"),
                QStringLiteral("file"), QStringLiteral("javascript"), QStringLiteral("ftp")};
    }
    QTextBrowser receiver_;
};

}  // namespace

TEST(UIUtils, ExecuteUrlOpensWebAndMailAddressesAndAddressesWithoutAScheme)
{
    struct Case {
        QString address;
        bool opened;
        QString url;
    };
    const Case cases[] = {
        {QStringLiteral("http://www.example.com/page?a=1"), true, QStringLiteral("http://www.example.com/page?a=1")},
        {QStringLiteral("https://example.com/"), true, QStringLiteral("https://example.com/")},
        {QStringLiteral("HTTPS://example.com/"), true, QStringLiteral("https://example.com/")},
        {QStringLiteral("service@example.com"), true, QStringLiteral("mailto:service@example.com")},
        {QStringLiteral("mailto:service@example.com"), true, QStringLiteral("mailto:service@example.com")},
        {QStringLiteral("http://user@example.com/?to=a@b.cn"), true,
         QStringLiteral("http://user@example.com/?to=a@b.cn")},
        {QStringLiteral("javascript:alert('a@b.cn')"), false, QString()},
        {QStringLiteral("file:///etc/passwd"), false, QString()},
        {QStringLiteral("javascript:alert(1)"), false, QString()},
        {QStringLiteral("ftp://example.com/file"), false, QString()},
        {QStringLiteral("/etc/passwd"), false, QString()},
        {QStringLiteral("www.example.com"), true, QStringLiteral("http://www.example.com")},
        {QStringLiteral("www.example.com:8080/quote?code=600000"), true,
         QStringLiteral("http://www.example.com:8080/quote?code=600000")},
        {QStringLiteral("localhost:8080"), true, QStringLiteral("http://localhost:8080")},
        {QStringLiteral("ftp.example.com/file"), true, QStringLiteral("http://ftp.example.com/file")},
        {QStringLiteral("http:///etc/passwd"), false, QString()},
        {QString(), false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        // A new recorder for each case starts without a source, so a refused address cannot appear
        // to have opened the previous one.
        const RecordedOpens opens;
        EXPECT_EQ(TAppGlobe::ExecuteURL(nullptr, c.address), c.opened);
        EXPECT_EQ(opens.last().toStdString(), c.url.toStdString());
    }
}

TEST(UIUtils, SprayPointsStayInsideTheCircle)
{
    struct Case {
        int count;
        int radius;  // count * 0.65, halves to even
    };
    // 50 * 0.65 is 32.5 and 10 * 0.65 is 6.5, which round to the even 32 and 6; 4 gives 2.6 and so
    // 3, and 1 gives 0.65 and so 1.
    const Case cases[] = {{50, 32}, {10, 6}, {4, 3}, {1, 1}};
    const QPoint centre(60, 60);
    const QColor colour(0, 128, 128);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        QImage image(120, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        // Smoothing is switched on to show that the points stay solid even so: a blended edge
        // pixel would differ from colour and set foreignColour.
        canvas.setRenderHint(QPainter::Antialiasing);
        // Twenty sprays land on the same image, so a stray point in any of them fails the check.
        for (int spray = 0; spray < 20; ++spray)
            TAppGlobe::SprayPoints(canvas, centre, c.count, colour);
        canvas.end();

        bool outsideCircle = false;
        bool foreignColour = false;
        bool sprayed = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel == Qt::white)
                    continue;
                sprayed = true;
                foreignColour |= pixel != colour;
                const QPoint d = QPoint(x, y) - centre;
                // Squared distances avoid a root. A pixel exactly at the radius counts as outside:
                // with radius 3, an offset of (2, 2) gives 8 and passes, while (3, 0) gives 9 and
                // fails. With radius 1 only the centre itself may be coloured.
                outsideCircle |= d.x() * d.x() + d.y() * d.y() >= c.radius * c.radius;
            }
        }
        EXPECT_FALSE(outsideCircle);
        EXPECT_FALSE(foreignColour);
        EXPECT_TRUE(sprayed);
    }
}

TEST(UIUtils, SprayPointsWithoutRadiusDrawNothing)
{
    // Zero and negative counts lead to no usable radius, and the call must then return with the
    // image untouched.
    for (const int count : {0, -5}) {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        TAppGlobe::SprayPoints(canvas, QPoint(10, 10), count, Qt::black);
        canvas.end();
        EXPECT_FALSE(anyPixel(image, image.rect(), [](QColor c) { return c != Qt::white; })) << count;
    }
}

TEST(UIUtils, ValidCodePictures)
{
    // The picture's colour has to match one of these entries exactly. White is not among them, as
    // it would vanish on the background.
    const std::vector<QColor> colours{
        {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},     {128, 0, 128},
        {0, 128, 128},   {192, 192, 192}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},   {0, 0, 255},
        {255, 0, 255},   {0, 255, 255},   {128, 128, 128}, {192, 220, 192}, {166, 202, 240}, {255, 251, 240},
        {160, 160, 164},
    };
    // Many runs are needed because a single picture shows just one code and one colour.
    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE(run);
        QPixmap picture;
        int code = 0;
        TAppGlobe::CreateValidCode(picture, code);
        EXPECT_GE(code, 1001);
        EXPECT_LE(code, 9999);
        ASSERT_EQ(picture.size(), QSize(66, 14));

        // The dots and the digits share one colour, so it is the commonest but white.
        const QImage image = picture.toImage();
        // The alpha bits are forced to opaque in the key, so that white equals qRgb(255, 255, 255)
        // below whatever alpha the image holds.
        std::map<QRgb, int> frequency;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ++frequency[image.pixel(x, y) | 0xff000000u];
        }
        frequency.erase(qRgb(255, 255, 255));
        // An entirely white picture would leave the map empty, and max_element() would then return
        // end(), which must not be dereferenced.
        ASSERT_FALSE(frequency.empty());
        // Entries are compared by their count, and the key of the largest one is the colour.
        const QRgb commonest = std::max_element(frequency.begin(), frequency.end(), [](auto& a, auto& b) {
                                   return a.second < b.second;
                               })->first;
        EXPECT_NE(std::find(colours.begin(), colours.end(), QColor(commonest)), colours.end())
            << QColor(commonest).name().toStdString();
    }
}
