// A form made of every standard control, to look at. Start it on a display:
//
//   controls_sample                      the native window system; closes with the window
//   controls_sample --quit-after 4000    ... and closes itself after 4 s
//   controls_sample --menu-after 500     ... opens the popup menu after 0.5 s
//   controls_sample --offscreen out.bmp  draws the form on the in-memory desktop instead and
//                                        writes what it shows as a BMP file (no display)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <string>

#include "gfx/bmp.h"
#include "gfx/draw.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform.h"
#include "toolkit/controls/bevel.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/flat_button.h"
#include "toolkit/controls/gauge.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/paint_box.h"
#include "toolkit/controls/shape.h"
#include "toolkit/controls/spin_edit.h"
#include "toolkit/controls/standard_classes.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/forms.h"
#include "toolkit/forms/timer.h"

namespace {

using namespace tk;

template <typename T>
T* Place(TForm* form, int x, int y, int w, int h) {
  T* c = new T(form);
  c->SetParent(form);
  c->SetBounds(x, y, w, h);
  return c;
}

// A green check mark on a teal ground (the ground is the glyph's transparent colour).
gfx::Image CheckGlyph() {
  gfx::Image img(32, 32);
  img.Fill(0x808000);
  for (int i = 0; i < 8; ++i) gfx::FillRect(img, {6 + i, 14 + i, 9 + i, 19 + i}, 0x00A000);
  for (int i = 0; i < 14; ++i) gfx::FillRect(img, {13 + i, 21 - i, 16 + i, 26 - i}, 0x00A000);
  return img;
}

// A small picture whose red surround (its bottom-left colour) is left out when transparent.
gfx::Image Emblem() {
  gfx::Image img(48, 32);
  img.Fill(0x0000FF);
  gfx::FillRect(img, {4, 4, 44, 28}, 0x800000);
  gfx::FillRect(img, {10, 10, 38, 22}, 0x00C0FF);
  return img;
}

struct Sample {
  TForm* form = nullptr;
  TPopupMenu* menu = nullptr;
  TEdit* edit = nullptr;
};

Sample BuildSampleForm(TApplication& app) {
  Sample s;
  TForm* f = app.CreateForm<TForm>();
  s.form = f;
  f->SetCaption("Steuerelemente");
  f->SetBorderStyle(bsSingle);
  f->SetBorderIcons(biSystemMenu | biMinimize);
  f->SetBounds(40, 40, 100, 100);
  f->SetClientWidth(480);
  f->SetClientHeight(300);

  auto* frame = Place<TBevel>(f, 8, 8, 225, 118);
  frame->SetShape(bsFrame);
  auto* l1 = Place<TLabel>(f, 16, 20, 40, 13);
  l1->SetCaption("&Breite:");
  auto* width = Place<TSpinEdit>(f, 72, 16, 81, 22);
  width->SetIncrement(10);
  width->SetValue(640);
  width->SetTabOrder(1);
  l1->SetFocusControl(width);
  auto* l2 = Place<TLabel>(f, 16, 52, 40, 13);
  l2->SetCaption("&Höhe:");
  auto* height = Place<TSpinEdit>(f, 72, 48, 81, 22);
  height->SetIncrement(10);
  height->SetValue(480);
  height->SetTabOrder(2);
  l2->SetFocusControl(height);
  auto* name = Place<TEdit>(f, 16, 84, 209, 17);
  name->SetBorderStyle(bsNone);
  name->SetReadOnly(true);
  name->SetColor(clBtnFace);
  TFont bold;
  bold.SetStyle(fsBold);
  name->SetFont(bold);
  name->SetText("kein Fenster gewählt");
  name->SetTabOrder(3);
  auto* amp = Place<TLabel>(f, 16, 104, 60, 13);
  amp->SetShowAccelChar(false);
  amp->SetCaption("Kest & Co");

  s.edit = Place<TEdit>(f, 248, 16, 224, 21);
  s.edit->SetText("Text mit Auswahl: äöü ß €");
  s.edit->SetTabOrder(0);
  auto* right = Place<TLabel>(f, 469, 44, 3, 13);
  right->SetAlignment(taRightJustify);
  right->SetCaption("rechtsbündig: 1234");
  auto* centred = Place<TLabel>(f, 248, 62, 224, 13);
  centred->SetAutoSize(false);
  centred->SetAlignment(taCenter);
  centred->SetCaption("zentriert");
  auto* wrap = Place<TLabel>(f, 248, 80, 224, 40);
  wrap->SetAutoSize(false);
  wrap->SetWordWrap(true);
  wrap->SetCaption("Ein längerer Text bricht an den Leerzeichen um, wie es ein Etikett tut.");

  auto* line = Place<TBevel>(f, 8, 134, 464, 2);
  line->SetShape(bsTopLine);

  auto* rect = Place<TShape>(f, 8, 146, 90, 60);
  rect->SetBrushStyle(bsClear);
  auto* ellipse = Place<TShape>(f, 106, 146, 90, 60);
  ellipse->SetShape(stEllipse);
  ellipse->SetBrushColor(clYellow);

  auto* img = Place<TImage>(f, 206, 150, 48, 32);
  img->SetPictureImage(Emblem());
  auto* img_t = Place<TImage>(f, 206, 184, 48, 32);
  img_t->SetPictureImage(Emblem());
  img_t->SetTransparent(true);

  auto* box = Place<TBevel>(f, 264, 146, 208, 70);
  box->SetStyle(bvLowered);
  auto* gauge = Place<TGauge>(f, 272, 154, 192, 20);
  gauge->SetMaxValue(16LL * 1024 * 1024 * 1024);
  gauge->SetProgress(73LL * 1024 * 1024 * 1024 / 10);
  TFont gauge_font;
  gauge_font.SetHeight(-13);
  gauge_font.SetStyle(fsBold);
  gauge->SetFont(gauge_font);
  auto* paint = Place<TPaintBox>(f, 272, 182, 192, 26);
  paint->OnPaint = TNotifyEvent([paint](TObject*) {
    // A strip of colour bands, drawn by the program each time the box is painted.
    TCanvas& c = paint->Canvas();
    for (int x = 0; x < paint->Width(); ++x) {
      c.Brush().SetColor(static_cast<TColor>(
          gfx::MakeColor(x * 255 / paint->Width(), 96, 255 - x * 255 / paint->Width())));
      c.FillRect({x, 0, x + 1, paint->Height()});
    }
    c.Brush().SetStyle(bsClear);
    c.Font().SetColor(clWhite);
    c.TextOut(6, 6, "TPaintBox: Rechtsklick");
  });

  auto* ok = Place<TFlatButton>(f, 8, 226, 129, 49);
  ok->SetCaption("OK");
  ok->SetGlyphImage(CheckGlyph());
  ok->SetCursor(crHandPoint);
  ok->SetTransparentMode(tmNotFocused);
  ok->SetColorFocused(clBtnFace);
  ok->SetColorDown(clBtnShadow);
  ok->SetTabOrder(4);
  ok->OnClick = TNotifyEvent([f](TObject*) { f->Close(); });
  auto* flat = Place<TFlatButton>(f, 146, 226, 129, 49);
  flat->SetCaption("&Flach");
  flat->SetTabOrder(5);

  s.menu = new TPopupMenu(f);
  for (const char* caption : {"&Öffnen", "&Schließen", "-", "&Grau"}) {
    auto* item = new TMenuItem(f);
    item->SetCaption(caption);
    s.menu->Add(item);
  }
  s.menu->Items(1)->SetDefault(true);
  s.menu->Items(3)->SetEnabled(false);
  s.menu->Items(1)->OnClick = TNotifyEvent([f](TObject*) { f->Close(); });
  paint->SetPopupMenu(s.menu);

  auto* hint = Place<TLabel>(f, 284, 238, 180, 30);
  hint->SetAutoSize(false);
  hint->SetWordWrap(true);
  hint->SetCaption("Alt+B, Alt+H: zu den Feldern; Tab wechselt");
  return s;
}

int RunNative(int quit_after_ms, int menu_after_ms) {
  std::unique_ptr<platform::Platform> native = platform::CreateNativePlatform();
  TApplication app(*native);
  InstallStandardControls(app);
  app.SetTitle("Steuerelemente");
  Sample s = BuildSampleForm(app);
  s.form->Show();
  s.edit->SetFocus();
  s.edit->SetSelection(0, 4);
  auto* quit = new TTimer(s.form);
  quit->SetEnabled(false);
  if (quit_after_ms > 0) {
    quit->SetInterval(static_cast<unsigned>(quit_after_ms));
    quit->OnTimer = TNotifyEvent([&s, &app](TObject*) {
      s.menu->CloseMenu();
      app.Terminate();
    });
    quit->SetEnabled(true);
  }
  auto* menu = new TTimer(s.form);
  menu->SetEnabled(false);
  if (menu_after_ms > 0) {
    menu->SetInterval(static_cast<unsigned>(menu_after_ms));
    menu->OnTimer = TNotifyEvent([&s, menu](TObject*) {
      menu->SetEnabled(false);
      const gfx::Point at = s.form->ClientToScreen({s.form->ClientWidth() - 150, 200});
      s.menu->Popup(at.x, at.y);
    });
    menu->SetEnabled(true);
  }
  app.Run();
  return 0;
}

int RunOffscreen(const char* path) {
  platform::fake::FakePlatform fake({640, 400});
  TApplication app(fake);
  InstallStandardControls(app);
  Sample s = BuildSampleForm(app);
  s.form->Show();
  s.edit->SetFocus();
  s.edit->SetSelection(0, 4);
  app.ProcessMessages();
  const std::vector<std::uint8_t> bmp = gfx::WriteBmp(s.form->BackBuffer());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  int quit_after = 0;
  int menu_after = 0;
  const char* offscreen = nullptr;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--quit-after") == 0) quit_after = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--menu-after") == 0) menu_after = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--offscreen") == 0) offscreen = argv[i + 1];
  }
  try {
    return offscreen ? RunOffscreen(offscreen) : RunNative(quit_after, menu_after);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "controls_sample: %s\n", e.what());
    return 1;
  }
}
