/*
 * Formats failures caught by RunGuarded and Guarded and sends them to WriteDebug. Both reports
 * share one prefix, so package Trade, unit Main and routine Open give "Trade.bpl->Main->Open" in
 * either case.
 */
#include "ZorPlugInterface/contract/Guard.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace ZorPlugInterface {
namespace {

QString prefix(const QString& package, const QString& unit, const QString& routine)
{
    return package + QStringLiteral(".bpl->") + unit + QStringLiteral("->") + routine;
}

}  // namespace

void ReportGuardedError(const QString& package, const QString& unit, const QString& routine, const QString& message)
{
    WriteDebug(prefix(package, unit, routine) + QStringLiteral(" 发生错误!错误信息:") + message);
}

void ReportGuardedUnknownError(const QString& package, const QString& unit, const QString& routine)
{
    WriteDebug(prefix(package, unit, routine) + QStringLiteral(" 发生错误!错误信息:发生未知错误!"));
}

}  // namespace ZorPlugInterface
