/*
 * Copies one named stream from the top level of a compound file into a string, using libgsf. The
 * file, the container and the stream are each held by a Ref, so an early return releases them in
 * reverse order of opening. Failures come back as a ReadResult, and a GError is freed once its
 * message has been copied.
 */
#include "datasource/compound_file.h"

#include <gsf/gsf.h>

namespace tavlen {

namespace {

// Drops a GObject reference when it goes out of scope.
template <typename T>
struct Ref {
  // Takes over the caller's reference without adding one; null is allowed, so callers test
  // `object` after construction.
  explicit Ref(T* o) : object(o) {}
  T* object = nullptr;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() {
    if (object) g_object_unref(object);
  }
};

// Frees `error`, so the caller must not touch it afterwards; null gives the general reason.
ReadResult Unreadable(GError* error) {
  std::string why = error && error->message ? error->message : "not a compound file";
  if (error) g_error_free(error);
  return ReadResult::Fail(ReadStatus::CorruptWorkbook, "the workbook's container: " + why);
}

// A log handler that drops what it is given.
void Quiet(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

}  // namespace

void SilenceContainerWarnings() {
  // G_LOG_LEVEL_ERROR is left out: GLib treats those messages as fatal, and they should still be
  // seen.
  const auto levels =
      static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE |
                                  G_LOG_LEVEL_INFO | G_LOG_LEVEL_DEBUG);
  // Some of the library's messages carry no domain of their own.
  for (const char* domain : {"libgsf", "libgsf:msole", static_cast<const char*>(nullptr)}) {
    g_log_set_handler(domain, levels, Quiet, nullptr);
  }
}

ReadResult ReadCompoundStream(const std::string& path, const std::string& name, size_t maxBytes,
                              std::string& bytes, bool& found) {
  // Reset before anything can fail, so a failed read leaves no bytes and `found` false.
  bytes.clear();
  found = false;
  gsf_init();
  GError* error = nullptr;
  Ref<GsfInput> file{gsf_input_stdio_new(path.c_str(), &error)};
  if (!file.object) {
    std::string why = error && error->message ? error->message : "cannot open the file";
    if (error) g_error_free(error);
    return ReadResult::Fail(ReadStatus::IoError, why);
  }
  Ref<GsfInfile> container{gsf_infile_msole_new(file.object, &error)};
  if (!container.object) return Unreadable(error);
  const int count = gsf_infile_num_children(container.object);
  // Stops at the first child whose name matches; the comparison folds ASCII letters only.
  for (int i = 0; i < count && !found; ++i) {
    const char* childName = gsf_infile_name_by_index(container.object, i);
    if (!childName || g_ascii_strcasecmp(childName, name.c_str()) != 0) continue;
    Ref<GsfInput> stream{gsf_infile_child_by_index(container.object, i)};
    if (!stream.object) return Unreadable(nullptr);
    const gsf_off_t size = gsf_input_size(stream.object);
    // Checked before the resize, so a size claimed by a damaged file cannot cause a huge
    // allocation; exactly maxBytes is still accepted.
    if (size < 0 || static_cast<unsigned long long>(size) > maxBytes) {
      return ReadResult::Fail(ReadStatus::FileTooLarge,
                              "the workbook's " + name + " stream is larger than we read");
    }
    bytes.resize(static_cast<size_t>(size));
    // An empty stream needs no read and still counts as found.
    if (size > 0 && !gsf_input_read(stream.object, static_cast<size_t>(size),
                                    reinterpret_cast<guint8*>(bytes.data()))) {
      bytes.clear();
      return ReadResult::Fail(ReadStatus::CorruptWorkbook,
                              "the workbook's " + name + " stream cannot be read");
    }
    found = true;
  }
  return {};
}

}  // namespace tavlen
