/*
 * Checks how a key text in the SendKeys notation becomes a list of steps, and what those steps do
 * to a focused widget. ParseKeys yields presses, releases and errors without needing a window, so
 * most tables compare its steps with lists built by a small fluent helper. The fixture tests then
 * send keys to a real line edit, which must hold the focus first. The last test covers the
 * separate mapping from Qt keys to virtual key numbers.
 */
#include "ZorShare100/SendKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

namespace ZorShare100 {

// GoogleTest finds PrintTo through the namespace of the argument's type, so the overloads have to
// stand outside the unnamed namespace below. Without them a failed comparison would print raw
// bytes.
void PrintTo(const TKeyStroke& stroke, std::ostream* os)
{
    *os << (stroke.down ? "down " : "up ") << "key 0x" << std::hex << stroke.key << " modifiers 0x"
        << stroke.modifiers.toInt() << std::dec << " text \"" << stroke.text.toStdString() << '"'
        << (stroke.extended ? " extended" : "");
}

void PrintTo(const TKeyError& error, std::ostream* os)
{
    *os << "error \"" << error.message.toStdString() << '"';
}

namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

// Builds the expected steps of a key sequence.
class Steps {
public:
    // The held argument is the modifier state after the event. A Shift press therefore already
    // carries kShift, and its release carries kNone.
    Steps& down(Qt::Key key, Qt::KeyboardModifiers held, const QString& text = {}, bool extended = false)
    {
        steps_.emplace_back(TKeyStroke{true, key, held, text, extended});
        return *this;
    }
    Steps& up(Qt::Key key, Qt::KeyboardModifiers held, const QString& text = {}, bool extended = false)
    {
        steps_.emplace_back(TKeyStroke{false, key, held, text, extended});
        return *this;
    }
    // Press and release get the same modifiers, text and extended flag, which suits ordinary keys
    // but not modifier keys, whose state changes between the two.
    Steps& tap(Qt::Key key, Qt::KeyboardModifiers held, const QString& text = {}, bool extended = false)
    {
        return down(key, held, text, extended).up(key, held, text, extended);
    }
    // An error takes its own place among the steps, so a test also fixes which keys come before
    // and after it.
    Steps& error(const char* message)
    {
        steps_.emplace_back(TKeyError{QString::fromUtf8(message)});
        return *this;
    }
    // Returns a copy, so a const table entry can be compared without being used up.
    std::vector<TKeyStep> build() const { return steps_; }

private:
    std::vector<TKeyStep> steps_;
};

// Each text here parses with ok set, even when its steps contain an invalid-name error. A bad name
// is reported in place and parsing goes on: the accented letter between a and b gives an error,
// but b is still typed.
TEST(SendKeysTest, ParsesKeySequences)
{
    // Tab and Enter carry a text of their own ("\t" and "\r"), while function and arrow keys carry
    // none.
    const QString tab = QStringLiteral("\t");
    struct Case {
        const char* keys;
        Steps expected;
    };
    // A modifier holds for the next key or for a bracketed group: "+ab" types A, releases Shift,
    // then types b. Several modifiers are released in reverse order, so "%^{F4}" presses Alt, Ctrl
    // and F4, then releases Ctrl before Alt. Braces around a special character type it, with Shift
    // where needed, whereas a bare ~ is Enter. A number after a name repeats the key, as in "{TAB
    // 3}". Names are case-sensitive, so "{tab}" fails. The two error texts differ by a space:
    // "Invalid Key Name" for an unknown name or a bad count, "Invalid KeyName" for a character
    // that has no key.
    const Case cases[] = {
        {"^c", Steps().down(Qt::Key_Control, kCtrl).tap(Qt::Key_C, kCtrl, "c").up(Qt::Key_Control, kNone)},
        {"+(abc)", Steps()
                       .down(Qt::Key_Shift, kShift)
                       .tap(Qt::Key_A, kShift, "A")
                       .tap(Qt::Key_B, kShift, "B")
                       .tap(Qt::Key_C, kShift, "C")
                       .up(Qt::Key_Shift, kNone)},
        {"+ab", Steps().down(Qt::Key_Shift, kShift).tap(Qt::Key_A, kShift, "A").up(Qt::Key_Shift, kNone)
                    .tap(Qt::Key_B, kNone, "b")},
        {"%^{F4}", Steps()
                       .down(Qt::Key_Alt, kAlt)
                       .down(Qt::Key_Control, kAlt | kCtrl)
                       .tap(Qt::Key_F4, kAlt | kCtrl)
                       .up(Qt::Key_Control, kAlt)
                       .up(Qt::Key_Alt, kNone)},
        {"{TAB 3}", Steps().tap(Qt::Key_Tab, kNone, tab).tap(Qt::Key_Tab, kNone, tab).tap(Qt::Key_Tab, kNone, tab)},
        {"{F12}", Steps().tap(Qt::Key_F12, kNone)},
        {"{LEFT}", Steps().tap(Qt::Key_Left, kNone, {}, true)},
        {"{ENTER}", Steps().tap(Qt::Key_Return, kNone, "\r")},
        {"~", Steps().tap(Qt::Key_Return, kNone, "\r")},
        {"{{}", Steps().down(Qt::Key_Shift, kShift).tap(Qt::Key_BraceLeft, kShift, "{").up(Qt::Key_Shift, kNone)},
        {"{}}", Steps().down(Qt::Key_Shift, kShift).tap(Qt::Key_BraceRight, kShift, "}").up(Qt::Key_Shift, kNone)},
        {"{+}{~}", Steps()
                       .down(Qt::Key_Shift, kShift).tap(Qt::Key_Plus, kShift, "+").up(Qt::Key_Shift, kNone)
                       .down(Qt::Key_Shift, kShift).tap(Qt::Key_AsciiTilde, kShift, "~").up(Qt::Key_Shift, kNone)},
        {"{x 2}", Steps().tap(Qt::Key_X, kNone, "x").tap(Qt::Key_X, kNone, "x")},
        {"[1 ", Steps().tap(Qt::Key_BracketLeft, kNone, "[").tap(Qt::Key_1, kNone, "1").tap(Qt::Key_Space, kNone, " ")},
        {"+1", Steps().down(Qt::Key_Shift, kShift).tap(Qt::Key_Exclam, kShift, "!").up(Qt::Key_Shift, kNone)},
        {"^{DEL}", Steps().down(Qt::Key_Control, kCtrl).tap(Qt::Key_Delete, kCtrl, {}, true).up(Qt::Key_Control, kNone)},
        // A character that needs Shift inside a pending Shift keeps it down for the rest.
        {"+(Ab)", Steps()
                      .down(Qt::Key_Shift, kShift)
                      .tap(Qt::Key_A, kShift, "A")
                      .tap(Qt::Key_B, kShift, "B")
                      .up(Qt::Key_Shift, kNone)},
        // No modifier stays down after the call.
        {"+(ab", Steps()
                     .down(Qt::Key_Shift, kShift)
                     .tap(Qt::Key_A, kShift, "A")
                     .tap(Qt::Key_B, kShift, "B")
                     .up(Qt::Key_Shift, kNone)},
        {"{NUMLOCK}a", Steps().tap(Qt::Key_A, kNone, "a")},
        {"{tab}", Steps().error("Invalid Key Name")},
        {"{TAB x}", Steps().error("Invalid Key Name")},
        {"a\u00e9b", Steps().tap(Qt::Key_A, kNone, "a").error("Invalid KeyName").tap(Qt::Key_B, kNone, "b")},
        {"{\u4e2d}", Steps().error("Invalid KeyName")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const TParsedKeys parsed = ParseKeys(QString::fromUtf8(c.keys));
        EXPECT_TRUE(parsed.ok);
        EXPECT_EQ(parsed.steps, c.expected.build());
    }
}

// Covers the brace names one by one, aliases such as BS, BKSP and BACKSPACE included. NUMLOCK is
// absent because it is accepted but produces no step, as the table above shows.
TEST(SendKeysTest, EveryKeyNameHasItsKey)
{
    struct Case {
        const char* name;
        Qt::Key key;
        // True for the arrows, Insert, Delete, Home, End and the page keys, false for the other
        // names in the table.
        bool extended;
    };
    const Case cases[] = {
        {"BACKSPACE", Qt::Key_Backspace, false}, {"BKSP", Qt::Key_Backspace, false},
        {"BREAK", Qt::Key_Cancel, false},        {"BS", Qt::Key_Backspace, false},
        {"CAPSLOCK", Qt::Key_CapsLock, false},   {"CLEAR", Qt::Key_Clear, false},
        {"DEL", Qt::Key_Delete, true},           {"DELETE", Qt::Key_Delete, true},
        {"DOWN", Qt::Key_Down, true},            {"END", Qt::Key_End, true},
        {"ENTER", Qt::Key_Return, false},        {"ESC", Qt::Key_Escape, false},
        {"ESCAPE", Qt::Key_Escape, false},       {"F1", Qt::Key_F1, false},
        {"F2", Qt::Key_F2, false},               {"F3", Qt::Key_F3, false},
        {"F4", Qt::Key_F4, false},               {"F5", Qt::Key_F5, false},
        {"F6", Qt::Key_F6, false},               {"F7", Qt::Key_F7, false},
        {"F8", Qt::Key_F8, false},               {"F9", Qt::Key_F9, false},
        {"F10", Qt::Key_F10, false},             {"F11", Qt::Key_F11, false},
        {"F12", Qt::Key_F12, false},             {"F13", Qt::Key_F13, false},
        {"F14", Qt::Key_F14, false},             {"F15", Qt::Key_F15, false},
        {"F16", Qt::Key_F16, false},             {"HELP", Qt::Key_Help, false},
        {"HOME", Qt::Key_Home, true},            {"INS", Qt::Key_Insert, true},
        {"LEFT", Qt::Key_Left, true},            {"PGDN", Qt::Key_PageDown, true},
        {"PGUP", Qt::Key_PageUp, true},          {"PRTSC", Qt::Key_Print, false},
        {"RIGHT", Qt::Key_Right, true},          {"SCROLLLOCK", Qt::Key_ScrollLock, false},
        {"TAB", Qt::Key_Tab, false},             {"UP", Qt::Key_Up, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TParsedKeys parsed = ParseKeys(QStringLiteral("{%1}").arg(QLatin1String(c.name)));
        // One press and one release. The check is fatal because the next line indexes the first
        // step.
        ASSERT_EQ(parsed.steps.size(), 2u);
        // A step holds either a stroke or an error, and get_if gives null for an error, so a
        // rejected name fails here rather than being read as a key.
        const auto* down = std::get_if<TKeyStroke>(&parsed.steps[0]);
        ASSERT_NE(down, nullptr);
        EXPECT_EQ(down->key, c.key);
        EXPECT_EQ(down->extended, c.extended);
    }
}

// Unlike a bad key name, an empty text or a brace that is never closed clears ok. The empty text
// gives no steps at all, not even an error.
TEST(SendKeysTest, EmptyTextAndUnclosedBraceFail)
{
    const TParsedKeys empty = ParseKeys(QString());
    EXPECT_FALSE(empty.ok);
    EXPECT_TRUE(empty.steps.empty());
    EXPECT_FALSE(SendKeys(QString(), true));

    struct Case {
        const char* keys;
        Steps expected;
    };
    // Keys before the open brace keep their steps. In "+{" the error comes between the Shift press
    // and its release, so a failed parse does not leave Shift down. In "{}" the closing brace
    // counts as the key itself, which is why "{}" is unclosed while "{}}" types a brace.
    const Case cases[] = {
        {"a{TAB", Steps().tap(Qt::Key_A, kNone, "a").error("No Close")},
        {"+{", Steps().down(Qt::Key_Shift, kShift).error("No Close").up(Qt::Key_Shift, kNone)},
        {"{}", Steps().error("No Close")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const TParsedKeys parsed = ParseKeys(QString::fromUtf8(c.keys));
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.steps, c.expected.build());
    }
}

// A line edit in a shown, active window, holding the focus.
class SendKeysIntoLineEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        edit_.show();
        edit_.activateWindow();
        edit_.setFocus();
        // Activation and focus arrive through the event queue, so the loop pumps events until the
        // line edit has the focus, for at most 100 rounds of up to 10 ms.
        for (int i = 0; i < 100 && QApplication::focusWidget() != &edit_; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        // A fatal failure in SetUp skips the test body, so no keys are sent to some other widget.
        ASSERT_EQ(QApplication::focusWidget(), &edit_);
    }

    QLineEdit edit_;
};

// Traced: "Zor 1", then "+1" gives "!", which {BS} removes; "{{}" and x give "Zor 1{x"; {LEFT}
// steps before the x and {DEL} removes it, leaving "Zor 1{".
TEST_F(SendKeysIntoLineEditTest, ReceivesTheTypedText)
{
    for (const bool wait : {true, false}) {
        SCOPED_TRACE(wait ? "wait" : "no wait");
        // Both rounds share the same widget, so the text of the first has to go.
        edit_.clear();
        EXPECT_TRUE(SendKeys(QStringLiteral("Zor 1+1{BS}{{}x{LEFT}{DEL}"), wait));
        // Without waiting, the keys may still be queued when SendKeys returns, so they are
        // delivered here before the text is compared.
        if (!wait)
            QApplication::processEvents();
        EXPECT_EQ(edit_.text(), QStringLiteral("Zor 1{"));
    }
}

TEST_F(SendKeysIntoLineEditTest, AnUnclosedBraceShowsNoCloseAfterTheEarlierKeys)
{
    QString caption;
    QString message;
    // Has to be set up before SendKeys, which does not return until the message box is closed. The
    // box's event loop runs the lambda, which records the texts and clicks OK; without the click
    // the test would hang.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        message = box->text();
        box->button(QMessageBox::Ok)->click();
    });

    EXPECT_FALSE(SendKeys(QStringLiteral("ab{TAB"), true));

    EXPECT_EQ(caption, QStringLiteral("SendKeys"));
    EXPECT_EQ(message, QStringLiteral("No Close"));
    // Keys ahead of the error still reach the widget, although the call returns false.
    EXPECT_EQ(edit_.text(), QStringLiteral("ab"));
}

TEST(SendKeysTest, QtKeysMapToVirtualKeys)
{
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    const struct {
        // A plain int, since the last entry is a character code that has no Qt::Key name.
        int key;
        Qt::KeyboardModifiers modifiers;
        int virtualKey;
    } cases[] = {
        {Qt::Key_F1, kNone, 112},        {Qt::Key_F12, kShift, 123},     {Qt::Key_F24, kNone, 135},
        {Qt::Key_A, kCtrl, 65},          {Qt::Key_Z, kNone, 90},         {Qt::Key_5, kNone, 53},
        {Qt::Key_Exclam, kShift, 49},    {Qt::Key_Colon, kShift, 186},   {Qt::Key_Semicolon, kNone, 186},
        {Qt::Key_Slash, kNone, 191},     {Qt::Key_Return, kNone, 13},    {Qt::Key_Enter, keypad, 13},
        {Qt::Key_0, keypad, 96},         {Qt::Key_Plus, keypad, 107},    {Qt::Key_Plus, kShift, 187},
        {Qt::Key_PageDown, kNone, 34},   {Qt::Key_Home, keypad, 36},     {Qt::Key_Space, kNone, 32},
        {Qt::Key_Escape, kNone, 27},     {Qt::Key_unknown, kNone, 0},    {0x4E2D, kNone, 0},
    };
    // Shifted characters map to the key that types them: "!" gives 49, the key of the digit 1, and
    // ":" and ";" both give 186. The keypad modifier selects different numbers for the same Qt
    // key, as with Plus, 107 on the keypad and 187 with Shift. A key without a mapping gives 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(VirtualKeyOfQtKey(c.key, c.modifiers), c.virtualKey);
    }
}

}  // namespace
}  // namespace ZorShare100
