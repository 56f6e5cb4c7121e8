// Texts from data files as the command line prints them: every control
// character, and every byte that is not part of a UTF-8 sequence, shown as
// an escape; well-formed text in any script left as it is.
#include "cli/printable_text.h"

#include <gtest/gtest.h>

namespace tavlen::cli {
namespace {

struct PrintCase {
  const char* name;
  std::string text;
  std::string printed;
};

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class Printable : public ::testing::TestWithParam<PrintCase> {};

TEST_P(Printable, EscapesWhatATerminalWouldObey) {
  EXPECT_EQ(PrintableText(GetParam().text), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Cases, Printable,
                         ::testing::Values(
                             // Letters of other scripts, whose UTF-8 holds bytes 0x80 to 0x9F
                             // ("経" is E7 B5 8C): left alone.
                             PrintCase{"OtherScripts", "Tomás 経理 😀", "Tomás 経理 😀"},
                             // C0 controls and DEL.
                             PrintCase{"C0", "a\nb\tc\x1b[31md\x7f", "a\\nb\\tc\\x1b[31md\\x7f"},
                             // U+009B, a C1 control written as UTF-8.
                             PrintCase{"C1",
                                       "x\xc2\x9b"
                                       "31my",
                                       "x\\u009b31my"},
                             // A lone byte 0x9B, as a workbook's sheet name can hold it: an
                             // 8-bit terminal takes it for the start of a command.
                             PrintCase{"LoneC1Byte",
                                       "Notes\x9b"
                                       "31m",
                                       "Notes\\x9b31m"},
                             // Bytes of no sequence: a cut-off character, a lone continuation,
                             // an overlong form, 0xFF.
                             PrintCase{"NotUtf8", "\xe7\xb5 \x8c \xc0\x80 \xff",
                                       "\\xe7\\xb5 \\x8c \\xc0\\x80 \\xff"},
                             // A cut-off character at the very end.
                             PrintCase{"CutAtTheEnd", "ab\xc3", "ab\\xc3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavlen::cli
