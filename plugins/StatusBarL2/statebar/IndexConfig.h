#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The indices the status bar shows: the "StateCFG" lines of WebInfo.Txt,
// each "row=short name,six-digit code,market type". Row 1 holds the two fixed
// slots, row 2 the indices the third slot turns through.
namespace StatusBarL2 {

struct TIndexLine {
    int Row = 0;
    QString Name;
    QString Code;
    QString MarketType;
};

class TIndexConfig {
public:
    // The lines as the section holds them; no line at all gives the three
    // default indices (上证, 深证, 沪深) in a bar that never turns.
    static TIndexConfig FromLines(const QStringList& lines);

    const std::vector<TIndexLine>& Lines() const { return lines_; }
    // The largest row number; 1 for the defaults.
    int HighestRow() const { return highestRow_; }
    // The codes of the row-2 lines in file order, a Shenzhen code (market
    // type 9) with "1" in front, so that each is a code number.
    QStringList RotationList() const;
    // The third slot's first code: the first of the rotation list, 300 when
    // there is none or it is no number.
    int FirstRotationCode() const;
    // What the quotes are asked for: each line's market type and code, joined by ",".
    QString SubscriptionText() const;
    // The line whose code is the code number's last six digits; nullptr without one.
    const TIndexLine* LineOfCodeNum(int codeNum) const;

private:
    std::vector<TIndexLine> lines_;
    int highestRow_ = 1;
};

}  // namespace StatusBarL2
