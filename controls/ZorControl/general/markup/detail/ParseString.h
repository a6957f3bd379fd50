#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/markup/detail/MarkupFormats.h"

#include <QString>

#include <vector>

namespace ZorControl {

// What parsing made of a mark-up text.
enum class TParseResult {
    Valid,
    // The mark-up is malformed: a tag without its '>', an empty or unmatched
    // closing tag, a font name set from mark-up.
    Invalid,
    // A tag names an object or property that the canvas lacks, or a value
    // that does not convert to the property.
    Rejected,
};

// Splits a mark-up text into runs of text, each drawn with a set of property
// values. Set 0 holds the canvas's values when the parser was made; a tag such
// as <Font Color=255 Size=12> opens a copy of the enclosing set with those
// values changed, and any closing tag such as </Font> returns to the enclosing one.
class ZORCONTROL_EXPORT TParseString {
public:
    explicit TParseString(const TCanvasState& canvas);

    void SetSource(const QString& source) { source_ = source; }
    const QString& GetSource() const { return source_; }

    // Parses the source into runs; on failure the runs parsed so far remain.
    TParseResult Execute();
    // The whole source as one run in the default set.
    void TakeAsPlainText();

    int GetCount() const { return int(runs_.size()); }
    const QString& GetLetter(int index) const { return runs_.at(std::size_t(index)).text; }
    const TFormats& GetFormats(int index) const;

    // Refills set 0 with the canvas's current values.
    void UpdateDefaultFormats(const TCanvasState& canvas);

private:
    struct Run {
        QString text;
        int formatIndex;
    };

    // The position of the first character of chars at or after start, or -1.
    qsizetype FindChar(qsizetype start, QStringView chars) const;
    TParseResult OpenFormat(const QString& objectName, qsizetype& pos, std::vector<int>& stack);
    TParseResult ApplyAttribute(TFormats& formats, const QString& objectName, const QString& propertyName,
                                const QString& text) const;

    QString source_;
    std::vector<Run> runs_;
    std::vector<TFormats> formatsList_;
};

}  // namespace ZorControl
