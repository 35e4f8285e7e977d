// Damaged and hostile streams: each is refused with the name or the offset of the fault, and
// nothing that was built stays behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fixtures.h"
#include "sample.h"
#include "toolkit/stored/form_reader.h"
#include "toolkit/stored/form_stream.h"
#include "toolkit/stored/layout_source.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using tk::form::Builder;
using tk::form::NameKind;

Bytes Sample() {
  return tk::layout::Compile(fx::kSampleSource, "sample.layout", fx::Registry(false),
                             fx::SampleFiles())
      .stream;
}

// Offset of the length byte of the first stored name `name`.
std::size_t NameAt(const Bytes& s, const std::string& name) {
  Bytes needle{static_cast<std::uint8_t>(name.size())};
  needle.insert(needle.end(), name.begin(), name.end());
  auto it = std::search(s.begin(), s.end(), needle.begin(), needle.end());
  if (it == s.end()) throw std::logic_error("test stream lacks " + name);
  return static_cast<std::size_t>(it - s.begin());
}

std::string Offset(std::size_t at) {
  return "(at offset " + std::to_string(at) + ")";
}

// Reads `s` both ways; both must fail with one of `expected` in the message, free every
// component they made and leave an existing root as it was.
void ExpectRefused(const Bytes& s, const std::vector<std::string>& expected) {
  const int live = fx::Census::Live();
  const tk::ClassRegistry registry = fx::Registry(true);
  try {
    tk::ReadNewForm(s, registry);
    ADD_FAILURE() << "accepted; expected: " << expected.front();
  } catch (const tk::FormStreamError& e) {
    const std::string message = e.what();
    EXPECT_TRUE(
        std::any_of(expected.begin(), expected.end(),
                    [&](const std::string& x) { return message.find(x) != std::string::npos; }))
        << "message: " << message << "\nexpected: " << expected.front();
  }
  EXPECT_EQ(fx::Census::Live(), live);

  fx::TForm1 form(nullptr);
  auto* kept = new fx::TWidget(&form);  // what the form had before reading
  kept->SetName("Kept");
  EXPECT_THROW(tk::ReadForm(s, form, registry), tk::FormStreamError);
  ASSERT_EQ(form.ComponentCount(), 1);
  EXPECT_EQ(form.Components(0), kept);
  EXPECT_FALSE(form.Loading());
  EXPECT_EQ(form.ComponentState() & tk::csReading, 0u);
}

void ExpectRefused(const Bytes& s, const std::string& expected) {
  ExpectRefused(s, std::vector<std::string>{expected});
}

TEST(DamagedStream, EveryTruncationIsRefused) {
  const Bytes s = Sample();
  const int live = fx::Census::Live();
  const tk::ClassRegistry registry = fx::Registry(true);
  for (std::size_t n = 0; n < s.size(); ++n) {
    const Bytes cut(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(tk::ReadNewForm(cut, registry), tk::FormStreamError) << "prefix " << n;
    ASSERT_EQ(fx::Census::Live(), live) << "prefix " << n;
  }
}

TEST(DamagedStream, TruncationIntoAnExistingRootLeavesNoChildren) {
  const Bytes s = Sample();
  const tk::ClassRegistry registry = fx::Registry(true);
  // Cuts after the first, second and third objects were created, and inside the extras.
  for (const char* name : {"Panel", "OK", "Cancel", "Image"}) {
    const std::size_t n = NameAt(s, name) + 3;
    const Bytes cut(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    ExpectRefused(cut, std::vector<std::string>{"truncated", "runs past the end"});
  }
}

struct Patch {
  const char* what;
  std::function<std::size_t(Bytes&)> apply;  // damages the stream, gives the fault's offset
  const char* message;
};

TEST(DamagedStream, FaultsAreNamedWithTheirOffset) {
  // Renames the first stored name `from`; the fault is reported `back` bytes before it
  // (at the tag of the value holding it, or of its record).
  auto rename = [](const char* from, const char* to, std::size_t back = 0) {
    return [from, to, back](Bytes& s) {
      const std::size_t at = NameAt(s, from);
      std::copy(to, to + std::string(to).size(), s.begin() + static_cast<std::ptrdiff_t>(at) + 1);
      return at - back;
    };
  };
  // The tag of the value stored for `name`.
  auto value_tag = [](const char* name, std::uint8_t tag) {
    return [name, tag](Bytes& s) {
      const std::size_t at = NameAt(s, name) + 1 + std::string(name).size();
      s[at] = tag;
      return at;
    };
  };
  const Patch patches[] = {
      {"unknown class", rename("TWidget", "TWidgex"), "unknown class 'TWidgex'"},
      {"unknown property", rename("Bevel", "Bevol"), "unknown property 'Bevol' of 'OK'"},
      {"unknown handler", rename("KeyTyped", "KeyTypex", 1), "unknown handler 'KeyTypex'"},
      {"unknown identifier", rename("bvRaised", "bvRaisex", 1), "unknown identifier 'bvRaisex'"},
      // tag, count, "biA", then "biC"
      {"unknown set member", rename("biC", "biX", 6), "unknown set member 'biX'"},
      {"unknown extra value", rename("Valid", "Vaxid", 1), "unknown extra value 'Vaxid' for 'OK'"},
      {"wrong value tag", value_tag("Size", tk::form::kDouble), "an integer expected"},
      {"unknown value tag", value_tag("Size", 0x7E), "unknown value tag 0x7E"},
      {"extra value of the other kind", value_tag("Valid", tk::form::kFilerBinary), "is binary"},
      {"string length past the end",
       [](Bytes& s) {
         const std::size_t at = NameAt(s, "Hint") + 6;  // after the tag
         s[at] = 0xFF;
         s[at + 1] = 0xFF;
         s[at + 2] = 0xFF;
         s[at + 3] = 0x0F;
         return at;
       },
       "runs past the end"},
      {"bad magic",
       [](Bytes& s) {
         s[0] = 'X';
         return std::size_t{0};
       },
       "not a form stream"},
      {"unknown version",
       [](Bytes& s) {
         s[4] = 9;
         return std::size_t{4};
       },
       "unknown format version 9"},
      {"bytes after the root",
       [](Bytes& s) {
         s.push_back(0);
         return s.size() - 1;
       },
       "1 bytes after the root object"},
      {"picture that is not one BMP file",
       [](Bytes& s) {
         const std::size_t at = NameAt(s, "Glyph") + 7;  // the length, after the tag
         s[at + 4 + 2] ^= 1;                             // the BMP's own size field
         return at;
       },
       "holding a BMP file of"},
      {"a component's reader failing",
       [](Bytes& s) {
         const std::size_t x = NameAt(s, "Image");  // the first widget's image
         s[x + 11 + 28] = 7;  // after name, tag and length: the BMP's bits per pixel
         return x + 6;
       },
       "reading an extra value of 'OK'"},
      {"a stored image of more pixels than any image may have",
       [](Bytes& s) {
         const std::size_t x = NameAt(s, "Image");
         for (const std::size_t field : {18u, 22u}) {  // the BMP's width and height: 9000
           s[x + 11 + field] = 0x28;
           s[x + 11 + field + 1] = 0x23;
           s[x + 11 + field + 2] = 0;
           s[x + 11 + field + 3] = 0;
         }
         return x + 6;
       },
       "image of 9000 x 9000 pixels is too large"},
  };
  for (const Patch& p : patches) {
    SCOPED_TRACE(p.what);
    Bytes s = Sample();
    const std::size_t at = p.apply(s);
    ExpectRefused(s, p.message);
    ExpectRefused(s, Offset(at));
  }
}

// Streams written record by record, for faults a patch cannot make.
class Hand {
 public:
  Hand() { tk::form::WriteHeader(b_); }
  Hand& Object(const std::string& cls, const std::string& name) {
    b_.U8(tk::form::kObject);
    b_.Ident(cls);
    b_.Ident(name, NameKind::kComponentName);
    return *this;
  }
  Hand& Int(const std::string& prop, std::int64_t v) {
    b_.U8(tk::form::kProperty);
    b_.Ident(prop, NameKind::kPropertyName);
    b_.U8(tk::form::kInteger);
    b_.I64(v);
    return *this;
  }
  Hand& Ref(const std::string& prop, const std::string& target) {
    b_.U8(tk::form::kProperty);
    b_.Ident(prop, NameKind::kPropertyName);
    b_.U8(tk::form::kReference);
    b_.Ident(target);
    return *this;
  }
  Hand& Set(const std::string& prop, std::vector<std::string> ids) {
    b_.U8(tk::form::kProperty);
    b_.Ident(prop, NameKind::kPropertyName);
    b_.U8(tk::form::kSet);
    b_.U8(static_cast<std::uint8_t>(ids.size()));
    for (const auto& id : ids) b_.Ident(id);
    return *this;
  }
  Hand& Valid(std::vector<bool> values) {
    Builder body;
    for (bool v : values) body.U8(v ? tk::form::kTrue : tk::form::kFalse);
    b_.U8(tk::form::kExtra);
    b_.Ident("Valid");
    b_.U8(tk::form::kFilerValues);
    b_.Block(body.Data());
    return *this;
  }
  Hand& Raw(std::vector<std::uint8_t> bytes) {
    b_.Bytes(bytes);
    return *this;
  }
  Hand& End() {
    b_.U8(tk::form::kEnd);
    return *this;
  }
  std::size_t Size() const { return b_.Size(); }
  Bytes Done() { return b_.Data(); }

 private:
  Builder b_;
};

TEST(DamagedStream, HandWrittenFaults) {
  struct Case {
    const char* what;
    std::function<Bytes()> make;
    const char* message;
  };
  const Case cases[] = {
      {"properties out of order",
       [] {
         return Hand()
             .Object("TForm1", "F")
             .Int("Width", 1)
             .Object("TWidget", "W")
             .Int("Size", 1)
             .Int("Left", 1)
             .End()
             .End()
             .Done();
       },
       "property Left of 'W' out of order or repeated"},
      {"a property twice",
       [] { return Hand().Object("TForm1", "F").Int("Width", 1).Int("Width", 2).End().Done(); },
       "property Width of 'F' out of order or repeated"},
      {"a property after the nested objects",
       [] {
         return Hand().Object("TForm1", "F").Object("TBox", "B").End().Int("Width", 1).End().Done();
       },
       "out of place"},
      {"set members out of order",
       [] {
         return Hand()
             .Object("TForm1", "F")
             .Object("TWidget", "W")
             .Set("Icons", {"biC", "biA"})
             .End()
             .End()
             .Done();
       },
       "set members out of order"},
      {"an extra value not read to its end",
       [] {
         return Hand()
             .Object("TForm1", "F")
             .Object("TWidget", "W")
             .Valid({true, false})
             .End()
             .End()
             .Done();
       },
       "not read to its end"},
      {"an extra value read past its end",
       [] {
         return Hand().Object("TForm1", "F").Object("TWidget", "W").Valid({}).End().End().Done();
       },
       "ends where a Boolean is read"},
      {"a component placed in one that holds none",
       [] {
         return Hand()
             .Object("TForm1", "F")
             .Object("TWidget", "W")
             .Object("TBox", "B")
             .End()
             .End()
             .End()
             .Done();
       },
       "placing 'B' in 'W': only a TBox holds others"},
      {"two components of one name",
       [] {
         return Hand()
             .Object("TForm1", "F")
             .Object("TBox", "B")
             .End()
             .Object("TWidget", "b")
             .End()
             .End()
             .Done();
       },
       "a second component named 'b'"},
      {"an abstract class",
       [] { return Hand().Object("TForm1", "F").Object("TNode", "N").End().End().Done(); },
       "class TNode cannot be created"},
      {"an unknown reference",
       [] {
         return Hand()
             .Object("TForm1", "F")
             .Object("TWidget", "W")
             .Ref("Buddy", "Nobody")
             .End()
             .End()
             .Done();
       },
       "unknown component 'Nobody' for Buddy of 'W'"},
      {"a reference of the wrong class",
       [] {
         return Hand()
             .Object("TForm1", "F")
             .Object("TWidget", "W")
             .Ref("Buddy", "F")
             .End()
             .End()
             .Done();
       },
       "F is not a TWidget"},
      {"an integer out of the property's range",
       [] { return Hand().Object("TForm1", "F").Int("Width", std::int64_t{1} << 33).End().Done(); },
       "setting Width of 'F'"},
      {"a name running past the end",
       [] {
         return Hand().Object("TForm1", "F").Raw({tk::form::kProperty, 200, 'W'}).Done();
       },
       "name length 200 runs past the end"},
      {"nesting without end",
       [] {
         Hand h;
         h.Object("TForm1", "F");
         for (int i = 0; i < 40; ++i) h.Object("TBox", "B" + std::to_string(i));
         return h.Done();
       },
       "objects nested too deeply"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRefused(c.make(), c.message);
  }
}

TEST(DamagedStream, AnUnknownReferenceIsPlacedAtItsProperty) {
  Hand h;
  h.Object("TForm1", "F").Object("TWidget", "W");
  const std::size_t at = h.Size() + 7;  // the value's tag, after 'P' and "\x05Buddy"
  ExpectRefused(h.Ref("Buddy", "Nobody").End().End().Done(), Offset(at));
}

TEST(DamagedStream, ReadingIntoARootOfAnotherClassIsRefused) {
  const Bytes s = Sample();
  fx::TBox box(nullptr);
  try {
    tk::ReadForm(s, box, fx::Registry(true));
    FAIL() << "accepted";
  } catch (const tk::FormStreamError& e) {
    EXPECT_NE(std::string(e.what()).find("holds a TForm1, not a TBox"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(box.ComponentCount(), 0);
}

TEST(DamagedStream, HandlerOfTheWrongSignatureIsRefused) {
  Bytes s = Sample();
  // "KeyTyped" and "OKClick" differ in signature; OnKey = OKClick does not fit.
  const std::size_t at = NameAt(s, "KeyTyped");
  s.erase(s.begin() + static_cast<std::ptrdiff_t>(at),
          s.begin() + static_cast<std::ptrdiff_t>(at) + 9);
  const std::string ok = "\x07OKClick";
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), ok.begin(), ok.end());
  ExpectRefused(s, "binding OnKey of 'OK': handler OKClick does not fit the event OnKey");
}

}  // namespace
