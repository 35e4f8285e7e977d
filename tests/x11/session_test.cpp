// Which server we talk to, told from what it says of itself, and where our drawings go there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/x11/x11_session.h"

namespace platform::x11 {
namespace {

TEST(Session, TheServerIsXWaylandByItsExtensionOrByTheNamesOfAllItsOutputs) {
  struct Case {
    const char* name;
    ServerFacts facts;
    DesktopReach reach;
  };
  const Case cases[] = {
      {.name = "newer XWayland: the extension",
       .facts = {.xwayland_extension = true},
       .reach = DesktopReach::kX11WindowsOnly},
      {.name = "the extension, outputs named otherwise",
       .facts = {.xwayland_extension = true, .output_names = {"HDMI-1"}},
       .reach = DesktopReach::kX11WindowsOnly},
      {.name = "older XWayland: one output",
       .facts = {.output_names = {"XWAYLAND0"}},
       .reach = DesktopReach::kX11WindowsOnly},
      {.name = "older XWayland: two monitors",
       .facts = {.output_names = {"XWAYLAND0", "XWAYLAND12"}},
       .reach = DesktopReach::kX11WindowsOnly},
      {.name = "Xvfb", .facts = {.output_names = {"screen"}}, .reach = DesktopReach::kWhole},
      {.name = "Xephyr", .facts = {.output_names = {"default"}}, .reach = DesktopReach::kWhole},
      {.name = "a real card",
       .facts = {.output_names = {"eDP-1", "DP-2"}},
       .reach = DesktopReach::kWhole},
      {.name = "one output of another name among them",
       .facts = {.output_names = {"XWAYLAND0", "DP-2"}},
       .reach = DesktopReach::kWhole},
      {.name = "no RandR at all", .facts = {}, .reach = DesktopReach::kWhole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReachOf(c.facts), c.reach);
  }
}

TEST(Session, OnlyXWaylandAndANumberNameAnXWaylandOutput) {
  struct Case {
    const char* name;
    bool xwayland;
  };
  const Case cases[] = {
      {.name = "XWAYLAND0", .xwayland = true},   {.name = "XWAYLAND7", .xwayland = true},
      {.name = "XWAYLAND10", .xwayland = true},  {.name = "XWAYLAND", .xwayland = false},
      {.name = "xwayland0", .xwayland = false},  {.name = "XWAYLAND0a", .xwayland = false},
      {.name = "XWAYLAND-1", .xwayland = false}, {.name = "MYXWAYLAND0", .xwayland = false},
      {.name = "", .xwayland = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsXWaylandOutputName(c.name), c.xwayland);
  }
}

TEST(Session, UnderXWaylandTheDrawingsGoThroughOverlaysWhateverComposites) {
  struct Case {
    const char* name;
    DesktopReach reach;
    bool compositing, have_shape;
    DrawingPath path;
  };
  constexpr auto kWhole = DesktopReach::kWhole;
  constexpr auto kXWayland = DesktopReach::kX11WindowsOnly;
  const Case cases[] = {
      {.name = "plain X", .reach = kWhole, .have_shape = true, .path = DrawingPath::kRoot},
      {.name = "plain X, compositing manager",
       .reach = kWhole,
       .compositing = true,
       .have_shape = true,
       .path = DrawingPath::kOverlay},
      {.name = "XWayland, no compositing manager announced",
       .reach = kXWayland,
       .have_shape = true,
       .path = DrawingPath::kOverlay},
      {.name = "XWayland, its window manager announcing one",
       .reach = kXWayland,
       .compositing = true,
       .have_shape = true,
       .path = DrawingPath::kOverlay},
      {.name = "no SHAPE: no click-through window can be made",
       .reach = kWhole,
       .compositing = true,
       .path = DrawingPath::kRoot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChooseDrawingPath(c.reach, c.compositing, c.have_shape), c.path);
  }
}

}  // namespace
}  // namespace platform::x11
