#include "QuoteStore/snapshots/detail/SnapshotRequests.h"

#include "classlib/RegularFile.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/codes/MarketClass.h"
#include "QuoteStore/markets/detail/MultiMarketFiles.h"
#include "QuoteStore/markets/detail/MultiMarketFeed.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/module/detail/StoreNames.h"
#include "QuoteStore/snapshots/detail/RankingFile.h"
#include "QuoteStore/snapshots/SnapshotFeed.h"
#include "QuoteStore/wire/detail/FileRoles.h"

#include "ZorPlugInterface/contract/Guard.h"

#include <QFile>

namespace QuoteStore {

namespace {

const QString Now = QStringLiteral("QPL_HQ_Now");
const QString IndexNow = QStringLiteral("QPL_HQ_INDEXNOW");
const QString TypeGrid = QStringLiteral("QPL_HQ_TYPE");
const QString BlockType = QStringLiteral("QPL_HQ_BlockType");
const QString Moment = QStringLiteral("QPL_HQ_MOMENT");
const QString L2Moment = QStringLiteral("QPL_HQ_L2MOMENT");
const QString RankingServerFile = QStringLiteral("SORT\\SortData.dat");

constexpr char SharedModel[] = "L1_DIST.xml|Dist_Share.xml";

const TDataRoleDef SnapshotRoleDefs[] = {
    {.name = "QPL_HQ_Now", .service = "L1_DIST", .messageId = 67009, .typeName = "SUB_HQ_NOWEX",
     .modelFile = SharedModel, .unsubscribe = true},
    {.name = "QPL_HQ_INDEXNOW", .service = "L1_DIST", .messageId = 67019, .typeName = "SUB_HQ_INDEXNOW",
     .modelFile = SharedModel},
    {.name = "QPL_HQ_TYPE", .service = "L1_DIST", .messageId = 67062, .typeName = "SUB_HQ_TYPE_Ex",
     .modelFile = SharedModel},
    {.name = "QPL_HQ_BlockType", .service = "L1_DIST", .messageId = 67062, .typeName = "SUB_HQ_TYPE_Ex",
     .modelFile = SharedModel},
    {.name = "QPL_HQ_MOMENT", .service = "L1_DIST", .messageId = 67015, .typeName = "SUB_HQ_MOMENT",
     .modelFile = "L1_DIST.xml"},
    {.name = "QPL_HQ_L2MOMENT", .service = "L2_DIST", .messageId = 61030, .typeName = "REQ_HQ_L2MOMENT",
     .modelFile = "L2_DIST.xml"},
};

}  // namespace

TSnapshotRequests::TSnapshotRequests(TQuoteStore& store, TSnapshotFeed& feed)
    : store_(store), feed_(feed), roles_(SnapshotRoleDefs)
{
    const auto subscription = [this](qpl::TDMessage& msg, const QString& params) {
        store_.QPLAPPParamEvent(msg, params, level1CodeSequence());
    };
    roles_.Attach(Now, subscription, [this](const qpl::TDMessage& reply) { feed_.OnStockNowReply(reply); });
    roles_.Attach(IndexNow, subscription, [this](const qpl::TDMessage& reply) { feed_.OnIndexNowReply(reply); });
    roles_.Attach(TypeGrid, subscription, [this](const qpl::TDMessage& reply) { feed_.OnTypeGridReply(reply); });
    roles_.Attach(BlockType, subscription, {});
    roles_.Attach(
        Moment,
        [](qpl::TDMessage& msg, const QString& params) {
            msg.AddUInt32(QStringLiteral("CommandType"), static_cast<std::uint32_t>(params.toInt()));
        },
        [this](const qpl::TDMessage& reply) { feed_.OnMomentReply(reply, QStringLiteral("MOMENT")); });
    roles_.Attach(L2Moment, [this](const qpl::TDMessage& reply) { feed_.OnMomentReply(reply, QStringLiteral("Moment")); });

    ApplyFileRoleSettings(sortFile_, QStringLiteral("QPL_HQ_SortFile"));
    sortFile_.SetOnReciveAFile([this](auto*, const QString&, const QString& localFile, auto) {
        OnRankingFile(localFile, {});
    });
    sortFile_.SetOnReciveStearm([this](auto*, const QString&, const QString&, auto, const QByteArray& stream) {
        OnRankingFile({}, stream);
    });
    ApplyFileRoleSettings(snapshotFiles_, QStringLiteral("ZX_DscNow"));
    AttachDscReceiver(
        snapshotFiles_,
        [this](const QString& serverFile, const QString& localFile, const QByteArray& stream, bool isStream) {
            store_.ZX_DscNowRecv(serverFile, localFile, stream, isStream);
        },
        false);
}

TSnapshotRequests::~TSnapshotRequests() = default;

void TSnapshotRequests::StopEvents()
{
    roles_.StopEvents();
    StopFileRoleEvents(sortFile_);
    StopFileRoleEvents(snapshotFiles_);
}

void TSnapshotRequests::SendNowData(const QString& codes, int marketType, bool keepSubscription)
{
    const TRequestKey first = SplitRequestKey(codes.section(u',', 0, 0));
    const int firstCodeNum = GetIntegratedCodeNum(first.marketType.toInt(), first.code);
    if (marketType < 0)
        marketType = store_.GetMarketType(firstCodeNum);
    // The other markets' snapshots come as files, never by the subscription.
    if (IsMulMarketByType(marketType)) {
        const QString folder = QStringLiteral("Minute\\Real\\");
        if (const auto file = DscFileOf(marketType, store_.GetCodeCNum(firstCodeNum), folder))
            SendDscFile(snapshotFiles_, *file);
        return;
    }
    if (!store_.OnlineFlag)
        return;
    if (keepSubscription)
        roles_.Send(Now, QStringLiteral("0|") + codes);
    else
        Resubscribe(Now, codes);
    store_.SendAccountDataOfCodeTexts(codes);
}

void TSnapshotRequests::SendNowDataEx(const QString& codes, const QString& command, bool withAccount)
{
    roles_.Send(Now, command + u'|' + codes);
    if (withAccount)
        store_.SendAccountDataOfCodeTexts(codes);
}

void TSnapshotRequests::SendIndexNowData(const QString& codes)
{
    if (store_.OnlineFlag)
        Resubscribe(IndexNow, codes);
}

void TSnapshotRequests::SendGridDataList(const QString& codes)
{
    if (!codes.isEmpty())
        Resubscribe(TypeGrid, codes);
}

void TSnapshotRequests::SendDataList(const QString& codes)
{
    if (!codes.isEmpty())
        Resubscribe(BlockType, codes);
}

void TSnapshotRequests::SendStockChartData()
{
    sortFile_.SendCommand(RankingServerFile, 0, 0);
}

void TSnapshotRequests::SendMoment(int commandType)
{
    roles_.Send(Moment, QString::number(commandType));
}

void TSnapshotRequests::SendL2Moment()
{
    roles_.Send(L2Moment, QString());
}

void TSnapshotRequests::UnsubNowData()
{
    roles_.Role(Now).Unsubscribe(0);
}

void TSnapshotRequests::UnsubGridDatalist()
{
    roles_.Role(TypeGrid).Unsubscribe(0);
}

void TSnapshotRequests::Resubscribe(const QString& role, const QString& codes)
{
    roles_.Role(role).Unsubscribe(0);
    roles_.Send(role, QStringLiteral("0|") + codes);
}

void TSnapshotRequests::OnRankingFile(const QString& localFile, const QByteArray& stream)
{
    ZorPlugInterface::RunGuarded(QStringLiteral("QuoteStore"), QStringLiteral("QuoteStoreUnit"),
                                 QStringLiteral("QPL_HQ_SortFileRecv"), [&] {
                                     if (!localFile.isEmpty()) {
                                         QFile file(localFile);
                                         if (classlib::openRegularFile(file))
                                             store_.ReceiveStockChartData(file.read(TRankingFile::FileSize + 1));
                                         return;
                                     }
                                     store_.ReceiveStockChartData(stream);
                                 });
}

}  // namespace QuoteStore
