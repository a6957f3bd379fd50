/*
 * Holds the name tables of the command codes and download results, and looks up command codes by
 * name or value through the shared helpers.
 */
#include "ZorCommandKey/HqCommandType.h"

#include "ZorCommandKey/IdentifierLookup.h"

namespace ZorCommandKey {

// Built from the same .def list as the enum, so index and member value stay in step.
constexpr std::array<std::string_view, KewWordTypeCount> KewWordTypeName{
#define ZOR_KEW_WORD_TYPE(name) #name,
#include "ZorCommandKey/HqCommandType.def"
#undef ZOR_KEW_WORD_TYPE
};

// The order must follow GETFILEERROR; a missing entry would still compile and leave the last text
// empty.
constexpr std::array<std::string_view, GETFILEERRORCount> GETFILEERRORName{
    "其他错误",
    "本地文件更新，不需要更新",
    "服务器不存在请求的文件",
    "保留",
    "无错误",
    "无通讯连接错误",
};

std::string_view identifier(TKewWordType member)
{
  return detail::identifierOf(KewWordTypeName, member);
}

std::optional<TKewWordType> kewWordTypeFromIdentifier(std::string_view identifier)
{
  return detail::memberNamed<TKewWordType>(KewWordTypeName, identifier);
}

}  // namespace ZorCommandKey
