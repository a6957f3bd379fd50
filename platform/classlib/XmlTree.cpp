#include "ZorControl/general/qplrole/XmlTree.h"

#include <QFile>
#include <QXmlStreamReader>

namespace ZorControl {

namespace {

// Deeper documents are refused rather than read by ever deeper recursion.
constexpr int CMostDepth = 64;
// Templates and mappings are small; a larger file is not read at all.
constexpr qint64 CMostBytes = 16 << 20;
// An element costs a hundred bytes and more in the tree, so that a file of
// small elements would take thirty times its size: their number is capped too.
constexpr int CMostElements = 1 << 16;

}  // namespace

const TXmlElement* TXmlElement::FindChild(const QString& name, const QString& attribute, const QString& value) const
{
    for (const auto& child : children_)
        if (child->name_ == name && child->GetAttribute(attribute) == value)
            return child.get();
    return nullptr;
}

class TXmlTreeBuilder {
public:
    explicit TXmlTreeBuilder(const QByteArray& text) : reader_(text) {}

    std::unique_ptr<TXmlElement> Read(QString* error)
    {
        std::unique_ptr<TXmlElement> root;
        while (!reader_.atEnd() && !failed_) {
            reader_.readNext();
            if (reader_.isDTD())
                Fail(QStringLiteral("a document type declaration is not read"));
            else if (reader_.isStartElement())
                root = Element(1);
        }
        if (!reader_.hasError() && !failed_ && !root)
            Fail(QStringLiteral("no root element"));
        if (reader_.hasError())
            Fail(reader_.errorString());
        if (failed_) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(reader_.lineNumber()).arg(reason_);
            return nullptr;
        }
        return root;
    }

private:
    // The element whose start the reader is at, with everything inside it.
    std::unique_ptr<TXmlElement> Element(int depth)
    {
        if (depth > CMostDepth) {
            Fail(QStringLiteral("elements nested deeper than %1").arg(CMostDepth));
            return nullptr;
        }
        if (++elements_ > CMostElements) {
            Fail(QStringLiteral("more than %1 elements").arg(CMostElements));
            return nullptr;
        }
        auto element = std::make_unique<TXmlElement>();
        element->name_ = reader_.name().toString();
        for (const QXmlStreamAttribute& attribute : reader_.attributes())
            element->attributes_.insert(attribute.name().toString(), attribute.value().toString());
        while (!reader_.atEnd() && !failed_) {
            reader_.readNext();
            if (reader_.isEndElement())
                break;
            if (reader_.isStartElement())
                if (auto child = Element(depth + 1))
                    element->children_.push_back(std::move(child));
        }
        return element;
    }

    void Fail(const QString& reason)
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

std::unique_ptr<TXmlElement> TXmlReader::LoadFromFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return nullptr;
    }
    if (file.size() > CMostBytes) {
        if (error)
            *error = QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(CMostBytes);
        return nullptr;
    }
    QString why;
    auto root = LoadFromText(file.read(CMostBytes), &why);
    if (!root && error)
        *error = path + QStringLiteral(", ") + why;
    return root;
}

std::unique_ptr<TXmlElement> TXmlReader::LoadFromText(const QByteArray& text, QString* error)
{
    return TXmlTreeBuilder(text).Read(error);
}

}  // namespace ZorControl
