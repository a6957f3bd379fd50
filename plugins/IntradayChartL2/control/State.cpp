/*
 * Supplies the base behaviour of a chart state: each operation ends in Abstract, which throws. A
 * derived state replaces the ones its role has, so a call to any other stops with an exception
 * instead of passing unnoticed.
 */
#include "IntradayChartL2/control/State.h"

#include <stdexcept>

namespace IntradayChartL2 {

namespace {

[[noreturn]] void Abstract(const char* operation)
{
    // The operation's name goes into the message, as in "TState.PriorTech is not an operation of
    // the current state".
    throw std::logic_error(std::string("TState.") + operation + " is not an operation of the current state");
}

}  // namespace

TState::~TState() = default;

void TState::RequestData() { Abstract("RequestData"); }
void TState::UpdateThemeColor() { Abstract("UpdateThemeColor"); }
void TState::InitData() { Abstract("InitData"); }
void TState::SysInitData() { Abstract("SysInitData"); }
void TState::UpdateData() { Abstract("UpdateData"); }
void TState::Dispense() { Abstract("Dispense"); }
void TState::ReqMultStock() { Abstract("ReqMultStock"); }
void TState::RequestL2NowDataEx() { Abstract("RequestL2NowDataEx"); }
void TState::RegHisIndexData(int, THistoryPeriod) { Abstract("RegHisIndexData"); }
void TState::RegHisStockData(int, THistoryPeriod) { Abstract("RegHisStockData"); }
void TState::PriorTech() { Abstract("PriorTech"); }
void TState::NextTech() { Abstract("NextTech"); }
void TState::MinuteMultStock() { Abstract("MinuteMultStock"); }
void TState::UnsubscribeCommand(const QString&) { Abstract("UnsubscribeCommand"); }

}  // namespace IntradayChartL2
