/*
 * The list is read from disk once, at construction, and kept in memory; Add and Remove change that
 * copy and then rewrite the whole file from it, without reading the file again.
 */
#include "host/recent_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/output_writer.h"

namespace tavlen::host {

QString RecentFiles::ListFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/dravont/recent-files");
}

RecentFiles::RecentFiles() {
  QFile file(ListFile());
  if (!file.open(QIODevice::ReadOnly)) return;
  // The list is small; a file that has grown past reason is not read whole.
  const QString text = QString::fromUtf8(file.read(64 * 1024));
  for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    // Lines run newest first, so of two equal paths the earlier, newer one stays.
    if (QDir::isAbsolutePath(line) && !files_.contains(line)) files_.push_back(line);
    if (files_.size() == kMaxFiles) break;
  }
}

bool RecentFiles::Add(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  if (absolute.contains(QLatin1Char('\n'))) return false;  // would not survive a line-per-path list
  // Taking out an equal path first moves a reopened file to the front: A, B, C with C added
  // becomes C, A, B.
  files_.removeAll(absolute);
  files_.prepend(absolute);
  while (files_.size() > kMaxFiles) files_.pop_back();
  return Write();
}

bool RecentFiles::Remove(const QString& path) {
  // Made absolute as in Add, so both compare the same form.
  files_.removeAll(QFileInfo(path).absoluteFilePath());
  return Write();
}

bool RecentFiles::Write() const {
  const QString list = ListFile();
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(QFileInfo(list).absolutePath())) return false;
  QByteArray text;
  for (const QString& f : files_) text += f.toUtf8() + '\n';
  return static_cast<bool>(WriteWholeFile(list.toStdString(), text.toStdString()));
}

}  // namespace tavlen::host
