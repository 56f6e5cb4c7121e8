/*
 * Turns the findings gathered in a LoadReport into plain sentences in the message log.
 * WriteLoadReport goes through the findings cause by cause and puts its lines together from small
 * text helpers, so that counts, row lists and quoted names read alike throughout. It changes
 * nothing in the report: the numbers of people lost must already be filled in, and LeftOut adds
 * them up to decide whether the closing total is written.
 */
#include "hierarchy/load_report.h"

#include "hostif/label_limit.h"

namespace tavlen {

namespace {

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// "row 4" or "rows 4, 9 and 3 more".
std::string RowsText(const std::vector<long>& rows) {
  // Twelve rows give ten numbers "and 2 more"; the cut keeps a line readable when one cause
  // touches a large part of the list.
  constexpr size_t kShown = 10;
  std::string text = rows.size() == 1 ? "row " : "rows ";
  for (size_t i = 0; i < rows.size() && i < kShown; ++i)
    text += (i ? ", " : "") + std::to_string(rows[i]);
  if (rows.size() > kShown)
    text += " and " + CountText(static_cast<long>(rows.size() - kShown)) + " more";
  return text;
}

// "\"Eve\"", "\"Eve\" and \"Fay\"", "\"Eve\", \"Fay\" and 3 others".
std::string NamesText(const std::vector<std::string>& names) {
  constexpr size_t kShown = 5;
  std::string text;
  // One name over the limit is still written out, so the tail never has to say "1 others": six
  // names are all shown, seven become five "and 2 others".
  const size_t shown = names.size() <= kShown + 1 ? names.size() : kShown;
  for (size_t i = 0; i < shown; ++i) {
    // The last name gets " and " only when the list is complete; in a cut list the tail below
    // brings the "and".
    if (i > 0) text += (i + 1 == shown && shown == names.size()) ? " and " : ", ";
    text += Quote(names[i]);
  }
  if (shown < names.size())
    text += " and " + CountText(static_cast<long>(names.size() - shown)) + " others";
  return text;
}

std::string PeopleText(long count) {
  return CountText(count) + (count == 1 ? " person" : " people");
}

// "; left out of the chart" and, when there are any, the people under them.
std::string LeftOutText(long under) {
  // `under` leaves out the people the line has already named, so zero means that nobody else is
  // lost with them.
  if (under == 0) return "; left out of the chart";
  return "; left out of the chart with the " + PeopleText(under) + " under them";
}

}  // namespace

std::string CountText(long count) {
  // The sign is taken off first, so that it doesn't count as a digit when the groups are placed.
  std::string digits = std::to_string(count < 0 ? -count : count);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the digits left, this one included, make whole groups of
    // three: in 1013 that is at the 0, giving "1,013". The test on i keeps 100 from starting with
    // a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return count < 0 ? "-" + text : text;
}

long LoadReport::LeftOut() const {
  // Nameless and repeated rows cost one each, while the other causes carry totals of their own.
  // The sum holds only if no person is counted under two causes.
  long lost = static_cast<long>(namelessRows.size() + repeated.size());
  for (const MissingManager& m : missingManagers) lost += m.lost;
  for (const ManagerCircle& c : circles) lost += c.lost;
  for (const TopTree& h : heads) {
    if (!h.charted) lost += h.people;
  }
  return lost;
}

void WriteLoadReport(const LoadReport& report, MessageLog& log) {
  // Two forms of the file name: `file` runs on into "row 4", `head` stands before a sentence about
  // the whole list.
  const std::string file = report.fileName.empty() ? "" : report.fileName + " ";
  const std::string head = report.fileName.empty() ? "" : report.fileName + ": ";
  if (!report.namelessRows.empty())
    log.Warning(file + RowsText(report.namelessRows) + ": no name; left out of the chart");
  for (const RepeatedName& r : report.repeated) {
    log.Warning(file + "row " + std::to_string(r.row) + ": " + Quote(r.name) +
                " is named again in row " + std::to_string(r.laterRow) +
                ", which counts; this row is left out of the chart");
  }
  // Only the first cut label is described; the number of all of them is added when there is more
  // than one.
  if (const CutLabels& cut = report.cutLabels; cut.count > 0) {
    log.Info(file + "row " + std::to_string(cut.row) + ", column " + Quote(cut.column) +
             ": a label of " + CountText(static_cast<long>(cut.characters)) +
             " characters is cut to its first " + std::to_string(kMaxLabelCharacters) +
             (cut.count == 1 ? "" : " (" + CountText(cut.count) + " labels are cut)"));
  }
  for (const auto& [row, name] : report.selfManaged) {
    log.Info(file + "row " + std::to_string(row) + ": " + Quote(name) +
             " reports to themselves; charted without a manager");
  }
  for (const LooseLink& l : report.looseLinks) {
    log.Info(file + "row " + std::to_string(l.row) + ": " + Quote(l.person) + " reports to " +
             Quote(l.written) + "; linked to " + Quote(l.manager) +
             ", the same name when letter case, blanks and accents are ignored");
  }
  for (const MissingManager& m : report.missingManagers) {
    // `lost` includes the people named in the line, so they are subtracted: 5 lost with 2 named
    // reads "with the 3 people under them".
    std::string line = file + RowsText(m.rows) + ": " + NamesText(m.people) +
                       (m.people.size() == 1 ? " reports to " : " report to ") + Quote(m.value) +
                       ", who is not in the list" +
                       LeftOutText(m.lost - static_cast<long>(m.people.size())) + ".";
    // One hint at most: names that differ only in case, blanks or accents are the stronger match
    // and displace the merely close ones.
    if (!m.sameLetters.empty()) {
      line += " " + Quote(m.value) + " matches " + NamesText(m.sameLetters) +
              " only when letter case, blanks and accents are ignored.";
    } else if (!m.close.empty()) {
      line += " Closest " + std::string(m.close.size() == 1 ? "name: " : "names: ") +
              NamesText(m.close) + ".";
    }
    log.Warning(line);
  }
  for (const ManagerCircle& c : report.circles) {
    // The first name is repeated at the end to show the circle closing: A and B read "A -> B ->
    // A". This needs at least one name in the circle.
    std::string chain;
    for (const std::string& n : c.names) chain += n + " -> ";
    chain += c.names.front();
    log.Warning(file + RowsText(c.rows) + ": " + NamesText(c.names) +
                (c.names.size() == 1 ? " is" : " are") + " in a circle of managers (" + chain +
                ")" + LeftOutText(c.lost - static_cast<long>(c.names.size())) + ".");
  }
  for (const MissingSymbol& m : report.missingSymbols) {
    std::string line = file + RowsText(m.rows) + ": no symbol file " + Quote(m.value) +
                       " beside the list or among the host's symbols";
    if (!report.availableSymbols.empty())
      line += " (there are " + NamesText(report.availableSymbols) + ")";
    if (report.missingSymbolsDefaulted) {
      log.Info(line + "; the default box is drawn instead");
    } else {
      log.Warning(line);
    }
  }
  if (report.SeveralHeads()) {
    std::string list;
    // The first charted head is kept for the message, and the count tells whether all, some or
    // none of the heads are charted.
    const TopTree* charted = nullptr;
    size_t chartedCount = 0;
    for (const TopTree& h : report.heads) {
      list += (list.empty() ? "" : ", ") + Quote(h.name) + " (row " + std::to_string(h.row) + ", " +
              PeopleText(h.people) + ")";
      if (h.charted) {
        charted = charted ? charted : &h;
        ++chartedCount;
      }
    }
    std::string line = head + "the list has " + CountText(static_cast<long>(report.heads.size())) +
                       " people without a manager: " + list;
    if (chartedCount == report.heads.size()) {
      log.Info(line + "; each is charted with the people under them");
    } else if (charted) {
      log.Warning(line + "; only the organisation under " + Quote(charted->name) + " is charted");
    } else {
      log.Warning(line);
    }
  }
  // Comes last, as the sum of the findings above. LeftOut only decides whether the line appears;
  // the two numbers are the report's own fields.
  if (report.LeftOut() > 0) {
    log.Warning(head + CountText(report.charted) + " of " + CountText(report.people) +
                " people charted");
  }
}

}  // namespace tavlen
