#include "hierarchy/sample_tree.h"

#include "hierarchy/key_record.h"
#include "hostif/trap.h"
#include "localization/resource_strings.h"
#include "localization/text_ids.h"

namespace tavlen {

void LoadEmptyTree(NodeTree& tree, const std::string& symbolFolder) {
  Trap("zutTavlen.frmWizard:LoadEmptyTree", [&] {
    // Labels and paths are escaped like every Key text, so a folder holding
    // the Key's own marks reads back unchanged.
    const std::string labels = EscapeKeyText(ResourceText(kTextSampleLabel1)) + "^" +
                               EscapeKeyText(ResourceText(kTextSampleLabel2)) + "^";
    tree.Clear();
    const std::string executive = EscapeKeyText(symbolFolder + "/Executive.sym");
    const std::string manager = EscapeKeyText(symbolFolder + "/Manager.sym");
    const std::string position = EscapeKeyText(symbolFolder + "/Position.sym");

    Node& root = tree.Add(labels + executive, "Root");
    root.SetSorted(true);
    // Each manager and position carries its number in its key, which keeps
    // the keys unique although the labels are the same everywhere.
    Node* managers[2] = {};
    for (int m = 1; m <= 2; ++m) {
      const std::string number = std::to_string(m);
      Node& node = tree.Add(number + ";" + labels + manager, "Manager " + number);
      tree.SetParent(node, &root);
      node.SetSorted(true);
      managers[m - 1] = &node;
    }
    for (int n = 1; n <= 6; ++n) {
      const std::string number = std::to_string(n);
      Node& node = tree.Add(number + ";" + labels + position, "Position " + number);
      tree.SetParent(node, managers[n <= 3 ? 0 : 1]);
    }

    tree.SetSorted(true);
    root.expanded = true;
    root.selected = true;
  });
}

}  // namespace tavlen
