#pragma once

#include "ZorControl_export.h"

#include <QString>

#include <optional>

// Reads a data role's template and its reply mapping.
//
// The template file (in the program folder's "template" folder) holds
// <template id=".." name=".."> elements whose children are the fields, each
// element named for its type: "string", "uint32", "uint64", "decimal" or
// "sequence" (whose children are the fields of an entry), or "templateRef",
// which stands for the fields of the template of the file it names.
// The mapping file FieldRelationShip.xml (in the work configuration folder)
// holds <file name=".."> elements, each with <id send=".." receive=".."> elements
// pairing a request template with its reply template, and inside those
// <field from=".." to=".."> elements naming the record field of each reply
// field (nested for the fields of a sequence's entries).
namespace ZorControl {

class TQPLAsynDataDownRoleProperty;

class ZORCONTROL_EXPORT TQPLTemplateReader {
public:
    static inline const QString CMappingFileName = QStringLiteral("FieldRelationShip.xml");

    // Where the template file of that name is: the installed copy, else the
    // program folder's; nothing when there is none.
    static std::optional<QString> TemplatePath(const QString& templateFile);
    // The mapping file in the work configuration folder; nothing while that
    // folder is unknown.
    static std::optional<QString> MappingPath();

    // Fills the property's message type name, model file name and reply fields.
    // False, with the reason in error, when either file is missing or
    // malformed, or the template file lacks the property's template. A mapping
    // file without an entry for the template leaves the reply fields empty.
    static bool Read(TQPLAsynDataDownRoleProperty& property, QString* error);
    static bool Read(TQPLAsynDataDownRoleProperty& property, const QString& templatePath,
                     const QString& mappingPath, QString* error);
};

}  // namespace ZorControl
