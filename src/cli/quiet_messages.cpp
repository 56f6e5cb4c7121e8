/*
 * Unless verbose, replaces the process-wide outlets of the error reporter and of Qt, so that
 * stderr gets short lines only.
 */
#include "cli/quiet_messages.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

#include "hostif/error_reporter.h"

namespace tavlen::cli {

namespace {

void DropToolkitLines(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // Qt ends the program after a fatal message, so that one is still shown.
  if (type == QtFatalMsg) std::fprintf(stderr, "tavlen: %s\n", qPrintable(message));
}

}  // namespace

void ShowFailures(bool verbose) {
  if (verbose) return;  // the reporter's own sink says everything
  ErrorReporter::Instance().SetSink(
      [](const ErrorReport& r) { std::fprintf(stderr, "tavlen: %s\n", r.description.c_str()); });
  qInstallMessageHandler(DropToolkitLines);
}

}  // namespace tavlen::cli
