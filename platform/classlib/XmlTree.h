#pragma once

#include "classlib_export.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

// The one XML reader of the terminal's own files (the data role's templates
// and mappings, the board descriptions and code lists): a whole file as a
// tree of elements with their attributes, read within caps that keep a
// hostile file from taking the stack, the memory or the time.
namespace classlib {

class CLASSLIB_EXPORT XmlElement {
public:
    const QString& name() const { return name_; }
    // The attribute's value; empty when the element has no such attribute.
    QString attribute(const QString& name) const { return attributes_.value(name); }
    bool hasAttribute(const QString& name) const { return attributes_.contains(name); }
    const std::vector<std::unique_ptr<XmlElement>>& children() const { return children_; }
    // The first child element named name (exactly) whose attribute has the value.
    const XmlElement* findChild(const QString& name, const QString& attribute, const QString& value) const;
    // The first child element named name (exactly).
    const XmlElement* findChild(const QString& name) const;

private:
    friend class XmlTreeBuilder;

    QString name_;
    QHash<QString, QString> attributes_;
    std::vector<std::unique_ptr<XmlElement>> children_;
};

class CLASSLIB_EXPORT XmlReader {
public:
    // The root element; nothing, with the reason in error, for a file that is
    // no regular file or cannot be read, or for text that is not well-formed
    // XML, is larger than 16 MB, nests elements deeper than 64, holds more
    // than 65536 elements, more than 64 attributes on one element or 262144
    // in all, or declares a document type (whose entities could make a small
    // file expand to gigabytes).
    static std::unique_ptr<XmlElement> loadFromFile(const QString& path, QString* error);
    static std::unique_ptr<XmlElement> loadFromText(const QByteArray& text, QString* error);
};

}  // namespace classlib
