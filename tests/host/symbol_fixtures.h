#pragma once
// Symbol files written by tests: a plain box with optional connect points.

#include <string>

namespace tavlen::test {

// A symbol file: a 40 x 20 mm box with its insertion point at the bottom
// middle, a text object, and the connect points `marks` (SVG elements).
inline std::string BoxSymbol(const std::string& marks = "") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\">\n"
         "<rect x=\"-20\" y=\"-20\" width=\"40\" height=\"20\" fill=\"#ddeeff\" stroke=\"#000\"/>\n"
         "<text x=\"0\" y=\"-10\" font-size=\"3\">Name\nTitle</text>\n" +
         marks + "</svg>\n";
}

// A connect-point mark at (x, y) in the file's millimetres (y down).
inline std::string Mark(double x, double y, const std::string& set = "_ConnectPoint") {
  return "<circle cx=\"" + std::to_string(x) + "\" cy=\"" + std::to_string(y) +
         "\" r=\"0.5\" fill=\"none\" data-attribute-sets=\"" + set + "\"/>\n";
}

}  // namespace tavlen::test
