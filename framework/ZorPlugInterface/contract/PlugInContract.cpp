/*
 * Turns shortcut texts into 16-bit hot key words and splits such words back into a virtual key and
 * a shift state. Parsing peels off modifier prefixes first, then looks up the remainder as one key
 * name. Nothing here keeps state between calls; the tables are constant.
 */
#include "ZorPlugInterface/contract/PlugInContract.h"

#include <QStringList>

#include <utility>

namespace ZorPlugInterface {

// Follows the ordinals of TAddressType, so entry 2 is the name of AT_NWindows; reordering either
// side breaks the match.
const std::array<std::string_view, 5> AddressTypeNames = {"AT_MainFormPanel", "AT_Windows", "AT_NWindows",
                                                          "AT_NoVisible", "AT_KeyManage"};
const std::array<std::string_view, 2> AddressExecModeNames = {"无独立刷新地址事件", "无独立刷新地址事件"};

namespace {

// Key names of the class library's shortcut texts, with their virtual keys.
constexpr std::pair<const char*, std::uint16_t> namedKeys[] = {
    {"BkSp", 8},  {"Tab", 9},    {"Enter", 13}, {"Esc", 27},   {"Space", 32}, {"PgUp", 33},
    {"PgDn", 34}, {"End", 35},   {"Home", 36},  {"Left", 37},  {"Up", 38},    {"Right", 39},
    {"Down", 40}, {"Ins", 45},   {"Del", 46},
};

// Returns 0 when no rule matches, which TextToShortCut takes as failure.
std::uint16_t virtualKeyOf(const QString& name)
{
    for (const auto& [keyName, key] : namedKeys) {
        if (name.compare(QLatin1String(keyName), Qt::CaseInsensitive) == 0)
            return key;
    }
    // The ASCII limit keeps out accented letters and other scripts' digits; upper-casing makes "a"
    // and "A" both 65.
    if (name.size() == 1 && name[0].isLetterOrNumber() && name[0].unicode() < 0x80)
        return name[0].toUpper().unicode();
    if (name.size() >= 2 && (name[0] == u'F' || name[0] == u'f')) {
        bool ok = false;
        const int number = name.mid(1).toInt(&ok);
        // F1 gives 112 and F24 gives 135; a lone "F" was already taken as a letter above.
        if (ok && number >= 1 && number <= 24)
            return static_cast<std::uint16_t>(111 + number);
    }
    return 0;
}

}  // namespace

TShortCut TextToShortCut(const QString& text)
{
    TShortCut modifiers = 0;
    QString rest = text.trimmed();
    const std::pair<const char*, TShortCut> prefixes[] = {{"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}};
    // Rescans after each removal, so prefixes may come in any order: "Alt+Ctrl+A" and "Ctrl+Alt+A"
    // both give 0xC041.
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, flag] : prefixes) {
            if (rest.startsWith(QLatin1String(prefix), Qt::CaseInsensitive)) {
                modifiers |= flag;
                rest.remove(0, qsizetype(qstrlen(prefix)));
                found = true;
            }
        }
    }
    const std::uint16_t key = virtualKeyOf(rest);
    // Modifiers without a key, as in "Ctrl+", give 0 rather than a word holding only flags.
    return key ? static_cast<TShortCut>(key | modifiers) : 0;
}

TKeyWithShift SplitShortCut(TShortCut shortCut)
{
    // The mask drops the three modifier bits, so 0xC041 yields key 0x41 and shift state 6 (ssCtrl
    // | ssAlt).
    TKeyWithShift split{static_cast<std::uint16_t>(shortCut & 0x1FFF), 0};
    if (shortCut & scShift)
        split.Shift |= ssShift;
    if (shortCut & scCtrl)
        split.Shift |= ssCtrl;
    if (shortCut & scAlt)
        split.Shift |= ssAlt;
    return split;
}

}  // namespace ZorPlugInterface
