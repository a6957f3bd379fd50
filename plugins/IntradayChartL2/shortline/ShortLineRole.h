#pragma once

#include "qpl/FieldSet.h"

#include <QString>

#include <memory>

namespace qpl {
class TQPLAsynDataDownRole;
class TQPLCComponent;
}  // namespace qpl

namespace IntradayChartL2 {

class TShortLineQueue;

// The subscription to the Shanghai level-2 short-line signals: requests the
// order types of the kinds the user turned on, and queues the signals of the
// replies for the chart window.
class THQ_SHORTRVL2DownDataRole {
public:
    explicit THQ_SHORTRVL2DownDataRole(TShortLineQueue& queue);
    ~THQ_SHORTRVL2DownDataRole();
    THQ_SHORTRVL2DownDataRole(const THQ_SHORTRVL2DownDataRole&) = delete;
    THQ_SHORTRVL2DownDataRole& operator=(const THQ_SHORTRVL2DownDataRole&) = delete;

    // Drops the subscription; with subscribe, sends the kinds turned on, if any.
    void SendCommand(bool subscribe);
    // The order types of the kinds turned on ("11,15,16"); the queue then
    // wants those kinds.
    QString MakeCommandStr();

    void DoAppParamEvent(qpl::TDMessage& msg, const QString& params, bool& handled);
    void DoEndDataUpdate(qpl::TQPLCComponent* sender, const qpl::TDMessage& msg);

    qpl::TQPLAsynDataDownRole& Role() { return *role_; }

private:
    TShortLineQueue& queue_;
    std::unique_ptr<qpl::TQPLAsynDataDownRole> role_;
};

// The package's role, made by InstallRoles and freed by UnInstallRoles.
extern std::unique_ptr<THQ_SHORTRVL2DownDataRole> HQ_SHORTRVL2DownDataRole;

}  // namespace IntradayChartL2
