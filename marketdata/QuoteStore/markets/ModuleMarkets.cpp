// The data module's operations of the other markets' files, forwarded to its
// multi-market feed, and its small path parsers.

#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/markets/detail/MultiMarketFeed.h"

#include "ZorPlugInterface/contract/Guard.h"

namespace QuoteStore {

namespace {

// Calls receive with the received file's name and content; nothing when the
// local file cannot be read.
template <typename Receiver>
void Receive(const QString& serverFile, const QString& localFile, const QByteArray& stream, bool isStream,
             Receiver receive)
{
    // The feed takes the module lock only inside receive, so the local file is read from disk
    // before that lock is requested.
    if (const std::optional<QByteArray> content = DscReceivedContent(localFile, stream, isStream))
        receive(DscReceivedName(serverFile, localFile), *content);
}

}  // namespace

// Hands back the feed's answer unchanged; a negative marketType is resolved there from codeNum.
bool TQuoteStore::ReqDscHistoryData(int codeNum, THistoryPeriod period, int marketType, bool /*spare*/)
{
    return multiMarketFeed_->ReqDscHistoryData(codeNum, period, marketType);
}

// The feed's own download handler calls this, and the call returns to the feed's method of the
// same name once name and content are settled. An unreadable local file ends the trip here.
void TQuoteStore::ReciveDscKLineDayData(const QString& serverFile, const QString& localFile, const QByteArray& stream,
                                        bool isStream)
{
    Receive(serverFile, localFile, stream, isStream, [this](const QString& name, const QByteArray& content) {
        multiMarketFeed_->ReciveDscKLineDayData(name, content);
    });
}

void TQuoteStore::ReciveDscKLine5MinData(const QString& serverFile, const QString& localFile, const QByteArray& stream,
                                         bool isStream)
{
    Receive(serverFile, localFile, stream, isStream, [this](const QString& name, const QByteArray& content) {
        multiMarketFeed_->ReciveDscKLine5MinData(name, content);
    });
}

void TQuoteStore::ReciveDscMinuteData(const QString& serverFile, const QString& localFile, const QByteArray& stream,
                                      bool isStream)
{
    Receive(serverFile, localFile, stream, isStream, [this](const QString& name, const QByteArray& content) {
        multiMarketFeed_->ReciveDscMinuteData(name, content);
    });
}

void TQuoteStore::ZX_DscNowRecv(const QString& serverFile, const QString& localFile, const QByteArray& stream,
                                bool isStream)
{
    Receive(serverFile, localFile, stream, isStream, [this](const QString& name, const QByteArray& content) {
        multiMarketFeed_->ZX_DscNowRecv(name, content);
    });
}

// Reads the market from the last folder and the code from the file name: "Day\Sh\600000.day" gives
// 10 and "600000". A path without a backslash returns false and leaves both outputs untouched.
bool TQuoteStore::GetMTCFromFilePath(const QString& path, int& marketType, QString& code)
{
    const QStringList parts = path.split(u'\\');
    if (parts.size() < 2)
        return false;
    const QString& market = parts.at(parts.size() - 2);
    // The comparison is case-sensitive, and any other folder keeps the caller's marketType while
    // the method still returns true, so callers need a meaningful value in it beforehand.
    if (market == u"Sz")
        marketType = 0;
    else if (market == u"Sh")
        marketType = 10;
    // Drops the last four characters, a dot and a three-letter extension; the minimum keeps the
    // count within a shorter name, which then gives an empty code.
    code = parts.last().chopped(std::min<qsizetype>(4, parts.last().size()));
    return true;
}

bool TQuoteStore::GetInfoFromFilePath(const QString& path, QString& text)
{
    if (path.isEmpty())
        return false;
    // Section -1 is the text after the last backslash: the whole path when there is none, and
    // empty text, still with true, when the path ends in one.
    text = path.section(u'\\', -1);
    return true;
}

}  // namespace QuoteStore
