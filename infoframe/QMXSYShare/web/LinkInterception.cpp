/*
 * Decides from a window's caption and a link's text whether the link is followed, downloads a
 * report or leads to a stock's rating page. InterceptLink only returns the decision and changes
 * nothing; it uses RatingCodeNum to recognise a stock. Carrying out a jump is left to
 * EnterRatingPage, which the caller runs with the code number it was given.
 */
#include "QMXSYShare/web/LinkInterception.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <algorithm>

namespace QMXSYShare {
namespace {

constexpr qsizetype StockCodeLength = 6;

bool isReportWindow(const QString& caption)
{
    return caption == u"最新研究报告" || caption == u"相关研究报告";
}

}  // namespace

TLinkAction InterceptLink(const QString& caption, const QString& target)
{
    using TKind = TLinkAction::TKind;
    if (isReportWindow(caption)) {
        const qsizetype mark = target.indexOf(ReportLinkMark);
        if (mark < 0)
            return {};
        return {TKind::Download, target.mid(mark + ReportLinkMark.size()).replace(u'\\', u'/'), {}};
    }
    // right() needs at least six characters to take, so shorter targets are followed before it is
    // reached.
    if (target.size() < StockCodeLength)
        return {};
    if (const std::optional<QString> codeNum = RatingCodeNum(QStringView(target).right(StockCodeLength)))
        return {TKind::Jump, {}, *codeNum};
    return {};
}

std::optional<QString> RatingCodeNum(QStringView code)
{
    // The range '0' to '9' is compared directly because QChar::isDigit would also accept
    // full-width digits.
    const bool digits = code.size() == StockCodeLength &&
                        std::ranges::all_of(code, [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits || std::ranges::all_of(code, [](QChar c) { return c == u'0'; }))
        return std::nullopt;
    const QChar first = code.front();
    const bool shenzhen = first == u'0' || first == u'2' || first == u'3';
    return (shenzhen ? QStringLiteral("1") : QString()) + code.toString();
}

void EnterRatingPage(const QString& codeNum)
{
    // Either service may be absent and is then skipped. The code is made current before the page
    // is entered.
    if (const auto codes = ZorPlugInterface::CodeNumServices.get())
        codes->SetCurCodeNum(codeNum);
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->EnterAddressByName(QStringLiteral("个股评测"), codeNum);
}

}  // namespace QMXSYShare
