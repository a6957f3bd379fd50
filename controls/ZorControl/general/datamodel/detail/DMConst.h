#pragma once

#include <QtGlobal>

// The data-model framework's message texts ("%s" and "%d" are filled by
// DMCommon::WriteError) and the values that mark a field without a value.
namespace ZorControl {

inline constexpr const char* CUnknownError = "未知错误";
inline constexpr const char* COutOfBound = "(%s[%d])数组索引溢出";
inline constexpr const char* CUnknownType = "未知的数据类型";
inline constexpr const char* CUnCompatibleType = "参数类型不匹配";
inline constexpr const char* CUnInit = "未初始化的对象";
inline constexpr const char* CUnMatchType = "(%s)不匹配的数据类型";
inline constexpr const char* CWrongInsertComponent = "错误的插入对象";
inline constexpr const char* CInvalidParam = "(%s)无效的参数";
inline constexpr const char* CInvalidField = "(%s)无效的字段";
inline constexpr const char* CInvalidProperty = "(%s)无效的属性";
inline constexpr const char* CInvalidTemplate = "(%s-%d)无效的XML模板";
inline constexpr const char* CDuplicateObject = "(%s)重复注册对象";
inline constexpr const char* CInvalidTypeCast = "(%s->%s)无效的类型转换";
inline constexpr const char* CUnImplementation = "未实现";

// A stored value equal to its kind's unassigned value reads as Null, even when
// it was written as a real value.
inline constexpr qint32 CUnSignedInteger = 2147483647;
// The largest 32-bit unsigned value, not the largest 64-bit one.
inline constexpr qint64 CUnSignedInt64 = 4294967295LL;
inline constexpr char CUnSignedChar = '\0';
inline constexpr long double CUnSignedFloat = 1.1E4932L;
// CUnSignedString is the empty text and CUnSignedClass no object.
// The hide time-out of the tree list's cell hints.
inline constexpr qint32 CHintTimeOut = 2147483646;

}  // namespace ZorControl
