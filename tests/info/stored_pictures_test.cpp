// The dialog's pictures as its stored form holds them: each as its file has it, at its own
// depth (the emblem at 24 bits, the OK glyph at 4 with its colour table), not widened.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "toolkit/forms/forms.h"
#include "toolkit/stored/form_stream.h"

namespace info_test {
namespace {

const tk::form::StoredValue* Property(const tk::form::StoredObject& o, const std::string& object,
                                      const std::string& property) {
  if (o.name == object) {
    for (const auto& [name, value] : o.properties) {
      if (name == property) return &value;
    }
  }
  for (const tk::form::StoredObject& child : o.children) {
    if (const auto* v = Property(child, object, property)) return v;
  }
  return nullptr;
}

TEST(StoredPictures, EachIsItsFileAtItsOwnDepth) {
  const tk::form::StoredObject root =
      tk::form::DecodeStream(tk::TCustomForm::StoredLayoutBytes("TINFO"));
  const struct {
    const char* object;
    const char* property;
    const char* file;  // the bitmap resource this test carries the picture's file as
    unsigned bits;
  } cases[] = {
      {.object = "Sym", .property = "Picture", .file = "101", .bits = 24},
      {.object = "OK", .property = "Glyph", .file = "102", .bits = 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    const tk::form::StoredValue* stored = Property(root, c.object, c.property);
    ASSERT_NE(stored, nullptr);
    const std::optional<std::vector<std::uint8_t>> file =
        platform::FindResource(platform::ResourceKind::kBitmap, c.file);
    ASSERT_TRUE(file.has_value());
    ASSERT_GE(file->size(), 30u);
    EXPECT_EQ((*file)[28] | (*file)[29] << 8, static_cast<int>(c.bits));  // the file's own
    EXPECT_EQ(stored->bytes, *file);
  }
}

}  // namespace
}  // namespace info_test
