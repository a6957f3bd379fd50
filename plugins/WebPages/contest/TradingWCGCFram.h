#pragma once

#include "ZorControl/general/web/WebView.h"

#include <QPointer>
#include <QWidget>

#include <memory>

// The trading-contest page ("炒股大赛") in the main window's page area.
namespace WebPages {

class TFrmTradingWCGC : public QWidget {
public:
    // view: the page's view; MakeWebView's when none is given.
    explicit TFrmTradingWCGC(std::unique_ptr<ZorControl::IWebView> view = nullptr);

    // Fills the frame.
    ZorControl::IWebView& WebTradingWCGC() { return *WebTradingWCGC_; }

private:
    std::unique_ptr<ZorControl::IWebView> WebTradingWCGC_;
};

// The frame from the first entering of the contest page until it is left.
extern QPointer<TFrmTradingWCGC> FrmTradingWCGC;

// The "炒股大赛" key of the page a contest parameter asks for: the first of
// "炒股大赛", "大赛牛股", "大赛牛人" and "三人行" that the parameter contains;
// empty for none.
QString ContestPageKey(const QString& param);

// Entering the contest page: the frame is shown in the page area and opens
// the configured address of the parameter's page, when there is one.
void EnterTradingContest(const QString& param);
// Leaving it: the browser stops and the frame goes.
void LeaveTradingContest();

}  // namespace WebPages
