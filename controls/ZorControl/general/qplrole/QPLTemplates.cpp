/*
 * Turns a template file and a mapping file into the message type name, model file name and reply
 * field tree of a data role. The public Read finds both files, looks up the request template by
 * id, follows the mapping's send/receive pair to the reply template and hands that to a recursive
 * reader. The reader walks the template's elements beside the mapping's, keeping only fields
 * present in both, and expands references in place under limits on depth and total size. The first
 * failure stops the whole read and leaves its reason in error.
 */
#include "ZorControl/general/qplrole/detail/QPLTemplates.h"

#include "ZorControl/general/qplrole/detail/QPLProperty.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorShare100/Folders.h"
#include "classlib/XmlTree.h"

#include <QSet>

namespace ZorControl {

namespace {

const QString CTemplate = QStringLiteral("template");
const QString CTemplateRef = QStringLiteral("templateRef");
const QString CField = QStringLiteral("field");
// References are read by recursion: a chain of them is cut off as deep
// elements are.
constexpr int CMostReferenceDepth = 64;
// A templateRef is read again wherever it stands, so that a few templates
// each naming the next twice would stand for millions of elements.
constexpr int CMostElementsRead = 1 << 16;

// An element of an unlisted type gives nothing, and ReadField then skips it without failing the
// file.
std::optional<TFieldType> fieldTypeOf(const QString& elementName)
{
    static const std::pair<QLatin1String, TFieldType> types[] = {
        {QLatin1String("string"), ftString},   {QLatin1String("uint32"), ftInteger},
        {QLatin1String("uint64"), ftInt64},    {QLatin1String("decimal"), ftFloat},
        {QLatin1String("sequence"), ftArray},
    };
    for (const auto& [name, type] : types)
        if (elementName.compare(name, Qt::CaseInsensitive) == 0)
            return type;
    return std::nullopt;
}

// Reads the reply fields of a template through its mapping. A templateRef
// names a template of the file's root; one that is missing, or that refers
// back to a template being read, makes the file malformed, and so does a
// template whose references stand for too many elements.
class TFieldsReader {
public:
    TFieldsReader(const classlib::XmlElement& root, QString* error) : root_(root), error_(error) {}

    bool Read(const classlib::XmlElement& element, const classlib::XmlElement& mapping, TFieldRelationShip& list)
    {
        // On failure the list keeps the fields added so far, so a caller must discard it.
        for (const auto& child : element.children())
            if (!ReadField(*child, mapping, list))
                return false;
        return true;
    }

private:
    bool ReadField(const classlib::XmlElement& element, const classlib::XmlElement& mapping, TFieldRelationShip& list)
    {
        // Counts each element visited, including references and unmapped ones, over the whole
        // read: 65536 pass and the next one fails. An element reached through two references
        // counts twice.
        if (++elementsRead_ > CMostElementsRead)
            return Fail(QStringLiteral("the template stands for more than %1 elements").arg(CMostElementsRead));
        const QString name = element.attribute(QStringLiteral("name"));
        if (element.name().compare(CTemplateRef, Qt::CaseInsensitive) == 0)
            return ReadReference(name, mapping, list);
        const std::optional<TFieldType> kind = fieldTypeOf(element.name());
        if (!kind)
            return true;
        // The template decides kind and presence, the mapping decides the target. A field without
        // a mapping is left out, and for a sequence its entry fields are not visited either.
        const classlib::XmlElement* field = mapping.findChild(CField, QStringLiteral("from"), name);
        if (!field)
            return true;
        auto made = std::make_unique<TField>(*kind, field->attribute(QStringLiteral("from")),
                                             field->attribute(QStringLiteral("to")),
                                             element.attribute(QStringLiteral("presence")));
        // Taken before the move. It stays valid because the list stores pointers, so the field
        // itself does not change address when the list grows.
        TFieldRelationShip* children = made->GetChildren();
        list.Add(std::move(made));
        // Scalars end here. A sequence goes on with its own children, matched against the elements
        // nested in its mapping field rather than those beside it.
        return !children || Read(element, *field, *children);
    }

    bool ReadReference(const QString& name, const classlib::XmlElement& mapping, TFieldRelationShip& list)
    {
        const classlib::XmlElement* referred = root_.findChild(CTemplate, QStringLiteral("name"), name);
        if (!referred)
            return Fail(QStringLiteral("templateRef names no template \"%1\"").arg(name));
        // Only references still open are held, so this catches cycles and not repeats: if A refers
        // to B and B back to A, the name that comes up while it is still being read fails.
        if (reading_.contains(referred))
            return Fail(QStringLiteral("templateRef \"%1\" refers to itself").arg(name));
        // 64 references may be open at once; one nested inside the 64th fails.
        if (reading_.size() >= CMostReferenceDepth)
            return Fail(
                QStringLiteral("templateRef \"%1\" is nested deeper than %2").arg(name).arg(CMostReferenceDepth));
        reading_.insert(referred);
        const bool read = Read(*referred, mapping, list);
        // Removed once read, so that a sibling may refer to the same template again.
        reading_.remove(referred);
        return read;
    }

    bool Fail(const QString& reason)
    {
        if (error_)
            *error_ = reason;
        return false;
    }

    const classlib::XmlElement& root_;
    QString* error_;
    QSet<const classlib::XmlElement*> reading_;
    int elementsRead_ = 0;
};

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

}  // namespace

std::optional<QString> TQPLTemplateReader::TemplatePath(const QString& templateFile)
{
    return ZorShare100::FindProgramFile(CTemplate + u'/' + templateFile);
}

std::optional<QString> TQPLTemplateReader::MappingPath()
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    // Without the path service there is no folder to look in, and Read reports that as a failure.
    if (!paths)
        return std::nullopt;
    return paths->GetSysWorkConfigPath() + CMappingFileName;
}

bool TQPLTemplateReader::Read(TQPLAsynDataDownRoleProperty& property, QString* error)
{
    const std::optional<QString> templatePath = TemplatePath(property.TemplateFile);
    if (!templatePath)
        return fail(error, QStringLiteral("no template file %1").arg(property.TemplateFile));
    const std::optional<QString> mappingPath = MappingPath();
    if (!mappingPath)
        return fail(error, QStringLiteral("no work configuration folder for %1").arg(CMappingFileName));
    return Read(property, *templatePath, *mappingPath, error);
}

bool TQPLTemplateReader::Read(TQPLAsynDataDownRoleProperty& property, const QString& templatePath,
                              const QString& mappingPath, QString* error)
{
    const auto templates = classlib::XmlReader::loadFromFile(templatePath, error);
    if (!templates)
        return false;
    // Ids are matched as decimal text, so an attribute written "007" does not equal the id 7.
    const QString id = QString::number(property.TemplateID);
    const classlib::XmlElement* request = templates->findChild(CTemplate, QStringLiteral("id"), id);
    if (!request)
        return fail(error, QStringLiteral("%1 has no template %2").arg(templatePath, id));
    // Both names are set before the mapping is loaded, so a later failure leaves them changed
    // while Fields keeps its former value.
    property.MessageTypeName = request->attribute(QStringLiteral("name"));
    // The first three letters decide, in any case: "SubQuote" from "a.xml" gives
    // "a.xml|Dist_Share.xml", while "Quote" gives plain "a.xml".
    property.ModelFileName = property.MessageTypeName.left(3).compare(QLatin1String("SUB"), Qt::CaseInsensitive) == 0
                                 ? property.TemplateFile + QStringLiteral("|Dist_Share.xml")
                                 : property.TemplateFile;

    const auto mapping = classlib::XmlReader::loadFromFile(mappingPath, error);
    if (!mapping)
        return false;
    const classlib::XmlElement* file = mapping->findChild(QStringLiteral("file"), QStringLiteral("name"), property.TemplateFile);
    // Each lookup depends on the one before: the file's entry, the pair whose send is this id,
    // then the template whose id is that pair's receive. With send 12 and receive 13, the fields
    // come from template 13.
    const classlib::XmlElement* pair = file ? file->findChild(QStringLiteral("id"), QStringLiteral("send"), id) : nullptr;
    const classlib::XmlElement* reply =
        pair ? templates->findChild(CTemplate, QStringLiteral("id"), pair->attribute(QStringLiteral("receive")))
             : nullptr;
    // No file entry, no pair or no such reply template is not an error: the role can still send,
    // but has no fields to fill.
    if (!reply)
        return true;
    // Read into a local list and moved over only on success, so that the property never gets a
    // half-read mapping.
    TFieldRelationShip fields;
    if (!TFieldsReader(*templates, error).Read(*reply, *pair, fields)) {
        if (error)
            *error = templatePath + QStringLiteral(": ") + *error;
        return false;
    }
    property.Fields = std::move(fields);
    return true;
}

}  // namespace ZorControl
