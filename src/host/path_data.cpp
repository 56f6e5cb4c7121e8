/*
 * Turns SVG outline text into painter path calls in a single pass. A scanner walks the text,
 * skipping blanks and commas, and the path parser reads a command letter, then as many full sets
 * of numbers as follow it. Between sets it carries the current point, the start of the outline and
 * the last control point, which relative and smooth commands build on. The point list parser uses
 * the same scanner but collects its pairs before drawing.
 */
#include "host/path_data.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace tavlen::host {

namespace {

// Reads numbers and command letters from path or point data.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  void SkipSeparators() {
    while (pos_ < text_.size() &&
           (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == ','))
      ++pos_;
  }
  bool AtEnd() {
    SkipSeparators();
    return pos_ >= text_.size();
  }
  // Looks at one character without taking it, which is enough to tell another set of numbers from
  // the next command letter.
  bool AtNumber() {
    SkipSeparators();
    if (pos_ >= text_.size()) return false;
    char c = text_[pos_];
    return c == '-' || c == '+' || c == '.' || std::isdigit(static_cast<unsigned char>(c));
  }
  char Command() { return text_[pos_++]; }
  // The plus sign is skipped by hand because from_chars does not accept one. Reading stops where
  // the number ends, so "10-5" gives 10 and then -5 with no separator between them.
  bool Number(double& value) {
    SkipSeparators();
    if (pos_ < text_.size() && text_[pos_] == '+') ++pos_;
    const char* first = text_.data() + pos_;
    const char* last = text_.data() + text_.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || !std::isfinite(value)) return false;
    pos_ += static_cast<size_t>(ptr - first);
    return true;
  }
  size_t Position() const { return pos_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

std::string At(const Scanner& s, const std::string& what) {
  return what + " at character " + std::to_string(s.Position() + 1);
}

}  // namespace

// Segments are added as they are read, so after a failure the path still holds those before the
// error. Empty data succeeds and adds nothing.
bool ParsePathData(std::string_view d, QPainterPath& path, std::string& error) {
  Scanner s(d);
  QPointF current, start, lastControl;
  char previous = 0;
  while (!s.AtEnd()) {
    char command = s.Command();
    if (!std::isalpha(static_cast<unsigned char>(command))) {
      error = At(s, "path data expects a command");
      return false;
    }
    bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
    int arguments = 0;
    switch (upper) {
      case 'Z':
        arguments = 0;
        break;
      case 'H':
      case 'V':
        arguments = 1;
        break;
      case 'M':
      case 'L':
      case 'T':
        arguments = 2;
        break;
      case 'S':
      case 'Q':
        arguments = 4;
        break;
      case 'C':
        arguments = 6;
        break;
      default:
        error = At(s, std::string("path command '") + command + "' is not supported");
        return false;
    }
    if (upper == 'Z') {
      path.closeSubpath();
      // Closing goes back to where the outline began, so a relative command after it is measured
      // from there.
      current = start;
      previous = 'Z';
      continue;
    }
    bool first = true;
    // One letter may serve several sets of numbers: "L 1,1 2,2" draws two lines. The body runs
    // once before the check, so a letter without its numbers is an error.
    do {
      double v[6];
      for (int i = 0; i < arguments; ++i) {
        if (!s.Number(v[i])) {
          error = At(s, std::string("path command '") + command + "' needs a number");
          return false;
        }
      }
      // A copy, because the curve cases change the current point before they work out every
      // control point. From (10,10), "c 1,1 2,2 5,0" has its controls at (11,11) and (12,12) and
      // ends at (15,10).
      QPointF base = relative ? current : QPointF();
      auto point = [&](int i) { return base + QPointF(v[i], v[i + 1]); };
      // Further pairs after a move are lines: "M 0,0 10,0 10,10" moves once and draws two lines.
      char effective = (upper == 'M' && !first) ? 'L' : upper;
      switch (effective) {
        case 'M':
          current = start = point(0);
          path.moveTo(current);
          break;
        case 'L':
          current = point(0);
          path.lineTo(current);
          break;
        case 'H':
          current.setX(relative ? current.x() + v[0] : v[0]);
          path.lineTo(current);
          break;
        case 'V':
          current.setY(relative ? current.y() + v[0] : v[0]);
          path.lineTo(current);
          break;
        case 'C':
          lastControl = point(2);
          current = point(4);
          path.cubicTo(point(0), lastControl, current);
          break;
        case 'S': {
          // Mirrors the last control point through the current point: at (10,0) with control (8,3)
          // the new one is (12,-3). After anything but a cubic curve there is none to mirror, and
          // the current point stands in.
          QPointF c1 = (previous == 'C' || previous == 'S') ? 2 * current - lastControl : current;
          lastControl = point(0);
          current = point(2);
          path.cubicTo(c1, lastControl, current);
          break;
        }
        case 'Q':
          lastControl = point(0);
          current = point(2);
          path.quadTo(lastControl, current);
          break;
        case 'T': {
          QPointF c = (previous == 'Q' || previous == 'T') ? 2 * current - lastControl : current;
          // The mirrored point is kept as well, so that a run of T commands goes on mirroring from
          // one to the next.
          lastControl = c;
          current = point(0);
          path.quadTo(c, current);
          break;
        }
      }
      previous = effective;
      first = false;
    } while (s.AtNumber());
  }
  return true;
}

// The path is touched only after the whole list has been read, so a failure leaves it as it was.
// An odd count of numbers fails, as the last pair lacks its second.
bool ParsePoints(std::string_view points, bool close, QPainterPath& path, std::string& error) {
  Scanner s(points);
  std::vector<QPointF> list;
  while (!s.AtEnd()) {
    double x, y;
    if (!s.Number(x) || !s.Number(y)) {
      error = At(s, "points expect pairs of numbers");
      return false;
    }
    list.emplace_back(x, y);
  }
  if (list.size() < 2) {
    error = "points need at least two pairs";
    return false;
  }
  path.moveTo(list[0]);
  for (size_t i = 1; i < list.size(); ++i) path.lineTo(list[i]);
  if (close) path.closeSubpath();
  return true;
}

}  // namespace tavlen::host
