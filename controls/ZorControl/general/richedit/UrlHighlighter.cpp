#include "ZorControl/general/richedit/detail/UrlHighlighter.h"

#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextDocument>

namespace ZorControl {

namespace {

// An address starts with one of the schemes the rich edit knows or with "www."
// and runs over printable ASCII up to a space, a quote or an angle bracket.
const QRegularExpression& urlPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:\b(?:https?|ftp|file|mailto|news|nntp|telnet|gopher|wais|prospero):|\bwww\.)[!#-;=?-~]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

}  // namespace

TUrlHighlighter::TUrlHighlighter(QObject* parent) : QSyntaxHighlighter(parent) {}

// Marking is no edit, so the documents' change signals stay quiet meanwhile
// (their layouts still repaint).
void TUrlHighlighter::attach(QTextDocument* document)
{
    const QSignalBlocker quietOld(this->document());
    const QSignalBlocker quietNew(document);
    setDocument(document);
    if (document)
        rehighlight();
}

void TUrlHighlighter::highlightBlock(const QString& text)
{
    for (const auto& match : urlPattern().globalMatch(text)) {
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(match.captured());
        link.setFontUnderline(true);
        link.setForeground(QGuiApplication::palette().link());
        setFormat(int(match.capturedStart()), int(match.capturedLength()), link);
    }
}

}  // namespace ZorControl
