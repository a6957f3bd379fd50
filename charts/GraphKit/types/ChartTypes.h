#pragma once

#include <cstdint>

namespace GraphKit {

// The chart-page module kinds. The ordinal is the word parameter of the change
// message that the chart data module posts to the chart window.
enum class TModeleTypeTag : std::uint8_t {
    tmtMinute,
    tmtKLine,
    tmtIndexRight,
    tmtCodeRight5,
    tmtCodeRight10,
    tmtDeal,
    tmtBuyQueue,
    tmtSelQueue,
    tmtLevelOrder,
    tmtStat,
    tmtHistory,
    tmtMinInfo,
    tmtIndustIdx,
    tmtIndustDetail,
    tmtIndustRelation,
    tmtIndustDetAndRel,
    tmtCkDDEL2,
    tmtCKMAINHOLDL2,
    tmtCKOREDERSTATL2,
    tmtCKDISPERSEHOLDL2,
    tmtCKMAINHOLDSTATL2,
    tmtCKDISPERSEHOLDSTATL2,
    tmtCKHisReal,
    tmtCKL2RealMin,
    tmtCKDISPLSYPRENAME,
    tmtJHJJ,
    tmtNowReal,
    tmtCSH,
    tmtNowdata,
};

enum class TGraphDisplayType : std::uint8_t { gdtMinute, gdtHistory, gdtChart, gdtMulti, gdtNone };

// The time axis of the mainland or of the Hong Kong trading day.
enum class TWorldCoorType : std::uint8_t { wctCN, wctHK };

}  // namespace GraphKit
