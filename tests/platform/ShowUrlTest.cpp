// Opening a web address: a test's hook receives it and no browser starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ShowUrl.h"

namespace {

TEST(ShowUrl, TheHookReceivesTheAddressInsteadOfABrowser) {
  std::vector<std::string> opened;
  platform::setShowUrlHook([&opened](const std::string& url) { opened.push_back(url); });
  platform::ShowURL("https://en.xen.wiki/");
  platform::ShowURL("file:///tmp/page.html");
  platform::setShowUrlHook({});
  EXPECT_EQ(opened, (std::vector<std::string>{"https://en.xen.wiki/", "file:///tmp/page.html"}));
}

}  // namespace
