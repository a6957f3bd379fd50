#pragma once

#include "NewsCommon_export.h"

#include "classlib/IniFile.h"

#include <QDateTime>
#include <QString>

// The state the information pages of every plug-in share: the basic
// information of the security they show, and the Chinese captions of the
// data fields. Main thread only.
namespace NewsCommon {

class NEWSCOMMON_EXPORT TStockInfo {
public:
    QString Code;  // the security's code number
    QString Name;  // short name
    QDateTime ListDate;
    // A financial company: the pages choose the tables whose names end in 金融.
    bool IsJRG = false;
};

// The process's instance, made on first use.
NEWSCOMMON_EXPORT TStockInfo& gStockInfo();

// The captions of CnFields.ini: one section per data table, each key a field
// name, its value the caption, optionally in "[" and "]".
class NEWSCOMMON_EXPORT TCnFields {
public:
    explicit TCnFields(const QString& fileName);

    // The field's caption in the table's section, the field name itself when
    // there is none; of a text longer than two characters a leading "[" and a
    // trailing "]" are each removed.
    QString CNFieldName(const QString& section, const QString& fieldName) const;

private:
    classlib::IniFile ini_;
};

// The process's instance over CnFile(), opened on first use.
NEWSCOMMON_EXPORT TCnFields& CNFields();

// Frees both instances (the package's finalisation); the next use makes them afresh.
NEWSCOMMON_EXPORT void FreeInfoClasses();

}  // namespace NewsCommon
