#pragma once
// The host's list of recently opened and saved drawings: one absolute path
// per line, newest first, in "dravont/recent-files" under the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config).

#include <QString>
#include <QStringList>

namespace tavlen::host {

class RecentFiles {
 public:
  static constexpr int kMaxFiles = 8;

  // Reads the list; a missing or unreadable file gives an empty list.
  RecentFiles();

  const QStringList& Files() const { return files_; }
  // Puts `path` first (once) and writes the list. Returns false when the
  // list could not be written; it is kept in memory all the same.
  bool Add(const QString& path);
  // Takes `path` out (a drawing that no longer opens) and writes the list.
  bool Remove(const QString& path);

  static QString ListFile();

 private:
  bool Write() const;
  QStringList files_;
};

}  // namespace tavlen::host
