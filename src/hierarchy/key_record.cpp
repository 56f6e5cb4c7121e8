/*
 * Packs and unpacks the text a node carries as its Key. Labels are escaped before they go in, and
 * the readers cut the Key at its marks first and unescape the pieces afterwards; in the other
 * order, a mark inside a label would pass for a real one. ReadBoxTexts takes all three drawn texts
 * at once and leaves irregular Keys to the single readers. SetSymbolIndex rewrites only the end of
 * the Key.
 */
#include "hierarchy/key_record.h"

#include <string.h>

#include "hierarchy/node_tree.h"
#include "hierarchy/number_text.h"
#include "hostif/trap.h"

namespace tavlen {

namespace {
constexpr const char* kSymbolIndex = "SymbolIndex=";
}

std::string EscapeKeyText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendKeyText(out, text);
  return out;
}

void AppendKeyText(std::string& out, std::string_view text) {
  constexpr std::string_view mark = "SymbolIndex=";
  size_t plain = 0;  // where the text not yet appended starts
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // "A;B^C" becomes "A%3BB%5EC". The "%" is escaped as well, or a label that itself holds "%3B"
    // would come back as ";". An "S" changes only where the whole mark follows, so "Sales" stays
    // as it is.
    const char* code = c == '%'                                          ? "%25"
                       : c == ';'                                        ? "%3B"
                       : c == '^'                                        ? "%5E"
                       : c == 'S' && text.substr(i, mark.size()) == mark ? "%53"
                                                                         : nullptr;
    if (!code) continue;
    out.append(text.substr(plain, i - plain)).append(code);
    plain = i + 1;
  }
  out.append(text.substr(plain));
}

std::string UnescapeKeyText(std::string_view text) {
  // Most texts hold no escape at all: every box's label and symbol path is
  // read through here.
  if (text.find('%') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  // One pass that never reads its own output again: "%253B" gives "%3B", not ";".
  for (size_t i = 0; i < text.size(); ++i) {
    std::string_view code = text.substr(i, 3);
    char c = code == "%25"   ? '%'
             : code == "%3B" ? ';'
             : code == "%5E" ? '^'
             : code == "%53" ? 'S'
                             : 0;
    // A "%" that starts none of the four codes is kept, as in "50% off". After a code, the 2 added
    // here and the loop's own step pass its three characters.
    if (c) {
      out += c;
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

namespace {
// UnescapeKeyText into `out`, in the room it has when nothing is escaped.
void AssignUnescaped(std::string& out, std::string_view text) {
  if (text.find('%') == std::string_view::npos)
    out.assign(text);
  else
    out = UnescapeKeyText(text);
}
}  // namespace

// In "7;Ann^Sales^box.symSymbolIndex=3" the first label starts at 2, the carets are at 5 and 11
// and the mark is at 19, which gives "Ann", "Sales" and "box.sym". Without a ";" the first label
// starts at 0.
void ReadBoxTexts(const std::string& key, BoxTexts& texts) {
  const size_t first = key.find('^');
  const size_t semi = key.find(';');
  const size_t start = semi == std::string::npos ? 0 : semi + 1;
  const void* lastAt = first == std::string::npos ? nullptr : memrchr(key.data(), '^', key.size());
  const size_t last = lastAt ? static_cast<size_t>(static_cast<const char*>(lastAt) - key.data())
                             : std::string::npos;
  const size_t mark = key.find(kSymbolIndex);
  // A Key without both marks, or one that a reader refuses: each reader
  // gives its own default or report.
  if (first == std::string::npos || start > first || last == first ||
      (mark != std::string::npos && mark < last + 1)) {
    // "Ann^box" has a single caret: the first label is still "Ann" and the file "box", while
    // GetAttrib2 reports a failure and leaves the second line empty.
    texts.line1 = GetAttrib1(key);
    texts.line2 = GetAttrib2(key);
    texts.file = GetMasterShape(key);
    return;
  }
  const std::string_view k(key);
  AssignUnescaped(texts.line1, k.substr(start, first - start));
  AssignUnescaped(texts.line2, k.substr(first + 1, last - first - 1));
  AssignUnescaped(texts.file, mark == std::string::npos ? k.substr(last + 1)
                                                        : k.substr(last + 1, mark - last - 1));
}

std::string GetAttrib1(const std::string& key) {
  return Trap("zutTavlen.frmWizard:GetAttrib1", std::string(), [&]() -> std::string {
    size_t caret = key.find('^');
    if (caret == std::string::npos) return "";
    size_t semi = key.find(';');
    size_t start = semi == std::string::npos ? 0 : semi + 1;
    if (start == caret) return "";
    // A ";" behind the first caret cannot end a record number, and the length caret - start would
    // wrap around, being unsigned.
    if (start > caret) throw Failure(5, "Invalid procedure call or argument");
    return UnescapeKeyText(std::string_view(key).substr(start, caret - start));
  });
}

std::string GetAttrib2(const std::string& key) {
  return Trap("zutTavlen.frmWizard:GetAttrib2", std::string(), [&]() -> std::string {
    size_t first = key.find('^');
    if (first == std::string::npos) return "";
    size_t last = key.rfind('^');
    // Two carets side by side are a valid empty second label; a single caret, tested next, is a
    // failure.
    if (last == first + 1) return "";
    if (last == first) throw Failure(5, "Invalid procedure call or argument");
    return UnescapeKeyText(std::string_view(key).substr(first + 1, last - first - 1));
  });
}

std::string GetMasterShape(const std::string& key) {
  return Trap("zutTavlen.frmWizard:GetMasterShape", std::string(), [&]() -> std::string {
    size_t last = key.rfind('^');
    if (last == std::string::npos) return "";
    size_t mark = key.find(kSymbolIndex);
    if (mark == std::string::npos) return UnescapeKeyText(std::string_view(key).substr(last + 1));
    // The symbol path lies between the last caret and the mark. A mark before that caret would
    // make the unsigned length wrap; one right behind it gives an empty path.
    if (mark < last + 1) throw Failure(5, "Invalid procedure call or argument");
    return UnescapeKeyText(std::string_view(key).substr(last + 1, mark - last - 1));
  });
}

int16_t GetSymbolIndex(const Node& node) {
  return Trap("zutTavlen.frmWizard:GetSymbolIndex", int16_t{0}, [&]() -> int16_t {
    const std::string& key = node.Key();
    size_t mark = key.find(kSymbolIndex);
    if (mark == std::string::npos) return 1;
    // Everything behind the mark is parsed as the number, so the index has to stay the last part
    // of a Key.
    return ParseInteger16(
        std::string_view(key).substr(mark + std::char_traits<char>::length(kSymbolIndex)));
  });
}

void SetSymbolIndex(NodeTree& tree, Node& node, int16_t index) {
  Trap("zutTavlen.frmWizard:SetSymbolIndex", [&] {
    const std::string& key = node.Key();
    const size_t markLength = std::char_traits<char>::length(kSymbolIndex);
    size_t mark = key.find(kSymbolIndex);
    const std::string number = IntegerText(index);
    // The new Key is made in one buffer, sized once: this runs for every
    // placed box.
    std::string renamed;
    if (mark == std::string::npos) {
      renamed.reserve(key.size() + markLength + number.size());
      renamed.append(key).append(kSymbolIndex);
    } else {
      renamed.reserve(mark + markLength + number.size());
      // Copies the Key up to and including the mark and drops the rest: index 12 turns
      // "SymbolIndex=3" at the end into "SymbolIndex=12".
      renamed.append(key, 0, mark + markLength);
    }
    renamed.append(number);
    // The change goes through the tree because its nodes are looked up by Key.
    tree.SetKey(node, std::move(renamed));
  });
}

}  // namespace tavlen
