#include "platform/sync_queue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

namespace tavlen {
namespace {

TEST(SyncQueue, EachTicketGetsItsOwnFilesResultWhicheverThreadQueuedIt) {
  test::TempFolder dir;
  SyncQueue queue;
  // Four threads queue 100 files each; every tenth is missing.
  std::vector<std::vector<size_t>> tickets(4);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < tickets.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 100; ++i) {
        const std::string name = std::to_string(t) + "-" + std::to_string(i);
        const std::string path = i % 10 == 0 ? dir.Path(name) : dir.Write(name, name);
        tickets[t].push_back(queue.Add(path));
      }
    });
  }
  for (std::thread& t : threads) t.join();
  // Waited for last ticket first: the earlier ones are done on the way.
  for (size_t t = tickets.size(); t-- > 0;)
    for (size_t i = tickets[t].size(); i-- > 0;)
      EXPECT_EQ(queue.Wait(tickets[t][i]), i % 10 == 0 ? ENOENT : 0) << t << "-" << i;
}

TEST(SyncQueue, AQueueDroppedWithSyncsNotBegunEndsWithoutThem) {
  test::TempFolder dir;
  const std::string path = dir.Write("page.svg", "x");
  {
    SyncQueue queue;
    for (int i = 0; i < 500; ++i) queue.Add(path);
  }
  SUCCEED();  // the destructor returned
}

}  // namespace
}  // namespace tavlen
