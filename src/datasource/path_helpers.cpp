/*
 * Cuts a path or file name in two at the last separator or dot, through two private helpers that
 * the public functions share.
 */
#include "datasource/path_helpers.h"

namespace tavlen {

namespace {
// With "a/b/c" and '/', this gives "a/b" and After gives "c".
std::string Before(std::string_view s, char c) {
  size_t p = s.rfind(c);
  return p == std::string_view::npos ? std::string() : std::string(s.substr(0, p));
}
std::string After(std::string_view s, char c) {
  size_t p = s.rfind(c);
  return p == std::string_view::npos ? std::string(s) : std::string(s.substr(p + 1));
}
}  // namespace

std::string StripFileName(std::string_view sPathFile, char separator) {
  return Before(sPathFile, separator);
}
std::string StripPath(std::string_view sPathFile, char separator) {
  return After(sPathFile, separator);
}
std::string StripExtension(std::string_view sFile) { return Before(sFile, '.'); }
std::string GetExtension(std::string_view sPathFile) { return After(sPathFile, '.'); }

}  // namespace tavlen
