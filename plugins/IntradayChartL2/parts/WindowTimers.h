#pragma once

namespace IntradayChartL2 {

// The window's timers that the code change and the price panels start, stop
// or fire at once. Each names the window's timer of the same name.
enum class TWindowTimer {
    Timer2,
    tmrDelayIndustIdx,
    tmrCKOREDERSTATL2,
    tmrCKMAINHOLDSTATL2,
    tmrCKDISPERSEHOLDSTATL2,
    TmrIndustIdxRelaBid,
    tmrIsPersonHold,
    tmrCKDDEL2,
    tmrMajorHoldReqTimer,
    TmrIndustRelation,
    tmrminute,
    tmrRequestMult,
};

}  // namespace IntradayChartL2
