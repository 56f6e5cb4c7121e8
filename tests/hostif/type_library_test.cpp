#include "hostif/type_library.h"

#include <gtest/gtest.h>

#include <string>

namespace tavlen {
namespace {

TypeLibrary Sample() {
  TypeLibrary library;
  library.name = "lib";
  library.libraryId = *ParseGuid("{F0D35800-4E00-4E2D-9465-B2BB1FDF01E6}");
  library.description = "A library of one class";
  library.classes = {{"clsOne", *ParseGuid("{672E74B4-4AFC-4AD1-90EE-D4B3AA2947D4}"), "_clsOne",
                      *ParseGuid("{111B423D-AE3D-4DC2-87A6-A3A844CA43B6}"), true}};
  return library;
}

TEST(TypeLibrary, ReadsBackWhatItWrites) {
  const TypeLibraryRead read = ParseTypeLibrary(FormatTypeLibrary(Sample()), "lib.tlb");
  ASSERT_TRUE(read.library) << read.message;
  const TypeLibrary& library = *read.library;
  EXPECT_EQ(library.name, "lib");
  EXPECT_EQ(library.libraryId, Sample().libraryId);
  EXPECT_EQ(library.majorVersion, 1);
  EXPECT_EQ(library.minorVersion, 0);
  EXPECT_EQ(library.localeId, 1033);
  EXPECT_EQ(library.description, "A library of one class");
  const TypeLibraryClass* one = library.FindClass("clsOne");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->interfaceName, "_clsOne");
  EXPECT_EQ(one->interfaceId, Sample().classes[0].interfaceId);
  EXPECT_TRUE(one->dual);
}

struct Damage {
  std::string from;  // a piece of the well-formed text
  std::string to;    // what it becomes
  std::string said;  // part of the message, with the line it names
};

class DamagedTypeLibrary : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedTypeLibrary, IsRefusedWithFileAndLine) {
  std::string text = FormatTypeLibrary(Sample());
  const size_t at = text.find(GetParam().from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, GetParam().from.size(), GetParam().to);
  const TypeLibraryRead read = ParseTypeLibrary(text, "lib.tlb");
  EXPECT_FALSE(read.library);
  EXPECT_NE(read.message.find(GetParam().said), std::string::npos) << read.message;
}

INSTANTIATE_TEST_SUITE_P(
    TypeLibrary, DamagedTypeLibrary,
    ::testing::Values(
        // the library's identifier cut short
        Damage{"uuid={F0D35800-4E00-4E2D-9465-B2BB1FDF01E6}", "uuid={F0D35800}", "lib.tlb:2: "},
        // a version that is not MAJOR.MINOR
        Damage{"version=1.0", "version=one", "not MAJOR.MINOR"},
        // a class whose default interface is declared nowhere
        Damage{"default=_clsOne", "default=_clsTwo", "names no declared interface"},
        // an interface without an identifier
        Damage{"uuid={111B423D-AE3D-4DC2-87A6-A3A844CA43B6}", "", "an interface without a uuid"},
        // a section nobody knows
        Damage{"[library]", "[libary]", "unknown section"},
        // not the format at all: a binary file's first bytes
        Damage{"# Type library",
               "\x7f"
               "ELF",
               "lib.tlb:1: "}));

TEST(TypeLibrary, LiesBesideItsLibrary) {
  EXPECT_EQ(TypeLibraryPathFor("/usr/lib/tavlen/libzutTavlen412.so"),
            "/usr/lib/tavlen/zutTavlen412.tlb");
  EXPECT_EQ(TypeLibraryPathFor("/x/plain.so.1"), "/x/plain.tlb");
}

TEST(TypeLibrary, AMissingFileIsNamed) {
  const TypeLibraryRead read = ReadTypeLibraryFile("/nonexistent/x.tlb");
  EXPECT_FALSE(read.library);
  EXPECT_NE(read.message.find("/nonexistent/x.tlb"), std::string::npos);
}

}  // namespace
}  // namespace tavlen
