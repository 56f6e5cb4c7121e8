#include "hierarchy/tag_record.h"

#include <initializer_list>
#include <string_view>

#include "hierarchy/node_tree.h"
#include "hierarchy/number_text.h"
#include "hostif/trap.h"

namespace tavlen {

namespace {

// The value text of `name`: from just after it up to the first of `ends`
// that occurs (in the order given), else to the end of the Tag. Returns
// false when the item is absent.
bool FindValue(std::string_view tag, std::string_view name, std::initializer_list<const char*> ends,
               std::string_view& value) {
  size_t at = tag.find(name);
  if (at == std::string_view::npos) return false;
  size_t start = at + name.size();
  size_t stop = std::string_view::npos;
  for (const char* end : ends) {
    stop = tag.find(end);
    if (stop != std::string_view::npos) break;
  }
  if (stop == std::string_view::npos) stop = tag.size();
  if (stop < start) throw Failure(5, "Invalid procedure call or argument");
  value = tag.substr(start, stop - start);
  return true;
}

int16_t GetInteger(const char* source, const std::string& tag, const char* name,
                   std::initializer_list<const char*> ends) {
  return Trap(source, int16_t{0}, [&]() -> int16_t {
    std::string_view value;
    return FindValue(tag, name, ends, value) ? ParseInteger16(value) : int16_t{0};
  });
}

double GetReal(const char* source, const std::string& tag, const char* name,
               std::initializer_list<const char*> ends) {
  return Trap(source, 0.0, [&]() -> double {
    std::string_view value;
    return FindValue(tag, name, ends, value) ? ParseDouble(value) : 0.0;
  });
}

std::string ValueText(int16_t value) { return IntegerText(value); }
std::string ValueText(double value) { return DoubleText(value); }

// Replaces the value of `name` (keeping the items from the first of `ends`
// that occurs onwards) or appends the item when absent.
template <class Value>
void SetItem(const char* source, Node& node, const char* name,
             std::initializer_list<const char*> ends, Value value) {
  Trap(source, [&] {
    const std::string valueText = ValueText(value);
    std::string tag = node.Tag();
    size_t at = tag.find(name);
    if (at == std::string::npos) {
      tag.append(name).append(valueText);
    } else {
      size_t head = at + std::char_traits<char>::length(name);
      size_t tail = std::string::npos;
      for (const char* end : ends) {
        tail = tag.find(end);
        if (tail != std::string::npos) break;
      }
      if (tail == std::string::npos) tail = tag.size();
      if (tail < head) throw Failure(5, "Invalid procedure call or argument");
      tag.replace(head, tail - head, valueText);
    }
    node.SetTag(std::move(tag));
  });
}

constexpr const char* kFirstPageLevel = "FirstPageLevel=";
constexpr const char* kSecondPageLevel = "SecondPageLevel=";
constexpr const char* kSyblingNumber = "SyblingNumber=";
constexpr const char* kFirstPageNumber = "FirstPageNumber=";
constexpr const char* kSecondPageNumber = "SecondPageNumber=";
constexpr const char* kFirstPagePosition = "FirstPagePosition=";
constexpr const char* kSecondPagePosition = "SecondPagePosition=";
constexpr const char* kFirstX = "FirstX=";
constexpr const char* kFirstY = "FirstY=";
constexpr const char* kSecondX = "SecondX=";
constexpr const char* kSecondY = "SecondY=";

}  // namespace

int16_t GetFirstPageNodeLevel(const std::string& tag) {
  return GetInteger("zutTavlen.frmWizard:GetFirstPageNodeLevel", tag, kFirstPageLevel,
                    {kSecondPageLevel});
}
int16_t GetSecondPageNodeLevel(const std::string& tag) {
  return GetInteger("zutTavlen.frmWizard:GetSecondPageNodeLevel", tag, kSecondPageLevel,
                    {kSyblingNumber});
}
int16_t GetSyblingNumber(const std::string& tag) {
  return GetInteger("zutTavlen.frmWizard:GetSyblingNumber", tag, kSyblingNumber,
                    {kFirstPageNumber});
}
int16_t GetFirstPageNumber(const std::string& tag) {
  return GetInteger("zutTavlen.frmWizard:GetFirstPageNumber", tag, kFirstPageNumber,
                    {kSecondPageNumber, kFirstPagePosition});
}
int16_t GetSecondPageNumber(const std::string& tag) {
  return GetInteger("zutTavlen.frmWizard:GetSecondPageNumber", tag, kSecondPageNumber,
                    {kFirstPagePosition});
}
int16_t GetFirstPageNodePosition(const std::string& tag) {
  return GetInteger("zutTavlen.frmWizard:GetFirstPageNodePosition", tag, kFirstPagePosition,
                    {kSecondPagePosition, kFirstX});
}
int16_t GetSecondPageNodePosition(const std::string& tag) {
  return GetInteger("zutTavlen.frmWizard:GetSecondPageNodePosition", tag, kSecondPagePosition,
                    {kFirstX});
}
double GetNodeFirstX(const std::string& tag) {
  return GetReal("zutTavlen.frmWizard:GetNodeFirstX", tag, kFirstX, {kFirstY});
}
double GetNodeFirstY(const std::string& tag) {
  return GetReal("zutTavlen.frmWizard:GetNodeFirstY", tag, kFirstY, {kSecondX});
}
double GetNodeSecondX(const std::string& tag) {
  return GetReal("zutTavlen.frmWizard:GetNodeSecondX", tag, kSecondX, {kSecondY});
}
double GetNodeSecondY(const std::string& tag) {
  return GetReal("zutTavlen.frmWizard:GetNodeSecondY", tag, kSecondY, {});
}

void SetFirstPagePosition(Node& node, int16_t position) {
  SetItem("zutTavlen.frmWizard:SetFirstPagePosition", node, kFirstPagePosition,
          {kSecondPagePosition, kFirstX, kFirstY, kSecondX, kSecondY}, position);
}
void SetSecondPagePosition(Node& node, int16_t position) {
  SetItem("zutTavlen.frmWizard:SetSecondPagePosition", node, kSecondPagePosition,
          {kFirstX, kFirstY, kSecondX, kSecondY}, position);
}
void SetNodeFirstX(Node& node, double x) {
  SetItem("zutTavlen.frmWizard:SetNodeFirstX", node, kFirstX, {kFirstY}, x);
}
void SetNodeFirstY(Node& node, double y) {
  SetItem("zutTavlen.frmWizard:SetNodeFirstY", node, kFirstY, {kSecondX}, y);
}
void SetNodeSecondX(Node& node, double x) {
  SetItem("zutTavlen.frmWizard:SetNodeSecondX", node, kSecondX, {kSecondY}, x);
}
void SetNodeSecondY(Node& node, double y) {
  SetItem("zutTavlen.frmWizard:SetNodeSecondY", node, kSecondY, {}, y);
}

void AppendTagItem(Node& node, const char* name, const std::string& valueText) {
  node.SetTag(node.Tag() + name + valueText);
}

}  // namespace tavlen
