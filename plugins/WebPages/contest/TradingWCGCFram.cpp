/*
 * Shows the trading-contest page in the host's page area. Entering turns the parameter into a key,
 * reads that key's address from the configuration and loads it in one global frame, which lives
 * until leaving stops and deletes it.
 */
#include "WebPages/contest/TradingWCGCFram.h"

#include "WebPages/package/WebPagesFiles.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QVBoxLayout>

namespace WebPages {

QPointer<TFrmTradingWCGC> FrmTradingWCGC;

TFrmTradingWCGC::TFrmTradingWCGC(std::unique_ptr<ZorControl::IWebView> view)
    : WebTradingWCGC_(view ? std::move(view) : ZorControl::MakeWebView())
{
    resize(320, 240);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WebTradingWCGC_->widget());
}

QString ContestPageKey(const QString& param)
{
    static const QStringList keys{QStringLiteral("炒股大赛"), QStringLiteral("大赛牛股"), QStringLiteral("大赛牛人"),
                                  QStringLiteral("三人行")};
    // List order decides, not the position in the parameter: with both "三人行" and "大赛牛股" in it,
    // "大赛牛股" wins.
    for (const QString& key : keys)
        if (param.contains(key))
            return key;
    return {};
}

void EnterTradingContest(const QString& param)
{
    if (!FrmTradingWCGC)
        FrmTradingWCGC = new TFrmTradingWCGC();
    const QString key = ContestPageKey(param);
    const QString address = key.isEmpty() ? QString() : ReadIni(WebInfoFile, key, ikContestPage);
    if (const auto host = ZorPlugInterface::PlugSystemInfo.get())
        host->ShowFramePage(FrmTradingWCGC);
    // Without an address the frame is still shown, and a reused one gets no new page.
    if (!address.isEmpty())
        FrmTradingWCGC->WebTradingWCGC().navigate(QUrl::fromUserInput(address));
}

void LeaveTradingContest()
{
    if (!FrmTradingWCGC)
        return;
    TFrmTradingWCGC* frame = FrmTradingWCGC;
    // Cleared first, so entering again before the deferred deletion runs makes a new frame.
    FrmTradingWCGC = nullptr;
    frame->WebTradingWCGC().stop();
    frame->hide();
    frame->deleteLater();
}

}  // namespace WebPages
