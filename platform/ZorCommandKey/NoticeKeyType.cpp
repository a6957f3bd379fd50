/*
 * Keeps two name tables for the notice keys: a private one with the exact member names, which both
 * lookups use, and the public one with a single different spelling.
 */
#include "ZorCommandKey/NoticeKeyType.h"

#include "ZorCommandKey/IdentifierLookup.h"

namespace ZorCommandKey {
namespace {

constexpr std::array<std::string_view, ChangeKeyCount> changeKeyIdentifiers{
#define ZOR_CHANGE_KEY(name) #name,
#include "ZorCommandKey/NoticeKeyType.def"
#undef ZOR_CHANGE_KEY
};

}  // namespace

constexpr std::array<std::string_view, ChangeKeyCount> ChangeKeyName = [] {
  auto names = changeKeyIdentifiers;
  // Changes the copy only: identifier(CKExit) still gives "CKExit", and lookup finds either
  // spelling because it ignores case.
  names[CKExit] = "CKEXIT";
  return names;
}();

std::string_view identifier(TChangeKey member)
{
  return detail::identifierOf(changeKeyIdentifiers, member);
}

std::optional<TChangeKey> changeKeyFromIdentifier(std::string_view identifier)
{
  return detail::memberNamed<TChangeKey>(changeKeyIdentifiers, identifier);
}

}  // namespace ZorCommandKey
