#include "classlib/XmlTree.h"

#include "classlib/RegularFile.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace classlib {

namespace {

// Deeper documents are refused rather than read by ever deeper recursion.
constexpr int MostDepth = 64;
// The files are small; a larger file is not read at all.
constexpr qint64 MostBytes = 16 << 20;
// An element costs a hundred bytes and more in the tree, so that a file of
// small elements would take thirty times its size: their number is capped too.
constexpr int MostElements = 1 << 16;
// The XML reader checks each attribute's name against every other of its
// element, so that one element of many attributes takes quadratic time; and
// each attribute costs as much memory as an element.
constexpr int MostAttributesOfAnElement = 64;
constexpr int MostAttributes = 1 << 18;

// Counts the attributes of every tag in one pass over the text, before the
// XML reader parses any: each '=' outside quotes, comments, character data
// and processing instructions. A reason when a count passes its cap.
class AttributeCounter {
public:
    explicit AttributeCounter(QByteArrayView text) : text_(text) {}

    std::optional<QString> overCap()
    {
        while (position_ < text_.size()) {
            if (text_[position_] != '<')
                ++position_;
            else if (!skipPast("<!--", "-->") && !skipPast("<![CDATA[", "]]>") && !skipPast("<?", "?>") && !tag())
                return reason_;
        }
        return std::nullopt;
    }

private:
    // Skips a construct that opens with open, through its close; false when
    // the text does not open it here.
    bool skipPast(QByteArrayView open, QByteArrayView close)
    {
        if (!text_.sliced(position_).startsWith(open))
            return false;
        const qsizetype end = text_.indexOf(close, position_ + open.size());
        position_ = end < 0 ? text_.size() : end + close.size();
        return true;
    }

    // Counts the tag at position_ through its '>'; false when a cap is passed.
    bool tag()
    {
        int ofTag = 0;
        for (++position_; position_ < text_.size() && text_[position_] != '<'; ++position_) {
            const char c = text_[position_];
            if (c == '>')
                break;
            if (c == '"' || c == '\'') {
                const qsizetype end = text_.indexOf(c, position_ + 1);
                position_ = end < 0 ? text_.size() : end;
            } else if (c == '=' && (++ofTag > MostAttributesOfAnElement || ++total_ > MostAttributes)) {
                reason_ = ofTag > MostAttributesOfAnElement
                              ? QStringLiteral("an element of more than %1 attributes").arg(MostAttributesOfAnElement)
                              : QStringLiteral("more than %1 attributes").arg(MostAttributes);
                return false;
            }
        }
        return true;
    }

    QByteArrayView text_;
    qsizetype position_ = 0;
    int total_ = 0;
    QString reason_;
};

}  // namespace

const XmlElement* XmlElement::findChild(const QString& name, const QString& attribute, const QString& value) const
{
    const auto child = std::ranges::find_if(children_, [&](const std::unique_ptr<XmlElement>& c) {
        return c->name_ == name && c->attribute(attribute) == value;
    });
    return child == children_.end() ? nullptr : child->get();
}

const XmlElement* XmlElement::findChild(const QString& name) const
{
    const auto child =
        std::ranges::find_if(children_, [&](const std::unique_ptr<XmlElement>& c) { return c->name_ == name; });
    return child == children_.end() ? nullptr : child->get();
}

class XmlTreeBuilder {
public:
    explicit XmlTreeBuilder(const QByteArray& text) : reader_(text) {}

    std::unique_ptr<XmlElement> read(QString* error)
    {
        std::unique_ptr<XmlElement> root;
        while (!reader_.atEnd() && !failed_) {
            reader_.readNext();
            if (reader_.isDTD())
                fail(QStringLiteral("a document type declaration is not read"));
            else if (reader_.isStartElement())
                root = element(1);
        }
        if (!reader_.hasError() && !failed_ && !root)
            fail(QStringLiteral("no root element"));
        if (reader_.hasError())
            fail(reader_.errorString());
        if (failed_) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(reader_.lineNumber()).arg(reason_);
            return nullptr;
        }
        return root;
    }

private:
    // The element whose start the reader is at, with everything inside it.
    std::unique_ptr<XmlElement> element(int depth)
    {
        if (depth > MostDepth) {
            fail(QStringLiteral("elements nested deeper than %1").arg(MostDepth));
            return nullptr;
        }
        if (++elements_ > MostElements) {
            fail(QStringLiteral("more than %1 elements").arg(MostElements));
            return nullptr;
        }
        auto element = std::make_unique<XmlElement>();
        element->name_ = reader_.name().toString();
        for (const QXmlStreamAttribute& attribute : reader_.attributes())
            element->attributes_.insert(attribute.name().toString(), attribute.value().toString());
        while (!reader_.atEnd() && !failed_) {
            reader_.readNext();
            if (reader_.isEndElement())
                break;
            if (reader_.isStartElement())
                if (auto child = this->element(depth + 1))
                    element->children_.push_back(std::move(child));
        }
        return element;
    }

    void fail(const QString& reason)
    {
        if (!failed_)
            reason_ = reason;
        failed_ = true;
    }

    QXmlStreamReader reader_;
    int elements_ = 0;
    bool failed_ = false;
    QString reason_;
};

std::unique_ptr<XmlElement> XmlReader::loadFromFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!openRegularFile(file)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return nullptr;
    }
    if (file.size() > MostBytes) {
        if (error)
            *error = QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(MostBytes);
        return nullptr;
    }
    QString why;
    auto root = loadFromText(file.read(MostBytes), &why);
    if (!root && error)
        *error = path + QStringLiteral(", ") + why;
    return root;
}

std::unique_ptr<XmlElement> XmlReader::loadFromText(const QByteArray& text, QString* error)
{
    if (const std::optional<QString> reason = AttributeCounter(text).overCap()) {
        if (error)
            *error = *reason;
        return nullptr;
    }
    return XmlTreeBuilder(text).read(error);
}

}  // namespace classlib
