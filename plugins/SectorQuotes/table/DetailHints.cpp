/*
 * Builds the texts of two kinds of hint. For an information mine, Hint has ParseCaption split the
 * title where MineHintSplit finds or inserts a colon, then joins caption and content. For a name
 * prefix, PrefixHint looks up each character by its position through ReadPreNameHint and joins the
 * explanations found.
 */
#include "SectorQuotes/table/DetailHints.h"

#include "classlib/IniFile.h"

namespace SectorQuotes {

using namespace Qt::StringLiterals;

int TMineHintText::PosWide(const QString& ASubStr, const QString& S, int from)
{
    if (ASubStr.isEmpty() || from < 1)
        return 0;
    // indexOf counts from 0 and returns -1 when nothing is found, so adding 1 gives both the
    // 1-based position and the 0 for absent.
    return static_cast<int>(S.indexOf(ASubStr, from - 1)) + 1;
}

namespace {

// Where a title splits: the position of its colon, inserting one after a
// closing bracket when the title has no colon. 0 when it does not split.
int MineHintSplit(QString& line)
{
    // A full-width colon wins even when an ASCII one stands earlier in the title.
    if (const int at = TMineHintText::PosWide(u"："_s, line))
        return at;
    if (const int at = TMineHintText::PosWide(u":"_s, line))
        return at;
    const struct {
        QString open;
        QString close;
        int skip;
    } brackets[] = {{u"（"_s, u"）"_s, 1}, {u"("_s, u")"_s, 2}};
    for (const auto& bracket : brackets) {
        const int open = TMineHintText::PosWide(bracket.open, line);
        if (!open)
            continue;
        const int close = TMineHintText::PosWide(bracket.close, line, open + bracket.skip);
        if (!close)
            continue;
        // The 1-based position of the bracket is the 0-based index just after it. In "（公告）内容" the
        // bracket is at 4, the colon goes in behind it, and 5 is returned, so the caption is
        // "（公告）".
        line.insert(close, u':');
        return close + 1;
    }
    return 0;
}

}  // namespace

void TMineHintText::ParseCaption(const QString& ALine, QString& ACaption, QString& AContent)
{
    QString line = ALine;
    const int split = MineHintSplit(line);
    if (!split) {
        ACaption.clear();
        AContent = ALine;
        return;
    }
    ACaption = line.left(split - 1);
    AContent = line.mid(split);
    if (AContent.isEmpty())
        AContent = ACaption;
}

QString TMineHintText::Hint(bool isMineTitle, const QString& title, const QString& name, const QString& code)
{
    QString caption;
    QString content = title;
    if (isMineTitle)
        ParseCaption(title, caption, content);
    if (caption.isEmpty())
        caption = u"%1(%2)"_s.arg(name, code);
    return u"[%1]信息地雷\t%2"_s.arg(caption, content);
}

QString TPreNameHints::ReadPreNameHint(int SecIndex, int MType, QChar PreChar) const
{
    if (!ini_)
        return {};
    const QString section = u"Pre"_s + QString::number(SecIndex);
    QString text = ini_->readString(section, QString(PreChar), {});
    // The bare character is tried first; the key with the market type, such as "N1", is read when
    // that gives nothing.
    if (text.isEmpty())
        text = ini_->readString(section, QString(PreChar) + QString::number(MType), {});
    if (text.isEmpty())
        return {};
    constexpr int pieceLength = 12;
    QStringList pieces;
    for (qsizetype at = 0; at < text.size(); at += pieceLength)
        pieces << text.mid(at, pieceLength);
    return QString(PreChar) + u':' + pieces.join(u"\n\r    "_s);
}

QString TPreNameHints::PrefixHint(int MType, const QString& preName) const
{
    const bool shownMarket = MType == 0 || MType == 1 || MType == 2 || MType == 8;
    if (!shownMarket || preName.isEmpty() || preName == u"...."_s || preName.size() <= 3)
        return {};
    QString hint;
    for (qsizetype at = 0; at < preName.size(); ++at) {
        QString text = ReadPreNameHint(static_cast<int>(at) + 1, MType, preName[at]);
        // The line break goes between two explanations, so characters without an entry leave no
        // blank line.
        if (!text.isEmpty() && !hint.isEmpty())
            text.prepend(u"\r\n"_s);
        hint += text;
    }
    return hint.isEmpty() ? QString() : u"证券简称说明\t"_s + hint;
}

}  // namespace SectorQuotes
