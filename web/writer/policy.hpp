#pragma once

#include <string>
#include <string_view>

// The page's Content-Security-Policy: nothing runs but its own inline script
// and style sheet, named by their SHA-256 digests, and the WebAssembly it
// compiles itself; nothing loads but its own icon and, on a host, its own
// files. The page puts every cell in as text; should anything ever be
// injected all the same, the browser refuses to run or load it.
namespace zelvo::web {

struct PolicyParts {
  std::string_view script;  // the text of the inline script element, as written
  std::string_view style;   // the text of the inline style element, as written
  // On a host: the modules, icons, manifest and service worker are files
  // of the page's own origin. Else every one is inside the page.
  bool hosted;
};

// The policy the page states in its own meta element.
std::string page_policy(const PolicyParts& parts);

// The policy a host may send as a header with every file of the site: the
// page's own, and what a meta element cannot say (that no other page may
// frame it).
std::string header_policy(std::string_view page_policy);

// The site's _headers file, which Netlify and Cloudflare Pages read as
// they are and from which any other host's settings can be copied.
std::string headers_file(std::string_view page_policy);

}  // namespace zelvo::web
