// Writes the calculator's web page in its two forms:
//   OUT/zelvo.html  one file, the list module and icon inside, for opening
//                   from disk;
//   OUT/site/       the page with its two modules, icons, manifest and
//                   service worker as files, for a web host, and _headers,
//                   the Content-Security-Policy header a host may send.
//
//   zelvo_page_writer MODULE.wasm LIST_MODULE.wasm ICON_DIR PAGE_DIR OUT
// MODULE is the calculator alone; LIST_MODULE the calculator with the list
// coder and messages. ICON_DIR holds the icons draw_icon.py drew, which the
// page takes as they are.
// PAGE_DIR holds the page's style sheet and scripts. The same inputs always
// give the same bytes.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base64.hpp"
#include "byte_text.hpp"
#include "page.hpp"
#include "page_catalogue.hpp"
#include "page_words.hpp"
#include "policy.hpp"
#include "stripped.hpp"
#include "zelvo/messages/catalogue.hpp"
#include "zelvo/window/form.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in || fs::is_directory(path)) throw std::runtime_error("cannot read " + path.string());
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + path.string());
  return bytes;
}

std::string read_text(const fs::path& path) {
  const std::vector<unsigned char> bytes = read_file(path);
  return {bytes.begin(), bytes.end()};
}

void write_file(const fs::path& path, std::span<const unsigned char> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void write_text(const fs::path& path, std::string_view text) {
  write_file(path, {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
}

// One file of the hosted site, as the phone caches it.
struct SiteFile {
  std::string name;
  std::vector<unsigned char> bytes;
};

std::vector<unsigned char> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

// Names the contents of the site's files, so that a changed site replaces
// what a phone has cached (FNV-1a, 64 bits).
std::string contents_version(const std::vector<SiteFile>& files) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (const SiteFile& file : files) {
    for (const unsigned char b : file.bytes) h = (h ^ b) * 0x100000001b3u;
    h = (h ^ 0xFFu) * 0x100000001b3u;  // file boundary
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// The service worker's list of what to cache: the site's address and its
// files, as JavaScript strings.
std::string cached_names(const std::vector<SiteFile>& files) {
  std::string names = "'./'";
  for (const SiteFile& file : files) names += ", '" + file.name + "'";
  return names;
}

// A script or style sheet of PAGE_DIR as the page carries it.
std::string page_text(std::optional<std::string> (*strip)(std::string_view), const fs::path& path) {
  std::optional<std::string> kept = strip(read_text(path));
  if (!kept) throw std::runtime_error(path.string() + " ends inside a string, comment or expression");
  // The browser reads a carriage return as a line feed, and the policy's
  // digest of the text would no longer be that of what it runs.
  if (kept->find('\r') != std::string::npos) throw std::runtime_error(path.string() + " keeps a carriage return");
  return std::move(*kept);
}

std::string png_data_url(const std::vector<unsigned char>& png) {
  return "data:image/png;base64," + zelvo::web::base64(png);
}

void write_page(const fs::path& module_file, const fs::path& list_module_file, const fs::path& icon_dir,
                const fs::path& page_dir, const fs::path& out) {
  const zelvo::window::Form& form = zelvo::window::calculator_form();
  const std::vector<unsigned char> module = read_file(module_file);
  const std::vector<unsigned char> list_module = read_file(list_module_file);
  const std::vector<unsigned char> icon_png = read_file(icon_dir / "zelvo.png");
  const std::string style = page_text(zelvo::web::stripped_style, page_dir / "style.css");
  const std::string script = page_text(zelvo::web::stripped_script, page_dir / "module.js") +
                             page_text(zelvo::web::stripped_script, page_dir / "words.js") +
                             page_text(zelvo::web::stripped_script, page_dir / "list.js") +
                             page_text(zelvo::web::stripped_script, page_dir / "codes.js") +
                             page_text(zelvo::web::stripped_script, page_dir / "calculator.js");
  // The words below the window, each with its English.
  const zelvo::messages::Catalogue english(zelvo::web::page_catalogue());
  const std::string words = zelvo::web::page_words(zelvo::web::below_window_markup(), script, english);

  fs::create_directories(out);
  zelvo::web::PageParts single{.style = style,
                               .script = script,
                               .icon_href = png_data_url(icon_png),
                               .module_data = zelvo::web::byte_text(list_module),
                               .module_href = {},
                               .list_module_href = {},
                               .manifest_href = {},
                               .service_worker_href = {},
                               .words = words};
  write_text(out / "zelvo.html", zelvo::web::page_html(form, single).html);

  const fs::path site = out / "site";
  fs::create_directories(site);
  zelvo::web::PageParts hosted{.style = style,
                               .script = script,
                               .icon_href = "icon-32.png",
                               .module_data = {},
                               .module_href = "zelvo.wasm",
                               .list_module_href = "zelvo-lists.wasm",
                               .manifest_href = "manifest.webmanifest",
                               .service_worker_href = "service-worker.js",
                               .words = words};
  const zelvo::web::Page index = zelvo::web::page_html(form, hosted);
  const std::string manifest =
      zelvo::web::filled(read_text(page_dir / "manifest.webmanifest"),
             {{"NAME", zelvo::web::json_text(form.caption)},
              {"SHORT_NAME", zelvo::web::json_text(form.name)},
              {"DESCRIPTION", zelvo::web::json_text(zelvo::web::description)},
              {"THEME", zelvo::web::json_text(zelvo::web::theme_colour)},
              {"FACE", zelvo::web::json_text(zelvo::web::face_colour)}});
  // Written, versioned and cached from this one list.
  const std::vector<SiteFile> files = {
      {"index.html", bytes_of(index.html)},
      {"zelvo.wasm", module},
      {"zelvo-lists.wasm", list_module},
      {"icon-32.png", icon_png},
      {"icon-192.png", read_file(icon_dir / "zelvo-192.png")},
      {"icon-512.png", read_file(icon_dir / "zelvo-512.png")},
      {"icon-maskable-512.png", read_file(icon_dir / "zelvo-maskable-512.png")},
      {"manifest.webmanifest", bytes_of(manifest)},
  };
  for (const SiteFile& file : files) write_file(site / file.name, file.bytes);
  write_text(site / "service-worker.js",
             zelvo::web::filled(page_text(zelvo::web::stripped_script, page_dir / "service-worker.js"),
                    {{"VERSION", contents_version(files)}, {"FILES", cached_names(files)}}));
  // For the host, not the phone: never cached, and no part of the version.
  write_text(site / "_headers", zelvo::web::headers_file(index.policy));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fputs("usage: zelvo_page_writer MODULE.wasm LIST_MODULE.wasm ICON_DIR PAGE_DIR OUT\n", stderr);
    return 2;
  }
  try {
    write_page(argv[1], argv[2], argv[3], argv[4], argv[5]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelvo_page_writer: %s\n", e.what());
    return 1;
  }
  return 0;
}
