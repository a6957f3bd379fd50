#pragma once

#include "dataserver_export.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace dataserver {

class Market;
struct Security;

// The two rankings of the institution reference page.
enum class RankedKind { Institution, Analyst };

// One stock an institution or analyst recommended on a trading day.
struct DATASERVER_EXPORT Recommendation {
    QString id;  // letters, digits and "-" only
    const Security* company = nullptr;
    QDate published;
    double price = 0;                   // the day's close, yuan
    QString grade;                      // the company's consensus today: 买入 or 增持
    std::optional<double> lowestTarget;  // yuan
    std::optional<double> highestTarget;
    // Its document below the documents' base address (WebInfo's QWGG):
    // "JGDCK/JG/<id>.pdf" (or FXS; .doc, .txt, .xls); empty for none.
    QString document;
    // The best close of the month after, over the price, less 1 (a fraction;
    // ex-rights days count as the move they made); 0 for a recent one.
    double monthGain = 0;
};

// An institution, or an analyst with the institution he works for, and the
// stocks they recommended over the 120 trading days before the day.
struct DATASERVER_EXPORT Researcher {
    // The assessment periods: all of them, then I (120 to 91 trading days
    // ago), II (90 to 61) and III (60 to 31).
    static constexpr int periodCount = 4;

    QString name;         // the analyst's; for an institution its own
    QString institution;  // the institution's
    QString area;         // the analyst's research area (an industry), empty for an institution
    // Published 31 to 120 trading days ago, assessed after a month: newest first.
    std::vector<Recommendation> assessed;
    // Published in the last 30 trading days, not yet assessed: newest first.
    std::vector<Recommendation> latest;
    // Each period's mean month gain, 0 without recommendations in it.
    std::array<double, periodCount> returns{};
};

// Who recommended what on a trading day: 30 institutions and 30 analysts, each
// recommending now and then one of the day's pool of companies that the
// research institutions rate 买入 or 增持 (CompanyForecast), at the prices of
// their histories. Drawn from the market's seed and the day.
class DATASERVER_EXPORT InstitutionBook {
public:
    // How large the book is drawn: the researchers of each kind and the most
    // recommendations each makes in the last 30 trading days and before.
    struct Shape {
        int institutions = 30;
        int analysts = 30;
        int mostLatest = 4;
        int mostAssessed = 9;
    };

    // Empty on a day whose 120 trading days before the calendar does not cover.
    static InstitutionBook make(const Market& market, QDate tradingDay, const Shape& shape);
    static InstitutionBook make(const Market& market, QDate tradingDay) { return make(market, tradingDay, Shape{}); }

    // In the order of their names' list.
    const std::vector<Researcher>& researchers(RankedKind kind) const { return researchers_[std::size_t(kind)]; }
    // The researcher and the recent recommendation of that ID; null for none.
    std::pair<const Researcher*, const Recommendation*> latest(RankedKind kind, QStringView id) const;

private:
    std::array<std::vector<Researcher>, 2> researchers_;
    std::array<QHash<QString, std::pair<std::size_t, std::size_t>>, 2> latestById_;
};

}  // namespace dataserver
