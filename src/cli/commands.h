#pragma once
// The subcommands of `tavlen`, one file each. Exit codes: 0 done, 1 bad
// input (a message names the file, row and column), 2 usage.

#include <string>
#include <vector>

namespace tavlen::cli {

using Args = std::vector<std::string>;

int Run(const Args& args);
// Starts what a command that draws text into files needs (the font
// set-up) before anything else; called first thing by the program.
void PrepareFor(const Args& args);

int Tree(const Args& args);         // tavlen tree --sample
int Layout(const Args& args);       // tavlen layout (--sample | FILE) [page rule] [--json]
int Sample(const Args& args);       // tavlen sample -o FILE [page rule]
int Chart(const Args& args);        // tavlen chart FILE -o OUT [options]
int Managers(const Args& args);     // tavlen managers FILE
int NewTextFile(const Args& args);  // tavlen new-text-file PATH [--force]
int Wizard(const Args& args);       // tavlen wizard -o OUT

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;

}  // namespace tavlen::cli
