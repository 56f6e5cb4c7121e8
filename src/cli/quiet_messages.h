#pragma once
// What the command line shows of failures: the description alone, in the
// user's words; the procedure's source and the failure number, and the
// toolkit's own diagnostic lines, only with --verbose.

namespace tavlen::cli {

void ShowFailures(bool verbose);

}  // namespace tavlen::cli
