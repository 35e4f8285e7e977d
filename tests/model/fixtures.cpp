#include "fixtures.h"

#include <algorithm>
#include <stdexcept>

#include "gfx/bmp.h"
#include "toolkit/model/class_builder.h"
#include "toolkit/model/filer.h"

namespace fx {
int& Census::Live() {
  static int live = 0;
  return live;
}

// --- TNode ---

TNode::TNode(tk::TComponent* owner) : tk::TComponent(owner) {
  ++Census::Live();
}

TNode::~TNode() {
  for (TNode* k : kids_) k->parent_ = nullptr;
  if (parent_) std::erase(parent_->kids_, this);
  --Census::Live();
}

void TNode::SetParentComponent(tk::TComponent* parent) {
  auto* node = tk::As<TNode>(parent);
  if (!node || !node->AcceptsChildren()) throw std::invalid_argument("only a TBox holds others");
  parent_ = node;
  node->kids_.push_back(this);
}

std::vector<tk::TComponent*> TNode::GetChildren() const {
  return {kids_.begin(), kids_.end()};
}

const tk::ClassInfo& TNode::StaticClass() {
  static const tk::ClassInfo info =
      tk::ClassBuilder<TNode>("TNode", &tk::TComponent::StaticClass()).Abstract().Build();
  return info;
}

// --- TBox ---

namespace {

// "+" the component was loading, "-" it was not; "!" its owner was not loading.
std::string LoadMarks(const tk::TComponent& c) {
  std::string m = c.Loading() ? "+" : "-";
  if (c.Owner() && !c.Owner()->Loading()) m += "!";
  return m;
}

}  // namespace

void TBox::Log(const std::string& what) {
  log.push_back(what + LoadMarks(*this));
}
void TBox::Loaded() {
  log.push_back(std::string("Loaded") + (Loading() ? "+" : "-"));
}
void TBox::SetWidth(int w) {
  Log("Width");
  width_ = w;
}
void TBox::SetCaption(std::string_view c) {
  Log("Caption");
  caption_ = c;
}
void TBox::SetColor(tk::TColor c) {
  Log("Color");
  color_ = c;
}

const tk::ClassInfo& TBox::StaticClass() {
  static const tk::ClassInfo info =
      tk::ClassBuilder<TBox>("TBox", &TNode::StaticClass())
          .Int("Width", &TBox::Width, &TBox::SetWidth, 0)
          .String("Caption", &TBox::Caption, &TBox::SetCaption, "")
          .Color("Color", &TBox::Color, &TBox::SetColor, tk::clBtnFace)
          .Event("OnCreate", &TBox::OnCreate)
          .Build();
  return info;
}

// --- TWidget ---

void TWidget::Log(const std::string& what) {
  log.push_back(what + LoadMarks(*this));
}
void TWidget::Loaded() {
  log.push_back(std::string("Loaded") + (Loading() ? "+" : "-"));
}
void TWidget::SetFlag(bool v) {
  Log("Flag");
  flag_ = v;
}
void TWidget::SetLeft(int v) {
  Log("Left");
  left_ = v;
}
void TWidget::SetSize(int v) {
  Log("Size");
  size_ = v;
}
void TWidget::SetAtten(double v) {
  Log("Atten");
  atten_ = v;
}
void TWidget::SetBevel(TBevel v) {
  Log("Bevel");
  bevel_ = v;
}
void TWidget::SetIcons(unsigned v) {
  Log("Icons");
  icons_ = v;
}
void TWidget::SetFace(tk::TColor v) {
  Log("Face");
  face_ = v;
}
void TWidget::SetHint(std::string_view v) {
  Log("Hint");
  hint_ = v;
}
void TWidget::SetLines(const std::vector<std::string>& v) {
  Log("Lines");
  lines_ = v;
}
void TWidget::SetFont(const tk::FontAttrs& v) {
  Log("Font");
  font_ = v;
}
void TWidget::SetGlyph(const gfx::Image& v) {
  Log("Glyph");
  glyph_ = v;
}
void TWidget::SetSecret(std::string_view v) {
  Log("Secret");
  secret_ = v;
}
void TWidget::SetBuddy(TWidget* v) {
  Log("Buddy");
  buddy_ = v;
}

void TWidget::DefineProperties(tk::TFiler& filer) {
  tk::TComponent::DefineProperties(filer);
  filer.DefineProperty(
      "Valid",
      [this](tk::TReader& r) {
        Log("[Valid]");
        valid_ = r.ReadBoolean();
      },
      [this](tk::TWriter& w) { w.WriteBoolean(valid_); }, true);
  filer.DefineBinaryProperty(
      "Image",
      [this](tk::TMemoryStream& s) {
        Log("[Image]");
        image_ = gfx::ReadBmp(s.Remaining());
      },
      [this](tk::TMemoryStream& s) { s.Write(gfx::WriteBmp(image_)); }, true);
  filer.DefineProperty(
      "Extra",
      [this](tk::TReader& r) {
        Log("[Extra]");
        has_extra_ = true;
        extra_number_ = r.ReadInteger();
        extra_text_ = r.ReadString();
      },
      [this](tk::TWriter& w) {
        w.WriteInteger(extra_number_);
        w.WriteString(extra_text_);
      },
      has_extra_);
}

void TWidget::ComputeStoredData() {
  computed_while_loading = Loading();
  image_ = gfx::Image(size_, size_);
  image_.Fill(tk::IsSystemColor(face_) ? 0x123456 : static_cast<gfx::Color>(face_));
  valid_ = true;
  if (has_extra_) {
    extra_number_ = left_ * 1000 + size_;
    extra_text_ = hint_ + "!";
  }
}

const tk::ClassInfo& TWidget::StaticClass() {
  using W = TWidget;
  static const tk::ClassInfo info =
      tk::ClassBuilder<W>("TWidget", &TNode::StaticClass())
          .Bool("Flag", &W::Flag, &W::SetFlag)
          .Int("Left", &W::Left, &W::SetLeft, 0)
          .Int("Size", &W::Size, &W::SetSize)
          .Double("Atten", &W::Atten, &W::SetAtten, 1.0)
          .Enum("Bevel", {"bvNone", "bvLowered", "bvRaised"}, &W::Bevel, &W::SetBevel, bvLowered)
          .Set("Icons", {"biA", "biB", "biC"}, &W::Icons, &W::SetIcons, 0u)
          .Color("Face", &W::Face, &W::SetFace)
          .String("Hint", &W::Hint, &W::SetHint, "")
          .Strings("Lines", &W::Lines, &W::SetLines, std::vector<std::string>{})
          .Font("Font", &W::Font, &W::SetFont)
          .Picture("Glyph", &W::Glyph, &W::SetGlyph, gfx::Image())
          // Read from sources, never written (as the round button's glyph).
          .String("Secret", &W::Secret, &W::SetSecret)
          .Stored([](const W&) { return false; })
          .Component("Buddy", &W::Buddy, &W::SetBuddy)
          .Event("OnClick", &W::OnClick)
          .Event("OnKey", &W::OnKey)
          .Build();
  return info;
}

// --- TForm1 ---

void TForm1::OKClick(tk::TObject* sender) {
  clicks.push_back(sender);
}
void TForm1::KeyTyped(tk::TObject*, char32_t& key) {
  key = U'!';
}
void TForm1::Other(tk::TObject*, int) {}

const tk::ClassInfo& TForm1::StaticClass() {
  static const tk::ClassInfo info = tk::ClassBuilder<TForm1>("TForm1", &TBox::StaticClass())
                                        .Handler("OKClick", &TForm1::OKClick)
                                        .Handler("KeyTyped", &TForm1::KeyTyped)
                                        .Handler("Other", &TForm1::Other)
                                        .Build();
  return info;
}

tk::ClassRegistry Registry(bool with_form) {
  tk::ClassRegistry r;
  r.Register(TNode::StaticClass());
  r.Register(TBox::StaticClass());
  r.Register(TWidget::StaticClass());
  if (with_form) r.Register(TForm1::StaticClass());
  return r;
}

}  // namespace fx
