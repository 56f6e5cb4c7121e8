#pragma once
// The small component model through which the host and an add-in library
// meet: identifiers, status codes, the reference-counted base interface and
// the class factory, and the signatures of a library's entry points. Both
// sides are built by the same compiler, so interfaces are plain C++ classes
// with virtual functions; no exception crosses between them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavlen {

// A 128-bit class, interface or library identifier.
struct Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  std::array<uint8_t, 8> data4{};
  friend bool operator==(const Guid&, const Guid&) = default;
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
std::string FormatGuid(const Guid& guid);
// The identifier in that form (braces optional, either letter case); none
// for anything else.
std::optional<Guid> ParseGuid(std::string_view text);

// Result of a call across the boundary: 0 and 1 succeed, negative values
// fail.
using Status = int32_t;
constexpr Status kOk = 0;
constexpr Status kFalse = 1;  // succeeded, answer "no"
constexpr Status kNotImplemented = static_cast<Status>(0x80004001);
constexpr Status kNoInterface = static_cast<Status>(0x80004002);
constexpr Status kNullPointer = static_cast<Status>(0x80004003);
constexpr Status kFail = static_cast<Status>(0x80004005);
constexpr Status kUnexpected = static_cast<Status>(0x8000FFFF);
constexpr Status kOutOfMemory = static_cast<Status>(0x8007000E);
constexpr Status kNoAggregation = static_cast<Status>(0x80040110);
constexpr Status kClassNotAvailable = static_cast<Status>(0x80040111);
constexpr Status kRegistrationFailed = static_cast<Status>(0x80040201);  // classes not recorded
inline bool Succeeded(Status status) { return status >= 0; }

// The base of every interface: ask for another interface of the same
// object, and count the references held to it. An object ends when its
// last reference is released; nobody deletes it from outside.
class Unknown {
 public:
  // On success `*object` holds a new reference to the interface `iid`;
  // on failure it is null and the result is kNoInterface.
  virtual Status QueryInterface(const Guid& iid, void** object) noexcept = 0;
  virtual uint32_t AddRef() noexcept = 0;
  virtual uint32_t Release() noexcept = 0;

 protected:
  ~Unknown() = default;
};
constexpr Guid kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Makes the objects of one class.
class ClassFactory : public Unknown {
 public:
  // `outer` must be null (objects are never aggregated).
  virtual Status CreateInstance(Unknown* outer, const Guid& iid, void** object) noexcept = 0;
  // A held lock keeps the library loaded while no object lives.
  virtual Status LockServer(bool lock) noexcept = 0;

 protected:
  ~ClassFactory() = default;
};
constexpr Guid kIidClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The entry points of a component library, exported with C linkage.
extern "C" {
using DllGetClassObjectFunction = Status (*)(const Guid* classId, const Guid* iid, void** object);
// kOk when no object, factory or lock of the library is alive, else kFalse.
using DllCanUnloadNowFunction = Status (*)();
// VEXRegisterServer / VEXUnregisterServer: no arguments, a status.
using SelfRegistrationFunction = Status (*)();
}

// Holds one reference to an interface and releases it at the end.
template <class T>
class ComRef {
 public:
  ComRef() = default;
  // Takes over a reference the caller already holds (as QueryInterface and
  // CreateInstance hand them out).
  static ComRef Adopt(T* p) {
    ComRef r;
    r.p_ = p;
    return r;
  }
  ComRef(const ComRef& other) : p_(other.p_) {
    if (p_) p_->AddRef();
  }
  ComRef(ComRef&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
  ComRef& operator=(ComRef other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~ComRef() { Reset(); }

  void Reset() {
    if (T* p = p_) {
      p_ = nullptr;
      p->Release();
    }
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For an output argument: releases what was held, then `&` of the slot.
  void** Out() {
    Reset();
    return reinterpret_cast<void**>(&p_);
  }

 private:
  T* p_ = nullptr;
};

}  // namespace tavlen
