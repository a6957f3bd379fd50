/*
 * Defines the empty command table and derives the text a command is typed as.
 */
#include "ZorPlugInterface/ui/KeyPilotList.h"

namespace ZorPlugInterface {

classlib::ClientDataSet EmptyKeyPilotList()
{
    using classlib::FieldDef;
    using classlib::FieldType;
    classlib::ClientDataSet list;
    list.setFieldDefs({
        FieldDef{QStringLiteral("CodeType"), FieldType::Integer, 0, true},
        FieldDef{QStringLiteral("CodeNum"), FieldType::String, KeyPilotCodeBytes, true},
        FieldDef{QStringLiteral("CodeCNum"), FieldType::String, KeyPilotCodeBytes, false},
        FieldDef{QStringLiteral("CodeName"), FieldType::String, KeyPilotNameBytes, false},
        FieldDef{QStringLiteral("CodePinYin"), FieldType::String, KeyPilotPinYinBytes, false},
        FieldDef{QStringLiteral("AddressNo"), FieldType::Integer, 0, false},
        FieldDef{QStringLiteral("ParamValue"), FieldType::String, KeyPilotParamBytes, false},
        FieldDef{QStringLiteral("FilterStr"), FieldType::String, KeyPilotFilterBytes, false},
    });
    // The index is defined before it is made current by name; rows then come in order of CodeType,
    // and of CodeNum within one type.
    list.addIndex({QStringLiteral("CodeIdx"), {QStringLiteral("CodeType"), QStringLiteral("CodeNum")}});
    list.setIndexName(QStringLiteral("CodeIdx"));
    return list;
}

QString KeyPilotTypedCode(const QString& command)
{
    QString typed;
    for (const QChar character : command) {
        // The test is Unicode-wide, so Chinese characters stay as well as Latin letters; "(F-10)"
        // becomes "F10", and a command of punctuation alone gives an empty code. Case is kept.
        if (character.isLetterOrNumber())
            typed += character;
    }
    return typed;
}

}  // namespace ZorPlugInterface
