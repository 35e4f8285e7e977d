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

const HarfBuzz* ShapingLibraries::harfbuzz() {
  if (!hb_tried_) {
    hb_tried_ = true;
    auto lib = std::make_unique<Library>("libharfbuzz.so.0");
    HarfBuzz hb;
    if (lib->Opened() && lib->Find("hb_ft_face_create_referenced", hb.ft_face_create_referenced) &&
        lib->Find("hb_face_destroy", hb.face_destroy) &&
        lib->Find("hb_font_create", hb.font_create) &&
        lib->Find("hb_ot_font_set_funcs", hb.ot_font_set_funcs) &&
        lib->Find("hb_font_set_scale", hb.font_set_scale) &&
        lib->Find("hb_font_destroy", hb.font_destroy) &&
        lib->Find("hb_buffer_create", hb.buffer_create) &&
        lib->Find("hb_buffer_destroy", hb.buffer_destroy) &&
        lib->Find("hb_buffer_add_codepoints", hb.buffer_add_codepoints) &&
        lib->Find("hb_buffer_set_direction", hb.buffer_set_direction) &&
        lib->Find("hb_buffer_guess_segment_properties", hb.buffer_guess_segment_properties) &&
        lib->Find("hb_buffer_get_glyph_infos", hb.buffer_get_glyph_infos) &&
        lib->Find("hb_buffer_get_glyph_positions", hb.buffer_get_glyph_positions) &&
        lib->Find("hb_shape", hb.shape)) {
      hb_ = hb;
      hb_lib_ = std::move(lib);
    }
  }
  return hb_ ? &*hb_ : nullptr;
}

const FriBidi* ShapingLibraries::fribidi() {
  if (!fb_tried_) {
    fb_tried_ = true;
    auto lib = std::make_unique<Library>("libfribidi.so.0");
    FriBidi fb;
    if (lib->Opened() && lib->Find("fribidi_get_bidi_types", fb.get_bidi_types) &&
        lib->Find("fribidi_get_bracket_types", fb.get_bracket_types) &&
        lib->Find("fribidi_get_par_embedding_levels_ex", fb.get_par_embedding_levels_ex)) {
      fb_ = fb;
      fb_lib_ = std::move(lib);
    }
  }
  return fb_ ? &*fb_ : nullptr;
}

}  // namespace platform::x11
