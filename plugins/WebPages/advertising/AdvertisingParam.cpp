/*
 * Splits an advertising parameter into its fields and picks the address that will handle it.
 */
#include "WebPages/advertising/AdvertisingParam.h"

namespace WebPages {
namespace {

std::optional<int> integerField(const QString& field)
{
    bool ok = false;
    const int value = field.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

}  // namespace

std::optional<TAdvertisingParam> ReadAdvertisingParam(const QString& param)
{
    QStringList fields = param.trimmed().split(u';');
    // Empty parts count: ";;;;;" gives six empty fields, while a ";" inside the address makes
    // seven and rejects the parameter.
    if (fields.size() != TAdvertisingParam::FieldCount)
        return std::nullopt;
    for (QString& field : fields)
        field = field.trimmed();
    // Sizes "384" and "x" give width 384 and no height.
    return TAdvertisingParam{fields[0], fields[1], fields[2], integerField(fields[3]), integerField(fields[4]),
                             fields[5]};
}

std::optional<QString> AdvertisingRoute(const QString& param)
{
    const std::optional<TAdvertisingParam> fields = ReadAdvertisingParam(param);
    if (!fields)
        return std::nullopt;
    return fields->kind == DockedKind ? DockedAdvertisingName : AdvertisingWindowName;
}

}  // namespace WebPages
