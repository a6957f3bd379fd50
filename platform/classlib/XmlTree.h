#pragma once

#include "ZorControl_export.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The small XML reader the data role's template and mapping files are read
// with: a whole file as a tree of elements with their attributes.
namespace ZorControl {

class ZORCONTROL_EXPORT TXmlElement {
public:
    const QString& GetName() const { return name_; }
    // The attribute's value; empty when the element has no such attribute.
    QString GetAttribute(const QString& name) const { return attributes_.value(name); }
    bool HasAttribute(const QString& name) const { return attributes_.contains(name); }
    const std::vector<std::unique_ptr<TXmlElement>>& GetChildren() const { return children_; }
    // The first child element named name (exactly) whose attribute has the value.
    const TXmlElement* FindChild(const QString& name, const QString& attribute, const QString& value) const;

private:
    friend class TXmlTreeBuilder;

    QString name_;
    QHash<QString, QString> attributes_;
    std::vector<std::unique_ptr<TXmlElement>> children_;
};

class ZORCONTROL_EXPORT TXmlReader {
public:
    // The root element of the file; nothing, with the reason in error, for a
    // file that cannot be read, is not well-formed XML, nests elements deeper
    // than 64, holds more than 65536 elements, is larger than 16 MB or
    // declares a document type (whose entities could make a small file expand
    // to gigabytes).
    static std::unique_ptr<TXmlElement> LoadFromFile(const QString& path, QString* error);
    static std::unique_ptr<TXmlElement> LoadFromText(const QByteArray& text, QString* error);
};

}  // namespace ZorControl
