#pragma once

#include "GraphKit/newsgrids/InfoRelaWindow.h"

class QWidget;

namespace IntradayChartL2 {

using GraphKit::InfoDetailArticle;

// "最新信息": one news item of the current security, its article downloaded
// from the server as a stream.
class TfmInfoRelaDetail : public GraphKit::TfmInfoRela {
public:
    explicit TfmInfoRelaDetail(QWidget* parent = nullptr);
};

}  // namespace IntradayChartL2
