#pragma once
// The private X server of the window tests, and their fixture: each window
// test runs once on a depth-24 and once on a depth-16 server (where SDL shows
// a 32-bit mode through a substitute surface).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "test_support.h"

namespace testing_support {

// The first program a window test needs that isn't installed, or "".
std::string missingWindowTool();

// An Xvfb of its own at the given depth. It picks a free display and tells
// it through a pipe; -noreset: by default the server resets whenever its
// last client leaves, and a client connecting during the reset is refused.
class PrivateXServer {
public:
    explicit PrivateXServer(int depth);
    const std::string& display() const { return display_; }  // empty when the server didn't start
    std::string log() const { return readFile(logDir_.file("xvfb.log")); }

    // A program run against this display, to its end.
    CommandResult run(std::vector<std::string> argv) const;
    // The id of the visible window of that exact title, once it is mapped;
    // empty after some seconds.
    std::string waitForWindow(const std::string& title) const;
    // Asks the window to close the way a window manager does.
    bool closeWindow(const std::string& id) const;

private:
    TempDir logDir_;
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
};

// The window tests' fixture: a private X server of the parameter's depth;
// the test is skipped when a program it needs is missing.
class WindowTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override;
    const PrivateXServer& server() const { return *server_; }

private:
    std::unique_ptr<PrivateXServer> server_;
};

std::string depthName(const ::testing::TestParamInfo<int>& info);

}  // namespace testing_support

// Runs every test of a WindowTest fixture at both depths.
#define BRINDLEMOOR_WINDOW_DEPTHS(fixture) \
    INSTANTIATE_TEST_SUITE_P(Depths, fixture, ::testing::Values(24, 16), testing_support::depthName)
