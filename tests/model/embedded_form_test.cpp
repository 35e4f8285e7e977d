// A form stream made at build time and embedded by tools/embed reads back as the form.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "platform/resources.h"
#include "sample.h"
#include "toolkit/stored/form_reader.h"
#include "toolkit/stored/form_writer.h"
#include "toolkit/stored/layout_source.h"

namespace {

TEST(EmbeddedForm, IsTheCompiledStreamAndReadsBack) {
  auto data = platform::FindResource(platform::ResourceKind::kFormStream, "TSAMPLE");
  ASSERT_TRUE(data.has_value());
  const auto expected = tk::layout::Compile(fx::kSampleSource, "sample.layout", fx::Registry(false),
                                            fx::SampleFiles())
                            .stream;
  EXPECT_EQ(std::vector<std::uint8_t>(data->begin(), data->end()), expected);
  fx::TForm1 form(nullptr);
  tk::ReadForm(*data, form, fx::Registry(true));
  EXPECT_EQ(form.ComponentCount(), 3);
  EXPECT_EQ(tk::WriteForm(form), expected);
}

}  // namespace
