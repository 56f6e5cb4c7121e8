#include "cli/commands.h"
#include "cli/options.h"

namespace tavlen::cli {

int Sample(const Args&) { return UsageError("this command is not built yet"); }

}  // namespace tavlen::cli
