#pragma once
// The node Tag: the layout record, a run of name=value items with no
// separator, at most once each and in this order:
//   FirstPageLevel= SecondPageLevel= SyblingNumber= FirstPageNumber=
//   SecondPageNumber= FirstPagePosition= SecondPagePosition=
//   FirstX= FirstY= SecondX= SecondY=
// Getters take the Tag text and return 0 for an absent item; setters take
// the node. Every accessor reports its own failure and returns its default.
// The FirstX and FirstY setters keep a point kept beside the Tag (see
// Node::FirstPoint) up to date; the others make the node forget it.

#include <cstdint>
#include <string>

namespace tavlen {

class Node;

int16_t GetFirstPageNodeLevel(const std::string& tag);
int16_t GetSecondPageNodeLevel(const std::string& tag);
int16_t GetSyblingNumber(const std::string& tag);
int16_t GetFirstPageNumber(const std::string& tag);
int16_t GetSecondPageNumber(const std::string& tag);
int16_t GetFirstPageNodePosition(const std::string& tag);
int16_t GetSecondPageNodePosition(const std::string& tag);
double GetNodeFirstX(const std::string& tag);
double GetNodeFirstY(const std::string& tag);
double GetNodeSecondX(const std::string& tag);
double GetNodeSecondY(const std::string& tag);

void SetFirstPagePosition(Node& node, int16_t position);
void SetSecondPagePosition(Node& node, int16_t position);
void SetNodeFirstX(Node& node, double x);
void SetNodeFirstY(Node& node, double y);
void SetNodeSecondX(Node& node, double x);
void SetNodeSecondY(Node& node, double y);

// GetNodeFirstX and GetNodeFirstY of the node's Tag, read from the point
// kept beside it when there is one.
void GetNodeFirstPoint(const Node& node, double& x, double& y);
// Whether the Tag holds one of the items that cut the first point's
// values (FirstX, FirstY, SecondX).
bool HoldsFirstPointItems(const std::string& tag);

// Appends an item (name with its "=") and value text, as the page-numbering
// pass does with "FirstPageNumber=" and "SecondPageNumber=".
void AppendTagItem(Node& node, const char* name, const std::string& valueText);

}  // namespace tavlen
