#pragma once

#include "QMXSYShare_export.h"

#include <QString>
#include <QStringView>

#include <optional>

// What the information windows do with a stock code or a link of their pages.
namespace QMXSYShare {

// The mark before a report's address in the links of the report windows.
inline constexpr QStringView ReportLinkMark = u"@SecuCode@";

// What the web window does with an address its page is about to open.
struct TLinkAction {
    enum class TKind { Follow, Download, Jump };

    TKind kind = TKind::Follow;
    // Download: the report's address, the text after the mark with "\" turned into "/".
    QString address;
    // Jump: the stock's code number.
    QString codeNum;

    bool operator==(const TLinkAction&) const = default;
};

// In the report windows ("最新研究报告", "相关研究报告") a link carrying
// ReportLinkMark downloads the report after it, and the page follows the link
// too; other links are followed. In any other window a link ending in a stock
// code (six digits, not all zero) jumps to that stock's rating page instead of
// being followed; other links are followed.
QMXSYSHARE_EXPORT TLinkAction InterceptLink(const QString& caption, const QString& target);

// The code number of a six-digit stock code that is not zero: a Shenzhen code
// (first digit 0, 2 or 3) with "1" in front. Nothing for any other text.
QMXSYSHARE_EXPORT std::optional<QString> RatingCodeNum(QStringView code);

// Makes the code number the terminal's current security and enters the page
// "个股评测" with it.
QMXSYSHARE_EXPORT void EnterRatingPage(const QString& codeNum);

}  // namespace QMXSYShare
