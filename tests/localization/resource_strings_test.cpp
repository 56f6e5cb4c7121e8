/*
 * Checks that the text table chosen by the user's locale loads, gives back its texts exactly, and
 * fails with a single report when it cannot be used. Expected texts come from the XML sources,
 * read here without Qt's translator, and are compared with lookups in the compiled tables. Further
 * tables are made on the spot to test the length limit and damaged files. The loaded table is
 * state shared by the whole process, so tests free it around their work, and the locale variables
 * have to be set before each load.
 */
#include "localization/resource_strings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>
#include <string>

#include "hostif/error_reporter.h"
#include "localization/resource_locator.h"
#include "localization/text_ids.h"
#include "scoped_env.h"

namespace tavlen {
namespace {

using test::ScopedEnv;

const std::string kTables = TAVLEN_TEST_TRANSLATIONS;
const std::string kSources = TAVLEN_TEST_TS_DIR;
// Compared character for character; the "<>" is part of the reported text, whichever language was
// wanted.
constexpr const char* kLoadFailure = "Failed to Load zutTavlen_<>.dll Resource Lib";
// The caller passes its own name to the load, and a failure is reported under it. Two names let a
// test tell two attempts apart.
constexpr const char* kAddInSource = "zutTavlen.clsAddIn:Initialize";
constexpr const char* kWizardSource = "zutTavlen.frmWizard:Class_Initialize";

// Only this locale variable set; the others unset.
ScopedEnv Locale(const char* lcAll, const char* lcMessages, const char* lang) {
  // ScopedEnv can be neither copied nor moved. The returned object is built directly in the
  // caller's variable, so the old values come back when the caller's scope ends.
  return ScopedEnv{{"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}};
}

// The texts of one table's source file by id, read independently of Qt's
// translator.
std::map<long, std::string> SourceTexts(const std::string& language) {
  QFile file(QString::fromStdString(kSources + "/zutTavlen_" + language + ".ts"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << language;
  std::map<long, std::string> texts;
  QXmlStreamReader xml(&file);
  long id = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    // The id belongs to the message element and the text to a translation element inside it, so
    // the id is kept until that element is reached.
    if (xml.name() == u"message") id = xml.attributes().value("id").toLong();
    if (xml.name() == u"translation") texts[id] = xml.readElementText().toStdString();
  }
  // The reader also stops at malformed XML, which would otherwise pass for a short table.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return texts;
}

// Every load and lookup of a test starts and ends with no table loaded.
class ResourceStringsTest : public ::testing::Test {
 protected:
  // Freeing must also work with no table loaded, as it does here for the first test and after a
  // failed load.
  void SetUp() override { FreeResourceLibrary(); }
  void TearDown() override { FreeResourceLibrary(); }
};

TEST_F(ResourceStringsTest, EverySourceTableHoldsEveryTextId) {
  for (const char* language : {"en", "de", "ja"}) {
    const std::map<long, std::string> texts = SourceTexts(language);
    for (long id : kAllTextIds) {
      // Has to be fatal: at() below would throw for an absent id.
      ASSERT_TRUE(texts.count(id)) << language << " lacks " << id;
      EXPECT_FALSE(texts.at(id).empty()) << language << " " << id;
    }
    // Every known id was found above, so an equal count leaves no room for an extra one.
    EXPECT_EQ(texts.size(), std::size(kAllTextIds)) << language << " holds ids nobody uses";
  }
}

struct LocaleCase {
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  const char* table;  // the language whose texts come back
};

// The fixture already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second copy of that base.
class LocaleChoosesTable : public ResourceStringsTest,
                           public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(LocaleChoosesTable, EveryTextComesBackExactly) {
  const LocaleCase& c = GetParam();
  // The load picks the table by these variables, so they must be set first.
  ScopedEnv env = Locale(c.lcAll, c.lcMessages, c.lang);
  ScopedErrorCapture capture;
  ASSERT_TRUE(LoadResourceLibrary(kTables, kAddInSource));
  EXPECT_TRUE(capture.reports.empty());

  const std::map<long, std::string> texts = SourceTexts(c.table);
  for (long id : kAllTextIds) {
    EXPECT_EQ(ResourceText(id), texts.at(id)) << c.table << " " << id;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleChoosesTable,
    ::testing::Values(
        LocaleCase{nullptr, nullptr, "ja_JP.UTF-8", "ja"},        // Japanese user
        LocaleCase{nullptr, nullptr, "de_DE.UTF-8", "de"},        // German user
        LocaleCase{nullptr, nullptr, "en_US.UTF-8", "en"},        // English user
        LocaleCase{nullptr, nullptr, "fr_FR.UTF-8", "en"},        // no French table: English
        LocaleCase{nullptr, nullptr, "C", "en"},                  // the plain C locale
        LocaleCase{nullptr, nullptr, nullptr, "en"},              // nothing set at all
        LocaleCase{"de_DE.UTF-8", "en_US", "ja_JP.UTF-8", "de"},  // LC_ALL comes first
        LocaleCase{nullptr, "ja_JP.UTF-8", "de_DE.UTF-8", "ja"},  // then LC_MESSAGES
        LocaleCase{"", "", "ja_JP", "ja"},                        // empty ones are skipped
        LocaleCase{nullptr, nullptr, "../../ja", "en"}));         // not a locale name, never a path

TEST_F(ResourceStringsTest, JapaneseTextsKeepExactlyTheirCharacters) {
  ScopedEnv env = Locale(nullptr, nullptr, "ja_JP.UTF-8");
  ASSERT_TRUE(LoadResourceLibrary(kTables, kAddInSource));
  // These texts are written out here instead of being read from the source table, so a mistake in
  // the table itself shows up too.
  EXPECT_EQ(ResourceText(kTextTitle), "Tavlen 組織図ウィザード");
  EXPECT_EQ(ResourceText(kTextSampleLabel1), "氏名");
  EXPECT_EQ(ResourceText(kTextSheetPage), "ページ");
}

TEST_F(ResourceStringsTest, FailedLoadsReportOncePerAttemptAndALaterLoadRecovers) {
  ScopedEnv env = Locale(nullptr, nullptr, "en_US.UTF-8");
  ASSERT_TRUE(LoadResourceLibrary(kTables, kAddInSource));
  // Starts after the good load, so that only the two failures below are counted.
  ScopedErrorCapture capture;

  // A failed load also drops the table loaded before.
  EXPECT_FALSE(LoadResourceLibrary("/nonexistent/folder", kAddInSource));
  EXPECT_EQ(hResourceLibrary, nullptr);
  EXPECT_EQ(ResourceText(kTextTitle), "");
  // A repeated failure is not suppressed: it is reported again, under the second caller's name.
  EXPECT_FALSE(LoadResourceLibrary("/nonexistent/folder", kWizardSource));

  ASSERT_EQ(capture.reports.size(), 2u);
  EXPECT_EQ(capture.reports[0].description, kLoadFailure);
  EXPECT_EQ(capture.reports[0].procedureSource, kAddInSource);
  EXPECT_EQ(capture.reports[1].description, kLoadFailure);
  EXPECT_EQ(capture.reports[1].procedureSource, kWizardSource);

  EXPECT_TRUE(LoadResourceLibrary(kTables, kWizardSource));
  EXPECT_EQ(ResourceText(kTextTitle), "Tavlen Org Chart Wizard");
  // The successful load added no report.
  EXPECT_EQ(capture.reports.size(), 2u);
}

TEST_F(ResourceStringsTest, AbsentIdsAndNoTableGiveEmptyTextsSilently) {
  ScopedEnv env = Locale(nullptr, nullptr, "C");
  ScopedErrorCapture capture;
  // Passing no table directly must give an empty text too, without a report.
  EXPECT_EQ(GetResourceString(nullptr, kTextTitle), "");
  ASSERT_TRUE(LoadResourceLibrary(kTables, kAddInSource));
  EXPECT_EQ(ResourceText(1006), "");  // a gap in the numbering
  EXPECT_EQ(ResourceText(0), "");
  EXPECT_EQ(ResourceText(-1024), "");
  EXPECT_TRUE(capture.reports.empty());
}

// A folder of our own, holding one English table made from `ts` text.
class MadeTable {
 public:
  // Writes the source into its own temporary folder and compiles it there with lrelease; the
  // folder goes when the object does. The checks are EXPECT because gtest's ASSERT macros cannot
  // be used in a constructor.
  explicit MadeTable(const QByteArray& ts) {
    QFile source(dir.filePath("table.ts"));
    EXPECT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(ts);
    // Closing writes out buffered bytes before the other process reads the file.
    source.close();
    QProcess lrelease;
    // With -idbased the id attributes become the lookup keys, as the numeric lookups need.
    lrelease.start(TAVLEN_LRELEASE, {"-idbased", "-silent", source.fileName(), "-qm", QmPath()});
    EXPECT_TRUE(lrelease.waitForFinished(30000));
    EXPECT_EQ(lrelease.exitCode(), 0) << lrelease.readAllStandardError().toStdString();
  }
  std::string Folder() const { return dir.path().toStdString(); }
  // The name carries "en" so that a load under the C locale finds it.
  QString QmPath() const { return dir.filePath("zutTavlen_en.qm"); }

  QTemporaryDir dir;
};

// Texts go into the XML unescaped, so they must hold no "<" or "&".
QByteArray TableSource(const std::map<long, std::string>& texts) {
  QByteArray ts =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
      "<TS version=\"2.1\" language=\"en\"><context><name></name>\n";
  for (const auto& [id, text] : texts) {
    ts += "<message id=\"" + QByteArray::number(static_cast<qlonglong>(id)) + "\"><translation>" +
          QByteArray::fromStdString(text) + "</translation></message>\n";
  }
  return ts + "</context></TS>\n";
}

// Counts pieces, not bytes: "あ" takes three bytes in UTF-8, so 499 of them make 1497 bytes.
std::string Repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

struct LengthCase {
  long id;
  std::string text;
  std::string expected;
};

// The limit is 499 characters, not bytes or UTF-16 units. In case 4, 498 letters and the emoji
// make 499, so only "b" is cut. Case 5 is 497 + 1 + 1 = 499 and stays whole, though the emoji
// takes two UTF-16 units and makes it 500 of those.
const LengthCase kLengthCases[] = {
    {1, Repeat("あ", 499), Repeat("あ", 499)},  // exactly 499 characters: whole
    {2, Repeat("あ", 500), Repeat("あ", 499)},  // one more: cut after the 499th
    {3, Repeat("x", 1000), Repeat("x", 499)},   // far longer
    // A character outside the basic plane counts once and is never split.
    {4, Repeat("a", 498) + "😀" + "b", Repeat("a", 498) + "😀"},
    {5, Repeat("a", 497) + "😀" + "b", Repeat("a", 497) + "😀" + "b"},
};

class TextLength : public ::testing::TestWithParam<LengthCase> {
 protected:
  // One table with all the texts serves the whole suite, so lrelease runs once and not for each
  // case.
  static void SetUpTestSuite() {
    std::map<long, std::string> texts;
    for (const LengthCase& c : kLengthCases) texts[c.id] = c.text;
    table_ = new MadeTable(TableSource(texts));
  }
  static void TearDownTestSuite() {
    delete table_;
    table_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(LoadResourceLibrary(table_->Folder(), kAddInSource)); }
  void TearDown() override { FreeResourceLibrary(); }

  static MadeTable* table_;
  // Members are built before SetUp runs, so the C locale is already set when the table is loaded.
  ScopedEnv env_ = Locale(nullptr, nullptr, "C");
};
MadeTable* TextLength::table_ = nullptr;

TEST_P(TextLength, KeepsAtMost499Characters) {
  EXPECT_EQ(ResourceText(GetParam().id), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextLength, ::testing::ValuesIn(kLengthCases));

// A damaged table either fails to load, with one report, or gives every
// text either whole or empty: never a crash, never a stray byte.
void ExpectLoadsSafely(const QByteArray& bytes, const std::map<long, std::string>& texts,
                       const std::string& what) {
  // Saves the bytes under the English name, so the caller must have set a locale that leads to
  // English. The expected texts are those of the table the bytes came from, whatever its language.
  QTemporaryDir dir;
  QFile file(dir.filePath("zutTavlen_en.qm"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();

  ScopedErrorCapture capture;
  if (!LoadResourceLibrary(dir.path().toStdString(), kAddInSource)) {
    ASSERT_EQ(capture.reports.size(), 1u) << what;
    EXPECT_EQ(capture.reports[0].description, kLoadFailure) << what;
    EXPECT_EQ(hResourceLibrary, nullptr);
    return;
  }
  for (long id : kAllTextIds) {
    const std::string text = ResourceText(id);
    if (!text.empty()) {
      EXPECT_EQ(text, texts.at(id)) << what << " id " << id;
    }
  }
  EXPECT_TRUE(capture.reports.empty()) << what;
  // Leaves nothing loaded for the caller's next round; a failed load has already dropped its
  // table.
  FreeResourceLibrary();
}

TEST_F(ResourceStringsTest, TruncatedTablesNeverCrash) {
  ScopedEnv env = Locale(nullptr, nullptr, "C");
  QFile file(QString::fromStdString(kTables + "/zutTavlen_ja.qm"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray whole = file.readAll();
  const std::map<long, std::string> texts = SourceTexts("ja");
  // Starts with an empty file and ends one byte short of the whole table.
  for (qsizetype length = 0; length < whole.size(); ++length) {
    ExpectLoadsSafely(whole.left(length), texts, "cut at " + std::to_string(length));
  }
}

TEST_F(ResourceStringsTest, TablesWithDamagedBytesNeverCrash) {
  ScopedEnv env = Locale(nullptr, nullptr, "C");
  QFile file(QString::fromStdString(kTables + "/zutTavlen_ja.qm"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray whole = file.readAll();
  // Damage every 8-byte run in turn, past the 16-byte signature: lengths,
  // tags and texts alike.
  for (qsizetype at = 16; at + 8 <= whole.size(); at += 8) {
    // A fresh copy each time, so only one run is damaged at once.
    QByteArray damaged = whole;
    damaged.replace(at, 8, QByteArray(8, '\xff'));
    QTemporaryDir dir;
    QFile out(dir.filePath("zutTavlen_en.qm"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(damaged);
    out.close();
    ScopedErrorCapture capture;
    if (LoadResourceLibrary(dir.path().toStdString(), kAddInSource)) {
      // The texts are not compared, since the damage may lie inside one; each lookup only has to
      // return, without a report.
      for (long id : kAllTextIds) (void)ResourceText(id);
      EXPECT_TRUE(capture.reports.empty());
    } else {
      EXPECT_EQ(capture.reports.size(), 1u);
    }
    FreeResourceLibrary();
  }
}

TEST(ResourceLibraryLocator, PrefersTheTerritoryThenTheLanguageThenEnglish) {
  QTemporaryDir dir;
  for (const char* name : {"zutTavlen_en.qm", "zutTavlen_de.qm", "zutTavlen_de_CH.qm"}) {
    QFile f(dir.filePath(name));
    // The files stay empty: the locator chooses by which names exist, not by content.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const std::string folder = dir.path().toStdString();
  // Sets the locale before the locator exists and restores it on return, so each call chooses
  // afresh.
  auto chosen = [&](const char* lang, const std::string& where) {
    ScopedEnv env = Locale(nullptr, nullptr, lang);
    ResourceLibraryLocator locator;
    locator.SetFolder(where);
    locator.SetBaseName("zutTavlen_");
    return locator.GetFileName();
  };
  EXPECT_EQ(chosen("de_CH.UTF-8", folder), folder + "/zutTavlen_de_CH.qm");
  EXPECT_EQ(chosen("de_AT.UTF-8", folder), folder + "/zutTavlen_de.qm");
  EXPECT_EQ(chosen("ja_JP.UTF-8", folder), folder + "/zutTavlen_en.qm");
  // With no table at all the English name still comes back; loading it fails.
  EXPECT_EQ(chosen("ja_JP.UTF-8", "/nonexistent"), "/nonexistent/zutTavlen_en.qm");
}

}  // namespace
}  // namespace tavlen
