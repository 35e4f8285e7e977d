#pragma once
// Layout sources: the text form of a stored form (docs/layout-source.md), UTF-8.
//
//   object Form1: TForm1(TForm)      // the root; built as TForm, recorded as TForm1
//     Caption = "Kalvoro"
//     Font.Name = "MS Sans Serif"
//     OnCreate = FormCreate
//     object OK: THemisphereButton
//       Left = 8
//       FaceColor = 49408
//       Glyph = picture("ok-glyph.bmp")   // relative to the source file
//     end
//   end
//
// Parsing knows no classes; building creates the components through FormLoader, exactly as
// reading a binary stream does (csLoading throughout, properties in declared order,
// references resolved at the end, then Loaded).
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/model/class_info.h"
#include "toolkit/stored/form_loader.h"

namespace tk {

class LayoutSourceError : public std::runtime_error {
 public:
  LayoutSourceError(const std::string& file, int line, int column, const std::string& message);
  int Line() const { return line_; }
  int Column() const { return column_; }

 private:
  int line_;
  int column_;
};

namespace layout {

struct Pos {
  int line = 0;
  int column = 0;
};

// A value as written, before a property gives it a meaning.
struct SourceValue {
  enum class Kind { kIdent, kInteger, kReal, kString, kList, kPicture };
  Kind kind = Kind::kIdent;
  Pos pos;
  std::string text;  // identifier, string contents, picture file
  std::int64_t integer = 0;
  double real = 0;
  bool hex = false;  // written as 0x... or $...: a bit pattern (colours above 0x7FFFFFFF)
  std::vector<SourceValue> items;  // kList
};

struct Assignment {
  std::string name;  // may be dotted: Font.Height, Brush.Style
  SourceValue value;
  Pos pos;
};

struct SourceObject {
  std::string name;
  std::string class_name;
  std::string stand_in;  // root only: the registered class built in its place
  Pos pos;
  std::vector<Assignment> assignments;
  std::vector<SourceObject> children;
};

SourceObject Parse(std::string_view text, const std::string& file_name);

// Gives the bytes of a picture file named in the source (relative to the source); throws
// when there is none.
using FileLoader = std::function<std::vector<std::uint8_t>(const std::string& relative_path)>;

struct Built {
  std::unique_ptr<TComponent> root;
  std::string root_class;          // the class the stream records (TForm1 for TForm1(TForm))
  std::vector<std::string> files;  // picture files read, as written in the source
};

// Builds the components. `options.handlers` is normally kNamesOnly: the program's handlers
// are not linked where layouts are compiled.
Built Build(const SourceObject& root, const std::string& file_name, const ClassRegistry& registry,
            const FileLoader& load, const ReadOptions& options);

// Once loading has ended: ComputeStoredData() on the root and every component it owns (the
// round button rebuilds its images here, which it never does while loading), then the
// binary stream, recording `built.root_class` for the root.
std::vector<std::uint8_t> ComputeAndWrite(Built& built);

struct Compiled {
  std::vector<std::uint8_t> stream;
  std::vector<std::string> files;
};

// Source text to binary stream, as layoutc does it: build, let every component compute its
// stored data (ComputeStoredData, once loading has ended), write. When the registry knows
// the class a stand-in root records (a program's layout compiler registers its form
// classes), the handlers named and the fields the class declares are checked against it.
Compiled Compile(std::string_view text, const std::string& file_name, const ClassRegistry& registry,
                 const FileLoader& load);

}  // namespace layout
}  // namespace tk
