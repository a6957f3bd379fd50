#pragma once

// The texts of the quote table's hints: information-mine titles and the
// explanations of Shenzhen name prefixes.

#include <QString>

namespace classlib {
class IniFile;
}

namespace SectorQuotes {

// An information mine's hint: a caption in brackets, then after a tab its content.
class TMineHintText {
public:
    // The 1-based position of ASubStr in S from position from on; 0 when absent.
    static int PosWide(const QString& ASubStr, const QString& S, int from = 1);
    // Splits a mine title at its first colon, or after a closing bracket; an
    // empty content takes the caption. Without either the line is the content.
    static void ParseCaption(const QString& ALine, QString& ACaption, QString& AContent);
    // isMineTitle: the title is split by ParseCaption, else it is the content.
    // An empty caption names the security: "name(code)".
    static QString Hint(bool isMineTitle, const QString& title, const QString& name, const QString& code);
};

// The explanations of name prefixes, from "PreName.ini": section "Pre<n>"
// for the n-th character of a prefix, the character as key, optionally
// followed by the market type.
class TPreNameHints {
public:
    // ini may be null: no explanations.
    explicit TPreNameHints(const classlib::IniFile* ini) : ini_(ini) {}

    // "c:" and the explanation of character PreChar at position SecIndex, wrapped
    // every 12 characters; empty when the file has none.
    QString ReadPreNameHint(int SecIndex, int MType, QChar PreChar) const;
    // The hint for a whole prefix; empty when none is shown (market types other
    // than 0, 1, 2 and 8, a prefix of three or fewer characters, "....", no entries).
    QString PrefixHint(int MType, const QString& preName) const;

private:
    const classlib::IniFile* ini_;
};

}  // namespace SectorQuotes
