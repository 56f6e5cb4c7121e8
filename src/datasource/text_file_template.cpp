/*
 * Tells whether a text data file already has content, and writes a fresh one that holds just the
 * header line.
 */
#include "datasource/text_file_template.h"

#include <sys/stat.h>

#include "hostif/trap.h"
#include "platform/output_writer.h"

namespace tavlen {

bool TextFileHasContent(const std::string& path) {
  struct stat st {};
  // A path that cannot be examined gives false; a directory or device counts as content whatever
  // its size.
  return ::stat(path.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_size > 0);
}

bool PrepareTextfile(const std::string& path) {
  return Trap("zutTavlen.frmWizard:PrepareTextfile", [&] {
    if (path.empty()) throw Failure(75, "Path/File access error: no file name");
    if (WriteResult written = WriteWholeFile(path, kTextFileHeader); !written)
      throw Failure(75, "Path/File access error: " + written.message);
  });
}

}  // namespace tavlen
