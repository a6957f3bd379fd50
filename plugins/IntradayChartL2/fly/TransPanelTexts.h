#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace classlib {
class ClientDataSet;
}

// The translucent panel's texts: the linkage coefficients of the Shanghai
// composite index with two foreign indexes, and the investor confidence index.
namespace IntradayChartL2::TransPanelTexts {

// A line of the linkage panel. A comparison line's tag says how the figure
// moved; every other line carries LinkTagNone.
inline constexpr int LinkTagWeaker = 0;
inline constexpr int LinkTagStronger = 1;
inline constexpr int LinkTagUnchanged = 100;
inline constexpr int LinkTagNone = 0;

struct TLinkLine {
    QString Text;
    int Tag = LinkTagNone;
};
using TLinkLines = std::vector<TLinkLine>;

struct TLinkComparison {
    QString Connector;
    QString Word;
    QString Difference;
    int Tag = LinkTagNone;
};
// A current coefficient against the previous one, to two decimals.
TLinkComparison CompareCoefficients(double current, double previous);

// "y-m-d～e" of the period the cursor date lies in: its month (period 3), its
// week from Monday to Sunday (period 2), else from the prior record's date.
struct TLinkPeriod {
    QString Line;
    QString End;
};
TLinkPeriod LinkPeriod(int period, QDate cursor, QDate prior);

// Rebuilds the linkage lines from the dataset (fields "RelateCode", "HqDate",
// "DCoefficient", "WCoefficient", "MCoefficient") at the K-line cursor date
// (yyyymmdd); a date that is none is reported and today stands in. A block
// that finds no record, a null coefficient or no prior record stops the
// building, keeping the lines added before. None when the dataset is closed
// or empty. Each block that gets that far hands back its day coefficient as
// "%.2f", which the indicator pane shows.
struct TLinkage {
    TLinkLines Lines;
    std::optional<QString> DowDayValue;
    std::optional<QString> HengDayValue;
};
std::optional<TLinkage> PrepareLinkage(classlib::ClientDataSet& dataSet,
                                                              std::int64_t cursorDate, int period, QDate today);

// The investor confidence index of the cursor month against the record
// before it (fields "year", "month", "tzzxxzs"); none when either is missing.
struct TIciFigures {
    QString PeriodText;
    double PrevICI = 0;
    double CurICI = 0;
};
std::optional<TIciFigures> PrepareIci(classlib::ClientDataSet& dataSet,
                                                             std::int64_t cursorDate);

// "0.00" of a value, and "0.00%" of a change against a base; no percentage
// against a base of 0.
QString FigureText(double value);
QString PercentText(double current, double base);

}  // namespace IntradayChartL2::TransPanelTexts
