#pragma once
// What loading a staff list left out, and why: one finding per cause (a
// "Reports To" that names nobody, a circle of managers, a name given twice,
// a second head), each with the rows it comes from and how many people it
// costs. The command line prints it and the wizard's log shows it, from the
// same words (WriteLoadReport).

#include <string>
#include <vector>

#include "hostif/message_log.h"

namespace tavlen {

// One "Reports To" value that matches no "Name".
struct MissingManager {
  std::string value;                // as written
  std::vector<long> rows;           // the rows that name it
  std::vector<std::string> people;  // the people of those rows
  long lost = 0;                    // people left out through it, those people included
  // Names that equal the value once letter case, blanks and accents are
  // ignored: the near misses.
  std::vector<std::string> sameLetters;
  // Other names one or two letters apart from it.
  std::vector<std::string> close;
};

// People whose chain of managers comes back to themselves.
struct ManagerCircle {
  std::vector<std::string> names;  // in the order of the chain
  std::vector<long> rows;
  long lost = 0;  // the circle and everyone under it
};

// An earlier row of a name given again later; the later row counts.
struct RepeatedName {
  std::string name;
  long row = 0;
  long laterRow = 0;
};

// A person without a manager and everyone under them.
struct TopTree {
  std::string name;
  long row = 0;
  long people = 0;  // the head included
  bool charted = false;
};

// A "Symbol" value that names no symbol file.
struct MissingSymbol {
  std::string value;
  std::vector<long> rows;  // of the people charted
};

// A near miss linked because loose matching was asked for.
struct LooseLink {
  long row = 0;
  std::string person, written, manager;
};

// Labels longer than a box can show, cut before they are measured: the
// first one met, and how many there are.
struct CutLabels {
  long row = 0;
  std::string column;
  size_t characters = 0;  // of the first one, before the cut
  long count = 0;
};

struct LoadReport {
  std::string fileName;  // named at the start of every line ("" for none)
  long people = 0;       // rows with a name
  long charted = 0;      // people in the chart
  std::vector<long> namelessRows;
  std::vector<RepeatedName> repeated;
  std::vector<MissingManager> missingManagers;
  std::vector<ManagerCircle> circles;
  std::vector<TopTree> heads;  // every tree kept at the top level, in collection order
  std::vector<LooseLink> looseLinks;
  std::vector<std::pair<long, std::string>> selfManaged;  // row, name
  std::vector<MissingSymbol> missingSymbols;
  std::vector<std::string> availableSymbols;  // the symbol files to choose from
  bool missingSymbolsDefaulted = false;       // those people get the default box
  CutLabels cutLabels;

  // People (and nameless rows) lost through a fault of the list.
  long LeftOut() const;
  bool SeveralHeads() const { return heads.size() > 1; }
};

// Writes the findings of `report` into `log`, one entry per cause, ending
// with "N of M people charted" whenever somebody is left out.
void WriteLoadReport(const LoadReport& report, MessageLog& log);

// "1,013": a count as the report writes it.
std::string CountText(long count);

}  // namespace tavlen
