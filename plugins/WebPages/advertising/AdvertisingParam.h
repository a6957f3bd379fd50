#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The parameter the two advertising addresses are entered with: six fields
// separated by ";", "kind;close flag;caption;width;height;address template".
namespace WebPages {

// The kinds of the first field.
inline const QString DockedKind = QStringLiteral("0");
inline const QString OutsideKind = QStringLiteral("5");
inline const QString SlideInKind = QStringLiteral("6");

struct TAdvertisingParam {
    static constexpr qsizetype FieldCount = 6;

    QString kind;
    // "1": closing the pop-up window also closes the docked advertising page.
    QString closeFlag;
    QString caption;
    // The client size; none when the field is no integer.
    std::optional<int> width;
    std::optional<int> height;
    QString addressTemplate;
};

// The fields of the trimmed parameter, each trimmed; none unless there are
// exactly six.
std::optional<TAdvertisingParam> ReadAdvertisingParam(const QString& param);

// The advertising address an advertising item hands its parameter to:
// "广告管理贴窗" for six fields whose first is "0", "广告管理弹出窗" for six
// other fields, none otherwise.
std::optional<QString> AdvertisingRoute(const QString& param);

inline const QString DockedAdvertisingName = QStringLiteral("广告管理贴窗");
inline const QString AdvertisingWindowName = QStringLiteral("广告管理弹出窗");

}  // namespace WebPages
