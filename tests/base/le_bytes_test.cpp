#include "base/le_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The byte order the file formats fix: lowest byte first, at the offset asked for.
TEST(LeBytes, FieldsAreLowestByteFirst) {
  Bytes out = {0xEE};
  base::PutU16(out, 0x1234);
  base::PutU32(out, 0x89ABCDEF);
  base::PutU64(out, 0x0102030405060708);
  EXPECT_EQ(out, (Bytes{0xEE, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0x08, 0x07, 0x06, 0x05, 0x04,
                        0x03, 0x02, 0x01}));
  EXPECT_EQ(base::GetU16(out, 1), 0x1234u);
  EXPECT_EQ(base::GetU32(out, 3), 0x89ABCDEFu);
  EXPECT_EQ(base::GetU64(out, 7), 0x0102030405060708u);
  EXPECT_EQ(base::GetI32(out, 3), static_cast<std::int32_t>(0x89ABCDEF)) << "the top bit a sign";
  EXPECT_EQ(base::GetU16(Bytes{0xFF, 0xFF}, 0), 0xFFFFu) << "no sign from a byte";
}

// A patched field changes its own bytes and none beside it.
TEST(LeBytes, SetWritesOverItsOwnBytesOnly) {
  Bytes d(8, 0xAA);
  base::SetU32(d, 2, 0x00000100);
  EXPECT_EQ(d, (Bytes{0xAA, 0xAA, 0x00, 0x01, 0x00, 0x00, 0xAA, 0xAA}));
  base::SetU16(d, 6, 0xBEEF);
  EXPECT_EQ(d, (Bytes{0xAA, 0xAA, 0x00, 0x01, 0x00, 0x00, 0xEF, 0xBE}));
  EXPECT_EQ(base::GetU32(d, 2), 0x100u);
}

}  // namespace
