/*
 * Turns a security name into its search key by way of GBK, whose first-level characters are sorted
 * by pinyin, so a character's code alone gives its initial. GetPinyin cleans the name and sets the
 * prefix aside, initialsOf walks the GBK bytes, and initialOf maps each two-byte code by range or
 * by list. correctPolyphones then repairs known words in the result, which needs both the name and
 * its initials.
 */
#include "ZorShare100/PinYin.h"

#include "classlib/Gbk.h"

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace ZorShare100 {
namespace {

constexpr qsizetype kMaxInitials = 10;
constexpr QLatin1StringView kSpecialTreatmentPrefix("S*ST");

// The last GBK code of each initial A to Z in the pinyin-ordered first level of
// GB2312. I, U and V repeat the previous value: no character starts with them.
constexpr std::array<std::uint16_t, 26> kInitialBoundaries{
    45252, 45760, 46317, 46825, 47009, 47296, 47613, 48118, 48118, 49061, 49323, 49895, 50370,
    50613, 50621, 50905, 51386, 51445, 52217, 52697, 52697, 52697, 52979, 53688, 54480, 55289};

constexpr std::uint16_t kFullWidthA = 0xA3C1;
constexpr std::uint16_t kFullWidthZ = 0xA3DA;

// Characters outside the first level that are common in security names.
constexpr std::array<std::pair<char16_t, char>, 61> kHardWordCharacters{{
    {u'圳', 'Z'}, {u'泸', 'L'}, {u'鑫', 'X'}, {u'甬', 'Y'}, {u'茉', 'M'}, {u'浏', 'L'},
    {u'芙', 'F'}, {u'晖', 'H'}, {u'孚', 'F'}, {u'兖', 'Y'}, {u'钛', 'T'}, {u'寰', 'H'},
    {u'琦', 'Q'}, {u'钽', 'T'}, {u'岷', 'M'}, {u'桦', 'H'}, {u'酯', 'Z'}, {u'琪', 'Q'},
    {u'榕', 'R'}, {u'宸', 'C'}, {u'沱', 'T'}, {u'隍', 'H'}, {u'癀', 'H'}, {u'莞', 'G'},
    {u'馨', 'X'}, {u'鹭', 'L'}, {u'獐', 'Z'}, {u'锝', 'D'}, {u'螳', 'T'}, {u'螂', 'L'},
    {u'浔', 'X'}, {u'锆', 'G'}, {u'怡', 'Y'}, {u'濮', 'P'}, {u'萃', 'C'}, {u'钰', 'Y'},
    {u'岘', 'X'}, {u'砻', 'L'}, {u'钼', 'M'}, {u'琚', 'J'}, {u'晟', 'S'}, {u'籼', 'X'},
    {u'榈', 'L'}, {u'懋', 'M'}, {u'濠', 'H'}, {u'鳄', 'E'}, {u'伽', 'Q'}, {u'黛', 'D'},
    {u'麟', 'L'}, {u'瀚', 'H'}, {u'铖', 'C'}, {u'沣', 'F'}, {u'奕', 'Y'}, {u'锂', 'L'},
    {u'昱', 'Y'}, {u'柘', 'Z'}, {u'骅', 'H'}, {u'禧', 'X'}, {u'荃', 'Q'}, {u'漯', 'L'},
    {u'昊', 'H'},
}};

// The value in produced must be what initialOf gives for the word, or the correction finds
// nothing. The value in wanted has the same length, so a correction keeps the key's length.
struct PolyphoneCorrection {
    QStringView word;
    QLatin1StringView produced;
    QLatin1StringView wanted;
};

// Words whose characters the ordering gives the reading that is wrong here.
constexpr std::array<PolyphoneCorrection, 4> kPolyphoneCorrections{{
    {u"西藏", QLatin1StringView("XC"), QLatin1StringView("XZ")},
    {u"重庆", QLatin1StringView("ZQ"), QLatin1StringView("CQ")},
    {u"银行", QLatin1StringView("YX"), QLatin1StringView("YH")},
    {u"招行", QLatin1StringView("ZX"), QLatin1StringView("ZH")},
}};

// A two-byte GBK character and its initial.
struct TaHardWord {
    std::uint16_t code;
    char initial;
};

// The lead byte forms the high half, so 0xB0 and 0xA1 give 0xB0A1, the order in which the boundary
// table is sorted.
std::uint16_t gbkCode(unsigned char lead, unsigned char trail)
{
    return static_cast<std::uint16_t>(lead << 8 | trail);
}

// Reads two bytes, so the character must be one that GBK encodes in two.
std::uint16_t gbkCode(char16_t character)
{
    const QByteArray bytes = classlib::toGbk(QStringView(&character, 1));
    return gbkCode(static_cast<unsigned char>(bytes[0]), static_cast<unsigned char>(bytes[1]));
}

const std::array<TaHardWord, kHardWordCharacters.size()>& hardWords()
{
    // Built once, on the first call, so later lookups need no GBK conversion.
    static const auto words = [] {
        std::array<TaHardWord, kHardWordCharacters.size()> result{};
        std::ranges::transform(kHardWordCharacters, result.begin(), [](const auto& entry) {
            return TaHardWord{gbkCode(entry.first), entry.second};
        });
        return result;
    }();
    return words;
}

char initialOf(std::uint16_t code)
{
    if (code >= kFullWidthA && code <= kFullWidthZ)
        return static_cast<char>('A' + (code - kFullWidthA));
    // Finds the first boundary not below the code: 45253 lies past 45252 and within 45760, which
    // gives B. Of equal boundaries the first wins, so 48118 gives H and not I.
    const auto boundary = std::ranges::lower_bound(kInitialBoundaries, code);
    if (boundary != kInitialBoundaries.end())
        return static_cast<char>('A' + (boundary - kInitialBoundaries.begin()));
    // Codes above the last boundary, 55289, are looked up one by one; a character missing from the
    // list becomes '?'.
    const auto& words = hardWords();
    const auto word = std::ranges::find(words, code, &TaHardWord::code);
    return word != words.end() ? word->initial : '?';
}

bool isCopiedAsIs(char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')
        || byte == '(' || byte == ')' || byte == '/' || byte == '-';
}

QString initialsOf(QByteArrayView gbk)
{
    QString initials;
    for (qsizetype i = 0; i < gbk.size(); ++i) {
        if (isCopiedAsIs(gbk[i])) {
            initials += QLatin1Char(gbk[i]);
        } else if (i + 1 < gbk.size()) {
            initials += QLatin1Char(initialOf(gbkCode(gbk[i], gbk[i + 1])));
            // Skips the trail byte, which in GBK can have the value of an ASCII letter and would
            // otherwise be copied as one.
            ++i;
        }
    }
    return initials;
}

void correctPolyphones(QStringView name, QString& initials)
{
    for (const auto& correction : kPolyphoneCorrections) {
        if (!name.contains(correction.word))
            continue;
        // For 浦发银行 the initials are PFYX; YX is found at 2 and replaced, which gives PFYH. The
        // search fails when the cut to kMaxInitials has removed the word's letters.
        const qsizetype at = initials.indexOf(correction.produced);
        if (at >= 0)
            initials.replace(at, correction.produced.size(), correction.wanted);
    }
}

}  // namespace

QString GetPinyin(const QString& name)
{
    QString text = name;
    // Spaces go first, so that a name written "S *ST" still matches the prefix below.
    text.remove(u' ');
    if (text.startsWith(u'*'))
        text.remove(0, 1);
    QString prefix;
    if (text.startsWith(kSpecialTreatmentPrefix, Qt::CaseInsensitive)) {
        prefix = kSpecialTreatmentPrefix;
        text.remove(0, kSpecialTreatmentPrefix.size());
    }
    // The prefix is set aside before the cut, so a key can reach 14 characters: "S*ST" and ten
    // more.
    QString initials = initialsOf(classlib::toGbk(text)).left(kMaxInitials);
    correctPolyphones(text, initials);
    return prefix + initials;
}

}  // namespace ZorShare100
