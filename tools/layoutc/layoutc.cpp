#include "layoutc.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "toolkit/stored/form_stream.h"
#include "toolkit/stored/form_writer.h"
#include "toolkit/stored/layout_source.h"

namespace layoutc {
namespace {

namespace fs = std::filesystem;

// Far above any layout or picture; keeps a wrong argument (a disk image) from being read.
constexpr std::uintmax_t kMaxInput = 64u * 1024 * 1024;

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) throw std::runtime_error(path.string() + ": " + ec.message());
  if (size > kMaxInput) throw std::runtime_error(path.string() + ": file too large");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot be opened");
  std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (!in) throw std::runtime_error(path.string() + ": cannot be read");
  return data;
}

// Writes beside the target and renames, so a failed run never leaves half a file that the
// build would take as up to date.
void WriteFileAtomically(const fs::path& path, const std::string& bytes) {
  fs::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(tmp.string() + ": cannot be written");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(tmp, ignored);
      throw std::runtime_error(tmp.string() + ": cannot be written");
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    throw std::runtime_error(path.string() + ": " + ec.message());
  }
}

// Make-style escaping, as Ninja and Make read depfiles.
std::string DepPath(const fs::path& p) {
  std::string out;
  for (char c : fs::absolute(p).lexically_normal().generic_string()) {
    if (c == ' ' || c == '#') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

int Compile(const fs::path& source, const fs::path& output, const fs::path* depfile,
            const tk::ClassRegistry& registry, std::ostream& err) {
  const fs::path base = source.parent_path();
  std::vector<std::uint8_t> text;
  try {
    text = ReadFile(source);
  } catch (const std::exception& e) {
    err << "layoutc: " << e.what() << '\n';
    return 1;
  }
  auto load = [&base](const std::string& relative) {
    const fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_name()) {
      throw std::runtime_error("pictures are named relative to the source");
    }
    return ReadFile(base / rel);
  };
  tk::layout::Compiled compiled;
  try {
    compiled = tk::layout::Compile(
        std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), source.string(),
        registry, load);
  } catch (const tk::LayoutSourceError& e) {
    err << e.what() << '\n';
    return 1;
  } catch (const std::exception& e) {
    err << source.string() << ": " << e.what() << '\n';
    return 1;
  }
  try {
    WriteFileAtomically(output, std::string(compiled.stream.begin(), compiled.stream.end()));
    if (depfile) {
      // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about "literal" + string.
      std::string deps = DepPath(output);
      deps += ": ";
      deps += DepPath(source);
      for (const std::string& f : compiled.files) {
        deps += " \\\n  ";
        deps += DepPath(base / f);
      }
      deps += '\n';
      WriteFileAtomically(*depfile, deps);
    }
  } catch (const std::exception& e) {
    err << "layoutc: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

int Dump(const fs::path& stream, std::ostream& out, std::ostream& err) {
  try {
    out << tk::form::Dump(tk::form::DecodeStream(ReadFile(stream)));
  } catch (const std::exception& e) {
    err << "layoutc: " << stream.string() << ": " << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args, const tk::ClassRegistry& registry, std::ostream& out,
        std::ostream& err) {
  if (args.size() == 2 && args[0] == "--dump") return Dump(args[1], out, err);
  if (args.size() == 2 && args[0].rfind("--", 0) != 0 && args[1].rfind("--", 0) != 0) {
    return Compile(args[0], args[1], nullptr, registry, err);
  }
  if (args.size() == 4 && args[2] == "--depfile") {
    const fs::path depfile = args[3];
    return Compile(args[0], args[1], &depfile, registry, err);
  }
  err << "usage: layoutc SOURCE OUTPUT [--depfile FILE]\n"
         "       layoutc --dump STREAM\n";
  return 2;
}

}  // namespace layoutc
