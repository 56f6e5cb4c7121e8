#pragma once
// The type library of zutTavlen412 as data: written beside the library at
// build time, read by the host.

#include "hostif/type_library.h"

namespace tavlen::addin {

TypeLibrary ZutTavlen412TypeLibrary();

}  // namespace tavlen::addin
