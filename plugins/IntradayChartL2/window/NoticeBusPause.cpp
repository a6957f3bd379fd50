/*
 * Switches the notice bus off when a guard is made and on again in its destructor unless told to
 * keep the pause; without a bus nothing happens.
 */
#include "IntradayChartL2/window/NoticeBusPause.h"

#include "ZorPlugInterface/packages/NoticeBus.h"

namespace IntradayChartL2 {

namespace {

void SetBusActive(bool active)
{
    if (const auto bus = ZorPlugInterface::DownDataNoticeServices.get())
        bus->SetActive(active);
}

}  // namespace

TNoticeBusPause::TNoticeBusPause()
{
    SetBusActive(false);
}

TNoticeBusPause::~TNoticeBusPause()
{
    if (resume_)
        SetBusActive(true);
}

}  // namespace IntradayChartL2
