/*
 * Pins the numbers and spellings of two enumerations, TKewWordType and TChangeKey, and the texts
 * of the GETFILEERROR values. Sample tables tie chosen members to literal ordinals, while loops
 * over the ordinals below each count check that identifier() and the lookups by identifier undo
 * each other. The remaining tests cover the edges: letter case, unknown names and values past the
 * end. The tests share no state, so their order does not matter.
 */
#include "ZorCommandKey/HqCommandType.h"
#include "ZorCommandKey/NoticeKeyType.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

namespace ZorCommandKey {
namespace {

// The spelling and the ordinal are literals, so the expectation does not come from the tables
// under test.
template <typename Enum>
struct Member {
  Enum member;
  std::string_view identifier;
  std::size_t ordinal;
};

TEST(CommandKeyTest, KewWordTypeMembersKeepTheirOrdinalsAndIdentifiers)
{
  // Where members take their number from their position, one inserted after HQ_NOW would move
  // LG_ASK from 9 to 10 and fail here.
  const Member<TKewWordType> cases[] = {
      {HQ_None, "HQ_None", 0},
      {HQ_NOW, "HQ_NOW", 6},
      {LG_ASK, "LG_ASK", 9},
      {Hq_UpSpeed, "Hq_UpSpeed", 72},
      {HQ_L2SectorQuotesBigOrderAnalysisType, "HQ_L2SectorQuotesBigOrderAnalysisType", 111},
      {HQ_Reserve202, "HQ_Reserve202", 202},
      {SZ_HQ_SORTL2, "SZ_HQ_SORTL2", 253},
      {DateTimeStamp, "DateTimeStamp", 269},
      {HQ_CMDEnd, "HQ_CMDEnd", 276},
  };
  for (const auto& [member, name, ordinal] : cases) {
    SCOPED_TRACE(name);
    // The comparison with a plain number relies on the enumeration being unscoped and converting
    // implicitly.
    EXPECT_EQ(member, ordinal);
    EXPECT_EQ(identifier(member), name);
    // The name table is indexed by ordinal, so its entries must stand in the enumeration's order.
    EXPECT_EQ(KewWordTypeName[ordinal], name);
    EXPECT_EQ(kewWordTypeFromIdentifier(name), member);
  }
}

TEST(CommandKeyTest, ChangeKeyMembersKeepTheirOrdinalsAndIdentifiers)
{
  const Member<TChangeKey> cases[] = {
      {CKStockData, "CKStockData", 0},
      {CKtradeFindData, "CKtradeFindData", 27},
      {CKLoginEnd, "CKLoginEnd", 72},
      {CKCSH, "CKCSH", 75},
      {CKExit, "CKExit", 78},
      {CK_L2GGFinaHis, "CK_L2GGFinaHis", 91},
      {CKStockDPFXFinaData, "CKStockDPFXFinaData", 108},
      {CKNone, "CKNone", 109},
  };
  // ChangeKeyName is not compared here because its entry for CKExit differs from the identifier; a
  // later test covers that table.
  for (const auto& [member, name, ordinal] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(member, ordinal);
    EXPECT_EQ(identifier(member), name);
    EXPECT_EQ(changeKeyFromIdentifier(name), member);
  }
}

TEST(CommandKeyTest, EveryMemberRoundTripsThroughItsIdentifier)
{
  // Two ordinals sharing a spelling would fail here for one of them, since the lookup can return
  // only one member.
  for (std::size_t ordinal = 0; ordinal < KewWordTypeCount; ++ordinal) {
    const auto member = static_cast<TKewWordType>(ordinal);
    EXPECT_EQ(kewWordTypeFromIdentifier(identifier(member)), member) << identifier(member);
  }
  for (std::size_t ordinal = 0; ordinal < ChangeKeyCount; ++ordinal) {
    const auto member = static_cast<TChangeKey>(ordinal);
    EXPECT_EQ(changeKeyFromIdentifier(identifier(member)), member) << identifier(member);
  }
}

TEST(CommandKeyTest, ChangeKeyNameSpellsOnlyCKExitDifferently)
{
  for (std::size_t ordinal = 0; ordinal < ChangeKeyCount; ++ordinal) {
    const auto member = static_cast<TChangeKey>(ordinal);
    // At ordinal 78 the table must read CKEXIT while identifier() gives CKExit.
    const std::string_view expected = member == CKExit ? "CKEXIT" : identifier(member);
    EXPECT_EQ(ChangeKeyName[ordinal], expected) << ordinal;
  }
}

TEST(CommandKeyTest, IdentifiersMatchInAnyLetterCase)
{
  EXPECT_EQ(changeKeyFromIdentifier("ckcsh"), CKCSH);
  // This is the spelling in ChangeKeyName, so ignoring case also leads that table's entry back to
  // its member.
  EXPECT_EQ(changeKeyFromIdentifier("CKEXIT"), CKExit);
  EXPECT_EQ(kewWordTypeFromIdentifier("hq_upspeed"), Hq_UpSpeed);
  EXPECT_EQ(kewWordTypeFromIdentifier("DATETIMESTAMP"), DateTimeStamp);
}

TEST(CommandKeyTest, UnknownIdentifiersNameNoMember)
{
  // A match needs the whole text: a bare prefix, a trailing space or an added character finds
  // nothing.
  for (const std::string_view unknown : {"", "CK", "CKCSH ", "CKNoneX", "HQ_Reserve201", "HQ_CMDEnd1", "其他错误"}) {
    EXPECT_EQ(changeKeyFromIdentifier(unknown), std::nullopt) << unknown;
    EXPECT_EQ(kewWordTypeFromIdentifier(unknown), std::nullopt) << unknown;
  }
}

TEST(CommandKeyTest, ValuesOutsideTheEnumerationsHaveNoIdentifier)
{
  // The count is the first value past the end, where a bounds check that is off by one would show.
  EXPECT_EQ(identifier(static_cast<TKewWordType>(KewWordTypeCount)), "");
  EXPECT_EQ(identifier(static_cast<TChangeKey>(ChangeKeyCount)), "");
}

TEST(CommandKeyTest, FileErrorsHaveTheirTexts)
{
  const std::pair<GETFILEERROR, std::string_view> cases[] = {
      {GFE_Other, "其他错误"},
      {GFE_LocalNewest, "本地文件更新，不需要更新"},
      {GFE_NoFile, "服务器不存在请求的文件"},
      {GFE_Reserved, "保留"},
      {GFE_NoError, "无错误"},
      {GFE_NoConnect, "无通讯连接错误"},
  };
  for (const auto& [error, text] : cases)
    EXPECT_EQ(GETFILEERRORName[error], text) << static_cast<int>(error);
}

}  // namespace
}  // namespace ZorCommandKey
