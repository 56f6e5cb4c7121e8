#pragma once
// The system's message boxes. The window shows Qt boxes, the command line
// prints a line on stderr, tests record what was shown and answer it.

#include <deque>
#include <string>
#include <vector>

namespace tavlen {

enum class MessageIcon { None, Information, Exclamation, Question, Critical };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct Message {
  std::string text;
  std::string title;  // text 1024 for every box of the system
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
};

class MessageService {
 public:
  virtual ~MessageService() = default;
  virtual MessageAnswer Show(const Message& message) = 0;
};

// Keeps every message shown; answers from `answers` in order, then with the
// first button of the box (Ok or Yes).
class RecordingMessageService : public MessageService {
 public:
  MessageAnswer Show(const Message& message) override {
    shown.push_back(message);
    if (!answers.empty()) {
      MessageAnswer a = answers.front();
      answers.pop_front();
      return a;
    }
    return message.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
  }

  std::vector<Message> shown;
  std::deque<MessageAnswer> answers;
};

}  // namespace tavlen
