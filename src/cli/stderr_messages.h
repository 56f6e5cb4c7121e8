#pragma once
// The command line's message boxes and message log: one line each on
// stderr. A yes/no question is answered "no", since nobody is there to ask.

#include <cstdio>

#include "cli/printable_text.h"
#include "hostif/message_log.h"
#include "hostif/message_service.h"

namespace tavlen::cli {

class StderrMessageService : public MessageService {
 public:
  MessageAnswer Show(const Message& message) override {
    std::fprintf(stderr, "tavlen: %s\n", message.text.c_str());
    return message.buttons == MessageButtons::YesNo      ? MessageAnswer::No
           : message.buttons == MessageButtons::OkCancel ? MessageAnswer::Cancel
                                                         : MessageAnswer::Ok;
  }
};

inline void PrintLog(const MessageLog& log) {
  for (const LogEntry& e : log.Entries()) {
    std::fprintf(stderr, "tavlen: %s%s\n", e.severity == LogSeverity::Warning ? "warning: " : "",
                 PrintableText(e.text).c_str());
  }
}

}  // namespace tavlen::cli
