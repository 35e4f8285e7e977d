#include "platform/x11/x11_shaping_libs.h"

#include <dlfcn.h>

namespace platform::x11 {

class ShapingLibraries::Library {
 public:
  explicit Library(const char* soname) : handle_(dlopen(soname, RTLD_LAZY | RTLD_LOCAL)) {}
  ~Library() {
    if (handle_) dlclose(handle_);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  bool Opened() const { return handle_ != nullptr; }
  // Looks `name` up into `fn`; false when the library lacks it.
  template <typename Fn>
  bool Find(const char* name, Fn& fn) const {
    fn = reinterpret_cast<Fn>(dlsym(handle_, name));
    return fn != nullptr;
  }

 private:
  void* handle_;
};

ShapingLibraries::ShapingLibraries() = default;
ShapingLibraries::~ShapingLibraries() = default;

template <typename Table, typename Find>
const Table* ShapingLibraries::Once(const char* soname, bool& tried, std::unique_ptr<Library>& lib,
                                    std::optional<Table>& table, Find find) {
  if (!tried) {
    tried = true;
    auto opened = std::make_unique<Library>(soname);
    Table t;
    if (opened->Opened() && find(*opened, t)) {
      table = t;
      lib = std::move(opened);
    }
  }
  return table ? &*table : nullptr;
}

const HarfBuzz* ShapingLibraries::harfbuzz() {
  return Once("libharfbuzz.so.0", hb_tried_, hb_lib_, hb_, [](const Library& l, HarfBuzz& hb) {
    return l.Find("hb_ft_face_create_referenced", hb.ft_face_create_referenced) &&
           l.Find("hb_face_destroy", hb.face_destroy) && l.Find("hb_font_create", hb.font_create) &&
           l.Find("hb_ot_font_set_funcs", hb.ot_font_set_funcs) &&
           l.Find("hb_font_set_scale", hb.font_set_scale) &&
           l.Find("hb_font_destroy", hb.font_destroy) &&
           l.Find("hb_buffer_create", hb.buffer_create) &&
           l.Find("hb_buffer_destroy", hb.buffer_destroy) &&
           l.Find("hb_buffer_add_codepoints", hb.buffer_add_codepoints) &&
           l.Find("hb_buffer_set_direction", hb.buffer_set_direction) &&
           l.Find("hb_buffer_guess_segment_properties", hb.buffer_guess_segment_properties) &&
           l.Find("hb_buffer_get_glyph_infos", hb.buffer_get_glyph_infos) &&
           l.Find("hb_buffer_get_glyph_positions", hb.buffer_get_glyph_positions) &&
           l.Find("hb_shape", hb.shape);
  });
}

const FriBidi* ShapingLibraries::fribidi() {
  return Once("libfribidi.so.0", fb_tried_, fb_lib_, fb_, [](const Library& l, FriBidi& fb) {
    return l.Find("fribidi_get_bidi_types", fb.get_bidi_types) &&
           l.Find("fribidi_get_bracket_types", fb.get_bracket_types) &&
           l.Find("fribidi_get_par_embedding_levels_ex", fb.get_par_embedding_levels_ex);
  });
}

}  // namespace platform::x11
