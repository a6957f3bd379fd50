#pragma once

#include <QString>

// Steps several command items share.
namespace IntradayChartL2::detail {

// The section of the user's parameters that the commands keep their settings in.
inline const QString FunctionSection = QStringLiteral("功能");

// The integer of a parameter text, the fallback when it is not a number.
int IntegerOf(const QString& param, int fallback);

// Makes "600000" current when the current code is no A share or is an index.
void SwitchToAStock();
// Makes the code current; nothing without a code service.
void SetCurCodeNum(const QString& codeNum);

// Enters the K-line (intraday) page unless it is the page in front.
void KLinePageFirst();
void IntradayPageFirst();

// A chart page of the package is in front.
bool ChartPageInFront();
// The current code has level-2 quotes.
bool CurCodeIsLevel2();
// The current code is of a market the overlays serve (none of foreign
// exchange, futures, Hong Kong and international markets).
bool OverlayMarket();

}  // namespace IntradayChartL2::detail
