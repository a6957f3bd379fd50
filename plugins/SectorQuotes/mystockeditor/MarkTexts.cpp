#include "SectorQuotes/mystockeditor/MarkTexts.h"

#include "classlib/Gbk.h"

#include <QFontMetrics>
#include <QRegularExpression>

namespace SectorQuotes {

namespace {

enum class MarkByteKind { Single, Lead, Trail };

constexpr int MarkShownWidth = 48;
constexpr int MarkShownCharacters = 3;

// A byte's kind depends on the bytes before it: a byte in the lead range may
// be the second half of a character, so the text is walked from its start.
MarkByteKind MarkByteKindAt(const QByteArray& gbk, qsizetype position)
{
    qsizetype start = 0;
    while (true) {
        const bool lead = classlib::isGbkLeadByte(static_cast<unsigned char>(gbk[start]));
        if (start == position)
            return lead ? MarkByteKind::Lead : MarkByteKind::Single;
        if (lead && start + 1 == position)
            return MarkByteKind::Trail;
        start += lead ? 2 : 1;
    }
}

}  // namespace

int AnsiCharType(const QByteArray& gbk, int index)
{
    if (index < 1 || index > gbk.size())
        return -1;
    const qsizetype position = index - 1;
    switch (MarkByteKindAt(gbk, position)) {
    case MarkByteKind::Lead:
        return position + 1 < gbk.size() ? 1 : -1;
    case MarkByteKind::Trail:
        // The walk only calls a byte a trail byte right after a lead byte.
        return 1;
    case MarkByteKind::Single:
        break;
    }
    return 0;
}

QString GetEditor(const QString& mark)
{
    const QByteArray gbk = classlib::toGbk(mark);
    int index = 1;
    for (int characters = 0; characters < MarkShownCharacters && index <= gbk.size(); ++characters)
        index += AnsiCharType(gbk, index) == 1 ? 2 : 1;
    return classlib::fromGbk(gbk.first(index - 1));
}

QString ShownMark(const QString& mark, const QFontMetrics& metrics)
{
    return metrics.horizontalAdvance(mark) < MarkShownWidth ? mark : GetEditor(mark) + QStringLiteral("...");
}

QString StoredMark(const QString& memoText)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|[\\r\\n\\x{2028}\\x{2029}]"));
    QString mark = memoText;
    mark.replace(lineBreak, QStringLiteral(" "));
    mark.replace(u';', u'；');
    return mark.trimmed();
}

}  // namespace SectorQuotes
