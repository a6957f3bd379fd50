/*
 * A single pass over the source cuts it into runs of text, each tied by index to a set of property
 * values in formatsList_. Execute keeps a stack of such indexes: for a tag with attributes,
 * OpenFormat copies the set on top, changes the copy and pushes it, and a closing tag pops it. Set
 * 0 stays at the bottom and tells ApplyAttribute which names and kinds a tag may use. Execute and
 * TakeAsPlainText both start by dropping earlier runs and every set but 0, so either can follow a
 * failed parse.
 */
#include "ZorControl/general/markup/detail/ParseString.h"

namespace ZorControl {

namespace {

constexpr QStringView TagNameEnds = u" >";
constexpr QStringView PropertyEnds = u"=>";
constexpr QStringView ValueEnds = u" >";

}  // namespace

TParseString::TParseString(const TCanvasState& canvas)
{
    UpdateDefaultFormats(canvas);
}

void TParseString::UpdateDefaultFormats(const TCanvasState& canvas)
{
    if (formatsList_.empty())
        formatsList_.emplace_back();
    // Only set 0 is refilled. Sets opened by an earlier Execute are separate copies and keep their
    // old values until the next parse.
    formatsList_.front().Clear();
    fillCanvasFormats(formatsList_.front(), canvas);
}

const TFormats& TParseString::GetFormats(int index) const
{
    return formatsList_.at(std::size_t(runs_.at(std::size_t(index)).formatIndex));
}

qsizetype TParseString::FindChar(qsizetype start, QStringView chars) const
{
    for (qsizetype pos = start; pos < source_.size(); ++pos)
        if (chars.contains(source_.at(pos)))
            return pos;
    return -1;
}

void TParseString::TakeAsPlainText()
{
    formatsList_.resize(1);
    runs_.clear();
    if (!source_.isEmpty())
        runs_.push_back(Run{source_, 0});
}

// Tag characters are all below 0x40, where no GBK trail byte lies, so scanning
// by characters finds exactly the tags that scanning by bytes would.
TParseResult TParseString::Execute()
{
    formatsList_.resize(1);
    runs_.clear();
    // Index 0 is never popped, so stack.back() is valid throughout.
    std::vector<int> stack{0};
    qsizetype pos = 0;
    while (pos < source_.size()) {
        const QChar c = source_.at(pos);
        // This also consumes the '>' on which the tag branches leave pos. A '>' inside a run is
        // kept, since a run reads on to the next '<': "a>b" is one run.
        if (c == '>') {
            ++pos;
            continue;
        }
        if (c != '<') {
            qsizetype end = FindChar(pos, u"<");
            if (end < 0)
                end = source_.size();
            runs_.push_back(Run{source_.mid(pos, end - pos), stack.back()});
            pos = end;
            continue;
        }
        const qsizetype nameEnd = FindChar(pos + 1, TagNameEnds);
        if (nameEnd < 0 || nameEnd == pos + 1)
            return TParseResult::Invalid;
        const QString name = source_.mid(pos + 1, nameEnd - pos - 1);
        pos = nameEnd;
        if (name.startsWith('/')) {
            // The closing name is not compared with the opening one, but '>' must follow it
            // directly: "</Font >" is Invalid.
            if (source_.at(pos) != '>' || stack.size() <= 1)
                return TParseResult::Invalid;
            stack.pop_back();
            continue;
        }
        // A tag without attributes pushes no set, so there is nothing for a closing tag to pop.
        if (source_.at(pos) == '>')
            continue;
        if (const TParseResult result = OpenFormat(name, pos, stack); result != TParseResult::Valid)
            return result;
    }
    return TParseResult::Valid;
}

// pos stands at the blank after the tag name. Attributes follow, each after
// exactly one blank, until '>'; an empty name or value, or a name that ends at
// '>', ends them quietly.
TParseResult TParseString::OpenFormat(const QString& objectName, qsizetype& pos, std::vector<int>& stack)
{
    // Working on a copy leaves formatsList_ untouched when an attribute fails.
    TFormats copy = formatsList_.at(std::size_t(stack.back()));
    while (source_.at(pos) != '>') {
        // The search starts just past one blank. A second blank would become part of the property
        // name, which then matches nothing and is Rejected.
        const qsizetype propertyEnd = FindChar(pos + 1, PropertyEnds);
        if (propertyEnd < 0)
            return TParseResult::Invalid;
        const QString property = source_.mid(pos + 1, propertyEnd - pos - 1);
        pos = propertyEnd;
        if (property.isEmpty() || source_.at(pos) == '>')
            break;
        const qsizetype valueEnd = FindChar(pos + 1, ValueEnds);
        if (valueEnd < 0)
            return TParseResult::Invalid;
        const QString value = source_.mid(pos + 1, valueEnd - pos - 1);
        pos = valueEnd;
        if (value.isEmpty())
            break;
        if (const TParseResult result = ApplyAttribute(copy, objectName, property, value);
            result != TParseResult::Valid)
            return result;
    }
    // An attribute list that ended quietly at a blank leaves the rest of the
    // tag to be read as text.
    if (source_.at(pos) == '>') {
        // The set stays in the list after its tag closes, because runs refer to it by index.
        formatsList_.push_back(std::move(copy));
        stack.push_back(int(formatsList_.size()) - 1);
    }
    return TParseResult::Valid;
}

TParseResult TParseString::ApplyAttribute(TFormats& formats, const QString& objectName, const QString& propertyName,
                                          const QString& text) const
{
    const TFormats& defaults = formatsList_.front();
    const int index = defaults.GetItemByName(objectName, propertyName);
    if (index < 0)
        return TParseResult::Rejected;
    const TFormat& property = defaults.GetItems(index);
    // Must come before the conversion, which gives nothing for this kind and would make the result
    // Rejected.
    if (property.kind == TValueKind::LongString)
        return TParseResult::Invalid;
    const auto value = convertMarkupValue(property, text);
    if (!value)
        return TParseResult::Rejected;
    // The set descends from set 0 and so already has this entry; Add replaces its value and the
    // set does not grow.
    formats.Add(property.objectName, property.propertyName, property.kind, *value);
    return TParseResult::Valid;
}

}  // namespace ZorControl
