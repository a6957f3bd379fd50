#pragma once

namespace testsupport {

// The test macros bind references to the values they compare, and a field of a
// packed record may lie at an address its type may not be read from by
// reference: EXPECT_EQ(aligned(record.Count), 2) compares an aligned copy.
template <typename T>
T aligned(T value)
{
    return value;
}

}  // namespace testsupport
