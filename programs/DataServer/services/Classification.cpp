/*
 * Turns the fixed tables of kinds, groups and board rows into the entries that the start-up
 * replies carry. Tree nodes and board entries are built straight from those tables on each call.
 * Memberships go the other way round: each row's quote page is asked for its securities, and the
 * result is turned into a lookup from code number to row ids.
 */
#include "DataServer/services/Classification.h"

#include "DataServer/market/Market.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/QuotePages.h"
#include "DataServer/services/StartupTables.h"

#include "ZorCommandKey/QuoteClassification.h"
#include "ZorCommandKey/QuoteClassificationText.h"

namespace dataserver::classification {
namespace {

namespace fixed = ZorCommandKey::classification;

qpl::TDFieldSet treeNode(quint32 parent, quint32 id, std::u16string_view caption)
{
    qpl::TDFieldSet node;
    node.AddUInt64(QStringLiteral("PID"), parent);
    node.AddUInt32(QStringLiteral("ID"), id);
    node.AddUtf8(QStringLiteral("TypeName"), fixed::captionText(caption));
    return node;
}

void addGroupsOf(quint32 kind, qpl::TDSequence& list)
{
    for (const fixed::TQuoteGroup& group : fixed::QuoteGroups)
        if (group.kind == kind)
            list.AddEntry(treeNode(kind, group.id, group.caption));
}

}  // namespace

qpl::TDFieldSet boardEntry(quint32 mainTypeId, quint64 subTypeId, const QString& oldSubId, const QString& blockCode,
                           const QString& name)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("MainTypeID"), mainTypeId);
    entry.AddUInt64(QStringLiteral("SubTypeId"), subTypeId);
    entry.AddAscii(QStringLiteral("OldSubId"), oldSubId);
    entry.AddAscii(QStringLiteral("BlockCode"), blockCode);
    entry.AddUtf8(QStringLiteral("TypeName"), name);
    entry.AddUInt32(QStringLiteral("UpType"), std::uint32_t(startup::EntryUpdate::Add));
    return entry;
}

std::vector<qpl::TDFieldSet> fixedBoardEntries()
{
    std::vector<qpl::TDFieldSet> entries;
    // A fixed row has no older id of its own to send, so its sub type id is repeated as decimal
    // text.
    for (const fixed::TQuoteBoardRow& row : fixed::FixedBoardRows)
        entries.push_back(boardEntry(row.mainTypeId, row.subTypeId, QString::number(row.subTypeId), QString(),
                                     fixed::captionText(row.caption)));
    return entries;
}

std::optional<qpl::TDSequence> treeBelow(quint32 parent)
{
    qpl::TDSequence list;
    // Each kind is followed at once by its own groups, so a reader taking the list in order has
    // met a node's parent before the node.
    if (parent == 0) {
        for (const fixed::TQuoteKind& kind : fixed::QuoteKinds) {
            list.AddEntry(treeNode(0, kind.id, kind.caption));
            addGroupsOf(kind.id, list);
        }
        return list;
    }
    // Groups are leaves: a known group gives an empty list, not nullopt. As this test comes before
    // the one for kinds, an id found among the groups is never expanded.
    if (fixed::findGroup(parent))
        return list;
    if (!fixed::findKind(parent))
        return std::nullopt;
    addGroupsOf(parent, list);
    return list;
}

FixedMemberships FixedMemberships::make(const MarketQuotes& quotes)
{
    FixedMemberships memberships;
    for (const fixed::TQuoteBoardRow& row : fixed::FixedBoardRows) {
        if (row.otherMarket)
            continue;
        // A row whose page cannot be resolved adds no members; the rest of the rows still count.
        const std::optional<std::vector<const Security*>> page =
            quotePageMembers(quotes, row.pageParent, QString::number(row.pageBoard), nullptr);
        // Rows are the outer loop, which is what puts each security's ids in the order of the
        // rows. The first id for a code creates its list.
        for (const Security* security : page.value_or(std::vector<const Security*>()))
            memberships.rowsByCode_[security->codeNumber()].push_back(row.subTypeId);
    }
    return memberships;
}

}  // namespace dataserver::classification
