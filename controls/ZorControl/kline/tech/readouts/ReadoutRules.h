#pragma once

#include "ZorControl_export.h"

#include <QString>

#include <span>

// The small rules behind the pane's read-outs: texts and numbers only.
namespace ZorControl::TechReadouts {

// The title with the parameters: "FullName: (P0,P1,...)"; only FullName
// without values. "大单动能" leaves out its first value.
ZORCONTROL_EXPORT QString TitleWithParams(const QString& name, const QString& fullName, std::span<const int> values);
// Whether an indicator of the parameter set gets that title ("ICI" and
// "操盘线" do not).
ZORCONTROL_EXPORT bool HasParamTitle(const QString& name);

// Bars an indicator needs before its read-outs mean something: the largest
// value (twice that for BOLL); max(P0, P1) + P2 for MACD (0 with fewer than
// three values) and max(P0, P1) + P0 for DMA.
ZORCONTROL_EXPORT int ReadoutWarmUp(const QString& name, std::span<const int> values);
// The spacing of the read-out columns: 100 for at most four labels, else 99
// for a level-2 indicator and 85 for the others.
ZORCONTROL_EXPORT int ReadoutColumnWidth(int labelCount, bool isL2TechName);
// Whether the read-outs of the indicator scale its values into units: the
// large-order share ("大单占比") and difference ("大单量差").
ZORCONTROL_EXPORT bool IsScaledBigOrder(const QString& name);
// "label: value" of one read-out, the value with two decimals; the large-order
// share and difference are scaled into 亿, 万 or tenths.
ZORCONTROL_EXPORT QString ReadoutText(const QString& name, const QString& label, double value);

// The arrow after a level-2 value compared with its reference: "↑" above,
// nothing when equal, "↓" below.
enum class TArrow { None, Up, Down };
ZORCONTROL_EXPORT TArrow ArrowOf(double value, double reference);
ZORCONTROL_EXPORT QString ArrowText(TArrow arrow);

// " 1.234": a level-2 value as the title rows write it.
ZORCONTROL_EXPORT QString L2ValueText(double value);

}  // namespace ZorControl::TechReadouts
