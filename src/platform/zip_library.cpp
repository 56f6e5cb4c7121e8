// The code of the zip module: the table of libzip's functions.
#include "platform/module_loader.h"
#include "platform/zip_module.h"

namespace tavlen {
namespace {
#define TAVLEN_ZIP_ADDRESS(function) &::function,
constexpr ZipModule kTable{TAVLEN_ZIP_FUNCTIONS(TAVLEN_ZIP_ADDRESS)};
#undef TAVLEN_ZIP_ADDRESS
}  // namespace
}  // namespace tavlen

TAVLEN_MODULE_TABLE(tavlen::kTable)
