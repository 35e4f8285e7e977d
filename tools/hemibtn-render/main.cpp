// hemibtn-render OUTDIR [--paint BACKGROUND.bmp] Property=Value ...
//
// Makes a round button at run time, applies the assignments in the order given through the
// button's setters and writes its three images, as the button itself saves them, to
// OUTDIR/ImageOut.bmp, ImageIn.bmp and ImageMask.bmp. With --paint it also paints the button
// (at its Left, Top) over the background picture, raised and pressed, into Painted.bmp and
// PaintedDown.bmp. Exit status 2 for bad arguments, 1 when rendering or writing fails.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "components/hemisphere/Hemibtn.h"
#include "gfx/bmp.h"
#include "tools/hemibtn-render/assignments.h"
#include "tools/hemibtn-render/text_setup.h"

namespace {

using hemibtn_render::Assignment;
using hemibtn_render::UsageError;

constexpr const char* kUsage =
    "usage: hemibtn-render OUTDIR [--paint BACKGROUND.bmp] Property=Value ...\n"
    "  e.g. hemibtn-render out Width=41 Height=41 FaceColor=57311 Glyph=window.bmp\n"
    "  Values as in a layout source: numbers, hbLowered, bsSingle, True/False, colour\n"
    "  numbers or names; Font.Name, Font.Height, Font.Color, Font.Style set the font.\n"
    "  A button whose assignments never built its images is placed once at its size.\n";

struct Options {
  std::filesystem::path out_dir;
  std::optional<std::filesystem::path> background;
  std::vector<Assignment> assignments;
};

Options ParseCommandLine(int argc, char** argv) {
  Options o;
  bool have_dir = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--paint") {
      if (i + 1 >= argc) throw UsageError("--paint needs a BMP file");
      o.background = argv[++i];
    } else if (arg.starts_with("--")) {
      throw UsageError("unknown option " + arg);
    } else if (!have_dir) {
      o.out_dir = arg;
      have_dir = true;
    } else {
      o.assignments.push_back(hemibtn_render::ParseAssignment(arg));
    }
  }
  if (!have_dir) throw UsageError("no output directory given");
  return o;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteBitmap(const std::filesystem::path& path, const tk::TBitmap& bitmap) {
  tk::TMemoryStream s;
  bitmap.SaveToStream(s);
  WriteFile(path, s.Data());
}

gfx::Image ReadBackground(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("cannot open the background " + path.string());
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  try {
    return gfx::ReadBmp(bytes);
  } catch (const gfx::BmpError& e) {
    throw UsageError("the background " + path.string() + " is not a usable BMP file: " + e.what());
  }
}

// Paints the button over a copy of the background, at the button's own position, and
// writes the result.
void PaintOver(hemi::THemisphereButton& button, const gfx::Image& background,
               const std::filesystem::path& path) {
  tk::TBitmap result;
  result.SetImage(background);
  const gfx::Rect place = button.BoundsRect().Intersect(result.Image().Bounds());
  button.Canvas().BindImage(&result.Image(), {button.Left(), button.Top()}, place);
  try {
    button.Paint();
  } catch (...) {
    button.Canvas().BindImage(nullptr);
    throw;
  }
  button.Canvas().BindImage(nullptr);
  WriteBitmap(path, result);
}

int Run(const Options& o) {
  std::optional<gfx::Image> background;
  if (o.background) background = ReadBackground(*o.background);

  hemibtn_render::TextSetup text;  // the caption's text engine for the whole run
  hemi::THemisphereButton button(nullptr);
  hemibtn_render::ApplyAssignments(button, o.assignments);
  if (button.ImageMask().Empty())
    button.SetBounds(button.Left(), button.Top(), button.Width(), button.Height());
  if (button.ImageMask().Empty()) {
    std::cerr << "hemibtn-render: no images: a button needs at least 2 x 2 pixels (it is "
              << button.Width() << " x " << button.Height() << ")\n";
    return 1;
  }

  std::filesystem::create_directories(o.out_dir);
  WriteBitmap(o.out_dir / "ImageOut.bmp", button.ImageOut());
  WriteBitmap(o.out_dir / "ImageIn.bmp", button.ImageIn());
  WriteBitmap(o.out_dir / "ImageMask.bmp", button.ImageMask());
  if (background) {
    PaintOver(button, *background, o.out_dir / "Painted.bmp");
    button.SetDown(true);  // no parent window: stored, shown by the next paint
    PaintOver(button, *background, o.out_dir / "PaintedDown.bmp");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(ParseCommandLine(argc, argv));
  } catch (const UsageError& e) {
    std::cerr << "hemibtn-render: " << e.what() << "\n" << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "hemibtn-render: " << e.what() << "\n";
    return 1;
  }
}
