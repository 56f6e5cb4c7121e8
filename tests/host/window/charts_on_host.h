#pragma once
// Draws charts onto the active document of a host, as the chart wizard's
// Finish does: the sample or a staff list.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cli/data_tree.h"
#include "cli/sample_source.h"
#include "drawing/chart_builder.h"
#include "host/embedded_host.h"
#include "hostif/message_service.h"
#include "layout/hierarchy_map.h"
#include "localization/resource_strings.h"
#include "platform/runtime_paths.h"

namespace tavlen::test {

// The texts the sample's labels and the sheet names come from.
inline void LoadTexts() {
  if (!hResourceLibrary) LoadResourceLibrary(TranslationsFolder(), "tests");
}

inline bool ChartOnHost(const std::shared_ptr<host::EmbeddedHost>& host, NodeTree& tree,
                        const ChartOptions& options) {
  LoadTexts();
  LayoutRun layout;
  BuildHierarchyMap(tree, options, layout);
  DrawingRun run;
  run.objApp = host;
  run.koCommand1 = std::make_shared<host::EmbeddedCommandControl>(host);
  RecordingMessageService messages;
  return BuildOrgChart(tree, options, layout, run, messages);
}

inline bool ChartSample(const std::shared_ptr<host::EmbeddedHost>& host,
                        ChartOptions options = {}) {
  LoadTexts();
  NodeTree tree;
  cli::LoadSampleTree(tree, options);
  return ChartOnHost(host, tree, options);
}

inline bool ChartStaffList(const std::shared_ptr<host::EmbeddedHost>& host, const std::string& path,
                           ChartOptions options = {}) {
  NodeTree tree;
  MessageLog log;
  cli::DataTreeResult read = cli::ReadDataTree(path, options, true, tree, log);
  EXPECT_TRUE(read.ok) << read.error;
  return read.ok && ChartOnHost(host, tree, options);
}

}  // namespace tavlen::test
