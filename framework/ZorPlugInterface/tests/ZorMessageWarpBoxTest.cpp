/*
 * Checks the wrapping message box in three layers: the pure text layout, the filling of link
 * addresses, and the real form with its clickable links. Layout tests use a made-up measurer, so
 * their pixel numbers do not depend on installed fonts; form tests run WrapText again with the
 * label's own font and compare the form with that. On the form, link labels come into being while
 * the message is painted, so Settle has to run before a test measures the wrapped label or looks
 * for links. As with the plain box, the answer inspects the form and then ends it, and the call's
 * result is checked last.
 */
#include "MessageBoxFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/ZorMessageWarpBox.h"

#include "ZorShare100/MachineId.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

namespace ZorPlugInterface::ZorMessageWarpBox {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to live in the namespace of the
// type it prints. Without it a failed comparison would show raw bytes instead of text and
// position.
void PrintTo(const TWrappedLine& line, std::ostream* out)
{
    *out << '{' << line.Text.toStdString() << ", " << line.Left << ", " << line.Top << '}';
}

// Prints position first, then caption and address, in the order in which the layout tables write a
// piece.
void PrintTo(const TLinkPiece& piece, std::ostream* out)
{
    *out << '{' << piece.Left << ", " << piece.Top << ", " << piece.Caption.toStdString() << ", "
         << piece.Url.toStdString() << '}';
}

}  // namespace ZorPlugInterface::ZorMessageWarpBox

// A namespace of its own keeps the box's names to this file.
namespace messagewarpboxtest {

using namespace ZorPlugInterface::ZorMessageWarpBox;
using ZorPlugInterface::ZorMessageBox::mbIconError;
using messageboxfakes::kProductName;

namespace {

// The wrapping layout

// Every ASCII character 6 pixels wide, every other one 12; lines 10 high.
int TestTextWidth(const QString& text)
{
    // Counting is per UTF-16 unit: "a链" measures 6 + 12 = 18, and a character stored as a
    // surrogate pair counts as 24.
    int width = 0;
    for (const QChar c : text)
        width += c.unicode() < 128 ? 6 : 12;
    return width;
}

// Pairs the width function with the line height; these two are what WrapText is given besides the
// text.
const TTextMeasurer kTestMeasurer{TestTextWidth, 10};
// Both characters are wide, so the test measurer gives 12 + 12 = 24. The first line starts this
// far in, later ones at 0.
constexpr int kIndent = 24;  // "中，"
// Distance from one line's top to the next, and the height each line adds: two lines make a layout
// 40 high.
constexpr int kPitch = 20;

// Runs of a single letter make a wrapped line easy to count, each letter being 6 wide.
QString Repeated(char c, int count)
{
    return QString(count, QLatin1Char(c));
}

// One text with its complete expected layout. In the rows with several lines width equals
// widestLine; a single narrow line instead gets the indent added on both sides, as in 162 + 2 * 24
// = 210.
struct LayoutCase {
    const char* what;
    QString text;
    std::vector<TWrappedLine> lines;
    std::vector<TLinkPiece> links;
    // Includes the first line's indent only where that line was filled up by ordinary text. A line
    // ended by a break or by a link that carries over counts its bare text, for example 192 or
    // 264.
    int widestLine;
    int width;
    int height;
};

TEST(WrapTextTest, LaysOutLinesAndLinkPieces)
{
    const QString twoSpaces = QStringLiteral("  ");
    // A line is full at 264: two spaces and 42 letters are 44 * 6. Following punctuation may hang
    // over, so a wide comma gives 276 and an ASCII one 270. A link that does not fit is split if
    // its first piece is long enough: after 228 pixels "abcdef" fills the line to 264. A first
    // piece of two bytes, such as "ab" or one double-byte character, is not left behind; the whole
    // link moves down. Pieces of one link keep the same address.
    const LayoutCase cases[] = {
        {"a narrow text is one line, its marks untouched",
         "  ab<A>x<P>http://u</P></A>",
         {{"  ab<A>x<P>http://u</P></A>", kIndent, 0}},
         {},
         162,
         162 + 2 * kIndent,
         kPitch},
        {"#13 breaks the line and is not drawn",
         twoSpaces + Repeated('a', 30) + "#13" + Repeated('b', 30),
         {{twoSpaces + Repeated('a', 30), kIndent, 0}, {Repeated('b', 30), 0, kPitch}},
         {},
         192,
         192,
         2 * kPitch},
        {"a carriage return breaks the line and is not drawn",
         twoSpaces + Repeated('a', 30) + "\r" + Repeated('b', 30),
         {{twoSpaces + Repeated('a', 30), kIndent, 0}, {Repeated('b', 30), 0, kPitch}},
         {},
         192,
         192,
         2 * kPitch},
        {"a full line ends where it reaches the maximum",
         twoSpaces + Repeated('a', 42) + Repeated('b', 10),
         {{twoSpaces + Repeated('a', 42), kIndent, 0}, {Repeated('b', 10), 0, kPitch}},
         {},
         264 + kIndent,
         264 + kIndent,
         2 * kPitch},
        {"a full line takes a following full-width comma",
         twoSpaces + Repeated('a', 42) + "，bbb",
         {{twoSpaces + Repeated('a', 42) + "，", kIndent, 0}, {"bbb", 0, kPitch}},
         {},
         276 + kIndent,
         276 + kIndent,
         2 * kPitch},
        {"a full line takes a following full stop",
         twoSpaces + Repeated('a', 42) + "。bbb",
         {{twoSpaces + Repeated('a', 42) + "。", kIndent, 0}, {"bbb", 0, kPitch}},
         {},
         276 + kIndent,
         276 + kIndent,
         2 * kPitch},
        {"a full line takes a following ASCII comma",
         twoSpaces + Repeated('a', 42) + ",bbb",
         {{twoSpaces + Repeated('a', 42) + ",", kIndent, 0}, {"bbb", 0, kPitch}},
         {},
         270 + kIndent,
         270 + kIndent,
         2 * kPitch},
        {"a link that fits stays on its line",
         twoSpaces + Repeated('a', 10) + "<A>link<P>http://x</P></A>" + Repeated('b', 40),
         {{twoSpaces + Repeated('a', 10) + "link" + Repeated('b', 28), kIndent, 0}, {Repeated('b', 12), 0, kPitch}},
         {{kIndent + 72, 0, "link", "http://x"}},
         264 + kIndent,
         264 + kIndent,
         2 * kPitch},
        {"a link is split across lines",
         twoSpaces + Repeated('a', 36) + "<A>abcdefghijklmnop<P>http://y</P></A>zz",
         {{twoSpaces + Repeated('a', 36) + "abcdef", kIndent, 0}, {"ghijklmnopzz", 0, kPitch}},
         {{kIndent + 228, 0, "abcdef", "http://y"}, {0, kPitch, "ghijklmnop", "http://y"}},
         264,
         264,
         2 * kPitch},
        {"a link whose first piece would be two bytes moves whole",
         twoSpaces + Repeated('a', 40) + "<A>abcdefgh<P>http://y</P></A>zz",
         {{twoSpaces + Repeated('a', 40), kIndent, 0}, {"abcdefghzz", 0, kPitch}},
         {{0, kPitch, "abcdefgh", "http://y"}},
         252,
         252,
         2 * kPitch},
        {"a link whose first piece would be one double-byte character moves whole",
         twoSpaces + Repeated('a', 41) + "<A>链接文字<P>u</P></A>zz",
         {{twoSpaces + Repeated('a', 41), kIndent, 0}, {"链接文字zz", 0, kPitch}},
         {{0, kPitch, "链接文字", "u"}},
         258,
         258,
         2 * kPitch},
        {"a link is split after two double-byte characters",
         twoSpaces + Repeated('a', 38) + "<A>链接文字<P>u</P></A>zz",
         {{twoSpaces + Repeated('a', 38) + "链接", kIndent, 0}, {"文字zz", 0, kPitch}},
         {{kIndent + 240, 0, "链接", "u"}, {0, kPitch, "文字", "u"}},
         264,
         264,
         2 * kPitch},
        {"incomplete link marks are text",
         twoSpaces + "<A>abc<P>def" + Repeated('b', 40),
         {{twoSpaces + "<A>abc<P>def" + Repeated('b', 30), kIndent, 0}, {Repeated('b', 10), 0, kPitch}},
         {},
         264 + kIndent,
         264 + kIndent,
         2 * kPitch},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TWrappedText layout = WrapText(c.text, kTestMeasurer);
        // The vectors are compared whole, so a surplus line, a missing piece or a wrong order
        // fails as well.
        EXPECT_EQ(layout.Lines, c.lines);
        EXPECT_EQ(layout.Links, c.links);
        EXPECT_EQ(layout.WidestLine, c.widestLine);
        EXPECT_EQ(layout.Width, c.width);
        EXPECT_EQ(layout.Height, c.height);
    }
}

TEST(WrapTextTest, NoLineStartsWithPunctuationAfterAFullLine)
{
    // Each mark follows a line that is already full at 264, which is the moment when it could slip
    // to the next line. Both full-width and ASCII marks must be held back.
    for (const QString mark : {"，", "．", "。", "；", "、", "“", "”", "：", ",", ".", ";"}) {
        SCOPED_TRACE(qPrintable(mark));
        const TWrappedText layout = WrapText(QStringLiteral("  ") + Repeated('a', 42) + mark + "bbb", kTestMeasurer);
        // Stops the test unless there are two lines, because both are indexed below.
        ASSERT_EQ(layout.Lines.size(), 2u);
        EXPECT_TRUE(layout.Lines[0].Text.endsWith(mark));
        EXPECT_EQ(layout.Lines[1].Text, QStringLiteral("bbb"));
    }
}

// The link's placeholders

struct FillCase {
    // The row's name for failure traces; it plays no part in the filling.
    const char* what;
    QString address;
    TLinkValues values;
    QString filled;
};

TEST(FillLinkPlaceholdersTest, ReplacesThePlaceholdersAndSignsTheQuery)
{
    // Filled by position, so the order of the fields matters. The first row shows where the values
    // land: 42 for %uin%, DISK1 for %hd%, 77 for %pid%, 5.0 for %version%, and the last one for
    // %lcTime%.
    const TLinkValues values{"42", "DISK1", "77", "5.0", "", "", "1700000000000"};
    // A copy that differs in the password alone, so a changed key in the matching row can come
    // only from the password.
    TLinkValues withPassword = values;
    withPassword.Password = "pw";
    // A placeholder may occur more than once and each occurrence is filled; an empty value simply
    // removes it. %key% gets a digest only if "&skey=" follows a question mark. In the other rows
    // it is replaced by nothing, so the raw mark does not stay in the address.
    const FillCase cases[] = {
        {"every particular",
         "http://h/p?u=%uin%&h=%hd%&p=%pid%&v=%version%&n=%username%&w=%password%&t=%lcTime%&u2=%uin%",
         values,
         "http://h/p?u=42&h=DISK1&p=77&v=5.0&n=&w=&t=1700000000000&u2=42"},
        {"placeholders are case-sensitive", "http://h/p?u=%UIN%&t=%lctime%", values, "http://h/p?u=%UIN%&t=%lctime%"},
        // The key covers "?" up to, but without, the character before "&skey=",
        // after the other placeholders were filled.
        {"key", "http://h/p?a=%uin%&b=2&skey=%key%", values,
         "http://h/p?a=42&b=2&skey=5C030366AD7B07C30B56ACD8CCFA2C1E"},
        {"key with password", "http://h/p?a=%uin%&b=2&skey=%key%", withPassword,
         "http://h/p?a=42&b=2&skey=8CDB598832835A0CBF9721200EC7D3BA"},
        {"no question mark", "http://h/p&skey=%key%", values, "http://h/p&skey="},
        {"skey before the question mark", "http://h/p&skey=%key%?a=1", values, "http://h/p&skey=?a=1"},
        {"no skey", "http://h/p?a=1&k=%key%", values, "http://h/p?a=1&k="},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FillLinkPlaceholders(c.address, c.values), c.filled);
    }
}

// The wrapping box

using WarpBoxTest = messageboxfakes::MessageBoxTest;

// Gives WrapText the same measurements as a real font, so a test can work out the layout that the
// box should have reached.
TTextMeasurer MeasurerFor(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The lambda holds its own copy of the metrics, so the measurer stays usable after this
    // function returns.
    return {[metrics](const QString& text) { return metrics.horizontalAdvance(text); }, metrics.height()};
}

// Paints the form until its layout has settled.
void Settle(QWidget& form)
{
    // Painting can resize the label and create link labels, which posts new events and calls for
    // another paint. Each round therefore paints at once and then delivers what is pending. The
    // five rounds are a fixed number; nothing here checks that the layout has stopped changing.
    for (int round = 0; round < 5; ++round) {
        form.repaint();
        QCoreApplication::processEvents();
    }
}

// Collects the labels laid over links. The form keeps ownership, so the pointers are good only
// inside the answer, while the box exists.
std::vector<TLabel*> LinkLabels(TFrmZorMsgBoxW& form)
{
    std::vector<TLabel*> links;
    for (QLabel* label : form.findChildren<QLabel*>()) {
        // The cast drops ordinary labels, and the address check drops the message label, which is
        // a TLabel too.
        auto* link = dynamic_cast<TLabel*>(label);
        if (link && link != &form.MessageLabel())
            links.push_back(link);
    }
    return links;
}

// Sends a full left click to the middle of the widget. sendEvent() delivers synchronously, so
// whatever the click sets off directly has happened when this returns.
void Click(QWidget& widget)
{
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A release names the left button as the cause but reports no button as still held, as Qt does
    // for a real mouse.
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &release);
}

template <typename Call>
auto WithWarpBox(Call call, std::function<void(TFrmZorMsgBoxW&)> answer)
{
    // The function type selects the wrapping form here, where the plain box's helper selects its
    // own.
    return messageboxfakes::WithBox(call, std::move(answer));
}

// Wider than a line at any usual font size.
QString LongText(const QString& middle)
{
    // The length matters for links: a narrow text shows its marks as plain text, so a test that
    // wants a link label must pass its text through here.
    return QStringLiteral("请注意：") + middle + QString(40, QChar(u'字'));
}

const QString kLink = QStringLiteral("<A>这里<P>http://example.com/help</P></A>");

TEST_F(WarpBoxTest, ButtonsAreSpreadOverTheWiderForm)
{
    using Member = QPushButton* ZorPlugInterface::ZorMessageBox::TZorMsgBoxForm::*;
    // Pointers to members of the shared base form let the table name a button before a form
    // exists, and can be compared when a row is searched.
    const Member ok = &TFrmZorMsgBoxW::Btn_Ok;
    const Member no = &TFrmZorMsgBoxW::Btn_No;
    const Member cancel = &TFrmZorMsgBoxW::Btn_Cancel;
    // Same idea as in the plain box's tests: a button not listed in a row must be hidden.
    struct Shown {
        Member button;
        QString caption;
        int left;
        int result;
    };
    // The form is 370 wide and keeps 35 free at either side. One button is centred at (370 - 88) /
    // 2 = 141. Two have gaps of (370 - 176 - 70) / 3 = 41, so they start at 35 + 41 = 76 and at
    // 205. Three have gaps of (370 - 264 - 70) / 4 = 9, giving 44, 141 and 238. The value 7 falls
    // back to a lone Ok button.
    const struct {
        int buttons;
        std::vector<Shown> shown;
    } cases[] = {
        {0, {{ok, "确定", 141, 1}}},
        {1, {{ok, "确定", 76, 1}, {cancel, "取消", 205, 2}}},
        {3, {{ok, "是(&Yes)", 44, 6}, {no, "否(&No)", 141, 7}, {cancel, "取消", 238, 2}}},
        {4, {{ok, "是(&Yes)", 76, 6}, {no, "否(&No)", 205, 7}}},
        {7, {{ok, "确定", 141, 1}}},
    };
    for (const auto& c : cases) {
        for (const Shown& pressed : c.shown) {
            SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << ", pressing " << qPrintable(pressed.caption));
            const int result = WithWarpBox([&] { return Zor_MessageBox(QStringLiteral("好"), QString(), c.buttons, 0); },
                                           [&](TFrmZorMsgBoxW& form) {
                                               // The label's designed width of 300 sets the form's width.
                                               EXPECT_EQ(form.width(), 35 + 300 + 35);
                                               EXPECT_EQ(form.MessageLabel().pos(), QPoint(35, 30));
                                               EXPECT_TRUE(form.MessageLabel().wordWrap());
                                               // The box puts two spaces before the message, and
                                               // later tests must allow for them.
                                               EXPECT_EQ(form.MessageLabel().text(), QStringLiteral("  好"));
                                               for (Member member : {ok, no, cancel}) {
                                                   QPushButton* button = form.*member;
                                                   // Finds the row's entry by member pointer; the end
                                                   // iterator has to be handled before caption and
                                                   // position are read.
                                                   const auto shown = std::ranges::find(c.shown, member, &Shown::button);
                                                   EXPECT_EQ(button->isHidden(), shown == c.shown.end());
                                                   if (shown == c.shown.end())
                                                       continue;
                                                   EXPECT_EQ(button->text(), shown->caption);
                                                   EXPECT_EQ(button->geometry(), QRect(shown->left, 135, 88, 26));
                                               }
                                               (form.*pressed.button)->click();
                                           });
            EXPECT_EQ(result, pressed.result);
        }
    }
}

TEST_F(WarpBoxTest, TheIconMovesTheLabelAndWidensTheForm)
{
    // The form grows with the label's left edge: 35 gives 370, 54 gives 389 and 74 gives 409. As
    // in the plain box, 64 moves the label furthest.
    const struct {
        int icon;
        int labelLeft;
    } cases[] = {{0, 35}, {mbIconError, 54}, {64, 74}};
    for (const auto& testCase : cases) {
        const auto& icon = testCase.icon;
        const auto& labelLeft = testCase.labelLeft;
        SCOPED_TRACE(icon);
        WithWarpBox([&] { return Zor_MessageBox(QStringLiteral("好"), QString(), 0, icon); },
                    [&](TFrmZorMsgBoxW& form) {
                        EXPECT_EQ(form.MessageLabel().x(), labelLeft);
                        EXPECT_EQ(form.width(), labelLeft + 300 + 35);
                        EXPECT_EQ(form.windowTitle(), kProductName);
                        form.Btn_Ok->click();
                    });
    }
}

TEST_F(WarpBoxTest, TheTextColourComesFromTheTheme)
{
    // Red sits in the low byte of a theme colour, so this value is red and not blue.
    theme->colors->colors.insert(QStringLiteral("jr_TitleFontColor"), 0x000000FF);  // red
    WithWarpBox([] { return Zor_MessageBox(QStringLiteral("好"), QString(), 0, 0); },
                [](TFrmZorMsgBoxW& form) {
                    EXPECT_EQ(form.MessageLabel().palette().color(QPalette::WindowText), QColor(Qt::red));
                    form.Btn_Ok->click();
                });
}

TEST_F(WarpBoxTest, ALongTextWrapsAndPushesALoneOkButtonBelowIt)
{
    // Five #13 marks make at least six lines, enough to carry the label past the buttons' designed
    // top.
    const QString text = LongText(QStringLiteral("第一行#13第二行#13第三行#13第四行#13第五行#13第六行"));
    WithWarpBox([&] { return Zor_MessageBox(text, QString(), 0, 0); },
                [&](TFrmZorMsgBoxW& form) {
                    Settle(form);
                    TLabel& label = form.MessageLabel();
                    // The label's text is measured rather than the local one, because the label
                    // holds the two leading spaces as well.
                    const TWrappedText layout = WrapText(label.text(), MeasurerFor(label.font()));
                    EXPECT_EQ(label.size(), QSize(layout.Width, layout.Height));
                    EXPECT_EQ(label.MaxLineWidth(), layout.WidestLine);
                    // Only a label that reaches below 135 moves the button, so the test is
                    // pointless and stops if the text turned out too short.
                    ASSERT_GT(label.y() + label.height(), 135);
                    EXPECT_EQ(form.Btn_Ok->y(), label.y() + label.height());
                    // The form ends 50 below the button, so it grows by as much as the button
                    // moves down.
                    EXPECT_EQ(form.height(), form.Btn_Ok->y() + form.Btn_Ok->height() + 50);
                    form.Btn_Ok->click();
                });
}

TEST_F(WarpBoxTest, TwoButtonsStayAtTheirDesignedTop)
{
    const QString text = LongText(QStringLiteral("一#13二#13三#13四#13五#13六#13七"));
    WithWarpBox([&] { return Zor_MessageBox(text, QString(), 1, 0); },
                [&](TFrmZorMsgBoxW& form) {
                    Settle(form);
                    // Shows that the label really reaches past the buttons' top, which makes the
                    // unchanged positions below meaningful.
                    EXPECT_GT(form.MessageLabel().y() + form.MessageLabel().height(), 135);
                    EXPECT_EQ(form.Btn_Ok->y(), 135);
                    EXPECT_EQ(form.Btn_Cancel->y(), 135);
                    // With two buttons the height follows from their fixed place, 135 + 26 + 50 =
                    // 211, however long the text is.
                    EXPECT_EQ(form.height(), 135 + 26 + 50);
                    form.Btn_Cancel->click();
                });
}

TEST_F(WarpBoxTest, LinksBecomeUnderlinedLabelsOnceOverTheirCaptions)
{
    // The link colour has a theme key of its own, apart from the one for the message text, and
    // must be set before the labels are made.
    theme->colors->colors.insert(QStringLiteral("ktlvgglink"), 0x00FF0000);  // blue
    WithWarpBox([] { return Zor_MessageBox(LongText(kLink), QString(), 0, 0); },
                [](TFrmZorMsgBoxW& form) {
                    Settle(form);
                    TLabel& label = form.MessageLabel();
                    const TWrappedText layout = WrapText(label.text(), MeasurerFor(label.font()));
                    // A caption split over two lines would give two pieces and two labels, so a
                    // single piece is a precondition for what follows.
                    ASSERT_EQ(layout.Links.size(), 1u);
                    const TLinkPiece& piece = layout.Links.front();

                    const std::vector<TLabel*> links = LinkLabels(form);
                    ASSERT_EQ(links.size(), 1u);
                    const TLabel& link = *links.front();
                    // Pieces are measured from the message label's corner, while the link label is
                    // placed in the form, hence the sum.
                    EXPECT_EQ(link.pos(), label.pos() + QPoint(piece.Left, piece.Top));
                    EXPECT_EQ(link.text(), QStringLiteral("这里"));
                    EXPECT_EQ(link.LinkUrl(), QStringLiteral("http://example.com/help"));
                    EXPECT_TRUE(link.font().underline());
                    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(Qt::blue));
                    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
                    // The message underneath has the caption drawn in it too, so the link label
                    // needs a filled background to cover it.
                    EXPECT_TRUE(link.autoFillBackground());

                    // Later paints must not add labels again. The second Settle repaints several
                    // times, and the count has to stay at one.
                    EXPECT_TRUE(label.DrawnOnce());
                    Settle(form);
                    EXPECT_EQ(LinkLabels(form).size(), 1u);
                    form.Btn_Ok->click();
                });
}

TEST_F(WarpBoxTest, ANarrowTextKeepsItsLinkMarksAsText)
{
    // A complete and valid link is used on purpose: what keeps it from becoming a label is the
    // width of the text, not a missing mark.
    const QString text = QStringLiteral("<A>帮助<P>http://h</P></A>");
    WithWarpBox([&] { return Zor_MessageBox(text, QString(), 0, 0); },
                [&](TFrmZorMsgBoxW& form) {
                    Settle(form);
                    TLabel& label = form.MessageLabel();
                    const TWrappedText layout = WrapText(label.text(), MeasurerFor(label.font()));
                    ASSERT_EQ(layout.Lines.size(), 1u);
                    // The marks are drawn as written, after the two spaces put in front.
                    EXPECT_EQ(layout.Lines.front().Text, QStringLiteral("  ") + text);
                    EXPECT_TRUE(LinkLabels(form).empty());
                    form.Btn_Ok->click();
                });
}

// Supplies what a link's placeholders are filled from: a product number among the parameters and a
// work folder with an upgrade file.
class WarpBoxLinkTest : public WarpBoxTest {
protected:
    void SetUp() override
    {
        // The base class has to go first, since the parameters used next belong to its fixture.
        WarpBoxTest::SetUp();
        params->SetMemParamValue(QStringLiteral("主系统"), QStringLiteral("产品号"), QStringLiteral("77"));
        // QFile does not create missing folders, so open() would fail without this.
        QDir(folder.path()).mkpath(QStringLiteral("Config"));
        QFile ini(folder.path() + QStringLiteral("/Config/Upgrade.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The tests expect %version% to become 5.0 from this line, so only the first two parts of
        // the number are used. The file is flushed and closed when ini goes out of scope, before a
        // box reads it.
        ini.write("[Upgrade]\nLastDate=2026-05-01 (V5.0.3.1)\n");
    }

    // Clicks the box's only link; the box's result.
    int ClickLink(const QString& url, const TLinkOpener& opener)
    {
        // The link is wrapped in a long text, because in a narrow one it would not become a label.
        return WithWarpBox([&] { return Zor_MessageBox(LongText(QStringLiteral("<A>这里<P>") + url + "</P></A>"), {}, 0, 0); },
                           [&](TFrmZorMsgBoxW& form) {
                               // An empty opener leaves the form's own way of opening addresses in
                               // place, which the test with DesktopRecorder relies on.
                               if (opener)
                                   form.SetLinkOpener(opener);
                               Settle(form);
                               const std::vector<TLabel*> links = LinkLabels(form);
                               // An ASSERT here would leave only the lambda and keep the box open.
                               // The failure is therefore recorded by hand and the form closed, so
                               // that the call can return.
                               if (links.size() != 1u) {
                                   ADD_FAILURE() << links.size() << " link labels";
                                   form.close();
                                   return;
                               }
                               Click(*links.front());
                               // The click itself must have closed the box; nothing else in this
                               // answer does so on the normal path.
                               EXPECT_FALSE(form.isVisible());
                           });
    }

    // Declared before paths, whose initialiser needs the folder's path. Members are destroyed in
    // reverse order, so the folder also outlasts the path service.
    QTemporaryDir folder;
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder.path())};
};

TEST_F(WarpBoxLinkTest, ClickingALinkOpensItsFilledAddressAndClosesTheBoxWithZero)
{
    QStringList opened;
    // The address carries the time of the click, which cannot be known beforehand. Readings before
    // and after the call set its limits.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const int result = ClickLink(QStringLiteral("http://example.com/p?u=%uin%&hd=%hd%&pid=%pid%&v=%version%&t=%lcTime%"),
                                 [&](const QString& address) {
                                     opened << address;
                                     return true;
                                 });
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    EXPECT_EQ(result, 0);
    ASSERT_EQ(opened.size(), 1);
    // The time is the last parameter, so everything before it can be compared as one fixed prefix
    // and the rest read as a number.
    const QString prefix = QStringLiteral("http://example.com/p?u=0&hd=") + ZorShare100::GetIdeSerialNumber() +
                           QStringLiteral("&pid=77&v=5.0&t=");
    ASSERT_TRUE(opened.front().startsWith(prefix)) << opened.front().toStdString();
    // Text that is no number converts to 0 and then fails the lower limit.
    const qint64 time = opened.front().mid(prefix.size()).toLongLong();
    EXPECT_GE(time, before);
    EXPECT_LE(time, after);
}

// Receives what QDesktopServices would have opened.
class DesktopRecorder {
public:
    DesktopRecorder()
    {
        QObject::connect(&receiver_, &QTextBrowser::anchorClicked, [this](const QUrl& url) { opened << url; });
        // QDesktopServices calls the handler by name on the receiver. Naming the browser's own
        // signal passes the address on to the lambda, so this class needs no slot of its own.
        for (const QString& scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, &receiver_, "anchorClicked");
    }
    // The handlers are registered for the whole process and would otherwise go on naming a
    // receiver that no longer exists.
    ~DesktopRecorder()
    {
        for (const QString& scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    // The connected lambda holds this object's address, so a copy would not receive anything
    // itself.
    DesktopRecorder(const DesktopRecorder&) = delete;
    DesktopRecorder& operator=(const DesktopRecorder&) = delete;

    QList<QUrl> opened;

private:
    // file and ftp are included although the box must refuse them: if it did open one, the address
    // would be recorded here instead of starting a program.
    inline static const QStringList kSchemes{"http", "https", "mailto", "file", "ftp"};
    QTextBrowser receiver_;
};

TEST_F(WarpBoxLinkTest, OnlyWebAndMailAddressesAreOpened)
{
    // A refused address still closes the box with zero, so the caller cannot tell the two outcomes
    // apart; only the recorder can.
    const struct {
        QString url;
        bool opens;
    } cases[] = {
        {"https://example.com/a?pid=%pid%", true},
        {"mailto:service@example.com", true},
        {"file:///etc/hosts", false},
        {"ftp://example.com/list.txt", false},
    };
    for (const auto& [url, opens] : cases) {
        SCOPED_TRACE(qPrintable(url));
        // A new recorder for each row starts with an empty list, so addresses from earlier rows
        // cannot be counted.
        DesktopRecorder desktop;
        EXPECT_EQ(ClickLink(url, {}), 0);
        // The product number is filled in before the address is opened, so the expected one has 77
        // in place of the mark.
        const QList<QUrl> expected = opens ? QList<QUrl>{QUrl(QString(url).replace("%pid%", "77"))} : QList<QUrl>{};
        EXPECT_EQ(desktop.opened, expected);
    }
}

TEST_F(WarpBoxTest, ClickingTheMessageLabelDoesNothing)
{
    QStringList opened;
    const int result = WithWarpBox([] { return Zor_MessageBox(LongText(kLink), QString(), 1, 0); },
                                   [&](TFrmZorMsgBoxW& form) {
                                       // The opener is replaced so that a wrongly opened link
                                       // would show up in the list.
                                       form.SetLinkOpener([&](const QString& address) {
                                           opened << address;
                                           return true;
                                       });
                                       Settle(form);
                                       // The event goes straight to the message label, even if a
                                       // link label happens to lie over its middle.
                                       Click(form.MessageLabel());
                                       EXPECT_TRUE(form.isVisible());
                                       form.Btn_Cancel->click();
                                   });
    // The Cancel button's own result shows that the box was still waiting after the click on the
    // text.
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(WarpBoxTest, MessageBoxOkIsTrueForOkAndFalseWhenClosed)
{
    // Closing must count as a refusal, as it does in the plain box.
    const struct {
        bool pressOk;
        bool confirmed;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& testCase : cases) {
        const auto& pressOk = testCase.pressOk;
        const auto& confirmed = testCase.confirmed;
        SCOPED_TRACE(pressOk);
        const bool result = WithWarpBox([] { return Zor_MessageBoxOk(QStringLiteral("继续?"), QString()); },
                                        [&](TFrmZorMsgBoxW& form) {
                                            // A confirmation asks for a picture of its own accord;
                                            // the caller passes no icon.
                                            EXPECT_FALSE(form.Img_Show->isHidden());
                                            if (pressOk)
                                                form.Btn_Ok->click();
                                            else
                                                form.close();
                                        });
        EXPECT_EQ(result, confirmed);
    }
}

}  // namespace

}  // namespace messagewarpboxtest
