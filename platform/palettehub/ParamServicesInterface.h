#pragma once

#include "classlib/ClientDataSet.h"

#include <QIODevice>
#include <QString>

#include <cstdint>

namespace palettehub {

// Kinds of parameter. The store gives the named ordinals a meaning of its own;
// it keeps every other ordinal as it is.
enum TPlugInParamType : std::uint8_t {
    ptMemoValue = 6,      // GetParamValue answers the memo instead of the value
    ptMemo = 7,           // the rows that the blob and memo writes insert
    ptValue = 8,          // the rows that SetParamValue inserts
    ptColor = 9,          // a colour entry of a colour-set file
    ptImageFile = 10,     // an image-file entry of a colour-set file
    ptValueAndMemo = 12,  // RegisterParam also keeps the value as the memo
};

// A store of named settings grouped by section.
class IPlugInParamServices {
public:
    virtual ~IPlugInParamServices() = default;
    virtual bool RegisterParam(const QString& section, const QString& name, TPlugInParamType type,
                               const QString& value, const QString& desc) = 0;
    virtual bool IsExists(const QString& section, const QString& name) = 0;
    virtual QString GetParamValue(const QString& section, const QString& name) = 0;
    virtual QString GetParamValueDef(const QString& section, const QString& name, const QString& def) = 0;
    virtual QString GetParamDesc(const QString& section, const QString& name) = 0;
    virtual void SetParamValue(const QString& section, const QString& name, const QString& value, bool save) = 0;
    virtual void SetParamValue(const QString& section, const QString& name, const QString& value,
                               const QString& desc, bool save) = 0;
    virtual void SetMemParamValue(const QString& section, const QString& name, const QString& value) = 0;
    virtual bool ReadBlobParamValue(const QString& section, const QString& name, QIODevice& stream) = 0;
    virtual bool WriteBlobParamValue(const QString& section, const QString& name, QIODevice& stream, bool save) = 0;
    virtual QString ReadMemoParamValue(const QString& section, const QString& name) = 0;
    virtual void WriteMemoParamValue(const QString& section, const QString& name, const QString& value) = 0;
    virtual bool SaveToFile() = 0;
    // The table itself (one row per parameter).
    virtual classlib::ClientDataSet& GetData() = 0;
    virtual void SetIndex(const QString& indexName) = 0;
};

}  // namespace palettehub
