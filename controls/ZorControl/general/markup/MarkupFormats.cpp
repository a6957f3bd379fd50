/*
 * One table describes the font, brush and pen properties that mark-up can name: how to read each
 * from a TCanvasState, how to write it back and which values it takes. fillCanvasFormats uses it
 * to turn a canvas into a TFormats list, convertMarkupValue to check and convert a tag's text, and
 * SetObjectProperty to write a list back to a canvas. Between these steps the values travel as
 * QVariants, so a property's getter, setter and conversion must agree on the form of the value.
 * Object and property names match in any letter case.
 */
#include "ZorControl/general/markup/detail/MarkupFormats.h"

#include "ZorControl/general/ehcommon/detail/ControlEhCommon.h"

#include <QStringList>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace ZorControl {

namespace {

// Font sizes and pen widths beyond this are refused: they are typing errors,
// and a font that large only stalls the painting.
constexpr int MaxSize = 1000;
// The desktop's logical resolution, by which point sizes and pixel heights convert.
constexpr int ScreenDpi = 96;

const QStringList PitchNames{"fpDefault", "fpVariable", "fpFixed"};
const QStringList BrushStyleNames{"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                  "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"};
const QStringList PenStyleNames{"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"};
const QStringList PenModeNames{"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
                               "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge",
                               "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"};
// The order must match the flags array in fontStyle, which pairs the two by index.
const QStringList FontStyleNames{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

bool validCharset(qint64 value) { return value >= 0 && value <= 255; }
// Both signs pass because a negative number means pixels. Zero is refused because QFont takes
// neither a point size nor a pixel size of zero.
bool validFontSize(qint64 value) { return value != 0 && std::abs(value) <= MaxSize; }
bool validPenWidth(qint64 value) { return value >= 0 && value <= MaxSize; }

// QFont keeps a size either in points or in pixels and reports -1 for the other, so a font sized
// in pixels is converted: 16 pixels give 16 * 72 / 96 = 12 points.
int fontSize(const QFont& font)
{
    if (font.pointSize() > 0)
        return font.pointSize();
    return int(std::lround(font.pixelSize() * 72.0 / ScreenDpi));
}

// The result is negative, the form in which setFontSize also takes pixels: a 12 point font gives
// -(12 * 96 / 72) = -16.
int fontHeight(const QFont& font)
{
    if (font.pixelSize() > 0)
        return -font.pixelSize();
    // pointSizeF keeps fractions that pointSize would round away: 10.5 points give exactly 14
    // pixels, so -14.
    return -int(std::lround(font.pointSizeF() * ScreenDpi / 72.0));
}

// A non-zero size: positive in points; negative, like a height, in pixels.
void setFontSize(QFont& font, int size)
{
    if (size > 0)
        font.setPointSize(size);
    else
        font.setPixelSize(-size);
}

// Writes the set in brackets, in the order of FontStyleNames: a bold underlined font gives
// "[fsBold,fsUnderline]", a plain one "[]".
QString fontStyle(const QFont& font)
{
    QStringList members;
    const bool flags[] = {font.bold(), font.italic(), font.underline(), font.strikeOut()};
    for (int i = 0; i < FontStyleNames.size(); ++i)
        if (flags[i])
            members << FontStyleNames[i];
    return '[' + members.join(',') + ']';
}

// Expects the bracketed form and declared spelling that fontStyle and convertSet produce: the
// first and last characters are cut off unchecked, and the names are compared with their letter
// case. All four flags are written, so "[fsItalic]" also turns bold off and "[]" clears
// everything.
void setFontStyle(QFont& font, const QString& set)
{
    const QStringList members = set.mid(1, set.size() - 2).split(',', Qt::SkipEmptyParts);
    font.setBold(members.contains("fsBold"));
    font.setItalic(members.contains("fsItalic"));
    font.setUnderline(members.contains("fsUnderline"));
    font.setStrikeOut(members.contains("fsStrikeOut"));
}

// One published property of a drawing object, with the values it takes.
struct PropertyDef {
    const char* objectName;
    const char* propertyName;
    TValueKind kind;
    std::function<QVariant(const TCanvasState&)> get;
    std::function<void(TCanvasState&, const QVariant&)> set;
    // Checked by convertMarkupValue only; the setters store what they are given. Left empty, it
    // lets any 32-bit number through.
    std::function<bool(qint64)> validInteger = {};
    // The names an Enumeration or Set accepts, or null for the other kinds.
    const QStringList* members = nullptr;
};

// Colours are held as signed 32-bit numbers, the same form convertMarkupValue gives an Integer, so
// colorOfValue reads values from either source.
QVariant colorValue(TColor color) { return QVariant(qint32(color)); }
TColor colorOfValue(const QVariant& value) { return TColor(value.toInt()); }

// Built once, on the first call, and never changed, so pointers to its rows stay valid. The row
// order becomes the entry order of a list that fillCanvasFormats fills from empty, and
// SetObjectProperty applies entries in that order.
const std::vector<PropertyDef>& properties()
{
    static const std::vector<PropertyDef> table{
        {"Font", "Charset", TValueKind::Integer, [](const TCanvasState& c) { return QVariant(c.fontCharset); },
         [](TCanvasState& c, const QVariant& v) { c.fontCharset = v.toInt(); }, validCharset},
        {"Font", "Color", TValueKind::Integer, [](const TCanvasState& c) { return colorValue(c.font.color); },
         [](TCanvasState& c, const QVariant& v) { c.font.color = colorOfValue(v); }},
        {"Font", "Height", TValueKind::Integer, [](const TCanvasState& c) { return QVariant(fontHeight(c.font.font)); },
         [](TCanvasState& c, const QVariant& v) { c.font.font.setPixelSize(std::abs(v.toInt())); }, validFontSize},
        {"Font", "Name", TValueKind::LongString, [](const TCanvasState& c) { return QVariant(c.font.font.family()); },
         [](TCanvasState& c, const QVariant& v) { c.font.font.setFamily(v.toString()); }},
        {"Font", "Pitch", TValueKind::Enumeration, [](const TCanvasState& c) { return QVariant(c.fontPitch); },
         [](TCanvasState& c, const QVariant& v) {
             // The name is kept beside the font because QFont only knows fixed pitch or not:
             // fpDefault and fpVariable both clear the flag, and the getter could not tell them
             // apart from the font alone.
             c.fontPitch = v.toString();
             c.font.font.setFixedPitch(c.fontPitch == "fpFixed");
         },
         {}, &PitchNames},
        {"Font", "Size", TValueKind::Integer, [](const TCanvasState& c) { return QVariant(fontSize(c.font.font)); },
         [](TCanvasState& c, const QVariant& v) { setFontSize(c.font.font, v.toInt()); }, validFontSize},
        {"Font", "Style", TValueKind::Set, [](const TCanvasState& c) { return QVariant(fontStyle(c.font.font)); },
         [](TCanvasState& c, const QVariant& v) { setFontStyle(c.font.font, v.toString()); }, {}, &FontStyleNames},
        {"Brush", "Color", TValueKind::Integer, [](const TCanvasState& c) { return colorValue(c.brushColor); },
         [](TCanvasState& c, const QVariant& v) { c.brushColor = colorOfValue(v); }},
        {"Brush", "Style", TValueKind::Enumeration, [](const TCanvasState& c) { return QVariant(c.brushStyle); },
         [](TCanvasState& c, const QVariant& v) { c.brushStyle = v.toString(); }, {}, &BrushStyleNames},
        {"Pen", "Color", TValueKind::Integer, [](const TCanvasState& c) { return colorValue(c.penColor); },
         [](TCanvasState& c, const QVariant& v) { c.penColor = colorOfValue(v); }},
        {"Pen", "Mode", TValueKind::Enumeration, [](const TCanvasState& c) { return QVariant(c.penMode); },
         [](TCanvasState& c, const QVariant& v) { c.penMode = v.toString(); }, {}, &PenModeNames},
        {"Pen", "Style", TValueKind::Enumeration, [](const TCanvasState& c) { return QVariant(c.penStyle); },
         [](TCanvasState& c, const QVariant& v) { c.penStyle = v.toString(); }, {}, &PenStyleNames},
        {"Pen", "Width", TValueKind::Integer, [](const TCanvasState& c) { return QVariant(c.penWidth); },
         [](TCanvasState& c, const QVariant& v) { c.penWidth = v.toInt(); }, validPenWidth},
    };
    return table;
}

bool sameName(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

const PropertyDef* findProperty(const QString& objectName, const QString& propertyName)
{
    for (const PropertyDef& def : properties())
        if (sameName(objectName, def.objectName) && sameName(propertyName, def.propertyName))
            return &def;
    return nullptr;
}

// Lets SetObjectProperty tell an unknown object, which stops it, from an unknown property of a
// known object, which it skips.
bool hasObject(const QString& objectName)
{
    for (const PropertyDef& def : properties())
        if (sameName(objectName, def.objectName))
            return true;
    return false;
}

// A 32-bit number written in decimal, or in hexadecimal after '$'; hexadecimal
// numbers above the signed range wrap as a colour's bit pattern does.
std::optional<qint64> parseInteger(const QString& text)
{
    bool ok = false;
    const qint64 value = text.startsWith('$') ? text.mid(1).toLongLong(&ok, 16) : text.toLongLong(&ok, 10);
    // toLongLong accepts a sign of its own, so "$-1" would otherwise pass as -1. A sign is allowed
    // in decimal only.
    if (!ok || text.startsWith(u"$-") || text.startsWith(u"$+"))
        return std::nullopt;
    // "$FF0000FF" is 4278190335, which fits the unsigned limit and is accepted; the same number
    // written in decimal is above the signed limit and refused.
    const qint64 upper = text.startsWith('$') ? qint64(std::numeric_limits<std::uint32_t>::max())
                                              : qint64(std::numeric_limits<std::int32_t>::max());
    if (value < std::numeric_limits<std::int32_t>::min() || value > upper)
        return std::nullopt;
    // Keeps the low 32 bits and reads them as signed: "$FF0000FF" becomes -16776961, while numbers
    // already in the signed range come out unchanged.
    return qint64(qint32(std::uint32_t(value)));
}

// The member of names written as text, in its declared spelling.
std::optional<QString> memberName(const QStringList& names, QStringView text)
{
    // Returning the declared spelling, "fsBold" for "FSBOLD", is what lets the setters compare
    // names exactly.
    for (const QString& name : names)
        if (name.compare(text, Qt::CaseInsensitive) == 0)
            return name;
    return std::nullopt;
}

std::optional<QVariant> convertSet(const QStringList& names, QString text)
{
    // Brackets come as a pair or not at all: "[fsBold" and "fsBold]" are both refused.
    if (text.startsWith('[') != text.endsWith(']') || (text.startsWith('[') && text.size() < 2))
        return std::nullopt;
    if (text.startsWith('['))
        text = text.mid(1, text.size() - 2);
    QStringList members;
    // Empty parts are skipped, so "[]" is a valid empty set. Blanks are not trimmed, and one
    // unknown name refuses the whole text.
    for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
        const auto name = memberName(names, part);
        if (!name)
            return std::nullopt;
        members << *name;
    }
    // Brackets are put back even when the text had none, because setFontStyle cuts off one
    // character at each end. A repeated name stays repeated, which does no harm as only its
    // presence is tested.
    return QVariant('[' + members.join(',') + ']');
}

}  // namespace

int TFormats::Add(const QString& objectName, const QString& propertyName, TValueKind kind, const QVariant& value)
{
    const int index = GetItemByName(objectName, propertyName);
    if (index >= 0) {
        // The entry keeps its position and the spelling of its names, so the order in which
        // SetObjectProperty applies the list does not change.
        items_[std::size_t(index)].kind = kind;
        items_[std::size_t(index)].value = value;
        return -1;
    }
    items_.push_back(TFormat{objectName, propertyName, kind, value});
    return GetCount() - 1;
}

int TFormats::Add()
{
    // No object has an empty name, so SetObjectProperty stops at this entry for as long as its
    // names are empty.
    items_.emplace_back();
    return GetCount() - 1;
}

int TFormats::GetItemByName(const QString& objectName, const QString& propertyName) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const TFormat& item = items_[std::size_t(i)];
        if (item.objectName.compare(objectName, Qt::CaseInsensitive) == 0
            && item.propertyName.compare(propertyName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TFormats::SetObjectProperty(TCanvasState& target) const
{
    for (const TFormat& item : items_) {
        // Entries before the unknown object have already been applied and stay so.
        if (!hasObject(item.objectName)) {
            WriteError(QStringLiteral("无效的对象名称(%1)").arg(item.objectName));
            return;
        }
        // The value goes to the setter unchecked; text from mark-up must have passed
        // convertMarkupValue first.
        if (const PropertyDef* def = findProperty(item.objectName, item.propertyName))
            def->set(target, item.value);
    }
}

void fillCanvasFormats(TFormats& formats, const TCanvasState& canvas)
{
    // Add replaces entries of the same name, so a list that was not cleared keeps its other
    // entries and their positions.
    for (const PropertyDef& def : properties())
        formats.Add(def.objectName, def.propertyName, def.kind, def.get(canvas));
}

std::optional<QVariant> convertMarkupValue(const TFormat& property, const QString& text)
{
    // May be null: the kind comes from the property itself, so one that the table lacks is still
    // converted, but without a check of its range or member names.
    const PropertyDef* def = findProperty(property.objectName, property.propertyName);
    switch (property.kind) {
    case TValueKind::Integer: {
        const auto value = parseInteger(text);
        // The check sees the number after wrapping: "$FFFFFFFF" arrives as -1 and is refused as a
        // pen width.
        if (!value || (def && def->validInteger && !def->validInteger(*value)))
            return std::nullopt;
        return QVariant(qint32(*value));
    }
    case TValueKind::Char:
        return text.isEmpty() ? std::nullopt : std::optional<QVariant>(QVariant(text.at(0)));
    case TValueKind::Float: {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok && std::isfinite(value) ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
    }
    case TValueKind::Enumeration: {
        if (!def || !def->members)
            return QVariant(text);
        const auto name = memberName(*def->members, text);
        return name ? std::optional<QVariant>(QVariant(*name)) : std::nullopt;
    }
    case TValueKind::Set:
        return def && def->members ? convertSet(*def->members, text) : std::optional<QVariant>(QVariant(text));
    case TValueKind::ShortString:
        return QVariant(text);
    case TValueKind::LongString:
        // ApplyAttribute turns this kind away before it converts, so that it can report Invalid
        // rather than Rejected.
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace ZorControl
