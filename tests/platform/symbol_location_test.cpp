#include "platform/symbol_location.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "platform/runtime_paths.h"

namespace tavlen {
namespace {

struct CommandCase {
  const char* command;
  const char* folder;
};

class WindowsCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(WindowsCommand, GivesTheFolderBesideTheProgramsFolder) {
  EXPECT_EQ(SymbolFolderFromCommand(GetParam().command, kWindowsCommandRule), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, WindowsCommand,
    ::testing::Values(
        CommandCase{R"(c:\apps\host\bin\dravont.exe %1)", R"(c:\apps\host\Symbols)"},
        // the program's path in quotes
        CommandCase{R"("c:\apps\host\bin\dravont.exe" "%1")", R"(c:\apps\host\Symbols)"},
        // the line is lower-cased, but not the appended folder
        CommandCase{R"(C:\Apps\Host\BIN\DRAVONT.EXE %1)", R"(c:\apps\host\Symbols)"},
        // an argument holding a "\" does not move the result
        CommandCase{R"(c:\apps\host\bin\dravont.exe c:\docs\%1)", R"(c:\apps\host\Symbols)"},
        CommandCase{R"("c:\apps\host\bin\dravont.exe" "c:\docs\%1")", R"(c:\apps\host\Symbols)"},
        // the program one level below the drive
        CommandCase{R"(c:\bin\dravont.exe)", R"(\Symbols)"},
        // "/" between the folders: nothing to cut at
        CommandCase{R"(c:/apps/host/bin/dravont.exe)", R"(\Symbols)"},
        // a folder that only starts like the program's name is passed
        CommandCase{R"(c:\dravont.exe.d\host\bin\dravont.exe %1)",
                    R"(c:\dravont.exe.d\host\Symbols)"},
        CommandCase{"", R"(\Symbols)"}));

class PosixCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(PosixCommand, GivesTheFolderBesideTheProgramsFolder) {
  EXPECT_EQ(SymbolFolderFromCommand(GetParam().command, kPosixCommandRule), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PosixCommand,
    ::testing::Values(CommandCase{"/opt/host/bin/dravont %f", "/opt/host/Symbols"},
                      // paths keep their case; the program's name is matched ignoring it
                      CommandCase{"/opt/Host/bin/Dravont %f", "/opt/Host/Symbols"},
                      // a quoted path with a blank
                      CommandCase{R"("/home/a b/host/bin/dravont" %f)", "/home/a b/host/Symbols"},
                      // an argument holding a "/" does not move the result
                      CommandCase{"/opt/host/bin/dravont /srv/docs/%f", "/opt/host/Symbols"},
                      // a folder named like the program does not stop the walk
                      CommandCase{"/opt/dravont/bin/dravont %f", "/opt/dravont/Symbols"},
                      // backslashes are not separators here and stay as they are
                      CommandCase{R"(/opt/my\host/bin/dravont %f)", R"(/opt/my\host/Symbols)"},
                      // the program directly below the root, or with no folder at all
                      CommandCase{"/bin/dravont %f", "/Symbols"},
                      CommandCase{"dravont %f", "/Symbols"}));

TEST(FlipSlashes, TurnsEverySlashIntoABackslash) {
  EXPECT_EQ(FlipSlashes("c:/apps/host/Symbols"), R"(c:\apps\host\Symbols)");
  EXPECT_EQ(FlipSlashes("//a//"), R"(\\a\\)");
  EXPECT_EQ(FlipSlashes(R"(c:\already)"), R"(c:\already)");
  EXPECT_EQ(FlipSlashes(""), "");
}

// A desktop of our own: data, home and configuration folders in a temporary
// folder, with the pieces of a ".zut" registration that each case needs.
class Desktop {
 public:
  Desktop() { QDir(dir.path()).mkpath("data/applications"); }

  QString Path(const QString& relative) const { return dir.filePath(relative); }

  void Write(const QString& relative, const QByteArray& content, bool executable = false) {
    QDir().mkpath(QFileInfo(Path(relative)).path());
    QFile file(Path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner);
  }
  void Run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    ASSERT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  }

  void RegisterMimeType() {
    Write("data/mime/packages/zut.xml",
          "<?xml version=\"1.0\"?>\n"
          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
          "  <mime-type type=\"application/x-zut\"><glob pattern=\"*.zut\"/></mime-type>\n"
          "</mime-info>\n");
    Run("update-mime-database", {Path("data/mime")});
  }
  void AddProgram() { Write("apps/host/bin/dravont", "#!/bin/sh\nexit 0\n", true); }
  void AddEntry() {
    Write("data/applications/dravont.desktop",
          "[Desktop Entry]\nType=Application\nName=Dravont\nExec=" +
              Path("apps/host/bin/dravont").toUtf8() + " %f\nMimeType=application/x-zut;\n");
  }
  void IndexEntries() { Run("update-desktop-database", {Path("data/applications")}); }
  void MakeDefault() {
    Write("config/mimeapps.list", "[Default Applications]\napplication/x-zut=dravont.desktop\n");
  }

  // What the probe prints in this desktop.
  std::string Probe(bool shipped = false) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", Path("home"));
    env.insert("XDG_DATA_DIRS", Path("data"));
    env.insert("XDG_DATA_HOME", Path("home/.local/share"));
    env.insert("XDG_CONFIG_HOME", Path("config"));
    env.insert("XDG_CONFIG_DIRS", Path("etc"));
    env.remove("XDG_CURRENT_DESKTOP");
    env.remove("TAVLEN_DATA_DIR");
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(TAVLEN_PROBE, shipped ? QStringList{"--shipped"} : QStringList{});
    EXPECT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    return probe.readAllStandardOutput().trimmed().toStdString();
  }

  QTemporaryDir dir;
};

struct DesktopCase {
  const char* what;
  bool mimeType, program, entry, index, defaultList;
  bool found;
};

class FindSymbolLocationIn : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(FindSymbolLocationIn, FindsTheRegisteredHostsFolderOrNothing) {
  const DesktopCase& c = GetParam();
  Desktop desktop;
  if (c.mimeType) desktop.RegisterMimeType();
  if (c.program) desktop.AddProgram();
  if (c.entry) desktop.AddEntry();
  if (c.index) desktop.IndexEntries();
  if (c.defaultList) desktop.MakeDefault();
  const std::string expected = c.found ? desktop.Path("apps/host/Symbols").toStdString() : "";
  EXPECT_EQ(desktop.Probe(), expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, FindSymbolLocationIn,
    ::testing::Values(
        DesktopCase{"the entry is indexed", true, true, true, true, false, true},
        DesktopCase{"the entry is the listed default", true, true, true, false, true, true},
        DesktopCase{"no MIME type for .zut", false, true, true, true, false, false},
        DesktopCase{"no application for the type", true, true, false, false, false, false},
        DesktopCase{"the entry's program is missing", true, false, true, true, false, false}));

TEST(FindSymbolLocation, FindsTheShippedHostWithNoSetUp) {
  Desktop empty;
  EXPECT_EQ(empty.Probe(/*shipped=*/true), std::string(TAVLEN_TEST_SHARE) + "/tavlen/host/Symbols");
  EXPECT_EQ(empty.Probe(/*shipped=*/false), "");
}

}  // namespace
}  // namespace tavlen
