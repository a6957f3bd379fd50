#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/Fonts.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

// The drawing state that mark-up tags change between runs of text, and the
// sets of property values that the tags build.
namespace ZorControl {

// How a property's value is written in mark-up; the kind decides how a tag's
// text is converted.
enum class TValueKind : unsigned char {
    Integer,      // decimal, or hexadecimal after '$'
    Char,         // the first character
    Float,        // a decimal number
    Enumeration,  // a member's name
    Set,          // member names separated by commas, optionally in square brackets
    ShortString,  // the text unchanged
    LongString,   // not settable from mark-up
};

// The three drawing objects a run is drawn with: the font, the brush that
// fills the text's background, and the pen.
struct TCanvasState {
    TFont font;
    int fontCharset = 1;
    QString fontPitch = QStringLiteral("fpDefault");
    TColor brushColor = clWhite;
    QString brushStyle = QStringLiteral("bsSolid");
    TColor penColor = clBlack;
    int penWidth = 1;
    QString penStyle = QStringLiteral("psSolid");
    QString penMode = QStringLiteral("pmCopy");

    bool brushIsClear() const { return brushStyle.compare(u"bsClear", Qt::CaseInsensitive) == 0; }
};

// One property value of a drawing object.
struct TFormat {
    QString objectName;
    QString propertyName;
    TValueKind kind = TValueKind::ShortString;
    QVariant value;
};

// An owned list of property values; a run is drawn with the canvas after its
// set was applied.
class ZORCONTROL_EXPORT TFormats {
public:
    // Replaces the kind and value of the entry with the same names (in any
    // letter case) and returns -1, or appends an entry and returns its index.
    int Add(const QString& objectName, const QString& propertyName, TValueKind kind, const QVariant& value);
    // Appends an empty entry.
    int Add();
    void Assign(const TFormats& source) { items_ = source.items_; }
    void Clear() { items_.clear(); }
    int GetCount() const { return int(items_.size()); }
    const TFormat& GetItems(int index) const { return items_.at(std::size_t(index)); }
    // The entry's index, or -1.
    int GetItemByName(const QString& objectName, const QString& propertyName) const;

    // Sets every entry's property on the target's object. An object name the
    // canvas lacks is logged and ends the applying.
    void SetObjectProperty(TCanvasState& target) const;

private:
    std::vector<TFormat> items_;
};

// Fills formats with the current value of every property of the canvas's font,
// brush and pen.
ZORCONTROL_EXPORT void fillCanvasFormats(TFormats& formats, const TCanvasState& canvas);

// The value of a mark-up text for a property, checked against the values the
// property takes; nothing when the text does not convert.
ZORCONTROL_EXPORT std::optional<QVariant> convertMarkupValue(const TFormat& property, const QString& text);

}  // namespace ZorControl
