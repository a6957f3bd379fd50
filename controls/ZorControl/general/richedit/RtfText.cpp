/*
 * Extracts the plain text of an RTF document in one forward pass. Read dispatches on each
 * character: braces push and pop group state, a backslash goes to ControlWord, and the rest is
 * text. Escaped bytes are collected and decoded together as GBK, because one character may span
 * two escapes, and are flushed before other text is appended so that the order holds. The position
 * never moves back, and lengths taken from the input end at its last byte.
 */
#include "ZorControl/general/richedit/RtfText.h"

#include "classlib/Gbk.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace ZorControl {
namespace {

// Groups whose text is not the document's.
bool RtfIsSkippedDestination(const QByteArray& word)
{
    static const QByteArray skipped[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer",
                                         "object", "listtable", "listoverridetable", "generator"};
    return std::ranges::find(skipped, word) != std::end(skipped);
}

class TRtfReader {
public:
    explicit TRtfReader(const QByteArray& rtf)
        : rtf_(rtf)
    {
    }

    QString Read()
    {
        while (pos_ < rtf_.size()) {
            const char c = rtf_[pos_++];
            if (c == '{') {
                // A nested group starts with a copy of its parent's state, so everything inside a
                // skipped group is skipped too, and the closing brace restores the outer state.
                groups_.push_back(groups_.empty() ? TGroup{} : groups_.back());
            } else if (c == '}') {
                // A closing brace without an opening one is ignored.
                if (!groups_.empty())
                    groups_.pop_back();
            } else if (c == '\\') {
                ControlWord();
            } else if (c != '\r' && c != '\n') {
                Append(QString(QChar::fromLatin1(c)));
            }
        }
        FlushBytes();
        return text_;
    }

private:
    struct TGroup {
        bool Skipped = false;
        int UnicodeSkip = 1;
    };

    bool Skipping() const { return !groups_.empty() && groups_.back().Skipped; }

    void Append(const QString& text)
    {
        FlushBytes();
        if (!Skipping())
            text_ += text;
    }

    void FlushBytes()
    {
        if (bytes_.isEmpty())
            return;
        // Needs no check for skipping, since bytes are collected only outside skipped groups. The
        // two escapes c4 and e3, for example, decode to one character.
        text_ += classlib::fromGbk(bytes_);
        bytes_.clear();
    }

    void ControlWord()
    {
        if (pos_ >= rtf_.size())
            return;
        const char first = rtf_[pos_];
        if (first == '\'') {
            const int value = rtf_.mid(pos_ + 1, 2).toInt(nullptr, 16);
            // May step past the end when the escape is cut short; the loop in Read then stops.
            pos_ += 3;
            if (!Skipping())
                bytes_.append(char(value));
            return;
        }
        if (!std::isalpha(static_cast<unsigned char>(first))) {
            ++pos_;
            // The star marks a destination that a reader may ignore if it does not know it; here
            // the whole group is dropped.
            if (first == '*' && !groups_.empty())
                groups_.back().Skipped = true;
            else if (first == '\\' || first == '{' || first == '}')
                Append(QString(QChar::fromLatin1(first)));
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[pos_])))
            ++pos_;
        const QByteArray word = rtf_.mid(start, pos_ - start);
        const qsizetype numberStart = pos_;
        if (pos_ < rtf_.size() && rtf_[pos_] == '-')
            ++pos_;
        while (pos_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[pos_])))
            ++pos_;
        const int number = rtf_.mid(numberStart, pos_ - numberStart).toInt();
        // One space after a control word only ends it and is not text.
        if (pos_ < rtf_.size() && rtf_[pos_] == ' ')
            ++pos_;
        Apply(word, number);
    }

    void Apply(const QByteArray& word, int number)
    {
        if (word == "par" || word == "line")
            Append(QStringLiteral("\n"));
        else if (word == "tab")
            Append(QStringLiteral("\t"));
        else if (word == "uc" && !groups_.empty())
            groups_.back().UnicodeSkip = number;
        else if (word == "u")
            Unicode(number);
        else if (word == "bin")
            SkipBinary(number);
        else if (RtfIsSkippedDestination(word) && !groups_.empty())
            groups_.back().Skipped = true;
    }

    // A signed UTF-16 unit, followed by its stand-ins for readers without Unicode.
    void Unicode(int number)
    {
        // Units above 32767 are written as negative numbers: -10179 + 65536 gives 55357, the first
        // half of a surrogate pair whose second half comes from the next such word.
        Append(QString(QChar(char16_t(number < 0 ? number + 65536 : number))));
        for (int skip = groups_.empty() ? 1 : groups_.back().UnicodeSkip; skip > 0 && pos_ < rtf_.size(); --skip) {
            if (rtf_[pos_] == '\\' && pos_ + 1 < rtf_.size() && rtf_[pos_ + 1] == '\'')
                pos_ += 4;
            else
                ++pos_;
        }
    }

    // Raw bytes that may hold any character, braces and backslashes too.
    void SkipBinary(int count) { pos_ += std::clamp<qsizetype>(count, 0, rtf_.size() - pos_); }

    // Only a reference, so the array must outlive the reader.
    const QByteArray& rtf_;
    qsizetype pos_ = 0;
    std::vector<TGroup> groups_;
    QByteArray bytes_;
    QString text_;
};

}  // namespace

QString RtfPlainText(const QByteArray& rtf) { return TRtfReader(rtf).Read(); }

}  // namespace ZorControl
