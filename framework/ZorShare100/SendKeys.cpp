/*
 * Turns a key-sequence text into key events for this application, and maps Qt keys back to Windows
 * virtual-key codes. ParseKeys runs KeySequenceParser over the text; the parser resolves
 * characters and names to key caps, and KeyStrokeWriter records the strokes while it tracks which
 * modifiers are down. SendKeys takes the finished step list and posts the strokes or shows the
 * errors in order. VirtualKeyOfQtKey stands apart from that path but shares its symbol and key
 * tables. Several tables are tied together by position, so an edit to one may need the same edit
 * to its partner.
 */
#include "ZorShare100/SendKeys.h"

#include "classlib/gui/ApplicationGui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStringView>
#include <QWidget>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace ZorShare100 {
namespace {

// ------------------------------------------------------------- virtual keys

struct KeyName {
    std::string_view name;
    int virtualKey;
};

// Sorted by name, compared byte by byte, for the bisection in virtualKeyOfName.
constexpr std::array<KeyName, 41> kKeyNames{{
    {"BACKSPACE", 8}, {"BKSP", 8}, {"BREAK", 3}, {"BS", 8}, {"CAPSLOCK", 20}, {"CLEAR", 12},
    {"DEL", 46}, {"DELETE", 46}, {"DOWN", 40}, {"END", 35}, {"ENTER", 13}, {"ESC", 27}, {"ESCAPE", 27},
    {"F1", 112}, {"F10", 121}, {"F11", 122}, {"F12", 123}, {"F13", 124}, {"F14", 125}, {"F15", 126}, {"F16", 127},
    {"F2", 113}, {"F3", 114}, {"F4", 115}, {"F5", 116}, {"F6", 117}, {"F7", 118}, {"F8", 119}, {"F9", 120},
    {"HELP", 47}, {"HOME", 36}, {"INS", 45}, {"LEFT", 37}, {"NUMLOCK", 144}, {"PGDN", 34}, {"PGUP", 33},
    {"PRTSC", 44}, {"RIGHT", 39}, {"SCROLLLOCK", 145}, {"TAB", 9}, {"UP", 38},
}};
// The bisection finds names only in sorted order. Byte order puts F10 before F2, so a new entry in
// the wrong place stops the build here.
static_assert(std::ranges::is_sorted(kKeyNames, {}, &KeyName::name));

constexpr int kVkBack = 8;
constexpr int kVkTab = 9;
constexpr int kVkReturn = 13;
constexpr int kVkEscape = 27;
constexpr int kVkNumLock = 144;
constexpr int kVkF1 = 112;
constexpr int kVkF16 = 127;
constexpr int kVkF24 = 135;
constexpr int kVkNumpad0 = 96;

std::optional<int> virtualKeyOfName(QStringView name)
{
    const QByteArray bytes = name.toUtf8();
    const std::string_view wanted(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const auto found = std::ranges::lower_bound(kKeyNames, wanted, {}, &KeyName::name);
    // The search stops at the first name not below the wanted one, so "DELE" lands on DELETE and
    // must be turned away here.
    if (found == kKeyNames.end() || found->name != wanted)
        return std::nullopt;
    return found->virtualKey;
}

struct VirtualKeyMapping {
    int virtualKey;
    Qt::Key key;
};

// The keys of the name table but F1 to F16.
constexpr std::array<VirtualKeyMapping, 21> kQtKeys{{
    {3, Qt::Key_Cancel}, {8, Qt::Key_Backspace}, {9, Qt::Key_Tab}, {12, Qt::Key_Clear}, {13, Qt::Key_Return},
    {20, Qt::Key_CapsLock}, {27, Qt::Key_Escape}, {33, Qt::Key_PageUp}, {34, Qt::Key_PageDown},
    {35, Qt::Key_End}, {36, Qt::Key_Home}, {37, Qt::Key_Left}, {38, Qt::Key_Up}, {39, Qt::Key_Right},
    {40, Qt::Key_Down}, {44, Qt::Key_Print}, {45, Qt::Key_Insert}, {46, Qt::Key_Delete}, {47, Qt::Key_Help},
    {144, Qt::Key_NumLock}, {145, Qt::Key_ScrollLock},
}};

// Keys no key name stands for.
constexpr std::array<VirtualKeyMapping, 9> kUnnamedQtKeys{{
    {9, Qt::Key_Backtab}, {13, Qt::Key_Enter}, {16, Qt::Key_Shift}, {17, Qt::Key_Control}, {18, Qt::Key_Alt},
    {19, Qt::Key_Pause}, {32, Qt::Key_Space}, {91, Qt::Key_Meta}, {93, Qt::Key_Menu},
}};

std::optional<int> virtualKeyOfQtKey(int key, const auto& mappings)
{
    const auto found = std::ranges::find(mappings, key, &VirtualKeyMapping::key);
    return found == mappings.end() ? std::nullopt : std::optional(found->virtualKey);
}

Qt::Key qtKeyOfVirtualKey(int virtualKey)
{
    if (virtualKey >= kVkF1 && virtualKey <= kVkF16)
        return static_cast<Qt::Key>(Qt::Key_F1 + (virtualKey - kVkF1));
    const auto found = std::ranges::find(kQtKeys, virtualKey, &VirtualKeyMapping::virtualKey);
    return found == kQtKeys.end() ? Qt::Key_unknown : found->key;
}

// The control characters a key types, as Qt reports them.
QString textOfVirtualKey(int virtualKey)
{
    switch (virtualKey) {
    case kVkBack: return QStringLiteral("\b");
    case kVkTab: return QStringLiteral("\t");
    case kVkReturn: return QStringLiteral("\r");
    case kVkEscape: return QStringLiteral("\x1b");
    default: return {};
    }
}

bool isExtendedVirtualKey(int virtualKey)
{
    return (virtualKey >= 33 && virtualKey <= 40) || virtualKey == 45 || virtualKey == 46;
}

// ---------------------------------------------------------- the US layout

// What the keys of the main block type without and with Shift; letters and
// the space bar aside.
constexpr std::u16string_view kUnshiftedSymbols = u"`1234567890-=[]\\;',./";
constexpr std::u16string_view kShiftedSymbols = u"~!@#$%^&*()_+{}|:\"<>?";
// An index found in one string is used in the other and in the code table: '-' and '_' share index
// 11, whose virtual key is 189.
static_assert(kUnshiftedSymbols.size() == kShiftedSymbols.size());

bool isLowerLetter(char16_t c)
{
    return c >= u'a' && c <= u'z';
}

bool isUpperLetter(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

// The virtual keys of the symbol keys, in the order of kUnshiftedSymbols.
constexpr std::array<int, 21> kSymbolVirtualKeys{192, 49, 50, 51, 52, 53, 54, 55, 56, 57, 48,
                                                  189, 187, 219, 221, 220, 186, 222, 188, 190, 191};
static_assert(kSymbolVirtualKeys.size() == kUnshiftedSymbols.size());

// The operators of the numeric keypad and their virtual keys.
constexpr std::u16string_view kKeypadOperators = u"*+-./";
constexpr std::array<int, 5> kKeypadOperatorVirtualKeys{106, 107, 109, 110, 111};

std::optional<int> virtualKeyOfSymbol(char16_t symbol)
{
    std::size_t position = kUnshiftedSymbols.find(symbol);
    if (position == std::u16string_view::npos)
        position = kShiftedSymbols.find(symbol);
    return position == std::u16string_view::npos ? std::nullopt : std::optional(kSymbolVirtualKeys[position]);
}

std::optional<int> virtualKeyOfKeypad(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return kVkNumpad0 + (key - Qt::Key_0);
    // The range check comes before the cast, which would otherwise cut a large Qt key code down to
    // 16 bits and might turn it into an operator.
    const std::size_t position = key < 0x80 ? kKeypadOperators.find(static_cast<char16_t>(key)) : std::u16string_view::npos;
    return position == std::u16string_view::npos ? std::nullopt : std::optional(kKeypadOperatorVirtualKeys[position]);
}

QChar shifted(QChar unshifted)
{
    if (isLowerLetter(unshifted.unicode()))
        return unshifted.toUpper();
    const std::size_t symbol = kUnshiftedSymbols.find(unshifted.unicode());
    return symbol == std::u16string_view::npos ? unshifted : QChar(kShiftedSymbols[symbol]);
}

// One key of the keyboard.
struct KeyCap {
    // A key that types a character: the character without Shift. Null for
    // the other keys, which always send key and text below.
    QChar character;
    Qt::Key key = Qt::Key_unknown;
    QString text;
    bool extended = false;
};

KeyCap characterKey(QChar unshifted)
{
    // The key stays unknown because strokeOf works out key and text from the character and the
    // held Shift.
    return {unshifted, Qt::Key_unknown, {}, false};
}

KeyCap virtualKeyCap(int virtualKey)
{
    // The null character tells strokeOf to send this key and text as they are, whatever modifiers
    // are held.
    return {QChar(), qtKeyOfVirtualKey(virtualKey), textOfVirtualKey(virtualKey), isExtendedVirtualKey(virtualKey)};
}

// A key and the modifiers that must be held for it to type a character.
struct KeyChoice {
    KeyCap cap;
    Qt::KeyboardModifiers modifiers;
};

// Finds how a US keyboard types the character: 'a' is its own key, 'A' is that key with Shift, and
// '!' is the '1' key with Shift. Five control characters map to whole keys, and anything else,
// such as 'é', has no key.
std::optional<KeyChoice> keyOfCharacter(QChar character)
{
    const char16_t c = character.unicode();
    if (isLowerLetter(c) || c == u' ' || kUnshiftedSymbols.find(c) != std::u16string_view::npos)
        return KeyChoice{characterKey(character), Qt::NoModifier};
    if (isUpperLetter(c))
        return KeyChoice{characterKey(character.toLower()), Qt::ShiftModifier};
    if (const std::size_t symbol = kShiftedSymbols.find(c); symbol != std::u16string_view::npos)
        return KeyChoice{characterKey(QChar(kUnshiftedSymbols[symbol])), Qt::ShiftModifier};
    switch (c) {
    case u'\b': return KeyChoice{virtualKeyCap(kVkBack), Qt::NoModifier};
    case u'\t': return KeyChoice{virtualKeyCap(kVkTab), Qt::NoModifier};
    case u'\r': return KeyChoice{virtualKeyCap(kVkReturn), Qt::NoModifier};
    case u'\n': return KeyChoice{virtualKeyCap(kVkReturn), Qt::ControlModifier};
    case u'\x1b': return KeyChoice{virtualKeyCap(kVkEscape), Qt::NoModifier};
    default: return std::nullopt;
    }
}

TKeyStroke strokeOf(const KeyCap& cap, bool down, Qt::KeyboardModifiers held)
{
    if (cap.character.isNull())
        return {down, cap.key, held, cap.text, cap.extended};
    // Shift is taken from the held modifiers, not from the KeyChoice, so a pending '+' also
    // counts: with it the '1' key reports '!' as key and text.
    const QChar typed = held.testFlag(Qt::ShiftModifier) ? shifted(cap.character) : cap.character;
    // Qt names a character's key by the character, letters in capitals.
    return {down, static_cast<Qt::Key>(typed.toUpper().unicode()), held, QString(typed), false};
}

// --------------------------------------------------------------- modifiers

// Modifiers go down and up in this order.
constexpr std::array kModifierOrder{Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};

Qt::Key keyOfModifier(Qt::KeyboardModifier modifier)
{
    switch (modifier) {
    case Qt::ShiftModifier: return Qt::Key_Shift;
    case Qt::ControlModifier: return Qt::Key_Control;
    default: return Qt::Key_Alt;
    }
}

// Writes key strokes while tracking the modifiers that are down: the pending
// ones of + ^ % and those a single key needs.
class KeyStrokeWriter {
public:
    void holdPending(Qt::KeyboardModifier modifier)
    {
        if (pending_.testFlag(modifier))
            return;
        pending_.setFlag(modifier);
        press(modifier);
    }

    void releasePending()
    {
        for (const Qt::KeyboardModifier modifier : kModifierOrder) {
            if (pending_.testFlag(modifier)) {
                // Clearing the flag makes a second call record nothing, as when parse calls this
                // after keySent already has.
                pending_.setFlag(modifier, false);
                lift(modifier);
            }
        }
    }

    // Modifiers already down stay as they are, so a pending Shift survives a
    // character that needs Shift itself.
    void sendKey(const KeyChoice& choice, int times)
    {
        // For "^A", Ctrl is already held, so just Shift is added: the strokes are Ctrl down, Shift
        // down, A down, A up, Shift up, and releasePending then lifts Ctrl.
        const Qt::KeyboardModifiers added = choice.modifiers & ~held_;
        for (const Qt::KeyboardModifier modifier : kModifierOrder) {
            if (added.testFlag(modifier))
                press(modifier);
        }
        // Each repeat is a full press and release under the same modifiers. A count of 0 records
        // no key, though added modifiers still go down and up.
        for (int i = 0; i < times; ++i) {
            steps_.emplace_back(strokeOf(choice.cap, true, held_));
            steps_.emplace_back(strokeOf(choice.cap, false, held_));
        }
        for (const Qt::KeyboardModifier modifier : kModifierOrder) {
            if (added.testFlag(modifier))
                lift(modifier);
        }
    }

    void reportError(const QString& message) { steps_.emplace_back(TKeyError{message}); }

    std::vector<TKeyStep> takeSteps() { return std::move(steps_); }

private:
    void press(Qt::KeyboardModifier modifier)
    {
        // Changing held_ first gives the stroke the state after the event: a Shift press carries
        // ShiftModifier, and its release in lift does not.
        held_.setFlag(modifier);
        steps_.emplace_back(TKeyStroke{true, keyOfModifier(modifier), held_, {}, false});
    }

    void lift(Qt::KeyboardModifier modifier)
    {
        held_.setFlag(modifier, false);
        steps_.emplace_back(TKeyStroke{false, keyOfModifier(modifier), held_, {}, false});
    }

    Qt::KeyboardModifiers held_;
    // The part of held_ that came from + ^ % and waits for releasePending.
    Qt::KeyboardModifiers pending_;
    std::vector<TKeyStep> steps_;
};

// ------------------------------------------------------------------ parser

struct RepeatedKey {
    QStringView key;
    int times;
};

std::optional<int> decimal(QStringView text)
{
    // The digit check refuses signs and blanks, which toInt would take.
    if (text.isEmpty() || !std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// "X n" or "NAME n"; a leading space is the space key itself.
RepeatedKey splitCount(QStringView braced)
{
    const qsizetype space = braced.lastIndexOf(u' ');
    // "TAB 3" splits at index 3 into TAB and a count of 3; two spaces and a 3 split at the second
    // space and repeat the space key three times. A split at index 0 would leave no key.
    if (space > 0) {
        if (const std::optional<int> times = decimal(braced.sliced(space + 1)))
            return {braced.first(space), *times};
    }
    return {braced, 1};
}

class KeySequenceParser {
public:
    TParsedKeys parse(QStringView keys)
    {
        const bool closed = parseAll(keys);
        // The release follows even after an unclosed brace, so "+{a" gives Shift down, the error
        // and Shift up.
        writer_.releasePending();
        return {writer_.takeSteps(), closed};
    }

private:
    // False at an opening brace without a closing one.
    bool parseAll(QStringView keys)
    {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            switch (keys[i].unicode()) {
            case u'+': writer_.holdPending(Qt::ShiftModifier); break;
            case u'^': writer_.holdPending(Qt::ControlModifier); break;
            case u'%': writer_.holdPending(Qt::AltModifier); break;
            // A flag, not a depth: the first ')' ends the group however many '(' came before.
            case u'(': insideParentheses_ = true; break;
            case u')':
                // In "+(ab)" Shift goes down once, stays down over a and b, and comes up here. A
                // ')' without '(' releases pending modifiers too.
                insideParentheses_ = false;
                writer_.releasePending();
                break;
            case u'~': sendVirtualKey(kVkReturn, 1); break;
            case u'{': {
                // The first character inside always belongs to the name, so {}} is the brace key.
                const qsizetype close = keys.indexOf(u'}', i + 2);
                // An empty "{}" also ends up here if no later '}' follows, since the search starts
                // past the first inner character. Parsing stops, and the steps recorded so far are
                // kept.
                if (close < 0) {
                    writer_.reportError(QStringLiteral("No Close"));
                    return false;
                }
                sendBraced(keys.sliced(i + 1, close - i - 1));
                i = close;
                break;
            }
            default: sendCharacter(keys[i], 1);
            }
        }
        return true;
    }

    void sendBraced(QStringView braced)
    {
        // One character left after the count goes out as that character, which is how {+} and {~}
        // lose their special meaning; longer text must be a key name.
        const RepeatedKey repeated = splitCount(braced);
        if (repeated.key.size() == 1)
            sendCharacter(repeated.key.front(), repeated.times);
        else if (const std::optional<int> virtualKey = virtualKeyOfName(repeated.key))
            sendVirtualKey(*virtualKey, repeated.times);
        else
            writer_.reportError(QStringLiteral("Invalid Key Name"));
    }

    void sendCharacter(QChar character, int times)
    {
        const std::optional<KeyChoice> choice = keyOfCharacter(character);
        if (!choice) {
            writer_.reportError(QStringLiteral("Invalid KeyName"));
            // Leaving before keySent keeps pending modifiers down, so in "+éa" the Shift applies
            // to the a after the error.
            return;
        }
        writer_.sendKey(*choice, times);
        keySent();
    }

    void sendVirtualKey(int virtualKey, int times)
    {
        // NumLock's toggle belongs to the keyboard, which this application cannot set.
        if (virtualKey != kVkNumLock)
            writer_.sendKey({virtualKeyCap(virtualKey), Qt::NoModifier}, times);
        keySent();
    }

    void keySent()
    {
        if (!insideParentheses_)
            writer_.releasePending();
    }

    KeyStrokeWriter writer_;
    bool insideParentheses_ = false;
};

// ------------------------------------------------------------------ sender

QObject* keyReceiver()
{
    // Asked anew for each stroke, since an earlier one may have moved the focus. Null when there
    // is neither a focus widget nor an active window; post then drops the stroke.
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

void post(const TKeyStroke& stroke, bool wait)
{
    QObject* receiver = keyReceiver();
    if (!receiver)
        return;
    const QEvent::Type type = stroke.down ? QEvent::KeyPress : QEvent::KeyRelease;
    // The event queue takes ownership of the event, so nothing here deletes it.
    QCoreApplication::postEvent(receiver, new QKeyEvent(type, stroke.key, stroke.modifiers, stroke.text));
    // Delivers this event before returning. Without wait the receivers are chosen while strokes
    // are still queued, so a focus change caused by one of them normally comes too late for the
    // rest.
    if (wait)
        QCoreApplication::sendPostedEvents(receiver, type);
}

void showError(const TKeyError& error)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("SendKeys"), error.message, QMessageBox::Ok,
                    classlib::Application::mainForm());
    // exec runs its own event loop, so strokes posted earlier without wait can be handled while
    // the box is open.
    box.exec();
}

}  // namespace

TParsedKeys ParseKeys(const QString& keys)
{
    // Needed for ok to be false: the parser would report an empty text as closed.
    if (keys.isEmpty())
        return {};
    return KeySequenceParser().parse(keys);
}

bool SendKeys(const QString& keys, bool wait)
{
    const TParsedKeys parsed = ParseKeys(keys);
    for (const TKeyStep& step : parsed.steps) {
        if (const auto* stroke = std::get_if<TKeyStroke>(&step))
            post(*stroke, wait);
        else
            showError(std::get<TKeyError>(step));
    }
    return parsed.ok;
}

int VirtualKeyOfQtKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Tested first because a keypad digit has the same Qt key as the one in the main block: with
    // the flag Qt::Key_5 gives 101, without it 53. Keypad keys outside the table, such as Enter,
    // fall through to the rules below.
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (const std::optional<int> keypad = virtualKeyOfKeypad(key))
            return *keypad;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // F1 to F24 are consecutive in both numberings: F20 is 112 + 19 = 131.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F1 + (kVkF24 - kVkF1))
        return kVkF1 + (key - Qt::Key_F1);
    if (key > 0 && key < 0x80) {
        if (const std::optional<int> symbol = virtualKeyOfSymbol(static_cast<char16_t>(key)))
            return *symbol;
    }
    return virtualKeyOfQtKey(key, kQtKeys).value_or(virtualKeyOfQtKey(key, kUnnamedQtKeys).value_or(0));
}

bool AppActivate(const QString& /*windowName*/)
{
    return false;
}

}  // namespace ZorShare100
