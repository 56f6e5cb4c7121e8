// The code of the desktop module: GIO's default applications.
#include <gio/gio.h>

#include <memory>

#include "platform/desktop_module.h"
#include "platform/module_loader.h"

namespace tavlen {

namespace {

using AppInfo = std::unique_ptr<GAppInfo, decltype(&g_object_unref)>;

AppInfo DefaultApp(const std::string& mimeType) {
  // FALSE also accepts programs that take only local paths, not URIs. The pointer owns the
  // reference returned; for null its deleter does not run.
  return AppInfo(g_app_info_get_default_for_type(mimeType.c_str(), FALSE), &g_object_unref);
}

std::string NameOf(GAppInfo* app) {
  const char* name = g_app_info_get_display_name(app);
  if (!name || !*name) name = g_app_info_get_name(app);
  // The name belongs to the app, so it is copied into the string before the caller lets the app
  // go.
  return name ? name : "";
}

std::optional<std::string> ProgramName(const std::string& mimeType) {
  AppInfo app = DefaultApp(mimeType);
  if (!app) return std::nullopt;
  return NameOf(app.get());
}

ProgramLaunch OpenWith(const std::string& mimeType, const std::string& path) {
  ProgramLaunch launch;
  AppInfo app = DefaultApp(mimeType);
  if (!app) {
    launch.error = "no program is set up for " + mimeType;
    return launch;
  }
  launch.program = NameOf(app.get());
  std::unique_ptr<GFile, decltype(&g_object_unref)> file(g_file_new_for_path(path.c_str()),
                                                         &g_object_unref);
  // A one-node list on the stack: the launch only borrows it, and `file` keeps the reference, so
  // neither is freed through the list.
  GList files{file.get(), nullptr, nullptr};
  GError* error = nullptr;
  launch.started = g_app_info_launch(app.get(), &files, nullptr, &error);
  if (error) {
    launch.error = error->message;
    g_error_free(error);
  }
  return launch;
}

std::string OpenCommand(const std::string& fileName) {
  gboolean uncertain = FALSE;
  // Guessed from the name alone, as no content is passed, so the file need not exist.
  std::unique_ptr<gchar, decltype(&g_free)> type(
      g_content_type_guess(fileName.c_str(), nullptr, 0, &uncertain), &g_free);
  if (!type || g_content_type_is_unknown(type.get())) return std::string();
  AppInfo app = DefaultApp(type.get());
  if (!app) return std::string();
  const char* command = g_app_info_get_commandline(app.get());
  return command ? command : "";
}

// Filled by position, so the order follows the fields of DesktopModule.
constexpr DesktopModule kTable{ProgramName, OpenWith, OpenCommand};

}  // namespace

}  // namespace tavlen

TAVLEN_MODULE_TABLE(tavlen::kTable)
