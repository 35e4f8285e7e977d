#pragma once
// HarfBuzz and FriBidi, opened at the first text that needs them: Latin text never does, and
// both libraries pull in further ones (GLib, graphite) that a program start would pay for.
// Their headers give the types only; the functions are looked up in the opened library.
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <fribidi.h>

#include <memory>
#include <optional>

namespace platform::x11 {

struct HarfBuzz {
  decltype(&hb_ft_face_create_referenced) ft_face_create_referenced = nullptr;
  decltype(&hb_face_destroy) face_destroy = nullptr;
  decltype(&hb_font_create) font_create = nullptr;
  decltype(&hb_ot_font_set_funcs) ot_font_set_funcs = nullptr;
  decltype(&hb_font_set_scale) font_set_scale = nullptr;
  decltype(&hb_font_destroy) font_destroy = nullptr;
  decltype(&hb_buffer_create) buffer_create = nullptr;
  decltype(&hb_buffer_destroy) buffer_destroy = nullptr;
  decltype(&hb_buffer_add_codepoints) buffer_add_codepoints = nullptr;
  decltype(&hb_buffer_set_direction) buffer_set_direction = nullptr;
  decltype(&hb_buffer_guess_segment_properties) buffer_guess_segment_properties = nullptr;
  decltype(&hb_buffer_get_glyph_infos) buffer_get_glyph_infos = nullptr;
  decltype(&hb_buffer_get_glyph_positions) buffer_get_glyph_positions = nullptr;
  decltype(&hb_shape) shape = nullptr;
};

struct FriBidi {
  decltype(&fribidi_get_bidi_types) get_bidi_types = nullptr;
  decltype(&fribidi_get_bracket_types) get_bracket_types = nullptr;
  decltype(&fribidi_get_par_embedding_levels_ex) get_par_embedding_levels_ex = nullptr;
};

// Both libraries as one text engine uses them: each opened at its first use and closed with
// the engine, so whatever the engine made with them must be gone before.
class ShapingLibraries {
 public:
  ShapingLibraries();
  ~ShapingLibraries();
  ShapingLibraries(const ShapingLibraries&) = delete;
  ShapingLibraries& operator=(const ShapingLibraries&) = delete;

  // Null where the library is not installed: text is then drawn character by character,
  // unshaped.
  const HarfBuzz* harfbuzz();
  // Null where the library is not installed: right-to-left text keeps its stored order.
  const FriBidi* fribidi();
  // Whether harfbuzz() or fribidi() has been asked for, for the tests of what a start opens.
  bool AnyOpened() const { return hb_tried_ || fb_tried_; }

 private:
  class Library;
  // Opens `soname` once into `lib` and fills `table` with `find(library, table)`; the
  // table, or null where the library or one of its functions is missing.
  template <typename Table, typename Find>
  const Table* Once(const char* soname, bool& tried, std::unique_ptr<Library>& lib,
                    std::optional<Table>& table, Find find);
  std::unique_ptr<Library> hb_lib_, fb_lib_;
  std::optional<HarfBuzz> hb_;
  std::optional<FriBidi> fb_;
  bool hb_tried_ = false, fb_tried_ = false;
};

}  // namespace platform::x11
