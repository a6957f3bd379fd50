/*
 * Turns a product's rights into two compressed tables, one for functions and one for parameters.
 * Each public function copies its rights into rows and names the columns; compressedPacket then
 * loads both into a client dataset, saves that as a packet and compresses the bytes.
 */
#include "DataServer/RightsPackets.h"

#include "DataServer/ServerConfig.h"

#include "ZorCompresse100/CompressedStreams.h"
#include "classlib/ClientDataSet.h"

namespace dataserver {
namespace {

using classlib::FieldType;

// Columns are defined before any row is appended, and each row must list its values in the order
// of fields. Without rows the dataset still gets its columns.
QByteArray compressedPacket(const QList<classlib::FieldDef>& fields, const std::vector<QVariantList>& rows)
{
    classlib::ClientDataSet dataSet;
    dataSet.setFieldDefs(fields);
    for (const QVariantList& row : rows)
        dataSet.appendRecord(row);
    return ZorCompresse100::ZipStrm(dataSet.saveToPacket());
}

}  // namespace

QByteArray functionRightsPacket(const ProductRights& rights)
{
    std::vector<QVariantList> rows;
    // Values go by position, not by name: their order here has to match the five columns below.
    for (const FunctionRight& right : rights.functions)
        rows.push_back({right.functionId, right.powerTypeId, right.noPowerTo, right.noPowerToParam, right.powerFrom});
    return compressedPacket({{QStringLiteral("FunctionID"), FieldType::Integer},
                             {QStringLiteral("PowerTypeID"), FieldType::Integer},
                             {QStringLiteral("NoPowerTo"), FieldType::Integer},
                             {QStringLiteral("NoPowerToParam"), FieldType::String},
                             {QStringLiteral("PowerFrom"), FieldType::String}},
                            rows);
}

QByteArray paramRightsPacket(const ProductRights& rights)
{
    std::vector<QVariantList> rows;
    for (const ParamRight& right : rights.params)
        rows.push_back({right.paramId, right.value});
    return compressedPacket({{QStringLiteral("ParamID"), FieldType::Integer},
                             {QStringLiteral("ParamValue"), FieldType::String}},
                            rows);
}

}  // namespace dataserver
