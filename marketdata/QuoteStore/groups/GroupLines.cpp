/*
 * Converts between the texts that name a security and the integer code numbers used in the
 * program, and checks and splits the texts of groups. The market is folded into the number as an
 * offset: 1000000 for Shenzhen, 3000000 for Hong Kong, none for Shanghai. Parsers return 0 for
 * text they cannot read, and DeleteRepeatData drops those zeros.
 */
#include "QuoteStore/groups/GroupLines.h"

#include "QuoteStore/codes/MarketClass.h"

#include <QSet>

#include <algorithm>

namespace QuoteStore {
namespace {

constexpr int ShenzhenBase = 1000000;
constexpr int HongKongBase = 3000000;
constexpr int FirstShanghaiCode = 399000;
constexpr qsizetype SixDigitCodeLength = 6;
const QString ReservedCharacters = QStringLiteral("\\/:*?\"<>|");

bool IsDigits(QStringView text)
{
    // Compares with '0' to '9' because QChar's own digit test also accepts digits of other
    // scripts.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int OldShenzhenCodeNum(const QString& field)
{
    if (!IsDigits(field))
        return 0;
    const int code = field.toInt();
    // For example "0002" gives 1000002, "2002" gives 1200002 and "4001" gives 1184001.
    switch (field[0].unicode()) {
    case u'0':
        return ShenzhenBase + code;
    case u'2':
        return 1200000 + code % 1000;
    case u'4':
        return 1180000 + code;
    default:
        return 0;
    }
}

}  // namespace

bool IsSafeGroupName(const QString& name)
{
    if (name.isEmpty() || name == u"." || name.contains(QStringLiteral("..")))
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control || ReservedCharacters.contains(c); });
}

int GroupLineCodeNum(const QString& line)
{
    const QString field = line.section(u';', 0, 0).trimmed();
    // Tested before the general case, or "0002" would be read as the plain number 2.
    if (field.size() == 4)
        return OldShenzhenCodeNum(field);
    // Nine digits at most keep the value within a 32-bit int.
    if (!IsDigits(field) || field.size() > 9)
        return 0;
    // Only a six-digit code can be an old Shenzhen one ("000002"); a shorter
    // field is a Shanghai code number as written ("1" for the composite index).
    const int value = field.toInt();
    // So "000002" becomes 1000002, while "600000" and "399001" stay as written.
    return value < FirstShanghaiCode && field.size() == SixDigitCodeLength ? value + ShenzhenBase : value;
}

void SplitString(const QString& text, const QString& separator, QStringList& list)
{
    if (text.isEmpty() || separator.isEmpty())
        return;
    list = text.split(separator);
}

std::vector<int> DeleteRepeatData(const std::vector<int>& codes)
{
    std::vector<int> kept;
    QSet<int> seen;
    for (int code : codes)
        if (code != 0 && !seen.contains(code)) {
            seen.insert(code);
            kept.push_back(code);
        }
    return kept;
}

QString ServerListCode(int codeNum)
{
    if (codeNum > HongKongBase)
        return QStringLiteral("HK%1").arg(codeNum % HongKongBase, 5, 10, QChar(u'0'));
    // The remainder drops the market: 1 and 1000001 both give "000001", so the way back needs the
    // market type.
    return QStringLiteral("%1").arg(codeNum % ShenzhenBase, 6, 10, QChar(u'0'));
}

int CodeNumOfServerListCode(const QString& code, int marketType)
{
    // A length of eight leaves at most six digits after "HK"; "HK00700" gives 3000700.
    if (code.startsWith(u"HK") && IsDigits(QStringView(code).mid(2)) && code.size() <= 8)
        return HongKongBase + code.mid(2).toInt();
    if (code.size() != 6 || !IsDigits(code))
        return 0;
    return (IsSzByType(marketType) ? ShenzhenBase : 0) + code.toInt();
}

}  // namespace QuoteStore
