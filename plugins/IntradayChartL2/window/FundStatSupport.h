#pragma once

#include <QString>
#include <QStringList>

namespace IntradayChartL2 {

// Which securities the regional fund statistics support: every A and B share,
// and the indices of the list in "Config/SystemCfg.ini" of the work data
// folder (all indices when the list is empty) while its "Active" is 1. The
// file is read on first need and again while its list is empty.
class TFundStatSupport {
public:
    bool SupportCodeNum(const QString& codeNum);

private:
    void load();

    bool loaded_ = false;
    int active_ = 0;
    QStringList codes_;
};

}  // namespace IntradayChartL2
