#pragma once
// Makes one new object of a creatable class, with no reference held yet;
// null when it cannot be made.

#include "hostif/component.h"

namespace tavlen::addin {

using ObjectMaker = Unknown* (*)() noexcept;

Unknown* MakeClsAddIn() noexcept;
Unknown* MakeClsTavlen() noexcept;

}  // namespace tavlen::addin
