#include "hierarchy/tag_record.h"

#include <cstring>
#include <initializer_list>
#include <string_view>

#include "hierarchy/node_tree.h"
#include "hierarchy/number_text.h"
#include "hostif/trap.h"

namespace tavlen {

namespace {

// An item name and the letter that a search for it looks for first: one
// that few other places of a Tag hold (the "X" of "FirstX="), so that the
// search passes over few false starts. Every box's place is read through
// here.
struct ItemName {
  std::string_view text;
  size_t key;  // the place of that letter in the name
};

// The first place of `name` in `tag`, as a plain search gives it: every
// place the name starts has its letter `key` places further on, so the
// letter's places, taken in order, meet the first start first.
size_t FindName(std::string_view tag, const ItemName& name) {
  const char letter = name.text[name.key];
  for (size_t from = name.key; from < tag.size();) {
    const void* hit = std::memchr(tag.data() + from, letter, tag.size() - from);
    if (!hit) break;
    const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - tag.data()) - name.key;
    if (tag.substr(at, name.text.size()) == name.text) return at;
    from = at + name.key + 1;
  }
  return std::string_view::npos;
}

// Where the value that starts at `start` ends: at the first of `ends` that
// occurs (in the order given), else at the end of the Tag.
size_t FindEnd(std::string_view tag, std::initializer_list<const ItemName*> ends, size_t start) {
  size_t stop = std::string_view::npos;
  for (const ItemName* end : ends) {
    stop = FindName(tag, *end);
    if (stop != std::string_view::npos) break;
  }
  if (stop == std::string_view::npos) stop = tag.size();
  if (stop < start) throw Failure(5, "Invalid procedure call or argument");
  return stop;
}

// The value text of `name`; false when the item is absent.
bool FindValue(std::string_view tag, const ItemName& name,
               std::initializer_list<const ItemName*> ends, std::string_view& value) {
  size_t at = FindName(tag, name);
  if (at == std::string_view::npos) return false;
  size_t start = at + name.text.size();
  value = tag.substr(start, FindEnd(tag, ends, start) - start);
  return true;
}

int16_t GetInteger(const char* source, const std::string& tag, const ItemName& name,
                   std::initializer_list<const ItemName*> ends) {
  return Trap(source, int16_t{0}, [&]() -> int16_t {
    std::string_view value;
    return FindValue(tag, name, ends, value) ? ParseInteger16(value) : int16_t{0};
  });
}

double GetReal(const char* source, const std::string& tag, const ItemName& name,
               std::initializer_list<const ItemName*> ends) {
  return Trap(source, 0.0, [&]() -> double {
    std::string_view value;
    return FindValue(tag, name, ends, value) ? ParseDouble(value) : 0.0;
  });
}

std::string ValueText(int16_t value) { return IntegerText(value); }
std::string ValueText(double value) { return DoubleText(value); }

// The coordinate of the first point that a setter writes, if any.
enum class PointPart { None, X, Y };

// Replaces the value of `name` (keeping the items from the first of `ends`
// that occurs onwards) or appends the item when absent.
template <class Value>
void SetItem(const char* source, Node& node, const ItemName& name,
             std::initializer_list<const ItemName*> ends, Value value,
             PointPart part = PointPart::None) {
  Trap(source, [&] {
    const std::string valueText = ValueText(value);
    std::string tag = node.Tag();
    size_t at = FindName(tag, name);
    if (at == std::string::npos) {
      tag.append(name.text).append(valueText);
      node.SetTag(std::move(tag));
      return;
    }
    size_t head = at + name.text.size();
    tag.replace(head, FindEnd(tag, ends, head) - head, valueText);
    // With a point kept, the text replaced is the whole value its getter
    // read, and a number that reads back holds no letter of an item name:
    // every other item reads as before, this one as the new number.
    Node::Point point;
    double said = 0;
    if (part != PointPart::None && node.FirstPoint() && ReadDouble(valueText, said)) {
      point = *node.FirstPoint();
      (part == PointPart::X ? point.x : point.y) = said;
      node.SetTag(std::move(tag), point);
      return;
    }
    node.SetTag(std::move(tag));
  });
}

// The letters looked for: "L", "y", "N", "o", then "X" and "Y".
constexpr ItemName kFirstPageLevel{"FirstPageLevel=", 9};
constexpr ItemName kSecondPageLevel{"SecondPageLevel=", 10};
constexpr ItemName kSyblingNumber{"SyblingNumber=", 1};
constexpr ItemName kFirstPageNumber{"FirstPageNumber=", 9};
constexpr ItemName kSecondPageNumber{"SecondPageNumber=", 10};
constexpr ItemName kFirstPagePosition{"FirstPagePosition=", 10};
constexpr ItemName kSecondPagePosition{"SecondPagePosition=", 11};
constexpr ItemName kFirstX{"FirstX=", 5};
constexpr ItemName kFirstY{"FirstY=", 5};
constexpr ItemName kSecondX{"SecondX=", 6};
constexpr ItemName kSecondY{"SecondY=", 6};

}  // namespace

int16_t GetFirstPageNodeLevel(const std::string& tag) {
  return GetInteger("zutTavlen.frmWizard:GetFirstPageNodeLevel", tag, kFirstPageLevel,
                    {&kSecondPageLevel});
}
int16_t GetSecondPageNodeLevel(const std::string& tag) {
  return GetInteger("zutTavlen.frmWizard:GetSecondPageNodeLevel", tag, kSecondPageLevel,
                    {&kSyblingNumber});
}
int16_t GetSyblingNumber(const std::string& tag) {
  return GetInteger("zutTavlen.frmWizard:GetSyblingNumber", tag, kSyblingNumber,
                    {&kFirstPageNumber});
}
int16_t GetFirstPageNumber(const std::string& tag) {
  return GetInteger("zutTavlen.frmWizard:GetFirstPageNumber", tag, kFirstPageNumber,
                    {&kSecondPageNumber, &kFirstPagePosition});
}
int16_t GetSecondPageNumber(const std::string& tag) {
  return GetInteger("zutTavlen.frmWizard:GetSecondPageNumber", tag, kSecondPageNumber,
                    {&kFirstPagePosition});
}
int16_t GetFirstPageNodePosition(const std::string& tag) {
  return GetInteger("zutTavlen.frmWizard:GetFirstPageNodePosition", tag, kFirstPagePosition,
                    {&kSecondPagePosition, &kFirstX});
}
int16_t GetSecondPageNodePosition(const std::string& tag) {
  return GetInteger("zutTavlen.frmWizard:GetSecondPageNodePosition", tag, kSecondPagePosition,
                    {&kFirstX});
}
double GetNodeFirstX(const std::string& tag) {
  return GetReal("zutTavlen.frmWizard:GetNodeFirstX", tag, kFirstX, {&kFirstY});
}
double GetNodeFirstY(const std::string& tag) {
  return GetReal("zutTavlen.frmWizard:GetNodeFirstY", tag, kFirstY, {&kSecondX});
}
double GetNodeSecondX(const std::string& tag) {
  return GetReal("zutTavlen.frmWizard:GetNodeSecondX", tag, kSecondX, {&kSecondY});
}
double GetNodeSecondY(const std::string& tag) {
  return GetReal("zutTavlen.frmWizard:GetNodeSecondY", tag, kSecondY, {});
}

void SetFirstPagePosition(Node& node, int16_t position) {
  SetItem("zutTavlen.frmWizard:SetFirstPagePosition", node, kFirstPagePosition,
          {&kSecondPagePosition, &kFirstX, &kFirstY, &kSecondX, &kSecondY}, position);
}
void SetSecondPagePosition(Node& node, int16_t position) {
  SetItem("zutTavlen.frmWizard:SetSecondPagePosition", node, kSecondPagePosition,
          {&kFirstX, &kFirstY, &kSecondX, &kSecondY}, position);
}
void SetNodeFirstX(Node& node, double x) {
  SetItem("zutTavlen.frmWizard:SetNodeFirstX", node, kFirstX, {&kFirstY}, x, PointPart::X);
}
void SetNodeFirstY(Node& node, double y) {
  SetItem("zutTavlen.frmWizard:SetNodeFirstY", node, kFirstY, {&kSecondX}, y, PointPart::Y);
}
void SetNodeSecondX(Node& node, double x) {
  SetItem("zutTavlen.frmWizard:SetNodeSecondX", node, kSecondX, {&kSecondY}, x);
}
void SetNodeSecondY(Node& node, double y) {
  SetItem("zutTavlen.frmWizard:SetNodeSecondY", node, kSecondY, {}, y);
}

void GetNodeFirstPoint(const Node& node, double& x, double& y) {
  if (const Node::Point* kept = node.FirstPoint()) {
    x = kept->x;
    y = kept->y;
    return;
  }
  x = GetNodeFirstX(node.Tag());
  y = GetNodeFirstY(node.Tag());
}

bool HoldsFirstPointItems(const std::string& tag) {
  return FindName(tag, kFirstX) != std::string_view::npos ||
         FindName(tag, kFirstY) != std::string_view::npos ||
         FindName(tag, kSecondX) != std::string_view::npos;
}

void AppendTagItem(Node& node, const char* name, const std::string& valueText) {
  node.SetTag(node.Tag() + name + valueText);
}

}  // namespace tavlen
