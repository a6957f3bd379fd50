#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/datamodel/detail/DMConnection.h"
#include "ZorControl/general/qplrole/detail/FieldRelationShip.h"

#include <QString>

#include <memory>

namespace ZorControl {

// What a data role is configured from: the template it sends and the reply
// fields it fills (both read from the template and mapping files).
class ZORCONTROL_EXPORT TQPLAsynDataDownRoleProperty : public TDMConnectionProperty {
public:
    TQPLAsynDataDownRoleProperty(qint32 templateID, const QString& serviceName, const QString& templateFile)
        : TemplateID(templateID), ServiceName(serviceName), TemplateFile(templateFile)
    {
    }

    qint32 TemplateID;
    QString MessageTypeName;  // from the template
    QString ModelFileName;    // from the template
    QString ServiceName;
    QString TemplateFile;
    TFieldRelationShip Fields;  // from the mapping file
};

}  // namespace ZorControl
