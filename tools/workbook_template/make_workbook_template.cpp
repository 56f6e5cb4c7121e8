// Writes the workbook template from which a new Excel data file is made:
//   make_workbook_template "OUT/Tavlen Datasource.XLT"
// One worksheet "Employee Database" with the column names of a new text
// data file in its first row, in bold, and nothing else.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "biff_workbook.h"
#include "datasource/data_source.h"
#include "datasource/text_file_template.h"
#include "platform/output_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_workbook_template OUT.XLT\n");
    return 2;
  }
  tavlen::biff::Sheet sheet{tavlen::kWorkbookTableMatch, {}, {}};
  std::string_view header = tavlen::kTextFileHeader;
  header = header.substr(0, header.find_first_of("\r\n"));
  for (uint16_t column = 0; !header.empty(); ++column) {
    const size_t comma = header.find(',');
    const std::string name(header.substr(0, comma));
    sheet.cells.push_back({0, column, name, std::nullopt, true});
    // Wide enough for a name or a department, and for the column's own name.
    sheet.columnWidths.push_back(std::max<double>(16, static_cast<double>(name.size()) + 2));
    header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
  }
  tavlen::biff::Book book{{sheet}, {}, {}, true};
  const std::string stream = tavlen::biff::WorkbookStream(book);
  std::string error;
  const std::string file =
      stream.empty() ? std::string() : tavlen::biff::CompoundFile(stream, error);
  if (file.empty()) {
    std::fprintf(stderr, "make_workbook_template: %s\n",
                 stream.empty() ? "the template does not fit the format" : error.c_str());
    return 1;
  }
  tavlen::WriteResult written = tavlen::WriteWholeFile(argv[1], file);
  if (!written) {
    std::fprintf(stderr, "make_workbook_template: %s\n", written.message.c_str());
    return 1;
  }
  return 0;
}
