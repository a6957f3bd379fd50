/*
 * Keeps the bounded, duplicate-free choice of overlay securities and converts it between list
 * captions, the comma-preceded codes of a command and the parameter of the multi-stock address. A
 * caption also serves as a pick's identity, so the two functions that build captions must format
 * them alike. Names and market tests come in as callbacks.
 */
#include "IntradayChartL2/overlay/OverlayChoice.h"

#include <QStringList>

#include <algorithm>

namespace IntradayChartL2 {

namespace {

constexpr int OverlayCodeDigits = 6;
constexpr int OverlayCodeModulus = 1000000;
const QString OverlayCaptionGap = QStringLiteral("   ");

QString sixDigits(int codeNum)
{
    // The remainder drops a leading market digit and the padding restores zeros: 1000001 and 1
    // both give 000001.
    return QStringLiteral("%1").arg(codeNum % OverlayCodeModulus, OverlayCodeDigits, 10, QLatin1Char('0'));
}

QString parameterCode(int codeNum, const std::function<bool(int)>& isSz)
{
    return (isSz(codeNum) ? QStringLiteral("1") : QString()) + sixDigits(codeNum) + u',';
}

}  // namespace

TPickResult TOverlayPicks::Add(const TOverlayPick& pick)
{
    // Fullness is tested first, so with five picks a repeated caption yields ListFull, not
    // AlreadyChosen.
    if (IsFull())
        return TPickResult::ListFull;
    if (Contains(pick.caption))
        return TPickResult::AlreadyChosen;
    picks_.push_back(pick);
    return TPickResult::Added;
}

bool TOverlayPicks::Contains(const QString& caption) const
{
    return std::any_of(picks_.begin(), picks_.end(), [&](const TOverlayPick& pick) { return pick.caption == caption; });
}

void TOverlayPicks::RemoveAt(int index)
{
    if (index >= 0 && index < int(picks_.size()))
        picks_.erase(picks_.begin() + index);
}

QString OverlayListFullText()
{
    return QStringLiteral("最多只能选取%1个品种，请重新选取").arg(MaxOverlayPicks);
}

QString OverlayCaption(int codeNum, const QString& name)
{
    return sixDigits(codeNum) + OverlayCaptionGap + name.trimmed();
}

QString GetCodeNum(const QString& code)
{
    // 000001 becomes 1000001, while 600000 and an already prefixed 1000001 pass unchanged.
    if (code.size() > 5 && (code.startsWith(u'0') || code.startsWith(u'3')))
        return u'1' + code;
    return code;
}

std::vector<TOverlayPick> InitialOverlayPicks(const QString& codes,
                                              const std::function<QString(const QString&)>& nameOf)
{
    std::vector<TOverlayPick> picks;
    // Skips the leading comma, so a lone comma leaves nothing to split. The limit and the
    // duplicate test are applied by TOverlayPicks::Add, not here.
    const QString rest = codes.mid(1);
    if (rest.trimmed().isEmpty())
        return picks;
    for (const QString& code : rest.split(u',', Qt::SkipEmptyParts))
        picks.push_back({code.right(OverlayCodeDigits) + OverlayCaptionGap + nameOf(code).trimmed(), code.toInt()});
    return picks;
}

QString OverlayParameter(const std::vector<TOverlayPick>& picks, int currentCode, int listCode,
                         const std::function<bool(int)>& isSz)
{
    QString others;
    for (const TOverlayPick& pick : picks)
        if (pick.codeNum != currentCode)
            others += parameterCode(pick.codeNum, isSz);
    // With picks 1000001 (Shenzhen) and 600000, current and list code 600000, the result is
    // "600000,1000001,".
    return others.isEmpty() ? QStringLiteral(".") : parameterCode(listCode, isSz) + others;
}

bool IsForeignMarketType(int marketType)
{
    return marketType == 30 || marketType == 31 || marketType == 32 || marketType == 40 ||
           (marketType >= 50 && marketType <= 54) || marketType == 60;
}

}  // namespace IntradayChartL2
