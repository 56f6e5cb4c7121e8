#pragma once
// A write-only QIODevice over a file whose every write is checked and whose
// first failure keeps the system's reason, for Qt writers that write into a
// device (QPdfWriter, QImage::save): Qt's own file device reports a full
// disk as "Unknown error".

#include <QIODevice>
#include <string>

namespace tavlen::host {

class CheckedFileDevice : public QIODevice {
 public:
  // Opens `path` for writing, emptying it; check Failure() before use.
  explicit CheckedFileDevice(const std::string& path);
  ~CheckedFileDevice() override;

  bool isSequential() const override { return true; }
  // Closes the file; "" when every write and the close succeeded, else the
  // system's reason for the first failure ("No space left on device").
  std::string Finish();
  // The reason of the first failure so far, "" while there is none.
  const std::string& Failure() const { return failure_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override;

 private:
  void Fail(int error);

  int fd_ = -1;
  std::string failure_;
};

}  // namespace tavlen::host
