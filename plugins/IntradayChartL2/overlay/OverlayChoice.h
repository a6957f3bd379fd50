#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace IntradayChartL2 {

// The securities chosen to be drawn over the intraday chart, in the order
// chosen: at most MaxOverlayPicks, no caption twice.
struct TOverlayPick {
    QString caption;  // six-digit code, three blanks, short name
    int codeNum = 0;
};

constexpr int MaxOverlayPicks = 5;

enum class TPickResult { Added, AlreadyChosen, ListFull };

class TOverlayPicks {
public:
    TPickResult Add(const TOverlayPick& pick);
    bool Contains(const QString& caption) const;
    bool IsFull() const { return int(picks_.size()) >= MaxOverlayPicks; }
    // Out-of-range indices are ignored.
    void RemoveAt(int index);
    void Clear() { picks_.clear(); }
    const std::vector<TOverlayPick>& Items() const { return picks_; }

private:
    std::vector<TOverlayPick> picks_;
};

// The message when the list is full; the chooser shows it for every refused pick.
QString OverlayListFullText();

// A security's line in the chooser: its six-digit code, three blanks, the trimmed name.
QString OverlayCaption(int codeNum, const QString& name);

// A code text as a code number text: "1" in front of a six-digit Shenzhen code
// (longer than five characters, starting with "0" or "3").
QString GetCodeNum(const QString& code);

// The picks of the overlays already drawn, as the command hands them over:
// each code preceded by a comma, a lone comma for none. A caption takes the
// code's last six characters.
std::vector<TOverlayPick> InitialOverlayPicks(
    const QString& codes, const std::function<QString(const QString& codeNum)>& nameOf);

// The parameter of the multi-stock address: the list code and then every pick
// other than the current security, each written as its six digits ("1" in
// front for Shenzhen) and a comma; "." when no pick remains.
QString OverlayParameter(const std::vector<TOverlayPick>& picks, int currentCode, int listCode,
                                                const std::function<bool(int codeNum)>& isSz);

// Market types that cannot be drawn over an intraday chart of this market.
bool IsForeignMarketType(int marketType);

}  // namespace IntradayChartL2
