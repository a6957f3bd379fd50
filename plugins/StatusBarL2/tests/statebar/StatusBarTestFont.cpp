// These tests measure text: they draw it in the font file the project
// installs, whatever font fontconfig would pick.
#include "TestFont.h"

namespace {

[[maybe_unused]] testing::Environment* const testFont =
    testing::AddGlobalTestEnvironment(new testsupport::TestFontEnvironment);

}  // namespace
