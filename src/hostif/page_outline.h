#pragma once
// What a document of several pages says about its pages beyond what they
// show: titled entries that lead to the pages, nested as the chart's teams
// nest (a page that several teams share has one for each), and the areas
// of a page that lead to another page. The PDF export writes them as
// bookmarks and link annotations.

#include <string>
#include <vector>

namespace tavlen {

struct PageOutline {
  struct Page {
    std::string title;
    int parent = 0;  // 1-based entry that holds this one; 0 at the top
    int sheet = 0;   // 1-based page it leads to; 0: the page of its own number
  };
  struct Link {
    int page = 0;                                     // 1-based page the area is on
    double left = 0, bottom = 0, right = 0, top = 0;  // sheet coordinates, metres, y up
    int target = 0;                                   // 1-based page it leads to
  };
  std::vector<Page> pages;  // the entries in page order; empty: no outline
  std::vector<Link> links;
};

}  // namespace tavlen
