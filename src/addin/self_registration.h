#pragma once
// VEXRegisterServer and VEXUnregisterServer: record both classes of the
// library, with the library's path, in the host's component registry, or
// take them out again.

#include "hostif/component.h"

namespace tavlen::addin {

// kOk once both classes are recorded (also when they were already);
// kRegistrationFailed, with a report that says why, otherwise.
//
// During a staged installation (DESTDIR set), the library lies below the
// staging folder; the path recorded is the one it will have once installed,
// without that folder in front.
Status RegisterServer() noexcept;

// kOk once neither class is recorded (also when neither was).
Status UnregisterServer() noexcept;

}  // namespace tavlen::addin
